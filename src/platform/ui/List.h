#pragma once
// List: a scrolling row or column of items, each shown by an item renderer
// from the list's factory (DefaultListItemRenderer when none is given),
// arranged by the list's layout (a vertical one unless set). A tap on an
// item selects it; with multiple selection a tap flips it instead. "change"
// goes out on every change of the selection, from a tap or from code;
// code that must not be heard passes notify = false. A new data provider
// clears the selection.

#include <functional>
#include <memory>
#include <vector>

#include "platform/core/Body.h"
#include "platform/ui/ListItemRenderer.h"
#include "platform/ui/ScrollContainer.h"

namespace platform::ui {

class List : public ScrollContainer {
 public:
  using ItemRendererFactory = std::function<std::shared_ptr<ListItemRenderer>()>;

  static std::shared_ptr<List> create();
  ~List() override;

  // The items, in order; one renderer is made for each.
  const std::vector<core::Body>& dataProvider() const { return items_; }
  void setDataProvider(std::vector<core::Body> items, bool notify = true);
  void setItemRendererFactory(ItemRendererFactory factory);
  // The renderer of item `index`, or null.
  std::shared_ptr<ListItemRenderer> itemRenderer(int index) const;

  // False: taps select nothing (code still can).
  bool isSelectable() const { return selectable_; }
  void setSelectable(bool on) { selectable_ = on; }
  bool allowMultipleSelection() const { return multiple_; }
  void setAllowMultipleSelection(bool on) { multiple_ = on; }

  // The first selected index, -1 when none.
  int selectedIndex() const { return selected_.empty() ? -1 : selected_.front(); }
  // The selected indices, in the order they were selected.
  const std::vector<int>& selectedIndices() const { return selected_; }
  // The item at selectedIndex (empty when none).
  core::Body selectedItem() const;
  // -1 clears. An index out of range selects nothing.
  void setSelectedIndex(int index, bool notify = true);
  void setSelectedIndices(std::vector<int> indices, bool notify = true);
  void clearSelection(bool notify = true) { setSelectedIndices({}, notify); }

  std::string className() const override { return "List"; }

 protected:
  List();

 private:
  void rebuild();
  void applySelection(std::vector<int> indices, bool notify);
  void onItemTouch(display::TouchEvent& e);
  // The renderer that holds the object, or null.
  ListItemRenderer* rendererOf(display::DisplayObject* object) const;

  std::vector<core::Body> items_;
  ItemRendererFactory factory_;
  std::vector<std::shared_ptr<ListItemRenderer>> renderers_;
  std::vector<int> selected_;
  bool selectable_ = true, multiple_ = false;
  int touchId_ = -1;
  ListItemRenderer* touched_ = nullptr;
};

}  // namespace platform::ui
