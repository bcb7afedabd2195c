#pragma once
// PictureHook: what every hook of the lab shares beyond the hook base: a
// body as large as its picture (or a size of its own), the picture as its
// child, its material, its joining point, and its callback type with the
// hook types it listens for, both set when its body enters the world.
// Each hook class hands its differences over as one Look.
// Sizes and points in px, in the hook's own body frame.

#include <memory>
#include <optional>

#include "mech/base/HockBase.h"
#include "platform/display/DisplayObject.h"
#include "platform/phys/CbType.h"
#include "platform/phys/Vec2.h"

namespace mech {

class PictureHook : public HockBase {
 public:
  // Where a Look's joining point is measured from.
  enum class From {
    Origin,  // the body's origin
    Top,     // the picture's top edge, half the picture's height above the origin
    Bottom,  // the picture's bottom edge, half the picture's height below the origin
  };

  // What one hook class sets on the shared set-up; a field left at its
  // default leaves the hook base's own value.
  struct Look {
    // The body's size (px) in place of the picture's; with `face`, the
    // size of the face.
    std::optional<platform::phys::Vec2> size = std::nullopt;
    // An invisible face of `size` stands in for a picture, so the hook
    // is found by touch without being drawn.
    bool face = false;
    // The picture's pivot (px, in the picture's own frame).
    std::optional<platform::phys::Vec2> pivot = std::nullopt;
    // The picture's centre on the body's origin.
    bool centred = false;
    // The picture hangs by its pivot in a sprite of its own, the hook's
    // child, in place of being the hook's child itself.
    bool held = false;
    // A MaterialUtil name; null keeps the apparatus default.
    const char* material = nullptr;
    // The joining point: `joint` from `from`; unset leaves it unset.
    std::optional<platform::phys::Vec2> joint = std::nullopt;
    From from = From::Origin;
    // The engine may not turn the body (see setRotationLocked).
    bool rotationLocked = false;
    // The hook joint's maxError (px per step); unset keeps the base's.
    std::optional<double> jointMaxForce = std::nullopt;
    // The hook's callback type; `general` listens for every kind of hook,
    // otherwise just for `listensFor`.
    platform::phys::CbTypePtr hookType = nullptr;
    bool general = false;
    platform::phys::CbTypeList listensFor = {};
    // False: not saved by itself (its owner rebuilds it).
    bool saved = true;
  };

  // The picture handed to the constructor (a child of the hook), its face,
  // or null.
  const std::shared_ptr<platform::display::DisplayObject>& skin() const { return _skin; }
  // The hook's own callback type.
  const platform::phys::CbTypePtr& hookType() const { return _hookType; }

  // The hook base's set-up, then the body's turning lock.
  void init() override;
  // Locks or frees the body's turning by the engine; kept across a rebuild.
  void setRotationLocked(bool locked);
  // Turns the body and the view (radians, clockwise); hosts call it on
  // hooks the engine may not turn.
  void setRotation(double angle);

 protected:
  // The body takes the picture's size (a null picture and no face leave
  // 12 × 12), then the look's.
  PictureHook(std::shared_ptr<platform::display::DisplayObject> skin, const Look& look);

  void createConstraint() override;

  std::shared_ptr<platform::display::DisplayObject> _skin;

 private:
  void centreSkin();
  double skinHeight() const { return _skin ? _skin->height() : _height; }

  platform::phys::CbTypePtr _hookType;
  bool _general = false;
  platform::phys::CbTypeList _listensFor;
  bool _rotationLocked = false;
};

}  // namespace mech
