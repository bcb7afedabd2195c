#pragma once
// ElecSchematicView: the full-screen schematic screen: a black canvas
// (2048 × AppStr::H(), clipped to it) with a back button. What the schematic
// shows is drawn by whoever handles "elec.showSchematicCommand", which the
// screen sends with its canvas `elecSP` every time it comes on the stage.
// The back button sends "COME_BODY_SCREEN".

#include <memory>

#include "physics/base/BaseButton.h"
#include "physics/base/BaseSprite.h"
#include "platform/display/Sprite.h"

namespace physics {

class ElecSchematicView : public BaseSprite {
 public:
  static constexpr const char* kClassName = "cn.com.mirelo.physics.view.equipment::ElecSchematicView";
  static constexpr const char* SHOW_SCHEMATIC_COMMAND = "elec.showSchematicCommand";
  static constexpr double kButtonMargin = 50;

  static std::shared_ptr<ElecSchematicView> create();

  // The canvas handed to the drawing of the schematic.
  std::shared_ptr<platform::display::Sprite> elecSP;
  const std::shared_ptr<BaseButton>& backButton() const { return back_; }

  std::string qualifiedClassName() const override { return kClassName; }
  std::string className() const override { return "ElecSchematicView"; }

 private:
  ElecSchematicView() = default;
  void init();

  std::shared_ptr<BaseButton> back_;
};

}  // namespace physics
