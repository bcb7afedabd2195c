/*
 * Turns a list of tool items into a row of icon buttons and passes their presses on. The
 * constructor settles the skin, setData builds a new button group from it, and the group gets its
 * look from a factory and its content from an initializer. A press travels from the group to the
 * menu, which dispatches it again with the same data.
 */
#include "mech/bench/ToolsMenu.h"

#include "physics/manager/TextureStr.h"
#include "physics/model/Locale.h"
#include "physics/utils/ClassRegister.h"
#include "physics/utils/SkinConfig.h"

namespace mech {

namespace {

// Matching is exact and case-sensitive: "left" gives Left, while "Left", "top" or an empty name
// fall through to Top.
platform::ui::ButtonParams::IconPosition iconPositionOf(const std::string& name) {
  using P = platform::ui::ButtonParams::IconPosition;
  if (name == "right") return P::Right;
  if (name == "bottom") return P::Bottom;
  if (name == "left") return P::Left;
  if (name == "manual") return P::Manual;
  return P::Top;
}

}  // namespace

void ToolsMenu::registerClass() {
  physics::ClassRegister::getInstance().add<interfaces::ICustomPopup>(
      physics::ClassRole::Menu, kClassName,
      [] { return std::static_pointer_cast<interfaces::ICustomPopup>(create()); });
}

std::shared_ptr<ToolsMenu> ToolsMenu::create() { return std::shared_ptr<ToolsMenu>(new ToolsMenu()); }

ToolsMenu::ToolsMenu() {
  // The cast gives null both for a missing entry and for one of another type. The plain skin then
  // steps in, so setData can use skin_ without a check.
  skin_ = std::dynamic_pointer_cast<skin::ToolsMenuSkin>(
      physics::SkinConfig::getInstance().getSkinByName(kClassName));
  if (!skin_) skin_ = std::make_shared<skin::ToolsMenuSkin>();
}

void ToolsMenu::setData(const std::vector<std::shared_ptr<physics::ToolItemVO>>& list) {
  // A second call replaces the old row instead of adding another beside it.
  if (btnGroup) btnGroup->removeFromParent();
  btnGroup = platform::ui::ButtonGroup::create();
  btnGroup->setDirection(platform::ui::ButtonGroup::Direction::Horizontal);
  btnGroup->setPadding(skin_->padding);
  btnGroup->setGap(skin_->btnGap);
  const auto skin = skin_;
  // The factory holds its own reference to the skin, so it does not reach through the menu for it.
  btnGroup->setButtonFactory([skin] {
    // Only the icons and the caption show: no background.
    platform::ui::ButtonParams params;
    params.defaultSkin = {};
    params.downSkin = {};
    params.iconPosition = iconPositionOf(skin->btnIconPos);
    params.font = skin->labelFont;
    params.size = skin->labelSize;
    params.color = static_cast<std::uint32_t>(skin->labelColor);
    return platform::ui::Button::create(params);
  });
  btnGroup->setButtonInitializer([this](platform::ui::Button& button, const platform::core::Body& body) {
    auto item = body.object<physics::ToolItemVO>();
    if (!item) return;
    const char* atlas = physics::TextureStr::TEXTURE_ATLAS1;
    // An empty name leaves that icon unset; the up icon also serves as the default one.
    if (!item->upIcon.empty()) {
      button.setUpIcon(getImage(atlas, item->upIcon));
      button.setDefaultIcon(getImage(atlas, item->upIcon));
    }
    if (!item->downIcon.empty()) button.setDownIcon(getImage(atlas, item->downIcon));
    if (!item->hoverIcon.empty()) button.setHoverIcon(getImage(atlas, item->hoverIcon));
    // The item's label is a key, and the caption is the text Locale finds for it.
    if (!item->label.empty()) button.setLabel(physics::Locale::getInstance().getProperty(item->label));
    button.setName(item->name);
  });
  std::vector<platform::core::Body> data;
  for (const auto& item : list) data.emplace_back(item);
  // The factory and initializer are set before the data, so they are in place whenever buttons are
  // built from it.
  btnGroup->setDataProvider(std::move(data));
  addChild(btnGroup);
  // The group travels into the callout: the menu is reached weakly from it.
  std::weak_ptr<platform::display::DisplayObject> weak = weak_from_this();
  btnGroup->addEventListener("triggered", [weak](platform::display::Event& e) {
    if (auto self = weak.lock()) self->dispatchEventWith("triggered", false, e.data());
  });
}

}  // namespace mech
