#pragma once
// FormAddDelBtn: the cell menu of the data table, a bar of text items over
// a background picture whose lower centre is the menu's pivot (the menu
// stands above the point where it is put). `type` 0 is the row menu
// ("插入", "删除"), any other value the column menu ("表头", "插入", "删除").
// A touch that ends on an item sends "title", "add" or "delete".

#include <memory>
#include <string>
#include <vector>

#include "platform/display/Canvas.h"
#include "platform/display/Sprite.h"
#include "platform/display/TextField.h"

namespace mech {

class FormAddDelBtn : public platform::display::Sprite {
 public:
  static constexpr const char* TITLE = "title";
  static constexpr const char* ADD = "add";
  static constexpr const char* DELETE = "delete";
  static constexpr double kItemWidth = 60, kItemHeight = 50, kTextSize = 25;
  static constexpr std::uint32_t kTextColour = 0xFFFFFF, kPressedColour = 0x9966FF, kSeparator = 0xA9A9A9;

  // `separator` is not shown: the separators are drawn.
  static std::shared_ptr<FormAddDelBtn> create(std::shared_ptr<platform::display::DisplayObject> background,
                                               std::shared_ptr<platform::display::DisplayObject> separator = nullptr);
  std::string className() const override { return "FormAddDelBtn"; }

  int type() const { return type_; }
  // Lays the menu out for rows (0) or columns (any other value).
  void setType(int type);

  // The items shown now, left to right.
  const std::vector<std::shared_ptr<platform::display::TextField>>& shownItems() const { return shown_; }
  const std::shared_ptr<platform::display::Canvas>& separators() const { return lines_; }

 protected:
  FormAddDelBtn() = default;

 private:
  void build(std::shared_ptr<platform::display::DisplayObject> background);

  double width_ = 0;
  int type_ = 1;
  std::shared_ptr<platform::display::Canvas> lines_;
  std::shared_ptr<platform::display::Sprite> itemLayer_;
  // "表头", "插入", "删除" and the event each sends.
  std::vector<std::shared_ptr<platform::display::TextField>> items_;
  std::vector<std::shared_ptr<platform::display::TextField>> shown_;
};

}  // namespace mech
