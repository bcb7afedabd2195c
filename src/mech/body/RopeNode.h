#pragma once
// RopeNode: one link of a drawn rope: a 50 px box of rope material (density
// 10) in the rope filter, so links pass through each other and through the
// bodies a rope is tied to. Every frame it lets the move tool shift only the
// pins at a rope's ends, not those between two links.

#include <memory>

#include "mech/body/Box.h"

namespace mech {

class RopeNode : public Box {
 public:
  static constexpr const char* kClassName = "cn.com.mirelo.mech.view::RopeNode";
  // The built-in picture atlas and its picture of a link.
  static constexpr const char* ATLAS = "ropeNode";
  static constexpr const char* PICTURE = "rope";
  // Length of a link (px); links are laid every 0.85 of it, so they overlap.
  static constexpr double LENGTH = 50;
  // Thickness used when the picture is missing (px).
  static constexpr double FALLBACK_HEIGHT = 7;

  static std::shared_ptr<RopeNode> create();
  std::string qualifiedClassName() const override { return kClassName; }
  std::string className() const override { return "RopeNode"; }
  // Base update, then the move permission of the pins' views.
  void update() override;
  // The base rebuild, then the rope filter again over the record's collision layers.
  void setData(const Value& record) override;
  // Registers the class with the bench's class table.
  static void registerClass();

 protected:
  RopeNode();
  void createMaterial() override;
  void createFilter() override;
};

}  // namespace mech
