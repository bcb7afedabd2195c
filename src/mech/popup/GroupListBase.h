#pragma once
// GroupListBase: what the three list rows of the popups share: a
// right-aligned left label and a horizontal list of named entries drawn by
// an entry renderer, filled afresh by every setData (entries {index:
// position + 1, name, isSelected}); while setData runs (`canDis` false) the
// row reports nothing. Entry i stands i × (renderer width + gap) from the
// list's left edge, the renderer width being the skin's `thisWidth`; names
// too wide for that pitch widen it (and the list) so that none overlap.

#include <memory>
#include <string>
#include <vector>

#include "mech/popup/IMehanicsPop.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/List.h"

namespace mech {

class GroupListBase : public platform::ui::LayoutGroup, public IMehanicsPop {
 public:
  // Least room between one entry's name and the next entry's box, units.
  static constexpr double kMinEntryGap = 12;
  platform::display::DisplayObject& popView() override { return *this; }
  bool needAlign() const override { return true; }
  double leftWidth() const override { return labelLeft->width(); }
  void setLeftWidth(double width) override { labelLeft->setWidth(width); }

  const std::shared_ptr<platform::ui::Label>& label() const { return labelLeft; }
  const std::shared_ptr<platform::ui::List>& list() const { return list_; }
  // Distance from one entry to the next, units.
  double entryPitch() const { return pitch_; }

 protected:
  GroupListBase() = default;
  // Label and list: the label in the skin's text; the list `gap` apart
  // entries, single or multiple choice, w × h (NaN: as large as its entries).
  void buildRow(double laygap, const std::string& font, double size, std::int32_t color, double alpha,
                double gap, bool multiple, double w, double h,
                platform::ui::List::ItemRendererFactory renderer, double rendererWidth);
  // The label and the entries from the names; the selection comes after.
  void fill(const std::string& label, const std::vector<std::string>& names,
            const std::vector<bool>& selected);
  // The list's selection changed while the row may report.
  virtual void selectionChanged() = 0;
  // Sends an event of `type` with `data` on the parent, when there is one.
  void report(const std::string& type, const platform::core::Value& data);
  // Puts the entries in their places and widens the list to them (after
  // the list made them and the row set the list's width).
  void placeEntries();

  std::shared_ptr<platform::ui::Label> labelLeft;
  std::shared_ptr<platform::ui::List> list_;
  bool canDis = true;
  double pitch_ = 0;
};

}  // namespace mech
