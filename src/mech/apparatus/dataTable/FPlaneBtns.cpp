/*
 * Lays out a row of text items with separators between them and reports the chosen one. Each
 * item's width comes from its text, so the row adapts to the language. A touch colours the item
 * while it is held, and its end restores the colour and sends the item's index to the bar's
 * listeners.
 */
#include "mech/apparatus/dataTable/FPlaneBtns.h"

#include "physics/model/Locale.h"
#include "platform/core/Value.h"
#include "platform/display/Canvas.h"
#include "platform/display/TouchEvent.h"
#include "platform/ui/Utf8.h"

namespace mech {

using platform::display::Event;
using platform::display::TouchEvent;
using platform::display::TouchPhase;

namespace {
constexpr std::uint32_t kSeparatorColour = 0xA9A9A9;
constexpr double kSeparatorWidth = 2, kSeparatorTop = 2, kSeparatorBottom = 49;
}  // namespace

std::vector<std::string> FPlaneBtns::itemTexts() {
  std::vector<std::string> texts;
  for (const char* key : {"form_fit_line", "form_fit_parabola", "form_fit_inverse", "form_fit_polyline"})
    texts.push_back(physics::Locale::getInstance().getProperty(key));
  return texts;
}

std::shared_ptr<FPlaneBtns> FPlaneBtns::create(std::shared_ptr<platform::display::DisplayObject> background) {
  auto bar = std::shared_ptr<FPlaneBtns>(new FPlaneBtns());
  bar->build(std::move(background));
  return bar;
}

void FPlaneBtns::build(std::shared_ptr<platform::display::DisplayObject> background) {
  if (background) addChild(background);
  auto separators = platform::display::Canvas::create();
  separators->setTouchable(false);
  auto& g = separators->graphics();
  g.lineStyle(kSeparatorWidth, kSeparatorColour);
  double x = kFirstX;
  const auto texts = itemTexts();
  for (std::size_t i = 0; i < texts.size(); ++i) {
    const std::string& text = texts[i];
    // Characters are counted, not UTF-8 bytes. A two-character first item is 60 wide, so the next
    // starts at 14 + 60 + 10 = 84.
    const double width = kCharWidth * double(platform::ui::utf8::length(text));
    auto item = platform::display::TextField::create(width, kItemHeight, text);
    item->setFontSize(25);
    item->setColor(kTextColour);
    item->setX(x);
    // The line stands at the left edge of an item, so the first item has none.
    if (i > 0) {
      g.moveTo(x, kSeparatorTop);
      g.lineTo(x, kSeparatorBottom);
    }
    const int index = int(i);
    // The listener belongs to the item, so it holds a plain pointer; a shared one would make the
    // item own itself.
    platform::display::TextField* raw = item.get();
    item->addEventListener(TouchEvent::TOUCH, [this, raw, index](Event& e) {
      auto* te = dynamic_cast<TouchEvent*>(&e);
      if (!te) return;
      if (te->getTouch(*raw, TouchPhase::Began)) raw->setColor(kPressedColour);
      if (te->getTouch(*raw, TouchPhase::Ended)) {
        raw->setColor(kTextColour);
        platform::core::Value data = platform::core::Value::object();
        data["index"] = index;
        Event chosen(SHOW_LINE, false, data);
        dispatchEvent(chosen);
      }
    });
    addChild(item);
    items_.push_back(item);
    x += width + kItemGap;
  }
  // Added after the items to be drawn over them, which is why it was made untouchable above.
  addChild(separators);
}

}  // namespace mech
