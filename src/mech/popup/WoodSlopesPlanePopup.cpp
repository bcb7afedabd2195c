/*
 * Builds the two rows and carries friction between them and the edited body in both directions.
 * Binding a shell reads the body into the records in dp; a slider move, a surface choice or a
 * reset goes through freshFriction(), which writes the body and its kept material. The slider
 * works in the block's sliding coefficient while the body stores the surface friction, so each
 * crossing needs a conversion. Both row handlers do nothing unless handChange is set.
 */
#include "mech/popup/WoodSlopesPlanePopup.h"

#include <algorithm>

#include "mech/base/MechanicsBase.h"
#include "mech/event/GroupListEvent.h"
#include "mech/base/WoodViewInterface.h"
#include "mech/popup/BodyRowRecords.h"
#include "mech/popup/GroupList2.h"
#include "physics/model/Locale.h"
#include "platform/phys/World.h"

namespace mech {

using platform::core::Value;
using R = BodyRowRecords;

namespace {
// The surface friction's range, and what a wooden block slides with at its top.
constexpr double kMaxFriction = 2;
// Derived from the two constants, so the slider's end follows the block's friction if that is
// changed.
double maxShown() {
  return platform::phys::World::combineFriction(WoodViewInterface::kBlockDynamicFriction, kMaxFriction);
}
// Taken from the friction table, so the names and the index clamps keep its length; each entry
// needs a "surface_" text numbered from 0.
constexpr int kSurfaces = int(WoodViewInterface::kSurfaceFriction.size());
}  // namespace

void WoodSlopesPlanePopup::init() {
  auto& locale = physics::Locale::getInstance();
  Value surfaceRow = Value::object();
  surfaceRow["itemType"] = GroupList2::kClassName;
  Value names = Value::array();
  for (int i = 0; i < kSurfaces; ++i) names.push(Value(locale.getProperty("surface_" + std::to_string(i))));
  surfaceRow["itemTypeParam"] = names;
  surfaceRow["listGap"] = 10;
  surfaceRow["listWidth"] = 450;
  surfaceRow["textLeft"] = locale.getProperty(kSurfaceKey);
  surfaceRow["selectedIndex"] = 0;
  // The row shows, and sets, the coefficient a wooden block slides with.
  dp = {R::slider(R::FRICTION, 0, maxShown(),
                  platform::phys::World::combineFriction(WoodViewInterface::kBlockDynamicFriction, 1), 0.01, ""),
        surfaceRow};
  // Called after dp is assigned, since the assignment would wipe out rows added earlier, and
  // before the base's init().
  addRows();
  MechanicPopupBase::init();
  // The listener holds the popup weakly, so the view port cannot keep it alive. shared_from_this()
  // also means init() must not run from a constructor.
  std::weak_ptr<WoodSlopesPlanePopup> weak = std::static_pointer_cast<WoodSlopesPlanePopup>(shared_from_this());
  viewPort()->addEventListener(GroupListEvent::WOODSLOPES_PLANE_LIST, [weak](platform::display::Event& e) {
    if (auto self = weak.lock()) self->groupListHandle(e);
  });
}

// A null component casts to null as well, so callers need one test.
WoodViewInterface* WoodSlopesPlanePopup::surface() const { return dynamic_cast<WoodViewInterface*>(component().get()); }

double WoodSlopesPlanePopup::shownFriction() const {
  if (!selectBody || selectBody->shapes().empty()) return 1;
  return std::clamp(WoodViewInterface::blockFriction(*selectBody), 0.0, maxShown());
}

void WoodSlopesPlanePopup::setCurrentEquipmentShell(std::shared_ptr<physics::EquipmentShell> shell) {
  // Must come first: the lines below read the body and component being bound.
  MechanicPopupBase::setCurrentEquipmentShell(std::move(shell));
  R::setValue(dp[FRICTION], shownFriction());
  auto* s = surface();
  dp[SURFACE]["selectedIndex"] = s ? std::clamp(s->mode(), 0, kSurfaces - 1) : 0;
  bindRows();
  update(false);
}

void WoodSlopesPlanePopup::freshFriction(double f, bool showRows) {
  if (!selectBody) return;
  WoodViewInterface::setFriction(*selectBody, f);
  R::keepMaterial(selectBody);
  // The slider stops here and stores its own value, so the number under the user's hand is not
  // recomputed from the body.
  if (!showRows) return;
  R::setValue(dp[FRICTION], shownFriction());
  if (auto* s = surface()) dp[SURFACE]["selectedIndex"] = std::clamp(s->mode(), 0, kSurfaces - 1);
  update(false);
}

void WoodSlopesPlanePopup::groupListHandle(platform::display::Event& event) {
  if (!handChange) return;
  const Value data = event.data().value();
  // The label is what tells this row from others sending the same event, so row labels must
  // differ.
  if (R::labelOf(data) != dp[SURFACE]["textLeft"].toString()) return;
  const int chosen = data["selected"].toInt();
  auto f = WoodViewInterface::surfaceFriction(chosen);
  auto* s = surface();
  if (!f || !s) return;
  // The cover changes before the friction, because freshFriction() reads mode() back into the
  // surface record.
  s->setselectedIndex(chosen);
  freshFriction(*f);
}

void WoodSlopesPlanePopup::sliderChange(platform::display::Event& event) {
  if (!handChange) return;
  const Value data = event.data().value();
  if (R::labelOf(data) != dp[FRICTION]["textLeft"].toString()) return;
  const double shown = std::clamp(data["num"].toNumber(), 0.0, maxShown());
  // Converting the slider's top value back may land a rounding error above 2, hence the upper
  // limit.
  freshFriction(std::min(kMaxFriction, WoodViewInterface::surfaceFor(shown, WoodViewInterface::kBlockDynamicFriction)),
                false);
  R::setValue(dp[FRICTION], shown);
}

void WoodSlopesPlanePopup::resetClick(platform::display::Event*) {
  // The cover goes first here too, so the refreshed row shows index 0; without a surface apparatus
  // the friction is still reset.
  if (auto* s = surface()) s->setselectedIndex(0);
  freshFriction(1);
}

}  // namespace mech
