#pragma once
// ThridPartyLoginButtonVO: one social-login button of the login popup: its
// label (also the button's name), the handler run when it is pressed (given
// the label), its up and down pictures in textureAtlas1, and whether it
// takes touches.

#include <functional>
#include <string>

#include "platform/core/Value.h"

namespace physics {

struct ThridPartyLoginButtonVO {
  ThridPartyLoginButtonVO(std::string label, std::function<void(const std::string&)> triggered,
                          std::string defaultSkin, std::string downSkin, bool touchAble = true)
      : label(std::move(label)),
        triggered(std::move(triggered)),
        defaultSkin(std::move(defaultSkin)),
        downSkin(std::move(downSkin)),
        touchAble(touchAble) {}

  // The record the popup builds the button from ({label, defaultSkin,
  // downSkin, touchAble}).
  platform::core::Value toValue() const {
    auto r = platform::core::Value::object();
    r["label"] = label;
    r["defaultSkin"] = defaultSkin;
    r["downSkin"] = downSkin;
    r["touchAble"] = touchAble;
    return r;
  }

  std::string label;
  std::function<void(const std::string&)> triggered;
  std::string defaultSkin;
  std::string downSkin;
  bool touchAble = true;
};

}  // namespace physics
