#pragma once
// PaperMenu: the menu of an opened tape, shared with its zoomed copy: three
// items that each swap between two commands at every tap: hide/show the
// scales (free mode), zoom/restore, speed/displacement. A tap dispatches
// "ticker_paper_menu_change" with the command the item showed; the items
// show the commands' language texts. Its origin is its bottom centre.

#include <array>
#include <memory>
#include <string>

#include "physics/base/BaseSprite.h"
#include "platform/display/Image.h"
#include "platform/display/TextField.h"

namespace mech {

class PaperMenu : public physics::BaseSprite {
 public:
  // The commands, first text of each item first.
  static constexpr const char* HIDE = "隐藏";
  static constexpr const char* SHOW = "显示";
  static constexpr const char* ZOOM = "放大";
  static constexpr const char* RESTORE = "还原";
  static constexpr const char* SPEED = "速度";
  static constexpr const char* DISPLACEMENT = "位移";

  static std::shared_ptr<PaperMenu> create();
  std::string className() const override { return "PaperMenu"; }

  // The command the first item sent last ("显示" at start).
  const std::string& statelabel() const { return statelabel_; }
  // A tap on item 0, 1 or 2: dispatches its command and swaps it.
  void tapItem(int item);
  // Two items (free mode) or three.
  void layout(bool twoItems);

 protected:
  PaperMenu();

 private:
  struct Item {
    std::array<const char*, 2> commands;
    int shown = 0;
    std::shared_ptr<platform::display::TextField> label;
  };
  void refreshText(Item& item);

  std::shared_ptr<platform::display::Image> bg3_, bg2_, fen1_, fen2_;
  std::array<Item, 3> items_;
  std::string statelabel_ = SHOW;
};

}  // namespace mech
