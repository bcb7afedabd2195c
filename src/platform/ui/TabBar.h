#pragma once
// TabBar: a row of tabs (toggle buttons in a ToggleGroup), one per item of
// its data provider, exactly one selected once there are tabs. The first
// tab comes from firstTabFactory, the last from lastTabFactory, the others
// (and those without a factory of their own) from tabFactory; the
// initializer dresses each (by default the item's text is the label). With
// an explicit width the tabs share it equally, `gap` apart. "change" goes
// out on every change of selectedIndex, from a tap or from code; a new
// data provider keeps the index when it still exists, else selects the
// first tab.

#include <functional>
#include <memory>
#include <vector>

#include "platform/core/Body.h"
#include "platform/ui/Control.h"
#include "platform/ui/ToggleButton.h"
#include "platform/ui/ToggleGroup.h"

namespace platform::ui {

class TabBar : public Control {
 public:
  using TabFactory = std::function<std::shared_ptr<ToggleButton>()>;
  using TabInitializer = std::function<void(ToggleButton& tab, const core::Body& item)>;

  static std::shared_ptr<TabBar> create();

  const std::vector<core::Body>& dataProvider() const { return items_; }
  void setDataProvider(std::vector<core::Body> items);
  void setTabFactory(TabFactory f) {
    tabFactory_ = std::move(f);
    rebuild();
  }
  void setFirstTabFactory(TabFactory f) {
    firstFactory_ = std::move(f);
    rebuild();
  }
  void setLastTabFactory(TabFactory f) {
    lastFactory_ = std::move(f);
    rebuild();
  }
  void setTabInitializer(TabInitializer f) {
    initializer_ = std::move(f);
    rebuild();
  }
  const std::vector<std::shared_ptr<ToggleButton>>& tabs() const { return tabs_; }

  // -1 only while there are no tabs.
  int selectedIndex() const { return group_->selectedIndex(); }
  void setSelectedIndex(int index) { group_->setSelectedIndex(index); }
  core::Body selectedItem() const;

  double gap() const { return gap_; }
  void setGap(double g) {
    gap_ = g;
    invalidate();
  }

  std::string className() const override { return "TabBar"; }

 protected:
  TabBar();
  void draw() override;

 private:
  void rebuild();

  std::vector<core::Body> items_;
  std::vector<std::shared_ptr<ToggleButton>> tabs_;
  std::shared_ptr<ToggleGroup> group_;
  TabFactory tabFactory_, firstFactory_, lastFactory_;
  TabInitializer initializer_;
  double gap_ = 0;
  // While the tabs are remade the group's own changes are not the bar's.
  bool rebuilding_ = false;
  int lastReported_ = -1;
};

}  // namespace platform::ui
