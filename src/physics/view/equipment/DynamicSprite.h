#pragma once
// DynamicSprite: the wrapper in which the bench holds a hardware item. It
// carries named properties of any name; the wrapped item is `component`.

#include <map>
#include <memory>
#include <string>

#include "physics/interfaces/IComponentHolder.h"
#include "platform/core/Value.h"
#include "platform/display/Sprite.h"

namespace physics {

class DynamicSprite : public platform::display::Sprite, public IComponentHolder {
 public:
  static constexpr const char* kClassName = "cn.com.mirelo.experimentalApparatus.utils::DynamicSprite";
  static std::shared_ptr<DynamicSprite> create() {
    return std::shared_ptr<DynamicSprite>(new DynamicSprite());
  }

  std::shared_ptr<platform::display::DisplayObject> component() const override { return component_; }
  void setComponent(std::shared_ptr<platform::display::DisplayObject> c) { component_ = std::move(c); }
  // Further named properties.
  std::map<std::string, platform::core::Value> properties;

  // True when the global point, in this wrapper's units, lies within its own bounds.
  bool hitTestPoint(double globalX, double globalY, bool forTouch = false) const;
  std::string className() const override { return "DynamicSprite"; }

 private:
  DynamicSprite() = default;
  std::shared_ptr<platform::display::DisplayObject> component_;
};

}  // namespace physics
