#pragma once
// IMechanics: what the frame loop, the bench and its popups need of a
// mechanics apparatus (an item that owns a body in the world). The apparatus
// base implements it with the rest of its members (body, the allow flags,
// dragTarget).

#include <string>

namespace interfaces {

class IMechanics {
 public:
  virtual ~IMechanics() = default;
  // Builds the item's body once; the bench calls it for an item made new.
  virtual void init() {}
  // The item's per-frame work; the frame loop calls it on every frame, also
  // while the world is paused, before the view is put on its body.
  virtual void update() {}
  // True: force arrows are drawn for this item's body even while the global
  // force analysis is off.
  virtual bool allowForceAnalysis() const { return false; }
  // The qualified class name of the property popup a double tap opens.
  virtual std::string getPropertySetClassName() const { return {}; }
  // False: a double tap opens no mechanics popup for this item.
  virtual bool allowPopset() const { return true; }
};

}  // namespace interfaces
