#pragma once
// IGear: a marker for the drawn gear.

namespace interfaces {

class IGear {
 public:
  virtual ~IGear() = default;
};

}  // namespace interfaces
