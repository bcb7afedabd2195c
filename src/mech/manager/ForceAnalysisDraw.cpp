#include "mech/manager/ForceAnalysisDraw.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "mech/model/MechConst.h"
#include "mech/util/BodyUtil.h"
#include "mech/util/M.h"
#include "platform/core/Value.h"
#include "platform/phys/Body.h"

namespace mech {

using platform::display::Point;
using platform::display::TextField;
using platform::phys::Body;
using platform::phys::Vec2;

namespace {
constexpr double kPi = 3.14159265358979323846;
constexpr int kGradeValues[6] = {255, 204, 153, 102, 51, 0};
constexpr double kShaftWidth = 6;
constexpr double kHeadWidth = 30;
constexpr double kHeadLength = 26;      // from its base to its tip
constexpr double kDotRadius = 5;        // the dot at the arrow's start
constexpr double kHeadBeyondEnd = 17;   // the head's far edge beyond the end point
constexpr double kLabelBeyondEnd = 32;  // the label's centre beyond the end point
constexpr double kLabelWidth = 230, kLabelHeight = 45;
}  // namespace

std::shared_ptr<ForceAnalysisDraw> ForceAnalysisDraw::create() {
  auto d = std::shared_ptr<ForceAnalysisDraw>(new ForceAnalysisDraw());
  d->build();
  return d;
}

void ForceAnalysisDraw::build() {
  setTouchable(false);
  labelBox_ = platform::display::Sprite::create();
  graphics_ = platform::display::Canvas::create();
  borders_ = platform::display::Canvas::create();
  arrowBatch_ = platform::display::Canvas::create();
  for (auto* c : {graphics_.get(), borders_.get(), arrowBatch_.get()}) c->setTouchable(false);
  addChild(labelBox_);
  addChild(graphics_);
  addChild(borders_);
  addChild(arrowBatch_);
}

void ForceAnalysisDraw::clear() {
  contactNumber_ = 0;
  // Labels stay in the label box, hidden, until they are used again: taking
  // thousands out and back in every frame would cost more than the arrows.
  for (int i = 0; i < labelsUsed_; ++i) labels_[i]->setVisible(false);
  labelsUsed_ = 0;
  arrowBatch_->graphics().clear();
  arrows_.clear();
}

void ForceAnalysisDraw::drawSimpleForce(const Body& body, Vec2 force, int kind) {
  drawForce(body, body.position(), force, kind);
}

int ForceAnalysisDraw::gradeFor(double s) {
  if (s == 1) return 1;
  double c = std::clamp(255 * std::pow(s, 0.4), 0.0, 255.0);
  int best = 0;
  int bestDiff = 1 << 30;
  for (int k = 0; k < 6; ++k) {
    int diff = int(std::abs(c - kGradeValues[k]));  // cut to whole numbers; a tie keeps the lighter grade
    if (diff < bestDiff) {
      bestDiff = diff;
      best = k;
    }
  }
  return best + 1;
}

std::string ForceAnalysisDraw::labelText(int kind, int number, double newtons) {
  std::string name = kind == kContact    ? "F" + std::to_string(number)
                     : kind == kWeight   ? "g"
                     : kind == kFriction ? "f"
                                         : "T";
  std::string value;
  if (newtons >= 0.1 && newtons < 10000) {
    value = platform::core::Value(M::getNumJie(newtons, 2)).toString();
  } else {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.2e", newtons);
    // "5.00e-02" is written "5.00e-2".
    std::string s = buf;
    auto e = s.find('e');
    if (e != std::string::npos && e + 2 < s.size() && s[e + 2] == '0' && e + 3 < s.size()) s.erase(e + 2, 1);
    value = s;
  }
  return name + "：" + value + "N";
}

void ForceAnalysisDraw::drawForce(const Body& body, Vec2 start, Vec2 force, int kind) {
  double m = force.length();
  double newtons = MechConst::impulseToNewtons(m);
  if (!(newtons > 0) || !std::isfinite(newtons)) return;
  double s = 1;
  Vec2 end;
  if (m * kArrowScale < MAX_FORCE) {
    end = start + force * kArrowScale;
  } else {
    s = MAX_FORCE / (m * kArrowScale);
    end = start + force * s * kArrowScale;
  }
  if (std::abs(end.x - start.x) < 0.1) end.x = start.x + 0.1;
  if (std::abs(end.y - start.y) < 0.1) end.y = start.y + 0.1;
  int grade = gradeFor(s);
  int shade = kGradeValues[grade - 1];
  std::uint32_t rgb = 0xFF0000u | std::uint32_t(shade) << 8 | std::uint32_t(shade);

  Vec2 dir = end - start;
  double len = dir.length();
  Vec2 unit = dir / len;
  Vec2 tip = end + unit * kHeadBeyondEnd;
  Vec2 side{-unit.y * kHeadWidth / 2, unit.x * kHeadWidth / 2};
  Vec2 base = tip - unit * kHeadLength;
  auto& g = arrowBatch_->graphics();
  g.lineStyle(kShaftWidth, rgb);
  g.moveTo(start.x, start.y);
  g.lineTo(base.x, base.y);
  g.lineStyle();
  g.beginFill(rgb);
  g.drawPolygon({{tip.x, tip.y}, {base.x + side.x, base.y + side.y}, {base.x - side.x, base.y - side.y}});
  g.endFill();

  if (kind == kContact) ++contactNumber_;
  std::string text = labelText(kind, contactNumber_, newtons);
  std::shared_ptr<TextField> label;
  if (labelsUsed_ < int(labels_.size())) {
    label = labels_[labelsUsed_];
    label->setVisible(true);
  } else {
    label = TextField::create(kLabelWidth, kLabelHeight, "0");
    label->setFontSize(25);
    label->setHAlign("center");
    label->setTouchable(false);
    label->setPivotX(kLabelWidth / 2);
    label->setPivotY(kLabelHeight / 2);
    labels_.push_back(label);
    labelBox_->addChild(label);
  }
  ++labelsUsed_;
  label->setText(text);
  label->setColor(rgb);
  double angle = std::atan2(dir.y, dir.x) + kPi / 2;
  if (angle > kPi) angle -= 2 * kPi;
  if (angle > kPi / 2) angle -= kPi;
  if (angle < -kPi / 2) angle += kPi;
  label->setRotation(angle);
  Vec2 at = end + unit * kLabelBeyondEnd;
  label->setX(at.x);
  label->setY(at.y);

  arrows_.push_back({&body, force, start, end, newtons, kind, grade, std::move(text)});
}

void ForceAnalysisDraw::drawBorder(const std::vector<std::shared_ptr<Body>>& bodyList) {
  bool same = outlinedOnce_ && outlined_.size() == bodyList.size();
  for (std::size_t i = 0; same && i < bodyList.size(); ++i) same = outlined_[i].lock() == bodyList[i];
  if (same) return;
  outlinedOnce_ = true;
  outlined_.assign(bodyList.begin(), bodyList.end());
  auto& g = borders_->graphics();
  g.clear();
  g.lineStyle(4, 0xFFFFFF);
  for (const auto& b : bodyList) {
    if (!b || !b->isDynamic() || !BodyUtil::getView(*b)) continue;
    auto box = b->bounds();
    g.drawPolygon({{box.minX, box.minY}, {box.maxX, box.minY}, {box.maxX, box.maxY}, {box.minX, box.maxY}});
  }
}

}  // namespace mech
