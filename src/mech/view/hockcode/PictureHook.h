#pragma once
// PictureHook: what every hook of the lab shares beyond the hook base: a
// body as large as its picture (or a size of its own), the picture as its
// child, its material, its joining point, and its callback type with the
// hook types it listens for, both set when its body enters the world.
// Sizes and points in px, in the hook's own body frame.

#include <memory>
#include <optional>

#include "mech/base/HockBase.h"
#include "platform/display/DisplayObject.h"
#include "platform/phys/CbType.h"

namespace mech {

class PictureHook : public HockBase {
 public:
  // The picture handed to the constructor (a child of the hook), or null.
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
  // The body takes the picture's size; a null picture leaves 12 × 12.
  explicit PictureHook(std::shared_ptr<platform::display::DisplayObject> skin);

  // The callback type; general adds a listener for every kind of hook.
  void setHookType(platform::phys::CbTypePtr type, bool general);
  // A listener for just these types (in place of the general one).
  void setListensFor(platform::phys::CbTypeList types) { _listensFor = std::move(types); }
  // The picture's centre on the body's origin.
  void centreSkin();
  double skinHeight() const { return _skin ? _skin->height() : _height; }

  void createConstraint() override;

  std::shared_ptr<platform::display::DisplayObject> _skin;

 private:
  platform::phys::CbTypePtr _hookType;
  bool _general = false;
  platform::phys::CbTypeList _listensFor;
  bool _rotationLocked = false;
};

}  // namespace mech
