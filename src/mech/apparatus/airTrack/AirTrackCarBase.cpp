/*
 * Gives a glider its picture, material, mass and place in a coupled group. setData only notes the
 * mass and whether a material was recorded; init applies them once the box has a body. The group
 * is one vector shared by its members, so a change made through one glider shows in the others.
 */
#include "mech/apparatus/airTrack/AirTrackCarBase.h"

#include <algorithm>
#include <cmath>

#include "mech/util/CallbackTypeStr.h"
#include "mech/popup/OfficialMechanicPopup.h"
#include "physics/manager/RManager.h"

namespace mech {

platform::phys::Material AirTrackCarBase::trackMaterial() {
  platform::phys::Material m;
  m.elasticity = 1;
  m.dynamicFriction = 0;
  m.staticFriction = 0;
  m.density = 7.8;
  m.rollingFriction = 0;
  return m;
}

AirTrackCarBase::AirTrackCarBase(int carType, double width, double pictureShift)
    : Box(0, 0, width, kHeight), carType_(carType) {
  _material = trackMaterial();
  setAllowSlice(false);
  setAllowRotation(false);
  setHasSkin(false);
  car_ = physics::RManager::getInstance().getImage(kAtlas, ("car" + std::to_string(carType)).c_str());
  // The picture sits 3.5 lower than centred, kinds 3 and 4 two to the side.
  car_->setX(std::floor((pictureShift - car_->width()) / 2));
  car_->setY(std::floor(-(car_->height() - 7) / 2));
  addChild(car_);
}

std::string AirTrackCarBase::getPropertySetClassName() const { return OfficialMechanicPopup::kClassName; }

void AirTrackCarBase::init() {
  const bool fresh = !_body;
  // Has to precede Box::init, which builds the body. A recorded material is left alone; otherwise
  // the track's own replaces whatever the box holds.
  if (fresh && !keepMaterial_) _material = trackMaterial();
  Box::init();
  if (!fresh || !_body) return;
  _body->setAllowRotation(false);
  addCbType(CallbackTypeStr::AIRTRACK_CAR());
  _body->setMass(mass_);
  // A glider that already belongs to a group keeps it; a new one starts a group of one.
  if (!allCar) {
    allCar = std::make_shared<std::vector<std::weak_ptr<AirTrackCarBase>>>();
    allCar->push_back(std::static_pointer_cast<AirTrackCarBase>(shared_from_this()));
  }
}

std::vector<std::shared_ptr<AirTrackCarBase>> AirTrackCarBase::group() const {
  std::vector<std::shared_ptr<AirTrackCarBase>> out;
  if (allCar)
    for (auto& w : *allCar)
      if (auto c = w.lock(); c && c->body()) out.push_back(c);
  return out;
}

MechanicsBase::Value AirTrackCarBase::getData() {
  Value r = Box::getData();
  if (_body) r["carMass"] = _body->mass();
  return r;
}

void AirTrackCarBase::setData(const Value& record) {
  const double m = record["carMass"].toNumber();
  // A mass that is not finite becomes 40, and a finite one is held in range: 0 gives 1.
  mass_ = std::isfinite(m) ? std::clamp(m, kMinMass, kMaxMass) : kMass;
  keepMaterial_ = record.has("_material");
  Box::setData(record);
}

void AirTrackCarBase::destory() {
  if (allCar) {
    auto& v = *allCar;
    // Erasing from the shared vector takes this glider out for the remaining members too, and
    // drops expired entries; the reset below lets go of this glider's own handle only.
    v.erase(std::remove_if(v.begin(), v.end(),
                           [this](const std::weak_ptr<AirTrackCarBase>& w) {
                             auto c = w.lock();
                             return !c || c.get() == this;
                           }),
            v.end());
  }
  allCar.reset();
  Box::destory();
}

}  // namespace mech
