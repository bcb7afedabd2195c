/*
 * Builds a small badge once, when it is created: a rounded plate sized to the measured caption,
 * the picture at its left and the text after it. Nothing is laid out again later, so the plate
 * keeps the width that the caption had at that moment.
 */
#include "mech/bench/AirResistanceMarker.h"

#include "physics/data/AppStr.h"
#include "physics/manager/RManager.h"
#include "physics/manager/TextureStr.h"
#include "physics/model/Locale.h"
#include "platform/display/Canvas.h"
#include "platform/display/TextField.h"

namespace mech {

namespace {
constexpr double kHeight = 64, kPad = 8, kPicture = 48, kTextSize = 26;
}  // namespace

std::shared_ptr<AirResistanceMarker> AirResistanceMarker::create() {
  auto marker = std::shared_ptr<AirResistanceMarker>(new AirResistanceMarker());
  marker->build();
  return marker;
}

void AirResistanceMarker::build() {
  setName("airResistanceMarker");
  setTouchable(false);
  auto picture = physics::RManager::getInstance().getImage(physics::TextureStr::COMMON_ATLAS, "air_resistance_mark");
  auto label = platform::display::TextField::create(10, 10, physics::Locale::getInstance().getProperty("air_resistance"));
  label->setFontSize(kTextSize);
  label->setColor(0xFFFFFF);
  label->setAutoSize(platform::display::TextField::AutoSize::Both);
  // Measured only after the font size and auto-size are set. The fixed part is 8 + 48 + 8 + 16 =
  // 80 units, so a 100-unit caption gives a 180-unit plate.
  const double width = kPad + kPicture + kPad + label->width() + 2 * kPad;
  auto plate = platform::display::Canvas::create();
  plate->graphics().beginFill(0x2E4A62, 0.9);
  plate->graphics().drawRoundRect(0, 0, width, kHeight, 16, 16);
  plate->graphics().endFill();
  addChild(plate);
  // Without the picture its space stays blank, as the width and the label's x count it anyway.
  if (picture) {
    picture->setX(kPad);
    picture->setY((kHeight - kPicture) / 2);
    addChild(picture);
  }
  label->setX(kPad + kPicture + kPad);
  label->setY((kHeight - label->height()) / 2);
  addChild(label);
  setX(kMargin);
  setY(physics::AppStr::HEADER_VIEW_HEIGHT() + kMargin);
}

}  // namespace mech
