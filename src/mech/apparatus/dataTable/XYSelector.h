#pragma once
// XYSelector: a column marker of the data table, a tab with a letter ("X"
// or "Y") that the user slides sideways above the header row. Its pivot is
// the picture's lower centre; its x stays within [minx, maxx] (parent's
// units). `column` is the table column it selects, kept by the table.
// Sends "moving" after every step of a drag and "ended" when a touch ends.

#include <memory>
#include <string>

#include "platform/display/Sprite.h"
#include "platform/display/TextField.h"

namespace mech {

class XYSelector : public platform::display::Sprite {
 public:
  static constexpr const char* MOVING = "moving";
  static constexpr const char* ENDED = "ended";
  static std::shared_ptr<XYSelector> create(std::shared_ptr<platform::display::DisplayObject> picture);
  std::string className() const override { return "XYSelector"; }

  // Shows the letter; the unit is not shown.
  void showUnit(const std::string& letter, const std::string& unit = {});
  std::string letter() const { return label_->text(); }

  int column() const { return column_; }
  void setColumn(int column) { column_ = column; }
  double minx() const { return minx_; }
  double maxx() const { return maxx_; }
  // Each moves a marker that stands beyond the new limit onto it.
  void setMinx(double v);
  void setMaxx(double v);

 protected:
  XYSelector() = default;

 private:
  void build(std::shared_ptr<platform::display::DisplayObject> picture);

  std::shared_ptr<platform::display::TextField> label_;
  int column_ = 1;
  double minx_ = 0, maxx_ = 0;
  bool following_ = false;
};

}  // namespace mech
