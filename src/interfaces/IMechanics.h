#pragma once
// IMechanics: what the frame loop needs of a mechanics apparatus (an item
// that owns a body in the world). The apparatus base implements it with the
// rest of its members (body, init, the allow flags, dragTarget).

namespace interfaces {

class IMechanics {
 public:
  virtual ~IMechanics() = default;
  // The item's per-frame work; the frame loop calls it on every frame, also
  // while the world is paused, before the view is put on its body.
  virtual void update() {}
  // True: force arrows are drawn for this item's body even while the global
  // force analysis is off.
  virtual bool allowForceAnalysis() const { return false; }
};

}  // namespace interfaces
