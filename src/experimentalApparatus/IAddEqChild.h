#pragma once
// IAddEqChild: an apparatus told of every apparatus placed on the bench
// (itself included), to pair up with partners.

#include <memory>

namespace experimentalApparatus {

class EABase;

class IAddEqChild {
 public:
  virtual ~IAddEqChild() = default;
  virtual void addEqChild(const std::shared_ptr<EABase>& apparatus) = 0;
};

}  // namespace experimentalApparatus
