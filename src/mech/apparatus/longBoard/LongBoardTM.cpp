#include "mech/apparatus/longBoard/LongBoardTM.h"

#include <cmath>

#include "mech/event/DragEvent.h"
#include "mech/joint/JointUtil.h"
#include "mech/joint/QXRubberJoint.h"
#include "mech/util/ControlsViewUtil.h"
#include "mech/util/ImageUtil.h"
#include "mech/apparatus/longBoard/BandLaunch.h"
#include "mech/popup/SimpleMechanicPopup.h"
#include "physics/model/Locale.h"
#include "platform/display/TouchEvent.h"
#include "platform/phys/Shape.h"
#include "platform/phys/WeldJoint.h"
#include "platform/phys/World.h"

namespace mech {

namespace phys = platform::phys;
namespace display = platform::display;
using phys::Vec2;

namespace {
constexpr std::uint32_t kRed = 0xFF0000, kStopFill = 0x9FB3C4, kStopEdge = 0x2E4A62;
// The cart's first place: linkP1's world point plus this.
constexpr Vec2 kFirstPlace{250, -20};
// The post: its weld point on the board, its picture's place.
constexpr Vec2 kPostAt{32, -1}, kPostPicture{18, -70};
// Band line ends: on the board (joined), hanging idle, and on the cart.
constexpr Vec2 kJoinedEnd{25, -61}, kIdleTop{27, -61}, kIdleFoot{32, -19};
constexpr double kRelRollF = 0.1;

std::string text(const char* key) { return physics::Locale::getInstance().getProperty(key); }
}  // namespace

std::shared_ptr<LongBoardTM> LongBoardTM::create() { return std::shared_ptr<LongBoardTM>(new LongBoardTM()); }

LongBoardTM::LongBoardTM() {
  defRollF = kRelRollF;
  GuPoint = display::Point{kGuPoint.x, kGuPoint.y};
  _dragRect = display::Rectangle{-500, -240, 1000, 300};
  setAllowRotation(false);
  hideScale();
  postPicture_ = ImageUtil::pictureOr("LongBoard", "zhuS", 24, 70);
  postPicture_->setX(kPostPicture.x);
  postPicture_->setY(kPostPicture.y);
  postPicture_->setTouchable(false);
  addChild(postPicture_);
  // The stop block, drawn over its shape.
  auto stop = display::Canvas::create();
  stop->setTouchable(false);
  auto& g = stop->graphics();
  g.lineStyle(2, kStopEdge);
  g.beginFill(kStopFill);
  g.drawRect(kStopLeft, kStopTop, kStopW, kStopH);
  g.endFill();
  addChild(stop);
  boardBands_ = display::Canvas::create();
  boardBands_->setTouchable(false);
  addChild(boardBands_);
  label_ = display::TextField::create(140, 50, "");  // room for the translation
  label_->setFontName("Verdana");
  label_->setFontSize(25);
  label_->setColor(0xFFFFFF);
  label_->setX(200);
  label_->setY(-200);
  label_->setTouchable(false);
  addChild(label_);
  auto button = [this](const char* key, const char* name, double x) {
    auto b = ControlsViewUtil::spreadButton(text(key), 30, 10, 20);
    b->setName(name);
    b->setX(x);
    b->setY(-200);
    // A press is no touch of the board: quick presses open no popup and
    // start no drag; the end still reaches the bench, which keeps the new
    // count as an undo step.
    std::weak_ptr<display::DisplayObject> weakButton = b;
    b->addEventListener(display::TouchEvent::TOUCH, [weakButton](display::Event& e) {
      auto button = weakButton.lock();
      auto* te = dynamic_cast<display::TouchEvent*>(&e);
      if (button && te && !te->getTouch(*button, display::TouchPhase::Ended)) e.stopPropagation();
    });
    addChild(b);
    return b;
  };
  addBtn_ = button("band_launcher_add", "button_addBtn", -100);
  subBtn_ = button("band_launcher_sub", "button_subBtn", 50);
}

LongBoardTM::~LongBoardTM() = default;

std::string LongBoardTM::getPropertySetClassName() const { return SimpleMechanicPopup::kClassName; }

void LongBoardTM::init() {
  const bool fresh = !_body;
  LongBoard::init();
  if (!fresh || !hasShapes()) return;
  _body->setAllowRotation(false);
  // The stop block behind the post.
  if (auto stop = phys::Shape::box(kStopW, kStopH, {kStopLeft + kStopW / 2, kStopTop + kStopH / 2})) {
    stop->setFilter(_body->shapes().front()->filter());
    _body->addShape(stop);
  }
  setRollingFriction(*_body, defRollF);
  _body->setMass(kBoardMass);

  post_ = ZhuS::create();
  addBody(post_);
  const Vec2 postAt = _body->localPointToWorld(kPostAt);
  post_->setX(postAt.x);
  post_->setY(postAt.y);
  post_->init();
  if (post_->body()) postWeld_ = JointUtil::createWeldJoint(_body, post_->body(), kPostAt, post_->body()->localCOM());

  qxCar_ = QxCar::create();
  qxCar_->setAllowRotation(false);
  const Vec2 carAt = _body->localPointToWorld(linkP1) + kFirstPlace;
  qxCar_->setX(carAt.x);
  qxCar_->setY(carAt.y);
  addBody(qxCar_);
  qxCar_->init();
  if (auto cb = qxCar_->body()) cb->setAllowRotation(false);
  std::weak_ptr<LongBoardTM> weak = std::static_pointer_cast<LongBoardTM>(shared_from_this());
  qxCar_->weldCarBeforeFunc = [weak] {
    if (auto self = weak.lock()) self->snapCar();
  };
  // A hand pulling the cart back holds the bands' pull itself: the drag
  // tool's finger is a soft spring that more bands would hold short of the
  // stop, so while it holds the cart the bands pull nothing, and a cart let
  // go at the stop starts with the full stretch whatever the count.
  qxCar_->addEventListener(DragEvent::BEGIN, [weak](display::Event&) {
    if (auto self = weak.lock()) self->holdBands(true);
  });
  qxCar_->addEventListener(DragEvent::END, [weak](display::Event&) {
    if (auto self = weak.lock()) self->holdBands(false);
  });
  carBands_ = display::Canvas::create();
  carBands_->setTouchable(false);
  qxCar_->addChild(carBands_);

  addBtn_->addEventListener(display::Event::TRIGGERED, [weak](display::Event&) {
    if (auto self = weak.lock()) self->addBand();
  });
  subBtn_->addEventListener(display::Event::TRIGGERED, [weak](display::Event&) {
    if (auto self = weak.lock()) self->subBand();
  });
  // The bands of the count, made as presses of "add" from none.
  curLinkNum_ = 0;
  const int count = BandLaunch::clampCount(savedCount_);
  while (curLinkNum_ < count) addBand();
  refreshLabel();
}

Vec2 LongBoardTM::rearPoint() const {
  auto cb = qxCar_ ? qxCar_->body() : nullptr;
  if (!_body || !cb) return {};
  return _body->worldPointToLocal(cb->localPointToWorld(cb->localCOM() + carP));
}

bool LongBoardTM::cartStands() const {
  if (!_body || !qxCar_) return false;
  for (auto& w : {qxCar_->lun1(), qxCar_->lun2()})
    if (w && w->body())
      for (auto& arb : w->body()->arbiters())
        if (arb.isCollision() && arb.other(w->body().get()) == _body.get()) return true;
  return false;
}

double LongBoardTM::stopStretch() const {
  auto cb = qxCar_ ? qxCar_->body() : nullptr;
  const double y = cb && _body ? _body->worldPointToLocal(cb->position()).y : 0;
  const Vec2 rear{kStopLeft + kStopW, y + carP.y};
  return (linkP2 - rear).length() - jointLen;
}

void LongBoardTM::makeBand(int countForFrequency) {
  auto cb = qxCar_ ? qxCar_->body() : nullptr;
  if (!_body || !cb || !_body->world()) return;
  auto joint = JointUtil::createQXRubberJoint(cb, _body, cb->localPointToWorld(cb->localCOM() + carP),
                                              _body->localPointToWorld(linkP2), jointLen);
  if (!joint) return;
  joint->frequency = BandLaunch::frequency(countForFrequency);
  joint->damping = 0;
  joint->validateEachStep = !held_;  // a band pulls at the start of each step it is not held
  jointArr_.push_back(joint);
}

void LongBoardTM::holdBands(bool held) {
  held_ = held;
  for (auto& j : jointArr_)
    if (j) j->validateEachStep = !held;
}

void LongBoardTM::dropBands() {
  for (auto& j : jointArr_)
    if (j)
      if (auto* w = j->world()) w->removeConstraint(j);
  jointArr_.clear();
}

void LongBoardTM::addBand() {
  if (curLinkNum_ >= BandLaunch::kMaxBands) return;
  ++curLinkNum_;
  refreshLabel();
  if (isLink_) makeBand(curLinkNum_);
}

void LongBoardTM::subBand() {
  if (curLinkNum_ <= BandLaunch::kMinBands) return;
  --curLinkNum_;
  refreshLabel();
  if (isLink_ && !jointArr_.empty()) {
    if (auto* w = jointArr_.back()->world()) w->removeConstraint(jointArr_.back());
    jointArr_.pop_back();
  }
}

void LongBoardTM::refreshLabel() { label_->setText(physics::Locale::getInstance().formatted("band_launcher_count", {std::to_string(curLinkNum_)})); }

// The cart keeps the height it stands at on the board (a set height would
// sink it into our board or drop it), its rear against the stop.
void LongBoardTM::snapCar() {
  auto cb = qxCar_ ? qxCar_->body() : nullptr;
  if (!_body || !cb) return;
  const Vec2 local = _body->worldPointToLocal(cb->position());
  const double targetX = kStopLeft + kStopW - carP.x;
  Vec2 place = local;
  if (std::abs(local.x - targetX) < kSnapReach) place.x = targetX;
  const Vec2 d = _body->localPointToWorld(place) - cb->position();
  for (auto& b : qxCar_->allBody())
    if (b) b->setPosition(b->position() + d);
  if (auto h = qxCar_->hock(); h && h->body()) h->body()->setPosition(h->body()->position() + d);
}

void LongBoardTM::update() {
  LongBoard::update();
  auto cb = qxCar_ ? qxCar_->body() : nullptr;
  if (!_body || !cb) return;
  const Vec2 r = rearPoint();
  if (r.x < linkP2.x) {
    if (isLink_ || cartStands()) {
      if (!isLink_) {
        isLink_ = true;
        while (int(jointArr_.size()) < curLinkNum_) makeBand(curLinkNum_);
      }
      drawBands(true);
      return;
    }
  } else if (isLink_ || !jointArr_.empty()) {
    dropBands();
    isLink_ = false;
  }
  drawBands(false);
}

void LongBoardTM::drawBands(bool joined) {
  auto& g = boardBands_->graphics();
  auto& c = carBands_->graphics();
  g.clear();
  c.clear();
  const double n = curLinkNum_;
  if (!joined) {
    g.lineStyle(n + 1, kRed);
    g.moveTo(kIdleTop.x, kIdleTop.y);
    g.lineTo(kIdleFoot.x, kIdleFoot.y);
    return;
  }
  auto cb = qxCar_->body();
  const Vec2 r = rearPoint();
  g.lineStyle(n, kRed);
  g.moveTo(r.x, r.y);
  g.lineTo(kJoinedEnd.x, kJoinedEnd.y);
  const Vec2 foot = cb->worldPointToLocal(_body->localPointToWorld(kIdleFoot));
  const Vec2 rear = cb->localCOM() + carP;
  c.lineStyle(n + 1, kRed);
  c.moveTo(foot.x, foot.y);
  c.lineTo(rear.x, rear.y);
}

LongBoardTM::Value LongBoardTM::getData() {
  Value r = LongBoard::getData();
  r[kCountKey] = curLinkNum_;
  return r;
}

void LongBoardTM::setData(const Value& record) {
  if (record.isObject() && record[kCountKey].isNumber()) {
    const double n = record[kCountKey].toNumber();
    if (std::isfinite(n)) savedCount_ = BandLaunch::clampCount(int(std::lround(std::clamp(n, -1.0, 41.0))));
  }
  LongBoard::setData(record);
}

void LongBoardTM::destory() {
  dropBands();
  if (postWeld_)
    if (auto* w = postWeld_->world()) w->removeConstraint(postWeld_);
  postWeld_.reset();
  for (auto part : std::vector<std::shared_ptr<display::DisplayObject>>{qxCar_, post_})
    if (part && part->parent() && part->parent() == parent()) removeBody(part);
  qxCar_.reset();
  post_.reset();
  LongBoard::destory();
}

}  // namespace mech
