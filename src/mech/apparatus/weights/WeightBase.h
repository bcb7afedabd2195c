#pragma once
// WeightBase: a slotted weight of the weight box, a solid brass body of its
// nominal mass (grams) shaped like its picture: a knob to grip above a
// cylinder. It is a hook that never joins by itself: the hooks that take
// weights (the pulley hooks, the vertical tape's hook) join it at its
// connect point, 5 px below its top. Dropped onto a trolley from above it
// welds itself to the trolley; a touch lifts it off again, and while that
// touch lasts it does not weld again. While touched the tweezers picture
// shows above it.
//
// Weight coordinates: origin at the weight's centre, y down, px.

#include <cstdint>
#include <memory>

#include "interfaces/IWeiStaticBody.h"
#include "mech/hook/PictureHook.h"

namespace platform::phys {
class WeldJoint;
class InteractionListener;
}  // namespace platform::phys

namespace mech {

class WeightBase : public PictureHook, public interfaces::IWeiStaticBody {
 public:
  static constexpr const char* kPopup = "cn.com.mirelo.mech.view.popup::SimpleMechanicPopup";
  // What one weight class differs in: its atlas (named after the class),
  // its mass (g), its picture's size (px) and where its tweezers picture's
  // top-left corner stands from the weight's centre (px).
  struct Kind {
    const char* atlas;
    double grams;
    double width, height;
    platform::phys::Vec2 tweezers;
  };

  std::string getPropertySetClassName() const override { return kPopup; }
  const Kind& kind() const { return kind_; }

  // The tweezers picture, shown while the weight is touched.
  std::shared_ptr<platform::display::DisplayObject> nie;
  // The weld to the trolley that carries it, or null.
  std::shared_ptr<platform::phys::WeldJoint> joint;
  // A touch that lifted the weight off a trolley lasts.
  bool isDrag = false;

  // The hook's set-up, then solid shapes, the weight's own callback type,
  // its mass, the trolley listener and the touch listener.
  void init() override;
  void destory() override;

 protected:
  explicit WeightBase(const Kind& kind);
  // The knob-and-cylinder outline of the picture.
  void createShape() override;

 private:
  void onCartBegin(platform::phys::Body& cart);
  void onTouch(platform::display::Event& event);
  void dropCarWeld();

  Kind kind_;
  std::shared_ptr<platform::phys::InteractionListener> carListener_;
  std::uint64_t touchListener_ = 0;
};

}  // namespace mech
