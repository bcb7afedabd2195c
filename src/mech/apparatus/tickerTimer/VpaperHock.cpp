/*
 * Makes the hook at the tape's lower end, which takes loads only while it is open: open_ gates the
 * base class's handling of contacts, and openHock(false) also lets go of what already hangs there.
 */
#include "mech/apparatus/tickerTimer/VpaperHock.h"

#include "mech/util/CallbackTypeStr.h"
#include "mech/popup/SimpleMechanicPopup.h"
#include "platform/phys/Constraint.h"
#include "platform/phys/World.h"

namespace mech {

namespace {

PictureHook::Look look() {
  return {.size = platform::phys::Vec2{VpaperHock::kSide, VpaperHock::kSide},
          .face = true,
          .joint = platform::phys::Vec2{0, 0},
          .hookType = CallbackTypeStr::V_PAPER_HOCK(),
          .listensFor = {CallbackTypeStr::HOOK_TOP_GOU(), CallbackTypeStr::WOOD_HOOK_GOU(),
                         CallbackTypeStr::ALUMINUM_BLOCK(), CallbackTypeStr::PLASTICPLATE_HOOK(),
                         CallbackTypeStr::WEIGHT_HOCK()},
          .saved = false};
}

}  // namespace

std::shared_ptr<VpaperHock> VpaperHock::create() { return std::shared_ptr<VpaperHock>(new VpaperHock()); }

VpaperHock::VpaperHock() : PictureHook(nullptr, look()) { setAllowSlice(false); }

std::string VpaperHock::getPropertySetClassName() const { return SimpleMechanicPopup::kClassName; }

void VpaperHock::handlerInteraction(platform::phys::InteractionCallback& callback) {
  if (open_) HockBase::handlerInteraction(callback);
}

// Opening only sets the flag. Closing frees the load and then removes every joint left on the
// hook's body, the tape's weld too, so a caller that opens it again must weld it anew, as
// VNeiPaper::show() does.
void VpaperHock::openHock(bool open) {
  open_ = open;
  if (open) return;
  if (isUseing) unlockJoint0();
  if (!_body) return;
  auto* w = _body->world();
  if (!w) return;
  // The joints are collected first, since removing one changes the body's own list during the
  // walk.
  std::vector<std::shared_ptr<platform::phys::Constraint>> joints;
  for (auto* c : _body->constraints())
    if (c->world()) joints.push_back(c->shared_from_this());
  for (auto& c : joints) w->removeConstraint(c);
}

}  // namespace mech
