#include "mech/apparatus/wave/Wave3Btn.h"

#include "platform/display/Quad.h"
#include "platform/display/Sprite.h"

namespace mech {

namespace {
constexpr std::uint32_t kColours[3] = {0x663333, 0x660000, 0xCC9966};
constexpr std::uint32_t kBoardColour = 0xE8EDF2;
constexpr double kBoardMargin = 40;
}  // namespace

std::shared_ptr<Wave3Btn> Wave3Btn::create() {
  auto board = std::shared_ptr<Wave3Btn>(new Wave3Btn());
  // Everything stands in one group moved so that the board's top-left is
  // the item's origin, by which the bench centres it.
  auto group = platform::display::Sprite::create();
  board->addChild(group);
  // A light board behind the ropes, so that their dark colours read on the bench.
  auto back = platform::display::Quad::create(1, 1, kBoardColour);
  back->setTouchable(false);
  group->addChild(back);
  // The whole board takes touches, so that the bench can drag it anywhere.
  auto area = platform::display::Quad::create(880, 480, 0xFFFFFF);
  area->setAlpha(0);
  area->setX(-90);
  area->setY(-45);
  group->addChild(area);
  for (int i = 0; i < 3; ++i) {
    board->rows_[i] = L_waveD::create(kColours[i], i);
    board->rows_[i]->setY(i * kRowGap);
    group->addChild(board->rows_[i]);
  }
  const auto& rope = *board->rows_[2]->rope();
  back->setX(-kBoardMargin - 100);
  back->setY(-kBoardMargin - 26);
  back->setWidth(rope.x() + RopePass::kPoints + 100 + 2 * kBoardMargin);
  back->setHeight(2 * kRowGap + rope.y() + 26 + 2 * kBoardMargin);
  group->setX(-back->x());
  group->setY(-back->y());
  return board;
}

void Wave3Btn::added(platform::display::Event&) {
  for (auto& row : rows_) row->attach();
}

void Wave3Btn::removed(platform::display::Event& event) {
  for (auto& row : rows_) row->release();
  EABase::removed(event);
}

}  // namespace mech
