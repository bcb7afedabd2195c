/*
 * Turns a preset list into a ring of labels with a dim and a bright dot apiece, and keeps the
 * centred label, the lit dot and the strip item in step. Labels, dots and strip items share one
 * index, the place, which is stored on the label. Movement is left to the carousel: while snapping
 * it reports a ratio that fades the lit dot, and once settled it hands back a label, which becomes
 * current before the change event goes out. Until a non-empty list is set, stepping does nothing.
 */
#include "physics/view/property/StringicStepper.h"

#include "physics/base/QxLabel.h"
#include "physics/manager/TextureStr.h"
#include "physics/utils/LoopDrag.h"
#include "platform/display/Event.h"

namespace physics {

using platform::display::DisplayObject;

std::shared_ptr<StringicStepper> StringicStepper::create() {
  auto s = std::shared_ptr<StringicStepper>(new StringicStepper());
  s->build();
  return s;
}

StringicStepper::~StringicStepper() {
  if (carousel_) carousel_->stopDrag();
}

void StringicStepper::build() {
  setName("stringicStepper");
  hitArea_ = platform::display::Quad::create(kWidth, kHeight, 0xFFFFFF);
  hitArea_->setAlpha(0);
  addChild(hitArea_);
  // Only the centred label shows: the others wait outside the window.
  labelLayer_ = platform::display::Sprite::create();
  labelLayer_->setClipRect(platform::display::Rectangle{0, 0, kWidth, kHeight});
  // Labels and dots lie above the hit area, so they must let touches through to it.
  labelLayer_->setTouchable(false);
  addChild(labelLayer_);
  pageMarket_ = platform::display::Sprite::create();
  pageMarket_->setTouchable(false);
  addChild(pageMarket_);
}

void StringicStepper::setDataProvide(const Value& list) {
  // The old carousel must stop hearing drags before its labels go.
  if (carousel_) carousel_->stopDrag();
  carousel_.reset();
  labelLayer_->removeChildren();
  pageMarket_->removeChildren();
  labels_.clear();
  dim_.clear();
  bright_.clear();
  current_.reset();
  lit_ = -1;
  strip_ = Value::array();

  // The last element is the current index, not a preset: a list of size 4 holds three presets. An
  // empty list, or one with the index alone, leaves the stepper blank.
  const std::size_t n = list.isArray() && list.size() > 0 ? list.size() - 1 : 0;
  if (n == 0) return;
  int c = list[n].toInt();
  // An index outside the presets falls back to the first one.
  if (c < 0 || std::size_t(c) >= n) c = 0;

  std::vector<std::shared_ptr<DisplayObject>> ring;
  for (std::size_t place = 0; place < n; ++place) {
    // With three presets and current index 1, places 0, 1, 2 take list indices 1, 2, 0.
    const std::size_t index = (std::size_t(c) + place) % n;
    const Value& item = list[index];
    strip_.push(item);
    auto label = QxLabel::create();
    label->setSize(kLabelSize);
    label->setAlign("center");
    label->setWidth(kWidth);
    label->setTouchable(false);
    label->setText(item["label"].toString());
    label->data = item["data"];
    label->attached["index"] = int(index);
    label->attached["place"] = int(place);
    label->attached["item"] = item;
    label->setX(double(place) * kWidth);
    label->setY((kHeight - label->height()) / 2);
    labelLayer_->addChild(label);
    labels_.push_back(label);
    ring.push_back(label);

    auto dim = getImage(TextureStr::TEXTURE_ATLAS1, "page_back");
    dim->setAlpha(kDimDotAlpha);
    pageMarket_->addChild(dim);
    dim_.push_back(dim);
    auto bright = getImage(TextureStr::TEXTURE_ATLAS1, "page_front");
    bright->setVisible(false);
    pageMarket_->addChild(bright);
    bright_.push_back(bright);
  }
  current_ = labels_.front();
  placeDots();
  light(0);

  // This object owns the carousel, so the callbacks hold a weak pointer; a shared one would form a
  // cycle and keep both alive.
  std::weak_ptr<StringicStepper> weak = std::static_pointer_cast<StringicStepper>(shared_from_this());
  carousel_ = LoopDrag::create(
      hitArea_, current_, ring, 0,
      [weak](const LoopDrag::ItemPtr& label) {
        if (auto self = weak.lock()) self->settled(label);
      },
      [weak](const LoopDrag::ItemPtr&, double ratio) {
        if (auto self = weak.lock()) self->snapping(ratio);
      });
}

void StringicStepper::placeDots() {
  const std::size_t n = dim_.size();
  if (n == 0) return;
  const double w = dim_.front()->width(), h = dim_.front()->height();
  // Four dots 10 wide stand 10 + 100 / 4 = 35 apart; the row is then 3 * 35 + 10 = 115 wide and
  // starts at (208 - 115) / 2 = 46.5.
  const double step = w + kDotsSpread / double(n);
  for (std::size_t i = 0; i < n; ++i) {
    dim_[i]->setX(double(i) * step);
    bright_[i]->setX(double(i) * step);
  }
  const double rowWidth = double(n - 1) * step + w;
  pageMarket_->setX((kWidth - rowWidth) / 2);
  pageMarket_->setY(below_ ? kHeight / 2 + kDotsOffset : kHeight / 2 - kDotsOffset - h);
}

void StringicStepper::setDirection(bool below) {
  below_ = below;
  placeDots();
}

void StringicStepper::light(int place) {
  for (auto& dot : bright_) dot->setVisible(false);
  lit_ = -1;
  if (place < 0 || std::size_t(place) >= bright_.size()) return;
  bright_[std::size_t(place)]->setVisible(true);
  // Snapping may have faded this dot earlier, so it is made opaque again.
  bright_[std::size_t(place)]->setAlpha(1);
  lit_ = place;
}

void StringicStepper::snapping(double ratio) {
  if (lit_ < 0) return;
  // A ratio of 0.25 leaves opacity 0.75; from 1 on it is held at 0.
  bright_[std::size_t(lit_)]->setAlpha(ratio >= 1 ? 0 : 1 - ratio);
}

void StringicStepper::settled(const std::shared_ptr<DisplayObject>& label) {
  auto settledLabel = std::dynamic_pointer_cast<QxLabel>(label);
  if (!settledLabel) return;
  current_ = settledLabel;
  light(current_->attached["place"].toInt());
  dispatchEventWith(platform::display::Event::CHANGE, false, platform::core::Body(current_->data));
}

void StringicStepper::prev() {
  if (carousel_) carousel_->buttonTriggered(LoopDrag::LEFT);
}

void StringicStepper::next() {
  if (carousel_) carousel_->buttonTriggered(LoopDrag::RIGHT);
}

StringicStepper::Value StringicStepper::currentItem() const {
  if (!current_) return Value();
  return strip_[std::size_t(current_->attached["place"].toInt())];
}

// Label and strip are both rewritten, because currentItem reads the strip while the change event
// carries the label's data.
void StringicStepper::replaceCurrent(const Value& item) {
  if (!current_) return;
  const std::size_t place = std::size_t(current_->attached["place"].toInt());
  current_->setText(item["label"].toString());
  current_->data = item["data"];
  current_->attached["item"] = item;
  if (place < strip_.size()) strip_[place] = item;
}

}  // namespace physics
