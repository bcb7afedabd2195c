/*
 * Models an open container as a U-shaped body with a separate liquid body welded inside. The
 * constructor settles sizes, outline and drawings; init() then pours the liquid, welds it, adds
 * the scale and connects the volume readout. From then on the liquid reports its area through a
 * callback, and density is read from and written to the liquid. Before that, a loaded density
 * waits in savedDensity_. Subclasses may change the poured height after construction, as it is
 * read again in init().
 */
#include "mech/apparatus/beaker/WaterBeaker.h"

#include <algorithm>
#include <cmath>

#include "mech/joint/JointUtil.h"
#include "mech/util/CallbackTypeStr.h"
#include "mech/util/ImageUtil.h"
#include "mech/util/MaterialUtil.h"
#include "mech/apparatus/beaker/BrWater.h"
#include "mech/apparatus/beaker/WaterLevel.h"
#include "mech/apparatus/beaker/WaterLine.h"
#include "mech/popup/ScaleShapeEx.h"
#include "physics/manager/ThermalTextureStr.h"
#include "platform/phys/Shape.h"
#include "platform/phys/WeldJoint.h"
#include "platform/phys/World.h"

namespace mech {

namespace phys = platform::phys;

std::shared_ptr<WaterBeaker> WaterBeaker::create() { return std::shared_ptr<WaterBeaker>(new WaterBeaker()); }

WaterBeaker::WaterBeaker(std::uint32_t colour, double alpha, double density, double minDensity, double maxDensity,
                         const Options& options)
    : colour_(colour), alpha_(alpha), density_(density), minDensity_(minDensity), maxDensity_(maxDensity) {
  // Options left unset keep the members' defaults.
  w_ = options.cupWidth.value_or(w_);
  h_ = options.cupHeight.value_or(h_);
  r_ = options.rectRound.value_or(r_);
  scaleMax_ = options.scaleMax.value_or(scaleMax_);
  has5_ = options.has5.value_or(has5_);
  const double w = w_ / 2, h = h_ / 2;
  // Outer corners first, then the inner ones back to the start, with the top left open. A cup 125
  // wide and 484 high has its inner corners at x = ±62.5, y = ±242.
  points = std::vector<phys::Vec2>{{-w - kWall, -h}, {-w - kWall, h + kWall}, {w + kWall, h + kWall},
                                   {w + kWall, -h},  {w, -h},                 {w, h},
                                   {-w, h},          {-w, -h}};
  _material = MaterialUtil::getMaterial(MaterialUtil::AL);
  setAllowSlice(false);
  setAllowRotation(false);
  setHasSkin(false);

  bei_ = ImageUtil::pictureOr(physics::ThermalTextureStr::WATER_BEAKER, "bei0000", 350, 403);
  bei_->setHeight(bei_->height() + 37);
  // The pivot is in the picture's unscaled units, so lengths on screen are divided by the scale; a
  // zero scale is replaced by 1 to avoid dividing by it.
  const double sx = bei_->scaleX() != 0 ? bei_->scaleX() : 1, sy = bei_->scaleY() != 0 ? bei_->scaleY() : 1;
  bei_->setPivotX((bei_->width() / 2 + 15) / sx);
  bei_->setPivotY((bei_->height() / 2 - 24) / sy);
  bei_->setTouchable(false);
  addChild(bei_);

  shuiImg_ = WaterLine::create(colour_, alpha_, w_, _cupOriHeight, r_);
  shuiImg_->maxH = h_;
  // The inner floor, from which the column is drawn.
  shuiImg_->setY(h_ / 2);
  shuiImg_->setTouchable(false);
  addChild(shuiImg_);

  text_ = platform::display::TextField::create(200, 40, "");
  text_->setFontName("Verdana");
  text_->setFontSize(25);
  text_->setColor(0xFFFFFF);
  text_->setHAlign("left");
  text_->setX(115);
  text_->setY(-200);
  text_->setTouchable(false);
  addChild(text_);
}

WaterBeaker::~WaterBeaker() = default;

// Once the liquid has a body, settings apply to it instead of the shell; allowSetingView() makes
// the same switch for the view.
std::shared_ptr<phys::Body> WaterBeaker::allowSetingBody() const {
  return water_ && water_->body() ? water_->body() : _body;
}

std::shared_ptr<MechanicsBase> WaterBeaker::allowSetingView() {
  if (water_) return water_;
  return MechanicsBase::allowSetingView();
}

void WaterBeaker::init() {
  // Must be read before the base init creates the body; otherwise a repeated call would pour a
  // second liquid.
  const bool fresh = !_body;
  MechanicsBase::init();
  if (!fresh || !_body) return;
  _body->setAllowRotation(false);
  _body->setBullet(true);
  addCbType(CallbackTypeStr::LIQUID_CONTAINER());

  water_ = BrWater::create(w_, _cupOriHeight);
  addBody(water_);
  // The liquid's origin is the middle of its bottom edge, so it goes to the middle of the inner
  // floor, in world coordinates.
  const phys::Vec2 bottom = _body->localPointToWorld({0, h_ / 2});
  water_->setX(bottom.x);
  water_->setY(bottom.y);
  water_->setMinDensity(minDensity_);
  water_->setMaxDensity(maxDensity_);
  // A density loaded before init() wins over the constructor's, and either is kept within the
  // limits.
  water_->setDensity(std::clamp(savedDensity_.value_or(density_), minDensity_, maxDensity_));
  water_->init();
  water_->bei = std::static_pointer_cast<WaterBeaker>(shared_from_this());
  water_->setView(shuiImg_);
  showVolume(water_->area());
  if (auto wb = water_->body()) {
    wb->setAllowRotation(false);
    // Both anchors are the same world point, the container's origin, so the weld holds the liquid
    // at its present offset.
    waterWeld_ = JointUtil::createWeldJoint(_body, wb, {0, 0}, wb->worldPointToLocal(_body->position()));
  }

  // The second argument below is the height of 1 mL: a width of 125 gives 1000 / 125 = 8 px, so 55
  // mL take 440 px.
  scale_ = ScaleShapeEx::create();
  // On the inner left wall, its numbers outside the wall on the bench.
  scale_->initWaterBeaker2(scaleMax_, 1000 / w_, has5_, -kWall - kScaleNumberGap, kScaleColour);
  scale_->setX(-w_ / 2);
  scale_->setY(h_ / 2);
  scale_->setTouchable(false);
  addChild(scale_);

  _body->setMass(thisMass);
  // The container owns the liquid and the liquid owns this callback; a strong pointer here would
  // form a cycle that keeps both alive.
  std::weak_ptr<WaterBeaker> weak = std::static_pointer_cast<WaterBeaker>(shared_from_this());
  water_->updateVFunc = [weak](double area) {
    if (auto self = weak.lock()) self->showVolume(area);
  };
  phys::Material area;
  area.elasticity = 0;
  area.dynamicFriction = 0;
  area.staticFriction = 0;
  area.density = 0.1;
  area.rollingFriction = 0;
  // Measured in the container's own frame, so the touch box follows the picture in use. Empty
  // bounds add no box.
  const auto b = bei_->getBounds(this);
  if (b.width > 0 && b.height > 0) {
    auto drag = phys::Shape::box(b.width, b.height, {b.x + b.width / 2, b.y + b.height / 2}, 0, area);
    drag->setSensorEnabled(true);
    _body->addShape(drag);
  }
}

void WaterBeaker::showVolume(double area) {
  if (text_) text_->setText(WaterLevel::mlText(area));
}

// The weld goes first, then the callback, so nothing reports to the readout while the liquid is
// being destroyed.
void WaterBeaker::destory() {
  if (waterWeld_ && waterWeld_->world()) waterWeld_->world()->removeConstraint(waterWeld_);
  waterWeld_.reset();
  if (water_) {
    water_->updateVFunc = nullptr;
    removeBody(water_);
    water_->destory();
  }
  MechanicsBase::destory();
}

// Before the liquid has a body, the loaded or default density is written, so saving early does not
// lose it.
MechanicsBase::Value WaterBeaker::getData() {
  auto record = MechanicsBase::getData();
  record["dens"] = water_ && water_->body() ? water_->density() : savedDensity_.value_or(density_);
  return record;
}

// A missing or non-finite value keeps the density held so far. With limits 0.7 and 13.6, a saved
// 20 becomes 13.6. An existing liquid takes it at once; otherwise init() does.
void WaterBeaker::setData(const Value& record) {
  const auto& d = record["dens"];
  if (d.isNumber() && std::isfinite(d.toNumber())) savedDensity_ = std::clamp(d.toNumber(), minDensity_, maxDensity_);
  MechanicsBase::setData(record);
  if (water_ && savedDensity_) water_->setDensity(*savedDensity_);
}

// Whatever apparatus is added, the container just comes to the front.
void WaterBeaker::addEqChild(const std::shared_ptr<experimentalApparatus::EABase>&) { bringToFront(); }

}  // namespace mech
