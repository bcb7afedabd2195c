#pragma once
// FormTitles: the header picker of the data table. It lists the physical
// quantities of the build's subject category (name and symbol; the first
// entry is empty and clears a header); a quantity with several units opens
// a second list beside it. A choice is reported as "buttonTriggered" with
// {label, unit, etext}; showing, hiding and placing the picker is the
// table's. Its pivot is the middle of its background's top edge.

#include <memory>
#include <string>
#include <vector>

#include "mech/apparatus/dataTable/FTitle.h"
#include "physics/base/BaseSprite.h"
#include "platform/display/Sprite.h"
#include "platform/ui/ScrollContainer.h"

namespace mech {

class FormTitles : public physics::BaseSprite {
 public:
  static constexpr const char* BUTTON_TRIGGERED = "buttonTriggered";
  static constexpr const char* kClassName = "cn.com.mirelo.mech.view.form::FormTitles";

  // One quantity of a list.
  struct Entry {
    std::string text;               // name
    std::string etext;              // symbol
    std::vector<std::string> unit;  // units, at least one (possibly empty)
  };
  // The list of a subject category (5 mechanics, 1 electricity, 2 optics,
  // 4 heat, 6 electricity and magnetism); empty for any other id.
  static const std::vector<Entry>& titlesFor(int cateid);

  // Row height of both lists, units.
  static constexpr double kRowHeight = 50;
  // A touch that moves the list more than this many units is a scroll, not a choice.
  static constexpr double kScrollSlop = 5;

  static std::shared_ptr<FormTitles> create(std::shared_ptr<platform::display::DisplayObject> background,
                                            int cateid = 5);
  std::string qualifiedClassName() const override { return kClassName; }
  std::string className() const override { return "FormTitles"; }

  // The entry buttons in list order, the unit list and its buttons.
  const std::vector<std::shared_ptr<FTitle>>& entries() const { return entries_; }
  const std::shared_ptr<platform::display::Sprite>& unitList() const { return unitList_; }
  const std::vector<std::shared_ptr<FTitle>>& unitButtons() const { return unitButtons_; }
  const std::shared_ptr<platform::ui::ScrollContainer>& scroller() const { return scroller_; }
  // True for an entry drawn with the chevron of a unit list.
  bool hasChevron(std::size_t index) const;

 protected:
  FormTitles() = default;

 private:
  void build(std::shared_ptr<platform::display::DisplayObject> background, int cateid);
  void onEntry(FTitle& entry, std::size_t index);
  void initSec(const FTitle& entry, std::size_t index);
  void report(const std::string& label, const std::string& unit, const std::string& etext);

  double width_ = 0;
  std::shared_ptr<platform::ui::ScrollContainer> scroller_;
  std::shared_ptr<platform::display::Sprite> content_;
  std::vector<std::shared_ptr<FTitle>> entries_;
  std::vector<bool> chevrons_;
  std::shared_ptr<platform::display::Sprite> unitList_;
  std::vector<std::shared_ptr<FTitle>> unitButtons_;
  // The scroll position when the current touch began, and whether the
  // touch has scrolled the list (cleared one tick after the touch ends).
  double touchStartScroll_ = 0;
  bool touchDown_ = false;
  bool scrolled_ = false;
};

}  // namespace mech
