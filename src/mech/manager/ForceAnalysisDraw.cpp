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
  graphics_ = LineGraphics::create();
  borders_ = LineGraphics::create();
  arrowBatch_ = LineGraphics::create();
  addChild(labelBox_);
  addChild(graphics_);
  addChild(borders_);
  addChild(arrowBatch_);
}

void ForceAnalysisDraw::clear() {
  contactNumber_ = 0;
  for (const auto& child : labelBox_->children())
    if (auto tf = std::dynamic_pointer_cast<TextField>(child)) pool_.push_back(tf);
  labelBox_->removeChildren();
  arrowBatch_->clear();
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
  int g = kGradeValues[grade - 1];
  std::uint32_t rgb = 0xFF0000u | std::uint32_t(g) << 8 | std::uint32_t(g);

  Vec2 dir = end - start;
  double len = dir.length();
  Vec2 unit = dir / len;
  Vec2 tip = end + unit * kHeadBeyondEnd;
  arrowBatch_->lineStyle(kShaftWidth, rgb);
  arrowBatch_->drawLine({start.x, start.y}, {end.x, end.y});
  Vec2 back = unit * -20;
  for (double turn : {0.45, -0.45}) {
    Vec2 wing = back.rotated(turn);
    arrowBatch_->drawLine({tip.x, tip.y}, {tip.x + wing.x, tip.y + wing.y});
  }

  if (kind == kContact) ++contactNumber_;
  std::string text = labelText(kind, contactNumber_, newtons);
  std::shared_ptr<TextField> label;
  if (!pool_.empty()) {
    label = pool_.back();
    pool_.pop_back();
  } else {
    label = TextField::create(kLabelWidth, kLabelHeight, "0");
    label->setFontSize(25);
    label->setHAlign("center");
    label->setTouchable(false);
    label->setPivotX(kLabelWidth / 2);
    label->setPivotY(kLabelHeight / 2);
  }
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
  labelBox_->addChild(label);

  arrows_.push_back({&body, force, start, end, newtons, kind, grade, std::move(text)});
}

void ForceAnalysisDraw::drawBorder(const std::vector<std::shared_ptr<Body>>& bodyList) {
  bool same = outlinedOnce_ && outlined_.size() == bodyList.size();
  for (std::size_t i = 0; same && i < bodyList.size(); ++i) same = outlined_[i].lock() == bodyList[i];
  if (same) return;
  outlinedOnce_ = true;
  outlined_.assign(bodyList.begin(), bodyList.end());
  borders_->clear();
  borders_->lineStyle(4, 0xFFFFFF);
  for (const auto& b : bodyList) {
    if (!b || !b->isDynamic() || !BodyUtil::getView(*b)) continue;
    auto box = b->bounds();
    borders_->drawPolygon(
        {{box.minX, box.minY}, {box.maxX, box.minY}, {box.maxX, box.maxY}, {box.minX, box.maxY}});
  }
}

}  // namespace mech
