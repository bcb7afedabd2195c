#pragma once
// MassChoice: what a hooked block or weight of a chosen mass shares: the
// four masses (index 0..3: 10, 20, 50, 100 g), the label on its face
// ("50g"), and the choice itself, which gives the main body the chosen mass
// less its hooks' own masses so that the whole piece weighs the chosen
// mass. The mass-choice popup reaches the piece through this class. A new
// piece chooses 50 g; a record's `mode` is clamped to an index that exists.

#include <memory>
#include <string>
#include <vector>

#include "platform/core/Value.h"
#include "platform/display/Point.h"
#include "platform/display/TextField.h"
#include "platform/phys/Body.h"

namespace mech {

class MassChoice {
 public:
  static constexpr int kCount = 4;
  static constexpr int kDefault = 2;
  virtual ~MassChoice() = default;

  // Grams of an index 0..3; 0 for any other.
  static double grams(int index);
  // "10g", "20g", "50g", "100g"; empty for any other index.
  static std::string label(int index);
  // The index a record's `mode` stands for: a number clamped to 0..3, the
  // default for anything else (absent, not a number, not finite).
  static int restoredMode(const platform::core::Value& mode);

  // Picks the mass; an index outside 0..3 is ignored, so `mode` always
  // names an item of the popup.
  virtual void setselectedIndex(int index);
  int mode() const { return _mode; }
  // The label on the face.
  const std::shared_ptr<platform::display::TextField>& massLabel() const { return _massLabel; }

 protected:
  // The main body that carries the chosen mass, and the hooks whose own
  // masses it makes up for.
  virtual std::shared_ptr<platform::phys::Body> massBody() const = 0;
  virtual std::vector<std::shared_ptr<platform::phys::Body>> hookBodies() const = 0;
  // The label: 80 × 40, Verdana 23, black, centred, its top left at (-40, top).
  std::shared_ptr<platform::display::TextField> makeMassLabel(double top);

  int _mode = kDefault;
  std::shared_ptr<platform::display::TextField> _massLabel;
};

}  // namespace mech
