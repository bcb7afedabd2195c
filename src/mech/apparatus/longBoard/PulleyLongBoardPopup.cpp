/*
 * Ties one switch row to the smooth flag of the board in the current shell. Showing a shell or
 * resetting writes the state into dp[0] and refreshes the rows, while a user's change goes to the
 * board first and is then read back.
 */
#include "mech/apparatus/longBoard/PulleyLongBoardPopup.h"

#include "mech/apparatus/longBoard/PulleyLongBoard.h"
#include "mech/popup/BodyRowRecords.h"

namespace mech {

using R = BodyRowRecords;

void PulleyLongBoardPopup::init() {
  dp = {R::toggle(kSmoothKey, false)};
  MechanicPopupBase::init();
}

std::shared_ptr<PulleyLongBoard> PulleyLongBoardPopup::board() const {
  return std::dynamic_pointer_cast<PulleyLongBoard>(component());
}

void PulleyLongBoardPopup::setCurrentEquipmentShell(std::shared_ptr<physics::EquipmentShell> shell) {
  MechanicPopupBase::setCurrentEquipmentShell(std::move(shell));
  auto b = board();
  // A shell that holds no pulley board shows the switch off.
  dp[0]["def"] = b && b->isSmooth;
  update(false);
}

void PulleyLongBoardPopup::sliderChange(platform::display::Event& event) {
  auto b = board();
  if (!b || !handChange) return;
  if (R::labelOf(event.data().value()) != dp[0]["info"].toString()) return;
  b->setSmoothFace(!b->isSmooth);
  dp[0]["def"] = b->isSmooth;
}

void PulleyLongBoardPopup::resetClick(platform::display::Event*) {
  if (auto b = board()) b->setSmoothFace(false);
  dp[0]["def"] = false;
  update(false);
}

}  // namespace mech
