/*
 * Adds the open-track switch to the slope popup and carries its state between the row and the
 * board. Changes to other rows go on to the base popup.
 */
#include "mech/apparatus/longBoard/LongBoardPopup.h"

#include "mech/apparatus/longBoard/LongBoard.h"
#include "mech/popup/BodyRowRecords.h"

namespace mech {

using R = BodyRowRecords;

void LongBoardPopup::addRows() { dp.push_back(R::toggle(kTrackKey, false)); }

std::shared_ptr<LongBoard> LongBoardPopup::board() const { return std::dynamic_pointer_cast<LongBoard>(component()); }

void LongBoardPopup::bindRows() {
  auto b = board();
  dp[TRACK]["def"] = b && b->isOpenTrack();
}

void LongBoardPopup::sliderChange(platform::display::Event& event) {
  auto b = board();
  // Without handChange or a board nothing is handled, the base rows included.
  if (!handChange || !b) return;
  const auto data = event.data().value();
  if (R::labelOf(data) == dp[TRACK]["info"].toString()) {
    const bool on = data["num"].toBool();
    b->setIsOpenTrack(on);
    dp[TRACK]["def"] = on;
    return;
  }
  WoodSlopesPlanePopup::sliderChange(event);
}

void LongBoardPopup::resetClick(platform::display::Event*) {
  if (auto b = board()) b->setIsOpenTrack(false);
  // Set here because the board's setter does not touch the row.
  dp[TRACK]["def"] = false;
  freshFriction(1);
}

}  // namespace mech
