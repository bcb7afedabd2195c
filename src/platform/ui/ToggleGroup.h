#pragma once
// ToggleGroup: toggle buttons of which at most one is selected (radio
// buttons, tabs). Selecting a member deselects the others. With a required
// selection (the default) the first member added is selected, and a tap
// on the selected member keeps it selected; without, it clears the group.
// "change" goes out on every change of selectedIndex, from a tap or from
// code, and never when it stays the same. The group keeps its members
// alive; members know it only weakly.

#include <memory>
#include <vector>

#include "platform/display/EventDispatcher.h"
#include "platform/ui/ToggleButton.h"

namespace platform::ui {

class ToggleGroup : public display::EventDispatcher, public std::enable_shared_from_this<ToggleGroup> {
 public:
  static std::shared_ptr<ToggleGroup> create() { return std::shared_ptr<ToggleGroup>(new ToggleGroup()); }
  ~ToggleGroup() override;

  void addItem(const std::shared_ptr<ToggleButton>& item);
  void removeItem(ToggleButton* item);
  void removeAllItems();
  int numItems() const { return int(items_.size()); }
  std::shared_ptr<ToggleButton> getItemAt(int index) const;
  int getItemIndex(const ToggleButton* item) const;

  // -1 when none.
  int selectedIndex() const { return selected_; }
  // -1 clears (refused while a selection is required and there are members).
  void setSelectedIndex(int index);
  std::shared_ptr<ToggleButton> selectedItem() const { return getItemAt(selected_); }
  bool isSelectionRequired() const { return required_; }
  void setIsSelectionRequired(bool on);

 protected:
  ToggleGroup() = default;
  std::shared_ptr<const void> keepAlive() const override { return weak_from_this().lock(); }

 private:
  struct Member {
    std::shared_ptr<ToggleButton> button;
    display::EventDispatcher::ListenerId listener;
  };
  void onItemChange(ToggleButton* item);
  // Makes `index` the selection, setting every member's state to match.
  void select(int index);

  std::vector<Member> items_;
  int selected_ = -1;
  bool required_ = true, updating_ = false;
};

}  // namespace platform::ui
