#pragma once
// IDeleteJoin: a joint view that must take its end views off the bench when
// the body it holds goes away (the spring view's delete_join).

namespace interfaces {

class IDeleteJoin {
 public:
  virtual ~IDeleteJoin() = default;
  virtual void delete_join() = 0;
};

}  // namespace interfaces
