/*
 * Builds a pail from two pictures, a readout and two hooks welded to its body, and fills it from
 * overflow data. The constructor makes the parts, init() gives the hooks their places and welds,
 * and waterIn() may then be fed. The accumulated area is the one source for the readout, the
 * clipped water picture and the body's mass. Teardown detaches the drag listeners, then the welds,
 * then the hooks, before the base class.
 */
#include "mech/apparatus/beaker/LittlePail.h"

#include <algorithm>
#include <cmath>

#include "mech/joint/JointUtil.h"
#include "mech/util/ImageUtil.h"
#include "mech/util/MaterialUtil.h"
#include "mech/apparatus/beaker/HockTouchRelease.h"
#include "mech/apparatus/beaker/LittlePailHock.h"
#include "mech/apparatus/beaker/WaterLine.h"
#include "mech/apparatus/beaker/WaterLevel.h"
#include "mech/popup/SimpleMechanicPopup.h"
#include "mech/hook/SpringTopHock.h"
#include "physics/manager/ThermalTextureStr.h"
#include "platform/phys/Body.h"
#include "platform/phys/Shape.h"
#include "platform/phys/WeldJoint.h"
#include "platform/phys/World.h"

namespace mech {

namespace phys = platform::phys;

LittlePail::LittlePail() : release_(std::make_unique<HockTouchRelease>()) {
  // A U-shaped outline with y pointing down: four outer points, then four inner ones going back,
  // open at the top.
  points = std::vector<phys::Vec2>{{-76, -29}, {-63, 122}, {63, 122}, {76, -29},
                                   {66, -29},  {55, 115},  {-55, 115}, {-66, -29}};
  _material = MaterialUtil::getMaterial(MaterialUtil::AL);
  setAllowSlice(false);
  setAllowRotation(false);
  setHasSkin(false);
  const char* atlas = physics::ThermalTextureStr::LITTLE_PAIL;
  water_ = ImageUtil::pictureOr(atlas, "water0000", 130, 150);
  // Caught water shows as clear water does in the beaker, not as a faint film.
  water_->setAlpha(WaterLine::kClearAlpha);
  water_->setX(-water_->width() / 2 + 1);
  water_->setY(-28);
  // A clip of no height at the picture's bottom edge hides the water; waterIn() lets it grow
  // upward.
  water_->setClipRect(platform::display::Rectangle{0, water_->height(), water_->width(), 0});
  water_->setTouchable(false);
  addChild(water_);
  bg_ = ImageUtil::pictureOr(atlas, "bei0000", 160, 260);
  bg_->setX(-bg_->width() / 2);
  bg_->setY(-bg_->height() / 2);
  bg_->setTouchable(false);
  addChild(bg_);
  text_ = platform::display::TextField::create(200, 40, "0mL");
  text_->setFontName("Verdana");
  text_->setFontSize(25);
  text_->setColor(0xFFFFFF);
  text_->setX(0);
  text_->setY(-50);
  text_->setTouchable(false);
  addChild(text_);
  hook_ = LittlePailHock::create();
  auto face = ImageUtil::getRectImage(20, 20, 0xFFFFFF);
  face->setAlpha(0);  // the ring is drawn on the pail's picture
  ring_ = SpringTopHock::create(face);
}

LittlePail::~LittlePail() = default;

std::string LittlePail::getPropertySetClassName() const { return SimpleMechanicPopup::kClassName; }

// Entries are null for parts whose body does not exist yet.
std::vector<std::shared_ptr<phys::Body>> LittlePail::allBody() const {
  return {_body, hook_ ? hook_->body() : nullptr, ring_ ? ring_->body() : nullptr};
}

void LittlePail::init() {
  // Taken before the base init creates the body, so a repeated init() adds no second set of hooks,
  // welds and shapes.
  const bool fresh = !_body;
  MechanicsBase::init();
  if (!fresh || !_body) return;
  _body->setAllowRotation(false);
  _body->setBullet(true);
  auto self = std::static_pointer_cast<LittlePail>(shared_from_this());

  hook_->bindParent = self;
  addBody(hook_);
  // The hook is put at its weld point in world coordinates before its own init(), so its body
  // starts where the weld will hold it.
  auto at = _body->localPointToWorld({kHookX, 0});
  hook_->setX(at.x);
  hook_->setY(at.y);
  hook_->init();
  if (auto hb = hook_->body()) {
    hookWeld_ = JointUtil::createWeldJoint(_body, hb, {kHookX, 0}, {0, 0});
    // Makes this weld springy; the ring's weld below keeps the settings createWeldJoint gives it.
    hookWeld_->stiff = false;
    hookWeld_->frequency = 3;
  }

  // 13 px below the picture's top edge: for a height of 260, -130 + 13 = -117.
  const double ringY = -bg_->height() / 2 + 13;
  ring_->bindParent = self;
  addBody(ring_);
  at = _body->localPointToWorld({0, ringY});
  ring_->setX(at.x);
  ring_->setY(at.y);
  ring_->init();
  if (auto rb = ring_->body()) ringWeld_ = JointUtil::createWeldJoint(_body, rb, {0, ringY}, {0, 0});

  phys::Material area;
  area.elasticity = 0;
  area.dynamicFriction = 0;
  area.staticFriction = 0;
  area.density = 0.1;
  area.rollingFriction = 0;
  auto drag = phys::Shape::box(bg_->width(), bg_->height(), {0, 0}, 0, area);
  // A sensor overlaps without colliding, so the box can cover the pail's hollow and still let
  // bodies in.
  drag->setSensorEnabled(true);
  _body->addShape(drag);
  // Read after the last shape is added, because waterIn() sets the total mass from this figure.
  ownMass_ = _body->mass();
  release_->start(*this, hook_);
}

// A missing or non-numeric amount counts as 0 and is dropped. Non-finite numbers must not get in,
// as area_ is a running sum and would stay spoiled.
void LittlePail::waterIn(const Value& data) {
  const double out = data["out"].isNumber() ? data["out"].toNumber() : 0;
  const double kk = data["kk"].isNumber() ? data["kk"].toNumber() : 100;
  const double density = data["density"].isNumber() ? data["density"].toNumber() : 1;
  if (!std::isfinite(out) || out <= 0 || !std::isfinite(kk) || !std::isfinite(density)) return;
  // The sum stays unrounded so that small amounts per frame add up. At 1250 px² and kk 100, 12.5 +
  // 0.5 floors to 13, giving 1.3 mL; the 1e-9 absorbs a product falling just short of a half.
  area_ = std::min(area_ + out, kMostArea);
  // Tenths of a mL, halves up, as the pail's readout shows them.
  const double v = std::floor(area_ * 0.0001 * kk + 0.5 + 1e-9) / 10;
  // mlText takes px², hence the factor 1000.
  text_->setText(WaterLevel::mlText(v * 1000));
  // Linear in area: 5000 of 20000 px² uncovers the lowest quarter of the picture.
  const double shown = water_->height() * area_ / kMostArea;
  water_->setClipRect(platform::display::Rectangle{0, water_->height() - shown, water_->width(), shown});
  if (_body) _body->setMass(ownMass_ + v * density);
}

void LittlePail::addEqChild(const std::shared_ptr<experimentalApparatus::EABase>&) { bringToFront(); }

void LittlePail::destory() {
  release_->stop(*this);
  // The welds leave the world before the hooks they hold are destroyed.
  for (auto* j : {&hookWeld_, &ringWeld_}) {
    if (*j && (*j)->world()) (*j)->world()->removeConstraint(*j);
    j->reset();
  }
  for (auto h : {std::static_pointer_cast<HockBase>(hook_), std::static_pointer_cast<HockBase>(ring_)})
    if (h) {
      if (h->parent() && h->parent() == parent()) removeBody(h);
      h->destory();
    }
  MechanicsBase::destory();
}

}  // namespace mech
