#pragma once
// GpuRoot: the root of the GPU display tree as the shell sees it: its two
// layers, the containers of the lower one, the header and the cores of the
// electricity categories. The program's root (src/GpuMain) is the one
// GpuRoot; it fills them in and sends "START_UP".

#include <memory>

#include "electricity/Elect_Update.h"
#include "electricity/field/ElectricField_Update.h"
#include "electricity/field/MagneticField_Update.h"
#include "physics/base/BaseSprite.h"
#include "physics/view/TopLevelContainer.h"
#include "physics/view/UnderLevelContainer.h"
#include "platform/display/Sprite.h"

namespace physics {

class GpuRoot : public BaseSprite {
 public:
  // The upper layer (popups, alerts, the drag image, the advert).
  std::shared_ptr<TopLevelContainer> topLevelContainer;
  // The lower layer (the screens and the header).
  std::shared_ptr<UnderLevelContainer> underLevelContainer;
  // Holds the screen navigator; never replaced.
  std::shared_ptr<platform::display::Sprite> contentContainer;
  // Holds the header; made when the preload completes.
  std::shared_ptr<platform::display::Sprite> headerViewContainer;
  // The header view.
  std::shared_ptr<platform::display::DisplayObject> headerView;
  // The circuit core of the electricity categories ("1", "6"), run from
  // the root's frame event; none in other builds.
  std::shared_ptr<electricity::Elect_Update> JVX_elec;
  // The electric and magnetic field cores of the electricity-and-magnetism
  // category ("6"), run only when a charged or magnetic apparatus asks;
  // none in other builds.
  std::shared_ptr<electricity::ElectricField_Update> JVX_static_elec;
  std::shared_ptr<electricity::MagneticField_Update> JVX_mag_field;

 protected:
  GpuRoot()
      : topLevelContainer(TopLevelContainer::create()),
        underLevelContainer(UnderLevelContainer::create()),
        contentContainer(platform::display::Sprite::create()) {}
};

}  // namespace physics
