#pragma once
// LayoutGroup: a control that arranges its children with a Layout. Its view
// port is its explicit size (NaN: fit the content); it lays them out again
// when a child joins or leaves, when a child's size changes and when a
// setting of the layout changes. Without a layout the children stay where
// they were put and the group is as large as they reach.

#include <memory>
#include <vector>

#include "platform/ui/Control.h"
#include "platform/ui/Layout.h"

namespace platform::ui {

class LayoutGroup : public Control {
 public:
  static std::shared_ptr<LayoutGroup> create(std::shared_ptr<Layout> layout = nullptr) {
    auto g = std::shared_ptr<LayoutGroup>(new LayoutGroup());
    g->setLayout(std::move(layout));
    return g;
  }
  const std::shared_ptr<Layout>& layout() const { return layout_; }
  void setLayout(std::shared_ptr<Layout> layout) {
    layout_ = std::move(layout);
    invalidate();
  }
  // The content size of the last pass, padding included.
  double contentWidth() const { return content_.contentWidth; }
  double contentHeight() const { return content_.contentHeight; }

  void validate() override;
  std::string className() const override { return "LayoutGroup"; }

 protected:
  LayoutGroup() = default;
  void draw() override;

 private:
  // What the last pass saw: the layout's revision and every child's size.
  std::vector<double> signature();

  std::shared_ptr<Layout> layout_;
  Layout::Result content_;
  std::vector<double> seen_;
};

}  // namespace platform::ui
