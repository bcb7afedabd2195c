#pragma once
// PascalToolNew: the liquid-pressure gauge. A probe on a rod dips into a
// vessel of liquid; a hose joins it to a U-tube of water whose columns part
// by depth × density (PascalReading). The user drags the rod to lower or
// raise the probe, drags the knob to turn the head, locks the depth with the
// button and sets the liquid's density in the popup. No number is shown: the
// reading is the columns' height difference. The body is a kinematic sensor
// the size of the base picture, so the gauge stands where it is put.
//
// Gauge coordinates (px): origin at the base picture's top-left corner; the
// view's origin is that picture's centre.

#include <memory>

#include "mech/base/MechanicsBase.h"

namespace platform::display {
class Canvas;
class MovieClip;
class Sprite;
}  // namespace platform::display
namespace platform::ui {
class Button;
}

namespace mech {

class PascalToolNew : public MechanicsBase {
 public:
  static constexpr const char* kClassName = "cn.com.mirelo.mech.view.pascal::PascalToolNew";
  static constexpr const char* kPopupClassName = "cn.com.mirelo.mech.view.popup::PascalToolNewPopup";
  static constexpr const char* kAtlas = "PascalToolNew";
  static std::shared_ptr<PascalToolNew> create();
  std::string qualifiedClassName() const override { return kClassName; }
  std::string className() const override { return "PascalToolNew"; }
  ~PascalToolNew() override;

  void init() override;
  std::string getPropertySetClassName() const override { return kPopupClassName; }

  // The liquid's density (g/cm³); setting takes the depth afresh and redraws
  // the columns. Not clamped here: the popup and the record keep it in range.
  double fluidDensity() const { return _fluidDensity; }
  void setFluidDensity(double density);

  double depth() const;           // px below the surface, 0..314
  double offset() const;          // the probe assembly's vertical offset
  int frame() const { return _frame; }  // the head's frame, 0..16
  bool locked() const { return _locked; }
  // The columns' tops as drawn (gauge y).
  double openTopY() const { return _openTop; }
  double hoseTopY() const { return _hoseTop; }
  // The hose's end at the head as drawn last (gauge coordinates).
  double hoseEndX() const { return _hoseEndX; }
  double hoseEndY() const { return _hoseEndY; }

  // What a touch does, in gauge coordinates; the touch listeners call these.
  void holdRod(double y);
  void holdKnob(double y);
  void moveTo(double y);
  // Letting go records an undo step when the drag moved the probe or turned
  // the head; so does a lock toggle (the rod's touches never reach the bench).
  void release();
  void toggleLock();

  // The base record plus the optional keys fluidDensity, depth, frame and
  // locked; each is checked and clamped when read (absent: the defaults).
  Value getData() override;
  void setData(const Value& record) override;
  void destory() override;

 protected:
  PascalToolNew();
  void defineBody() override { _bodyType = platform::phys::BodyType::Kinematic; }

 private:
  enum class Held { None, Rod, Knob };
  void setOffset(double offset);
  void showFrame(int frame);
  void drawColumns();
  void drawHose();
  void relabel();
  void recordStep();

  std::shared_ptr<platform::display::Sprite> _gauge, _probe;
  std::shared_ptr<platform::display::DisplayObject> _rod, _knob;
  std::shared_ptr<platform::display::MovieClip> _head;
  std::shared_ptr<platform::display::Canvas> _columns, _hose;
  std::shared_ptr<platform::ui::Button> _lockBtn;
  double _fluidDensity = 1;
  double _openTop = 0, _hoseTop = 0, _hoseEndX = 0, _hoseEndY = 0;
  int _frame = 8;
  bool _locked = false;
  Held _held = Held::None;
  double _last = 0;  // the knob's remembered y, or the grip on the rod
  double _heldOffset = 0;  // probe offset and head frame when the hold began
  int _heldFrame = 8;
  platform::display::EventDispatcher::ListenerId _rodListener = 0, _knobListener = 0, _lockListener = 0;
};

}  // namespace mech
