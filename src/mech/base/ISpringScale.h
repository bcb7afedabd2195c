#pragma once
// ISpringScale: what other apparatus use of a spring scale hooked to them.
// The spring scale (SpringTension) implements it; the force board reads the
// pull of a scale on its ring, and the pulley block has the scale hung on its
// pull hook show the force the theory gives while the block is steady.
// Forces in newtons.

namespace mech {

class ISpringScale {
 public:
  virtual ~ISpringScale() = default;
  // The last reading (N, two decimals).
  virtual double reading() const = 0;
  // The theoretical force (N) to show while the reading is steady; negative: none.
  virtual void setNearForce(double n) = 0;
};

}  // namespace mech
