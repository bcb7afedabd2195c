/*
 * Builds the cradle as one frame body with five ball bodies, each tied to it by a distance joint,
 * and a crossbar welded in front. The world does the swinging; each frame update() turns the balls
 * toward their suspension points and redraws the strings. While neighbours touch, the collision
 * listener hands them to snap(), which stops slow balls at the positions kept in rests_.
 * resetBalls() holds the balls, refreshes those positions and frees the balls from a timer.
 */
#include "mech/apparatus/newtonsCradle/NewtonBall.h"

#include <cmath>
#include <numbers>

#include "mech/MechEngine.h"
#include "mech/event/DragEvent.h"
#include "mech/joint/JointUtil.h"
#include "mech/util/BodyUtil.h"
#include "mech/util/CallbackTypeStr.h"
#include "mech/util/ControlsViewUtil.h"
#include "physics/manager/ThermalTextureStr.h"
#include "physics/model/Locale.h"
#include "platform/core/Context.h"
#include "platform/phys/Body.h"
#include "platform/phys/DistanceJoint.h"
#include "platform/phys/InteractionGroup.h"
#include "platform/phys/InteractionListener.h"
#include "platform/phys/Shape.h"
#include "platform/phys/WeldJoint.h"
#include "platform/phys/World.h"

namespace mech {

namespace display = platform::display;
namespace phys = platform::phys;
namespace ui = platform::ui;
using display::Point;

namespace {

constexpr const char* kAtlas = physics::ThermalTextureStr::NEWTON_BALL;
// The base the balls stand over: top-left corner and size, frame units.
constexpr double kBaseLeft = -255, kBaseTop = 60, kBaseW = 520, kBaseH = 155;
// The front string's upper end lies this far below the back string's.
constexpr double kFrontDrop = 44;
constexpr double kStringSpread = 5;

platform::core::TimerQueue* timers() {
  return platform::core::Context::current().find<platform::core::TimerQueue>();
}

}  // namespace

std::shared_ptr<NewtonBall> NewtonBall::create() { return std::shared_ptr<NewtonBall>(new NewtonBall()); }

NewtonBall::NewtonBall() : Box(0, -100, 720, 10) {
  _dragRect = display::Rectangle{-310, -240, 630, 500};
  setAllowSlice(false);
  setAllowRotation(false);
}

NewtonBall::~NewtonBall() = default;

// Ball 2 is the middle one, so with a spacing of 61 the offsets run -122, -61, 0, 61, 122.
Point NewtonBall::restOffset(int i) const { return {NtBall::thisW * (i - 2), 0}; }

void NewtonBall::init() {
  const bool fresh = !_body;
  Box::init();
  // A second init() must not add another set of balls, joints and listeners.
  if (!fresh || !_body) return;
  bg_ = getImage(kAtlas, "bg0000");
  if (bg_) {
    bg_->setPivotX(std::round(bg_->width() / 2));
    bg_->setPivotY(std::round(bg_->height() / 2));
    bg_->setTouchable(false);
    addChildAt(bg_, 0);
  }
  _body->setAllowRotation(false);
  frameGroup_ = phys::InteractionGroup::create(true);
  // The balls' group is a child of the frame's group with the opposite flag, so ball against ball
  // can follow another rule than ball against frame.
  ballGroup_ = phys::InteractionGroup::create(false, frameGroup_);
  _body->setGroup(frameGroup_);
  _body->clearShapes();
  _body->addShape(phys::Shape::box(kBaseW, kBaseH, {kBaseLeft + kBaseW / 2, kBaseTop + kBaseH / 2}, 0,
                                   _material.value_or(phys::Material::defaults())));

  std::weak_ptr<NewtonBall> weak = std::static_pointer_cast<NewtonBall>(shared_from_this());
  for (int i = 0; i < BALL_COUNT; ++i) {
    auto ball = NtBall::create(getImage(kAtlas, "ball0000"));
    ball->line = NtLine::create(getTexture(kAtlas, "line0000"));
    ball->qline = NtLine::create(getTexture(kAtlas, "line0000"));
    addBodyAt(ball->line, 1);
    ball->init();
    addBody(ball);
    // place() looks the ball up in balls_, so it has to be in the list first; the rest position is
    // read only after placing.
    balls_.push_back(ball);
    place(i);
    ball->body()->setGroup(ballGroup_);
    addBody(ball->qline);
    // Types alternate along the row (T2, T1, T2, T1, T2), so two neighbours always differ and the
    // snap listener, which pairs T1 with T2, covers each neighbouring contact.
    ball->addTType(i % 2 ? CallbackTypeStr::NT_BALLT1() : CallbackTypeStr::NT_BALLT2());
    const auto p = ball->body()->position();
    rests_.push_back({ball, p.x, p.y});
    ball->setName(std::to_string(i));
    ball->addEventListener(DragEvent::BEGIN, [weak](display::Event&) {
      if (auto self = weak.lock()) self->inDragingBall_ = true;
    });
    ball->addEventListener(DragEvent::END, [weak](display::Event&) {
      if (auto self = weak.lock()) self->inDragingBall_ = false;
    });
  }

  qianGang_ = QianGang::create(getImage(kAtlas, "qian0000"));
  qianGang_->setX(x());
  qianGang_->setY(y());
  qianGang_->init();
  addBody(qianGang_);
  qianGang_->setAllowRotation(false);
  if (auto b = qianGang_->body()) {
    b->setGroup(frameGroup_);
    b->setPosition(_body->position());
  }

  auto& world = MechEngine::getInstance().space();
  (void)world;
  for (int i = 0; i < BALL_COUNT; ++i) {
    auto& ball = balls_[i];
    const auto c = ball->body()->position();
    const Point s{c.x, c.y - off_y};
    const phys::Vec2 top{c.x, c.y - NtBall::kRadius};
    ball->angTop = s;
    const Point local = globalToLocal(s);
    // Only the drawing is spread: the outer balls' back strings lean 5 units toward the middle and
    // their front strings 5 away from it, while the joint keeps to the point straight above the
    // ball.
    const double spread = i < 2 ? kStringSpread : i > 2 ? -kStringSpread : 0;
    ball->topLine = {local.x + spread, local.y};
    ball->qtopLine = {local.x - spread, local.y + kFrontDrop};
    // The joint runs from the top of the ball to the suspension point, 235 - 30 = 205 units. Least
    // and greatest length are the same, so it asks for a constant distance.
    auto joint = JointUtil::createDistanceJoint(ball->body(), _body, top, {s.x, s.y}, kStringLength,
                                                kStringLength);
    if (joint) {
      joint->stiff = false;
      joint->frequency = kStringFrequency;
      joint->damping = 0;
      joint->setIgnore(true);
      joints_.push_back(joint);
    }
  }
  if (qianGang_->body()) weld_ = JointUtil::createWeldJoint(qianGang_->body(), _body, {0, 0}, {6, 0});

  auto& locale = physics::Locale::getInstance();
  resetButton_ = ControlsViewUtil::spreadButton(locale.getProperty("reset"), 30, 10, 20);
  resetButton_->setX(-43);
  resetButton_->setY(130);
  addChild(resetButton_);
  resetButton_->addEventListener(display::Event::TRIGGERED, [weak](display::Event&) {
    if (auto self = weak.lock()) self->resetBalls();
  });

  // isDrag_ drops when a drag of the frame begins and rises when it ends; while it is up, update()
  // works the suspension points out from the frame's position.
  addEventListener(DragEvent::BEGIN, [weak](display::Event&) {
    if (auto self = weak.lock()) self->isDrag_ = false;
  });
  addEventListener(DragEvent::END, [weak](display::Event&) {
    if (auto self = weak.lock()) self->isDrag_ = true;
  });

  snapListener_ = phys::InteractionListener::create(
      phys::CbEvent::Ongoing, phys::InteractionType::Collision, {CallbackTypeStr::NT_BALLT1()},
      {CallbackTypeStr::NT_BALLT2()}, [weak](phys::InteractionCallback& cb) {
        if (auto self = weak.lock()) self->snap(cb.body1, cb.body2);
      });
  addListeners(snapListener_);
}

void NewtonBall::place(int i) {
  auto& ball = balls_[i];
  ball->reset();
  const auto off = restOffset(i);
  const double bx = x() + off.x, by = y() + off.y;
  ball->setX(bx);
  ball->setY(by);
  if (auto b = ball->body()) {
    b->setPosition({bx, by});
    b->setRotation(0);
  }
}

// Runs as long as a T1 and a T2 ball touch, and checks both bodies of the pair. It holds off while
// the user drags a ball, so that ball is not pulled back to rest.
void NewtonBall::snap(phys::Body& a, phys::Body& b) {
  if (inDragingBall_) return;
  for (auto* body : {&a, &b}) {
    for (auto& rest : rests_) {
      auto ball = rest.ball.lock();
      if (!ball || ball->body().get() != body) continue;
      const auto v = body->velocity();
      const auto p = body->position();
      // Both limits are strict: a ball off by (6, 8) is exactly 10 away and swings on, one off by
      // (3, 4) at speed 30 is put to rest.
      if (std::hypot(v.x, v.y) < minV && std::hypot(p.x - rest.x, p.y - rest.y) < kSnapDistance) {
        body->setPosition({rest.x, rest.y});
        body->setRotation(0);
        body->setVelocity({0, 0});
        body->setAngularVel(0);
      }
    }
  }
}

// Works in two turns: status 0 holds the balls where place() puts them, then the timer's release
// places them again and gives status 1 | 2 so that they can swing.
void NewtonBall::resetBalls() {
  for (int i = 0; i < int(balls_.size()); ++i) {
    auto body = balls_[i]->body();
    if (!body) continue;
    BodyUtil::frezzBody(body);
    BodyUtil::setBodyStatus(body, 0);
    place(i);
  }
  // The frame may have been dragged since init(), so snap() needs the new rest positions.
  for (auto& rest : rests_)
    if (auto ball = rest.ball.lock(); ball && ball->body()) {
      const auto p = ball->body()->position();
      rest.x = p.x;
      rest.y = p.y;
    }
  std::weak_ptr<NewtonBall> weak = std::static_pointer_cast<NewtonBall>(shared_from_this());
  auto release = [weak] {
    auto self = weak.lock();
    if (!self) return;
    self->releaseTimer_ = 0;
    for (int i = 0; i < int(self->balls_.size()); ++i) {
      auto& ball = self->balls_[i];
      auto body = ball->body();
      if (!body) continue;
      self->place(i);
      BodyUtil::setBodyStatus(body, 1 | 2);
      const auto p = body->position();
      ball->angTop = {p.x, p.y - off_y};
    }
  };
  auto* t = timers();
  if (!t) {
    release();
    return;
  }
  // A second press before the release drops the pending one, so a single release runs.
  if (releaseTimer_) t->cancel(releaseTimer_);
  releaseTimer_ = t->setTimeout(0, release, weak);
}

void NewtonBall::update() {
  Box::update();
  if (!_body) return;
  for (int i = 0; i < int(balls_.size()); ++i) {
    auto& ball = balls_[i];
    auto body = ball->body();
    if (!body) continue;
    if (isDrag_) {
      const auto off = restOffset(i);
      ball->angTop = {x() + off.x, y() - off_y};
    }
    body->setAllowRotation(false);
    const auto c = body->position();
    // This is the string's angle less a quarter turn: hanging straight down, atan2 gives pi/2 and
    // the rotation is 0; 45 degrees out to the right it gives pi/4 and the rotation is -pi/4. The
    // ball's local top then faces the suspension point.
    body->setRotation(-(std::numbers::pi / 2 - std::atan2(c.y - ball->angTop.y, c.x - ball->angTop.x)));
    const auto top = body->localPointToWorld({0, -NtBall::kRadius});
    const auto back = localToGlobal(ball->topLine), front = localToGlobal(ball->qtopLine);
    const auto* layer = ball->line->parent();
    if (!layer) continue;
    const Point a = layer->globalToLocal({top.x, top.y});
    ball->line->draw(a, layer->globalToLocal(back));
    ball->qline->draw(a, layer->globalToLocal(front));
  }
}

// The timer goes first, so no release is left waiting for balls that are gone; the base's own
// release comes last.
void NewtonBall::destory() {
  if (releaseTimer_)
    if (auto* t = timers()) t->cancel(releaseTimer_);
  releaseTimer_ = 0;
  for (auto& ball : balls_) {
    if (ball->parent()) removeBody(ball);
    ball->destory();
    if (ball->line && ball->line->parent()) removeBody(ball->line);
    if (ball->qline && ball->qline->parent()) removeBody(ball->qline);
    ball->line->dispose();
    ball->qline->dispose();
  }
  balls_.clear();
  rests_.clear();
  if (qianGang_) {
    if (qianGang_->parent()) removeBody(qianGang_);
    qianGang_->destory();
  }
  if (resetButton_) resetButton_->removeFromParent(true);
  if (snapListener_) removeListeners(snapListener_);
  snapListener_.reset();
  joints_.clear();
  weld_.reset();
  Box::destory();
}

}  // namespace mech
