#pragma once
// ListItemRenderer: the control that shows one item of a List. The list
// makes one per item through its renderer factory and tells it its index,
// its item (data) and whether it is selected; a renderer of the caller's
// overrides setData and setSelected to show them, and draw() for its own
// layout pass. A tap on a renderer is what selects its item: the list
// handles it, so a renderer needs no touch code of its own.

#include <memory>

#include "platform/core/Body.h"
#include "platform/ui/Control.h"

namespace platform::ui {

class List;

class ListItemRenderer : public Control {
 public:
  int index() const { return index_; }
  void setIndex(int i) { index_ = i; }
  const core::Body& data() const { return data_; }
  virtual void setData(core::Body data) {
    data_ = std::move(data);
    invalidate();
  }
  bool isSelected() const { return selected_; }
  virtual void setSelected(bool on) {
    if (on == selected_) return;
    selected_ = on;
    invalidate();
  }
  // The list that made it (null once the list is gone).
  List* owner() const { return owner_; }
  void setOwner(List* list) { owner_ = list; }

  std::string className() const override { return "ListItemRenderer"; }

 protected:
  ListItemRenderer() = default;

 private:
  int index_ = -1;
  core::Body data_;
  bool selected_ = false;
  List* owner_ = nullptr;
};

}  // namespace platform::ui
