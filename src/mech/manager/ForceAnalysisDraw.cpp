#include "mech/manager/ForceAnalysisDraw.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "assets/EmbeddedAssets.h"
#include "mech/base/MechanicsBase.h"
#include "mech/joint/JointView.h"
#include "mech/manager/MechTouchManager.h"
#include "mech/model/MechConst.h"
#include "mech/sensor/ThrusterSensor.h"
#include "mech/util/BodyUtil.h"
#include "mech/util/M.h"
#include "mech/util/ObjectPool.h"
#include "physics/data/AppStr.h"
#include "physics/manager/RManager.h"
#include "physics/manager/TextureStr.h"
#include "platform/core/Context.h"
#include "platform/core/Value.h"
#include "platform/display/BitmapFont.h"
#include "platform/display/Painter.h"
#include "platform/render/BatchRenderer.h"
#include "platform/phys/Body.h"
#include "platform/phys/Shape.h"

namespace mech {

using platform::display::Canvas;
using platform::display::Image;
using platform::display::TextField;
using platform::phys::Body;
using platform::phys::Vec2;

namespace {
constexpr double kPi = 3.14159265358979323846;
constexpr int kGradeValues[ForceAnalysisDraw::kGrades] = {255, 204, 153, 102, 51, 0};
constexpr double kHeadBeyondEnd = 17;   // the head's far edge beyond the end point: half its width + 2
constexpr double kLabelBeyondEnd = 32;  // the label's centre: 15 beyond the head's far edge
constexpr double kLabelWidth = 230, kLabelHeight = 45;
constexpr double kLabelSize = 25;
constexpr double kBorderWidth = 4;
constexpr std::uint32_t kWhite = 0xFFFFFF;

std::uint32_t gradeColour(int grade) {
  const auto g = std::uint32_t(kGradeValues[grade - 1]);
  return 0xFF0000u | g << 8 | g;
}

// The labels' pool: text fields of 230 × 45 units reading "0".
void preparePool() {
  auto& pool = ObjectPool<TextField>::getPool();
  pool.setCreateObjFunc([] {
    auto label = TextField::create(kLabelWidth, kLabelHeight, "0");
    label->setFontName(physics::TextureStr::SYSTEM_FONT);
    label->setFontSize(kLabelSize);
    label->setColor(kWhite);
    label->setHAlign("center");
    label->setVAlign("center");
    label->setTouchable(false);
    return label;
  });
}

// The atlas's pictures, registered from the built-in data the first time.
void registerAtlas() {
  auto& manager = physics::RManager::getInstance();
  if (manager.getTexture(ForceAnalysisDraw::ATLAS, "yuan1")) return;
  auto picture = assets::EmbeddedAssets::atlasPicture(ForceAnalysisDraw::ATLAS);
  auto descriptor = assets::EmbeddedAssets::atlasDescriptor(ForceAnalysisDraw::ATLAS);
  if (picture && descriptor)
    manager.addTextureAtlas(ForceAnalysisDraw::ATLAS, physics::Picture::encoded(*picture), *descriptor);
}

// A picture of the atlas, or null when it is missing (the arrow then has no art).
std::shared_ptr<Image> picture(const std::string& name) {
  auto texture = physics::RManager::getInstance().getTexture(ForceAnalysisDraw::ATLAS, name);
  return texture ? Image::create(texture) : nullptr;
}

// What a display object turned by the angle of cosine `cs` and sine `sn`,
// stretched by `scaleX`, with its pivot at (px, py) and standing at `at`
// has for its transformation matrix.
platform::display::Matrix placement(double cs, double sn, double scaleX, double px, double py, Vec2 at) {
  platform::display::Matrix m;
  m.a = cs * scaleX;
  m.b = sn * scaleX;
  m.c = -sn;
  m.d = cs;
  m.tx = at.x - px * m.a - py * m.c;
  m.ty = at.y - px * m.b - py * m.d;
  return m;
}

bool outlinable(const Body& body) {
  auto view = BodyUtil::getView(body);
  auto* item = dynamic_cast<MechanicsBase*>(view.get());
  if (!item || !item->canSelect()) return false;
  if (auto* joint = dynamic_cast<JointView*>(item); joint && joint->jointViewCanSelect()) return true;
  if (dynamic_cast<ThrusterSensor*>(item)) return true;
  return body.isDynamic();
}
}  // namespace

std::shared_ptr<ForceAnalysisDraw> ForceAnalysisDraw::create() {
  auto d = std::shared_ptr<ForceAnalysisDraw>(new ForceAnalysisDraw());
  d->build();
  return d;
}

void ForceAnalysisDraw::build() {
  setTouchable(false);
  registerAtlas();
  preparePool();
  for (int k = 1; k <= kGrades; ++k) {
    const std::string digit = std::to_string(k);
    art_[k - 1] = {picture("jiantou" + digit), picture("jianshen" + digit), picture("yuan" + digit)};
  }
  labelBox_ = platform::display::Sprite::create();
  labelBatch_ = platform::display::QuadBatch::create();
  graphics_ = Canvas::create();
  lines_ = Canvas::create();
  arrowBatch_ = platform::display::QuadBatch::create();
  labelBox_->setTouchable(false);
  labelBatch_->setTouchable(false);
  graphics_->setTouchable(false);
  lines_->setTouchable(false);
  arrowBatch_->setTouchable(false);
  addChild(labelBox_);
  addChild(labelBatch_);
  addChild(graphics_);
  addChild(lines_);
  addChild(arrowBatch_);
}

void ForceAnalysisDraw::clear() {
  preparePictures();
  contactNumber_ = 0;
  // From the top down: each removal then moves no other child.
  while (labelBox_->numChildren() > 0) labelBox_->removeChildAt(labelBox_->numChildren() - 1);
  // Given back last first, so the pool hands each arrow of the next frame
  // the label it had: a resting pile's labels keep their texts and are
  // not laid out again.
  auto& pool = ObjectPool<TextField>::getPool();
  for (auto it = labels_.rbegin(); it != labels_.rend(); ++it) pool.returnObject(std::move(*it));
  labels_.clear();
  // The batches keep what they show until settle() compares the next frame with it.
  drawn_.art.clear();
  drawn_.labels.clear();
  settled_ = false;
  arrows_.clear();
}

void ForceAnalysisDraw::preparePictures() {
  auto* renderer = platform::render::BatchRenderer::current();
  const double scale = renderer ? double(renderer->pixelWidth()) / physics::AppStr::W : 0;
  if (!(scale > 0)) {
    pictures_.reset();
    return;
  }
  if (pictures_ && pictures_->texelsPerUnit() == scale) {
    pictures_->nextFrame();
    ++framesSinceCommit_;
    return;
  }
  framesSinceCommit_ = kFramesBetweenCommits;
  labelFont_ = platform::display::BitmapFont::find(physics::TextureStr::SYSTEM_FONT);
  pictures_ = platform::display::TextPictures::create(labelFont_, kLabelSize, scale);
  // Pictures found in the pictures before are gone with them.
  for (auto& name : contactNames_) name.picture = nullptr;
  for (auto& name : otherNames_) name.picture = nullptr;
  for (auto& shown : shownValues_) shown.value.picture = nullptr;
}

double ForceAnalysisDraw::artReach() const {
  double reach = 0;
  for (const auto& art : art_) {
    if (art.head && art.head->texture())
      reach = std::max(reach, kHeadBeyondEnd + art.head->texture()->width() + art.head->texture()->height() / 2);
    if (art.shaft && art.shaft->texture()) reach = std::max(reach, art.shaft->texture()->height() / 2);
  }
  return reach;
}

bool ForceAnalysisDraw::near(const Places& a, const Places& b, double tolerance) const {
  if (a.art.size() != b.art.size() || a.labels.size() != b.labels.size()) return false;
  if (!a.labels.empty() && a.generation != b.generation) return false;
  const double reach = tolerance > 0 ? artReach() : 0;
  for (std::size_t i = 0; i < a.art.size(); ++i) {
    const ArtPlace &p = a.art[i], &q = b.art[i];
    if (p.grade != q.grade) return false;
    if (tolerance <= 0) {
      if (p.start.x != q.start.x || p.start.y != q.start.y || p.end.x != q.end.x || p.end.y != q.end.y)
        return false;
      continue;
    }
    // The head turns with the arrow: its corners move by the turn times their reach.
    const Vec2 dp = p.end - p.start, dq = q.end - q.start;
    const double turn = (dp / dp.length() - dq / dq.length()).length() * reach;
    if ((p.start - q.start).length() + turn > tolerance || (p.end - q.end).length() + turn > tolerance)
      return false;
  }
  for (std::size_t i = 0; i < a.labels.size(); ++i) {
    const LabelPlace &p = a.labels[i], &q = b.labels[i];
    if (p.first != q.first || p.second != q.second || p.colour != q.colour || p.left != q.left ||
        p.top != q.top)
      return false;
    const auto &m = p.place, &n = q.place;
    const double moved = (std::abs(m.a - n.a) + std::abs(m.b - n.b) + std::abs(m.c - n.c) + std::abs(m.d - n.d)) *
                             kLabelWidth +
                         std::abs(m.tx - n.tx) + std::abs(m.ty - n.ty);
    if (moved > tolerance || (tolerance <= 0 && moved != 0)) return false;
  }
  return true;
}

void ForceAnalysisDraw::settle(double tolerance) const {
  if (settled_) return;
  settled_ = true;
  auto& drawn = const_cast<Places&>(drawn_);
  drawn.generation = pictures_ ? pictures_->generation() : 0;
  if (near(drawn_, put_, tolerance)) return;
  arrowBatch_->reset();
  labelBatch_->reset();
  for (const auto& art : drawn_.art) putArrowArt(art.grade, art.start, art.end);
  for (const auto& label : drawn_.labels) {
    double pen = label.left;
    for (const auto* picture : {label.first, label.second}) {
      if (picture->texture) {
        const auto& b = picture->box;
        labelBatch_->addRect({pen + b.x, label.top + b.y, b.width, b.height}, picture->texture, label.colour, 1,
                             &label.place);
      }
      pen += picture->advance;
    }
  }
  put_ = drawn_;
  putSinceRender_ = true;
}

void ForceAnalysisDraw::finishFrame() {
  if (settled_) return;
  // Units of this layer a window pixel, as the stage stands now.
  auto* renderer = platform::render::BatchRenderer::current();
  double pixelsPerUnit = 0;
  if (renderer && stage()) {
    const auto m = getTransformationMatrix(nullptr);
    pixelsPerUnit = std::sqrt(std::abs(m.a * m.d - m.b * m.c)) * renderer->pixelWidth() / physics::AppStr::W;
  }
  settle(pixelsPerUnit > 0 ? kStillPixels / pixelsPerUnit : 0);
}

void ForceAnalysisDraw::render(platform::display::Painter& painter) {
  // Seldom, so that few frames wait for the rasteriser; until then a new
  // name or value shows as a text field.
  if (pictures_ && pictures_->pending() > 0 && framesSinceCommit_ >= kFramesBetweenCommits) {
    pictures_->commit();
    framesSinceCommit_ = 0;
  }
  const auto& r = painter.renderer();
  const auto& m = painter.matrix();
  const double pixelsPerUnit =
      std::sqrt(std::abs(m.a * m.d - m.b * m.c)) * (r.stageWidth() > 0 ? r.pixelWidth() / r.stageWidth() : 0);
  settle(pixelsPerUnit > 0 ? kStillPixels / pixelsPerUnit : 0);
  // Labels drawn as text fields are drawn themselves: no picture then.
  const bool still = !putSinceRender_ && labelBox_->numChildren() == 0 &&
                     graphics_->contentHash() == shownGraphics_ && lines_->contentHash() == shownLines_;
  putSinceRender_ = false;
  if (!still) {
    shownGraphics_ = graphics_->contentHash();
    shownLines_ = lines_->contentHash();
  }
  // The box of what the layer draws; children that draw nothing add nothing.
  auto bounds = [this] {
    platform::display::Rectangle box;
    for (int i = 0; i < numChildren(); ++i) {
      const auto b = getChildAt(i)->getBounds(this);
      if (b.isEmpty()) continue;
      box = box.isEmpty() ? b : box.united(b);
    }
    return box;
  };
  layer_.render(
      painter, still, bounds,
      [this](platform::display::Painter& p) { Sprite::render(p); });
}

void ForceAnalysisDraw::drawSimpleForce(const Body& body, Vec2 force, int kind) {
  drawForce(body, body.position(), force, kind);
}


int ForceAnalysisDraw::gradeFor(double s) {
  if (s == 1) return 1;
  const double c = std::clamp(255 * std::pow(s, 0.4), 0.0, 255.0);
  int best = 0;
  int bestDiff = 1 << 30;
  for (int k = 0; k < kGrades; ++k) {
    const int diff =
        int(std::abs(c - kGradeValues[k]));  // cut to whole numbers; a tie keeps the lighter grade
    if (diff < bestDiff) {
      bestDiff = diff;
      best = k;
    }
  }
  return best + 1;
}

std::string ForceAnalysisDraw::labelText(int kind, int number, double newtons) {
  return labelName(kind, number) + labelValue(newtons);
}

std::string ForceAnalysisDraw::labelName(int kind, int number) {
  return kind == kContact    ? "F" + std::to_string(number)
         : kind == kWeight   ? "g"
         : kind == kFriction ? "f"
                             : "T";
}

std::string ForceAnalysisDraw::valueText(double newtons) {
  // Shown to two decimals (see labelValue), so its texts are few.
  if (valueTexts_.size() > kValueTextsKept) valueTexts_.clear();
  auto [it, added] = valueTexts_.try_emplace(M::getNumJie(newtons, 2));
  if (added) it->second = labelValue(newtons);
  return it->second;
}

std::string ForceAnalysisDraw::labelValue(double newtons) {
  // Plain numbers at every size, two decimals without trailing zeros, as
  // the other readings of the bench: a class cannot read "5.00e-2".
  return "：" + platform::core::Value(M::getNumJie(newtons, 2)).toString() + "N";
}

std::shared_ptr<TextField> ForceAnalysisDraw::takeLabel() {
  auto label = ObjectPool<TextField>::getPool().getObject();
  if (!label) return nullptr;
  label->setPivotX(kLabelWidth / 2);
  label->setPivotY(kLabelHeight / 2);
  labelBox_->addChild(label);
  labels_.push_back(label);
  return label;
}

void ForceAnalysisDraw::putArrowArt(int grade, Vec2 start, Vec2 end) const {
  const GradeArt& art = art_[grade - 1];
  const Vec2 dir = end - start;
  const double length = dir.length();
  const Vec2 unit = dir / length;  // the cosine and sine of the arrow's direction
  if (art.shaft && art.shaft->texture()) {
    // Stretched along the arrow from start to end, centred on its line.
    const Image& shaft = *art.shaft;
    const double w = shaft.texture()->width();
    const auto m = placement(unit.x, unit.y, w > 0 ? length / w : 1, 0, shaft.texture()->height() / 2, start);
    arrowBatch_->addImage(shaft, 1, &m);
  }
  if (art.head && art.head->texture()) {
    // The picture points along +x; its far edge lies beyond the end point.
    const Image& head = *art.head;
    const auto m = placement(unit.x, unit.y, 1, head.texture()->width(), head.texture()->height() / 2,
                             end + unit * kHeadBeyondEnd);
    arrowBatch_->addImage(head, 1, &m);
  }
  if (art.dot && art.dot->texture()) {
    const Image& dot = *art.dot;
    const auto m = placement(1, 0, 1, dot.texture()->width() / 2, dot.texture()->height() / 2, start);
    arrowBatch_->addImage(dot, 1, &m);
  }
}

void ForceAnalysisDraw::drawForce(const Body& body, Vec2 start, Vec2 force, int kind) {
  const double m = force.length();
  const double newtons = MechConst::impulseToNewtons(m);
  if (!(newtons > 0) || !std::isfinite(newtons) || !std::isfinite(start.x) || !std::isfinite(start.y)) return;
  double s = 1;
  Vec2 end;
  if (m * kArrowScale < MAX_FORCE) {
    end = start + force * kArrowScale;
  } else {
    s = MAX_FORCE / (m * kArrowScale);
    end = start + force * s * kArrowScale;
  }
  // An axis-parallel arrow still gets a direction on both axes.
  if (std::abs(end.x - start.x) < 0.1) end.x = start.x + 0.1;
  if (std::abs(end.y - start.y) < 0.1) end.y = start.y + 0.1;
  const int grade = gradeFor(s);
  drawn_.art.push_back({grade, start, end});
  settled_ = false;

  if (kind == kContact) ++contactNumber_;
  const std::size_t place = arrows_.size();
  if (place >= shownValues_.size()) shownValues_.resize(place + 1);
  ShownValue& shown = shownValues_[place];
  if (shown.value.text.empty() || shown.newtons != newtons) {
    std::string value = valueText(newtons);
    if (value != shown.value.text) shown.value = {std::move(value)};
    shown.newtons = newtons;
  }
  KeptText* name = nullptr;
  if (kind == kContact) {
    const auto n = std::size_t(contactNumber_);
    if (n >= contactNames_.size()) contactNames_.resize(n + 1);
    name = &contactNames_[n];
  } else {
    name = &otherNames_[std::clamp(kind, 0, 3)];
  }
  if (name->text.empty()) name->text = labelName(kind, contactNumber_);
  std::string text = name->text + shown.value.text;

  const std::uint32_t colour = gradeColour(grade);
  // Across the arrow, never upside down: a quarter turn on from the
  // arrow's direction, half a turn back when that points downward.
  const Vec2 dir = end - start;
  const Vec2 unit = dir / dir.length();
  double angle = std::atan2(dir.y, dir.x) + kPi / 2;
  double cs = -unit.y, sn = unit.x;
  if (angle > kPi / 2) {
    angle -= kPi;
    cs = -cs;
    sn = -sn;
  }
  const Vec2 at = end + unit * kLabelBeyondEnd;
  if (!putLabelPictures(*name, shown.value, colour,
                        placement(cs, sn, 1, kLabelWidth / 2, kLabelHeight / 2, at))) {
    if (auto label = takeLabel()) {
      label->setText(text);
      label->setColor(colour);
      label->setRotation(angle);
      label->setX(at.x);
      label->setY(at.y);
    }
  }
  arrows_.push_back({&body, force, start, end, newtons, kind, grade, std::move(text), at, angle, colour});
}

const platform::display::TextPictures::Picture* ForceAnalysisDraw::pictureOf(KeptText& text) {
  if (text.picture && text.generation == pictures_->generation()) {
    pictures_->use(*text.picture);
    return text.picture;
  }
  text.picture = pictures_->find(text.text);
  text.generation = pictures_->generation();
  return text.picture;
}

bool ForceAnalysisDraw::putLabelPictures(KeptText& name, KeptText& value, std::uint32_t colour,
                                         const platform::display::Matrix& place) {
  if (!pictures_) return false;
  const auto* first = pictureOf(name);
  const auto* second = first ? pictureOf(value) : nullptr;
  if (!second || !first->ready || !second->ready) return false;
  // Laid out as the text field lays out its one line: centred in its box.
  const double width = first->advance + second->advance;
  if (width > kLabelWidth) return false;  // the field would wrap it
  const double lineHeight = labelFont_->lineHeight() * kLabelSize / labelFont_->size();
  const double left = (kLabelWidth - width) / 2, top = (kLabelHeight - lineHeight) / 2;
  drawn_.labels.push_back({first, second, colour, place, left, top});
  settled_ = false;
  return true;
}

std::shared_ptr<Canvas> ForceAnalysisDraw::borderViewOf(const Body& body) const {
  auto it = borderViews_.find(&body);
  if (it == borderViews_.end() || it->second.body.expired()) return nullptr;
  return it->second.view;
}

void ForceAnalysisDraw::takeOutlinesOff() {
  for (const auto& weak : outlined_)
    if (auto body = weak.lock())
      if (auto view = borderViewOf(*body)) view->removeFromParent();
  outlined_.clear();
  // Shapes of bodies that are gone go with them.
  for (auto it = borderViews_.begin(); it != borderViews_.end();)
    it = it->second.body.expired() ? borderViews_.erase(it) : std::next(it);
}

void ForceAnalysisDraw::outline(const std::shared_ptr<Body>& body) {
  if (!body || !outlinable(*body)) return;
  auto view = std::dynamic_pointer_cast<platform::display::DisplayObjectContainer>(BodyUtil::getView(*body));
  if (!view || body->shapes().empty()) return;
  auto shape = borderViewOf(*body);
  if (!shape) {
    shape = Canvas::create();
    shape->setTouchable(false);
    auto& g = shape->graphics();
    g.lineStyle(kBorderWidth, kWhite, 1);
    const auto& shapes = body->shapes();
    if (shapes.size() == 1 && shapes.front()->isCircle()) {
      const Vec2 c = shapes.front()->offset();
      g.drawCircle(c.x, c.y, shapes.front()->radius());
    } else {
      for (const auto& edge : BodyUtil::getBorderVecsFromShapes(shapes)) {
        g.moveTo(edge.startV.x, edge.startV.y);
        g.lineTo(edge.endV.x, edge.endV.y);
      }
    }
    borderViews_[body.get()] = {body, shape};
  }
  // The view stands on the body's position and rotation, so the outline in
  // the body's frame moves and turns with it.
  view->addChild(shape);
  outlined_.push_back(body);
}

void ForceAnalysisDraw::drawBorder(const std::vector<std::shared_ptr<Body>>& bodyList) {
  std::shared_ptr<MechanicsBase> single;
  if (bodyList.empty())
    if (auto* touch = platform::core::Context::current().find<MechTouchManager>())
      single = touch->selectBM.lock();
  std::vector<std::shared_ptr<Body>> asked;
  if (single) {
    if (auto b = single->body()) asked.push_back(b);
  } else {
    for (const auto& b : bodyList)
      if (b) asked.push_back(b);
  }

  bool same = outlinedOnce_ && lastSingle_.lock() == std::static_pointer_cast<void>(single) &&
              lastAsked_.size() == asked.size();
  for (std::size_t i = 0; same && i < asked.size(); ++i) same = lastAsked_[i].lock() == asked[i];
  if (same) return;

  outlinedOnce_ = true;
  lastSingle_ = single;
  lastAsked_.assign(asked.begin(), asked.end());
  takeOutlinesOff();
  for (const auto& b : asked) outline(b);
}

}  // namespace mech
