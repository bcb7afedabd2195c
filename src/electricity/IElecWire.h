#pragma once
// IElecWire: the mark of a wire (terminals `h1_mc` and `h2_mc`, its two
// ends). The circuit core recognises wires by it, never by class name.

namespace electricity {

class IElecWire {
 public:
  virtual ~IElecWire() = default;
  // The wire's own clock (ms); the core never calls it.
  virtual double getWorkingTime() = 0;
};

}  // namespace electricity
