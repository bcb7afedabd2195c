/*
 * Builds the board once from the numbered textures the atlases supply, then turns stage touches
 * into opening, closing or choosing. A touch that ends inside the view is resolved to the name of
 * the object it began in: a numbered circuit name leads to choose(), while a name without
 * "circuit" toggles the strip. The thumbnails stay in place throughout; only the width of the
 * strip's clip rectangle is animated, and clipWidth_ carries that width from one slide to the
 * next. When the first large picture is missing, build() stops early and the display members stay
 * null, which the public methods test for.
 */
#include "physics/view/equipment/CircuitDiagramView.h"

#include <cctype>

#include "physics/data/AppStr.h"
#include "physics/data/Stats.h"
#include "physics/manager/TextureStr.h"
#include "platform/display/Juggler.h"
#include "platform/display/Stage.h"
#include "platform/display/Tween.h"
#include "platform/mvc/Facade.h"

namespace physics {

using platform::display::TouchPhase;

namespace {
constexpr double kThumbInset = 4;
constexpr double kStripAboveCentre = 120;
constexpr double kNumberInset = 30;
constexpr double kNumberSize = 35;
}  // namespace

// build() runs after construction because it calls shared_from_this(), which needs a shared_ptr
// that already owns the view.
std::shared_ptr<CircuitDiagramView> CircuitDiagramView::create() {
  auto view = std::shared_ptr<CircuitDiagramView>(new CircuitDiagramView());
  view->build();
  return view;
}

// Cells fill row by row. For n = 8, column = 7 % 6 = 1 and row = 7 / 6 = 1, so the cell is at
// (200, 130). An n below 1 would give a negative column.
platform::display::Point CircuitDiagramView::cellPosition(int n) {
  const int column = (n - 1) % kColumns, row = (n - 1) / kColumns;
  return {column * (ocdw + gap), row * (ocdh + gap)};
}

// "circuit12Frame" and "circuit12" both give 12, so a frame and its picture select the same
// diagram.
std::optional<int> CircuitDiagramView::pictureNumber(const std::string& name) {
  if (name.find("circuit") == std::string::npos) return std::nullopt;
  const auto begin = name.find_first_of("0123456789");
  if (begin == std::string::npos) return std::nullopt;
  const auto end = name.find_first_not_of("0123456789", begin);
  const std::string digits = name.substr(begin, end == std::string::npos ? std::string::npos : end - begin);
  // Seven or more digits are refused, so std::stoi cannot overflow an int.
  if (digits.size() > 6) return std::nullopt;
  return std::stoi(digits);
}

void CircuitDiagramView::build() {
  setName("blackboard");
  auto bigTexture = getTexture(TextureStr::COMMON_ATLAS, "circuit_big1");
  if (!bigTexture) return;
  board_ = getImage(TextureStr::TEXTURE_ATLAS1, "blackboard_bg");
  board_->setName("currentCircuitDiagram");
  addChild(board_);
  big_ = platform::display::Image::create(bigTexture);
  big_->setName("bigDiagram");
  big_->setX((board_->width() - big_->width()) / 2);
  big_->setY((board_->height() - big_->height()) / 2);
  addChild(big_);

  strip_ = platform::display::Sprite::create();
  strip_->setName("optionalCircuitDiagram");
  addChild(strip_);
  // Added before the frames, so it is drawn beneath them. It starts at the strip's origin, which
  // is cell 1, matching the initial current_ of 1.
  highlight_ = BaseScale9Image::create(getTexture(TextureStr::TEXTURE_ATLAS1, "blackboard_down"));
  highlight_->setName("highlight");
  highlight_->setWidth(ocdw);
  highlight_->setHeight(ocdh);
  strip_->addChild(highlight_);
  for (int n = 1;; ++n) {
    const std::string name = "circuit" + std::to_string(n);
    auto thumb = getTexture(TextureStr::COMMON_ATLAS, name);
    // Numbering must have no gaps: if circuit5 is missing, circuit6 is not looked for and count_
    // stays 4.
    if (!thumb) break;
    const auto at = cellPosition(n);
    auto frame = BaseScale9Image::create(getTexture(TextureStr::TEXTURE_ATLAS1, "blackboard"));
    frame->setName(name + kFrameSuffix);
    frame->setWidth(ocdw);
    frame->setHeight(ocdh);
    frame->setX(at.x);
    frame->setY(at.y);
    strip_->addChild(frame);
    auto picture = platform::display::Image::create(thumb);
    picture->setName(name);
    // The inset on both sides leaves a picture of 172 × 102 inside its 180 × 110 frame.
    picture->setX(at.x + kThumbInset);
    picture->setY(at.y + kThumbInset);
    picture->setWidth(ocdw - 2 * kThumbInset);
    picture->setHeight(ocdh - 2 * kThumbInset);
    strip_->addChild(picture);
    count_ = n;
  }
  strip_->setX(board_->width() + gap);
  strip_->setY(board_->y() + board_->height() / 2 - kStripAboveCentre);
  // Zero width hides every thumbnail until open(), and setting the rectangle here also lets
  // close() find one to slide.
  strip_->setClipRect(platform::display::Rectangle{0, 0, 0, clipHeight(count_)});

  number_ = platform::display::TextField::create(0, 0, "1");
  number_->setFontName("Verdana");
  number_->setFontSize(kNumberSize);
  number_->setColor(0xFFFFFF);
  number_->setBold(false);
  number_->setHAlign("left");
  number_->setVAlign("top");
  number_->setAutoSize(platform::display::TextField::AutoSize::Both);
  // Touches on the number go to the board beneath it, so they toggle the strip as well.
  number_->setTouchable(false);
  addChild(number_);
  placeNumber();

  if (AppStr::gpuStage()) {
    // The stage's listener holds a weak pointer, so it does not keep the view alive and does
    // nothing once the view is gone.
    std::weak_ptr<CircuitDiagramView> weak = std::static_pointer_cast<CircuitDiagramView>(shared_from_this());
    AppStr::gpuStage()->addEventListener(platform::display::TouchEvent::TOUCH,
                                         [weak](platform::display::Event& e) {
                                           auto self = weak.lock();
                                           auto* touch = dynamic_cast<platform::display::TouchEvent*>(&e);
                                           if (self && touch) self->touch(*touch);
                                         });
  }
}

// Anchors the number to the board's lower right corner by its current size. It has to run again
// after every text change, since going from "9" to "10" widens the field.
void CircuitDiagramView::placeNumber() {
  number_->setX(board_->x() + board_->width() - number_->width() - kNumberInset);
  number_->setY(board_->y() + board_->height() - number_->height() - kNumberInset);
}

void CircuitDiagramView::sendStats(const char* label) {
  platform::core::Value body = platform::core::Value::object();
  body["command"] = Stats::BTNCLICK_ELEC3;
  body["label"] = label;
  platform::mvc::Facade::current().sendNotification(AppStr::SEND_STATS, body);
}

void CircuitDiagramView::slideClip(double width) {
  auto& juggler = platform::display::Juggler::instance();
  // A slide still running would go on writing the clip width against the new one. As the new tween
  // starts from clipWidth_, closing at a width of 600 runs from 600 to 0 without a jump.
  juggler.removeTweens(strip_.get());
  std::weak_ptr<platform::display::Sprite> weak = strip_;
  auto tween = platform::display::Tween::create(strip_, kSlideSeconds);
  const double height = clipHeight(count_);
  tween->animate([this] { return clipWidth_; },
                 [this, weak, height](double w) {
                   clipWidth_ = w;
                   if (auto s = weak.lock()) s->setClipRect(platform::display::Rectangle{0, 0, w, height});
                 },
                 width);
  juggler.add(tween);
}

void CircuitDiagramView::open() {
  if (!strip_) return;
  // The flag flips before the slide ends, so a tap during the slide reverses it.
  isOpen = true;
  slideClip(kOpenWidth);
}

void CircuitDiagramView::close() {
  isOpen = false;
  if (strip_ && strip_->clipRect()) slideClip(0);
}

void CircuitDiagramView::choose(int n) {
  // With no pictures count_ is 0, so every n is refused.
  if (!big_ || n < 1 || n > count_) return;
  current_ = n;
  number_->setText(std::to_string(n));
  // If the large texture is missing, the former picture stays, though the number and the highlight
  // still move to n.
  if (auto texture = getTexture(TextureStr::COMMON_ATLAS, "circuit_big" + std::to_string(n)))
    big_->setTexture(texture);
  const auto at = cellPosition(n);
  highlight_->setX(at.x);
  highlight_->setY(at.y);
  placeNumber();
  close();
  sendStats(Stats::BTNCLICK_ELEC3_BY_DIAGRAM);
}

void CircuitDiagramView::touch(platform::display::TouchEvent& event) {
  if (!board_ || event.touches().empty()) return;
  const auto& t = event.touches().front();
  auto target = t->target();
  const bool mine = target && contains(target.get());
  if (t->phase() == TouchPhase::Began) {
    // A touch beginning inside must not close the strip here: its end would then find isOpen false
    // and open it again.
    if (!mine && isOpen) close();
    return;
  }
  if (t->phase() != TouchPhase::Ended || !mine) return;
  // A nine-slice frame is drawn by unnamed pieces: the name is that of the
  // nearest named object the touch began in.
  std::string name;
  // The walk stops below the view itself, whose own name is not considered. If no named object is
  // found, the name stays empty and the touch toggles the strip.
  for (auto* object = target.get(); object && object != this; object = object->parent())
    if (!object->name().empty()) {
      name = object->name();
      break;
    }
  // The search is case-sensitive: "currentCircuitDiagram" has a capital C and does not match, so
  // touching the board background toggles the strip.
  if (name.find("circuit") == std::string::npos) {
    if (isOpen)
      close();
    else
      open();
    sendStats(Stats::BTNCLICK_ELEC3_BY_Black_board);
    return;
  }
  // A name without digits names no picture.
  if (auto n = pictureNumber(name)) choose(*n);
}

}  // namespace physics
