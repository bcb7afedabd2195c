#pragma once
// VernierTop: the caliper's sliding jaw: the slider on the beam with its
// vernier (10, 20 or 50 divisions, one shown), the lock button, the reading
// label above it, the hint shown until the first lock, and the magnifier.
// Its measuring face is its body's line x 0.

#include <array>
#include <memory>

#include "mech/base/MechanicsBase.h"
#include "mech/apparatus/vernierCaliper/VernierReading.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"

namespace mech {

class VernierCaliper;
class VernierFangDa;

class VernierTop : public MechanicsBase {
 public:
  static constexpr const char* kClassName = "cn.com.mirelo.mech.view.vernier::VernierTop";
  // The verniers' scales: a division of 3 px drawn 0.9, 0.95 or 0.98 mm long.
  static constexpr double tenS = 0.9, twS = 0.95, fifS = 0.98;
  // The vernier pictures' zero lies this far right of their left edge (px).
  static constexpr double kZeroInPicture = 2.5;

  static std::shared_ptr<VernierTop> create();
  std::string qualifiedClassName() const override { return kClassName; }
  std::string className() const override { return "VernierTop"; }

  // x of the vernier's zero mark in the jaw's coordinates; -1 until aligned.
  double kd_x = -1;
  std::weak_ptr<VernierCaliper> vernier;

  void init() override;
  void destory() override;
  void setKdx(double value);
  // Shows vernier 0, 1 or 2 (10, 20, 50 divisions); another value changes
  // nothing. While the magnifier shows, the caliper takes the reading again.
  void precision(int selected);
  // The index of the vernier shown.
  int shownVernier() const { return _shown; }
  // Shows the magnifier (locked) or hides it and empties the label (open),
  // with the button's skin and the zoom event.
  void showLocked(bool locked);
  // The hint goes for good at the first lock.
  void removeHint();
  // Shows a reading in the label and the magnifier.
  void showReading(const VernierReading::Result& reading);

  const std::shared_ptr<VernierFangDa>& magnifier() const { return _fangda; }
  const std::shared_ptr<platform::ui::Label>& readingLabel() const { return _label; }
  const std::shared_ptr<platform::ui::Label>& hintLabel() const { return _hint; }
  const std::shared_ptr<platform::ui::Button>& lockButton() const { return _button; }
  bool hintShown() const { return _hint && _hint->parent(); }

 protected:
  VernierTop();

 private:
  std::array<std::shared_ptr<platform::display::DisplayObject>, 3> _verniers;
  int _shown = 0;
  std::shared_ptr<VernierFangDa> _fangda;
  std::shared_ptr<platform::ui::Label> _label, _hint;
  std::shared_ptr<platform::ui::Button> _button;
  std::shared_ptr<platform::display::DisplayObject> _skinOpen, _skinLocked;
  bool _hintGone = false;
  platform::display::EventDispatcher::ListenerId _beginListener = 0, _endListener = 0, _buttonListener = 0;
};

}  // namespace mech
