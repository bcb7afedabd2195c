/*
 * Builds the steel lower hook of the spring and draws its dashed level line once, as a child that
 * starts out hidden. From then on showLine only flips the visibility of that child, so switching
 * the line never redraws it.
 */
#include "mech/apparatus/hookSpring/GouSBottom.h"

#include "mech/util/CallbackTypeStr.h"
#include "mech/util/ImageUtil.h"
#include "mech/util/MaterialUtil.h"
#include "platform/display/Canvas.h"

namespace mech {

std::shared_ptr<GouSBottom> GouSBottom::create(std::shared_ptr<platform::display::DisplayObject> skin) {
  return std::shared_ptr<GouSBottom>(new GouSBottom(std::move(skin)));
}

GouSBottom::GouSBottom(std::shared_ptr<platform::display::DisplayObject> skin)
    : PictureHook(std::move(skin), {.material = MaterialUtil::STEEL,
                                    .joint = platform::phys::Vec2{0, -6},
                                    .from = From::Bottom,
                                    .hookType = CallbackTypeStr::HOOK_BOTTOM_GOU(),
                                    .general = true}) {
  _line = platform::display::Canvas::create();
  ImageUtil::drawDashed_ShapeEx(*_line, {-kLineHalf, kLineY}, {kLineHalf, kLineY}, kLineColour, kLineThickness,
                                kDash, kGap);
  _line->setVisible(false);
  // The line reaches 300 px to each side, so it must not take touches far outside the hook.
  _line->setTouchable(false);
  addChild(_line);
}

void GouSBottom::showLine(bool visible) { _line->setVisible(visible); }

}  // namespace mech
