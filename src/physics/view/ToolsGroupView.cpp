/*
 * Builds a horizontal row of icon buttons from tool items and keeps it centred near the bottom of
 * the stage. setData makes the group, hands it the items and places it once; a frame listener then
 * measures again and calls placeGroup when the size differs from the one last placed. The button
 * names set by the initializer are the keys by which undo and redo are later found. While the
 * group does not exist, those lookups give null and enabling changes nothing.
 */
#include "physics/view/ToolsGroupView.h"

#include <cmath>

#include "physics/data/AppStr.h"
#include "physics/manager/TextureStr.h"

namespace physics {

std::shared_ptr<ToolsGroupView> ToolsGroupView::create() {
  return std::shared_ptr<ToolsGroupView>(new ToolsGroupView());
}

void ToolsGroupView::setData(const std::vector<std::shared_ptr<ToolItemVO>>& items) {
  btnGroup = platform::ui::ButtonGroup::create();
  btnGroup->setDirection(platform::ui::ButtonGroup::Direction::Horizontal);
  btnGroup->setGap(kGap);
  btnGroup->setScaleX(kScale);
  btnGroup->setScaleY(kScale);
  btnGroup->setButtonFactory([] {
    // A plain button: only its icons show, no background.
    platform::ui::ButtonParams params;
    params.defaultSkin = {};
    params.downSkin = {};
    return platform::ui::Button::create(params);
  });
  // An entry that yields no ToolItemVO leaves its button as the factory made it. Empty icon or
  // label strings are skipped one by one, so an item may set just some of them.
  btnGroup->setButtonInitializer([this](platform::ui::Button& button, const platform::core::Body& body) {
    auto item = body.object<ToolItemVO>();
    if (!item) return;
    if (!item->upIcon.empty()) {
      button.setUpIcon(getImage(TextureStr::TEXTURE_ATLAS1, item->upIcon));
      button.setDefaultIcon(getImage(TextureStr::TEXTURE_ATLAS1, item->upIcon));
    }
    if (!item->upIcon.empty()) {
      // Greyed out while the history has nothing to give.
      auto disabled = getImage(TextureStr::TEXTURE_ATLAS1, item->upIcon);
      disabled->setAlpha(kDisabledAlpha);
      button.setDisabledIcon(disabled);
    }
    if (!item->downIcon.empty()) button.setDownIcon(getImage(TextureStr::TEXTURE_ATLAS1, item->downIcon));
    if (!item->label.empty()) button.setLabel(item->label);
    button.setName(item->name);
  });
  std::vector<platform::core::Body> data;
  for (const auto& item : items) data.emplace_back(item);
  btnGroup->setDataProvider(std::move(data));
  addChild(btnGroup);
  placeGroup();
  // Validates first so that the comparison sees the current layout, not a size from before a
  // pending change.
  addEventListener("enterFrame", [this](platform::display::Event&) {
    btnGroup->validate();
    if (btnGroup->width() != placedW_ || btnGroup->height() != placedH_) placeGroup();
  });
}

void ToolsGroupView::placeGroup() {
  if (!btnGroup) return;
  btnGroup->validate();
  placedW_ = btnGroup->width();
  placedH_ = btnGroup->height();
  // Floored to a whole unit: a stage 2048 wide and a group 501 wide give 773.5, so x becomes 773.
  btnGroup->setX(std::floor((AppStr::W - placedW_) / 2));
  // y is the group's top edge: a row 84 high starts 92 units above the stage's bottom and ends 8
  // above it.
  btnGroup->setY(AppStr::H() - placedH_ - kFromBottom);
}

std::shared_ptr<platform::ui::Button> ToolsGroupView::buttonByName(const std::string& name) const {
  if (!btnGroup) return nullptr;
  for (const auto& button : btnGroup->buttons())
    if (button->name() == name) return button;
  return nullptr;
}

void ToolsGroupView::undoButtonAndRestoreButtonEnabled(bool undoEnabled, bool redoEnabled) {
  if (auto undo = buttonByName("undo")) undo->setEnabled(undoEnabled);
  if (auto redo = buttonByName("redo")) redo->setEnabled(redoEnabled);
}

}  // namespace physics
