#include "mech/apparatus/resonance/SpringSyComp.h"

#include <cmath>

#include "mech/joint/SpringCoil.h"
#include "physics/manager/RManager.h"
#include "physics/manager/ThermalTextureStr.h"

namespace mech {

namespace {
platform::phys::Vec2 vec(const platform::display::Point& p) { return {p.x, p.y}; }
}  // namespace

std::shared_ptr<SpringSyComp> SpringSyComp::create(const Point& start, const Point& end) {
  auto s = std::shared_ptr<SpringSyComp>(new SpringSyComp());
  auto& manager = physics::RManager::getInstance();
  const char* atlas = physics::ThermalTextureStr::SPRING_SYSTEM;
  s->qian_ = manager.getImage(atlas, "qian");
  s->hou_ = manager.getImage(atlas, "hou");
  for (auto* piece : {&s->qian_, &s->hou_}) {
    (*piece)->setPivotX((*piece)->width() / 2);
    (*piece)->setPivotY((*piece)->height() / 2);
  }
  s->h_ = s->qian_->height();
  s->batch_ = platform::display::QuadBatch::create();
  s->batch_->setTouchable(false);
  s->addChild(s->batch_);
  s->setTouchable(false);
  s->count_ = int(std::floor(std::hypot(end.x - start.x, end.y - start.y) / SPRINT_LEN));
  s->fresh(start, end);
  return s;
}

void SpringSyComp::fresh(const Point& start, const Point& end) {
  start_ = start;
  end_ = end;
  freshSJ();
}

void SpringSyComp::freshSJ() {
  batch_->reset();
  if (count_ <= 0) return;
  const double seg = std::hypot(end_.x - start_.x, end_.y - start_.y) / count_;
  // A segment longer than the wire picture leaves no room for a zigzag: the
  // coil is drawn flat along its axis then.
  double w = SpringCoil::amplitude(h_, seg);
  if (!std::isfinite(w)) w = 0;
  const auto p = SpringCoil::zigzag(vec(start_), vec(end_), count_, w + 2 + SpringCoil::TIP_INSET);
  // p[k] is P(k + 1); each stamp turns from the later point to the earlier one.
  for (std::size_t k = 1; k + 1 < p.size(); k += 2) SpringCoil::stamp(*batch_, *qian_, p[k + 1], p[k]);
  for (std::size_t k = 0; k + 1 < p.size(); k += 2) SpringCoil::stamp(*batch_, *hou_, p[k + 1], p[k]);
}

}  // namespace mech
