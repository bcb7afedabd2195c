#pragma once
// ReadKd: the spring scale's pointer, a small sensor box that slides along
// the housing's axis; its picture is its only child, and the picture's
// offset from the body along the axis is part of the scale's zero.

#include <memory>

#include "interfaces/ISensor.h"
#include "mech/body/Box.h"
#include "platform/display/DisplayObject.h"

namespace mech {

class ReadKd : public Box, public interfaces::ISensor {
 public:
  static constexpr const char* kClassName = "cn.com.mirelo.mech.view.sprintTool::ReadKd";
  // The body takes the picture's size (px).
  static std::shared_ptr<ReadKd> create(std::shared_ptr<platform::display::DisplayObject> picture);

  std::string qualifiedClassName() const override { return kClassName; }
  std::string className() const override { return "ReadKd"; }

  // The base set-up, then the body's shapes become sensors.
  void init() override;
  bool sensorEnabled() const override;
  void setSensorEnabled(bool on) override;
  const std::shared_ptr<platform::display::DisplayObject>& picture() const { return _picture; }

 protected:
  explicit ReadKd(std::shared_ptr<platform::display::DisplayObject> picture);
  bool isSensorItem() const override { return true; }

 private:
  std::shared_ptr<platform::display::DisplayObject> _picture;
};

}  // namespace mech
