/*
 * Turns a list of tool items into a vertical group of buttons whose faces are text labels only,
 * and passes the group's "triggered" on from the menu itself, so a listener needs to know just the
 * menu. The class registry gets a factory for it through registerClass. The group exists only once
 * setData has run, and each later call builds a new one.
 */
#include "mech/bench/ExperimentMenu.h"

#include "physics/model/Locale.h"
#include "physics/utils/ClassRegister.h"
#include "platform/ui/Label.h"
#include "platform/ui/Utf8.h"

namespace mech {

namespace {

std::shared_ptr<platform::ui::Label> face(const std::string& key, std::uint32_t color) {
  auto format = platform::ui::TextFormat::create("微软雅黑", ExperimentMenu::kFontSize, color);
  format->setAlign("center");
  platform::ui::LabelParams params;
  params.textFormat = format;
  auto label = platform::ui::Label::create(params);
  label->setText(ExperimentMenu::faceText(physics::Locale::getInstance().getProperty(key)));
  return label;
}

}  // namespace

void ExperimentMenu::registerClass() {
  physics::ClassRegister::getInstance().add<interfaces::ICustomPopup>(
      physics::ClassRole::Menu, kClassName,
      [] { return std::static_pointer_cast<interfaces::ICustomPopup>(create()); });
}

std::shared_ptr<ExperimentMenu> ExperimentMenu::create() {
  return std::shared_ptr<ExperimentMenu>(new ExperimentMenu());
}

std::string ExperimentMenu::faceText(const std::string& text) {
  // A two-character caption ("新建") is spaced out; any other shows whole,
  // so English captions read ("create experiment", not "c r").
  const std::u32string chars = platform::ui::utf8::decode(text);
  // Counts decoded characters, not bytes: "新建" is six bytes in UTF-8 but two characters, and
  // becomes "新 建".
  if (chars.size() != 2) return text;
  return platform::ui::utf8::encode(std::u32string{chars[0], U' ', chars[1]});
}

void ExperimentMenu::setData(const std::vector<std::shared_ptr<physics::ToolItemVO>>& list) {
  // A repeated call takes the old group off the menu first, otherwise two columns would overlap.
  if (btnGroup) btnGroup->removeFromParent();
  btnGroup = platform::ui::ButtonGroup::create();
  btnGroup->setDirection(platform::ui::ButtonGroup::Direction::Vertical);
  btnGroup->setPadding(kPadding);
  btnGroup->setGap(kGap);
  btnGroup->setButtonFactory([] {
    // The faces are the text labels: no background.
    platform::ui::ButtonParams params;
    params.defaultSkin = {};
    params.downSkin = {};
    return platform::ui::Button::create(params);
  });
  btnGroup->setButtonInitializer([](platform::ui::Button& button, const platform::core::Body& body) {
    auto item = body.object<physics::ToolItemVO>();
    // Data that is not a tool item leaves its button without a face or a name.
    if (!item) return;
    button.setUpIcon(face(item->upIcon, kUpColor));
    button.setDefaultIcon(face(item->upIcon, kUpColor));
    button.setDownIcon(face(item->downIcon, kDownColor));
    button.setName(item->name);
  });
  std::vector<platform::core::Body> data;
  for (const auto& item : list) data.emplace_back(item);
  btnGroup->setDataProvider(std::move(data));
  addChild(btnGroup);
  // The menu owns the group and the group owns this handler, so a strong pointer here would form a
  // cycle and keep both alive.
  std::weak_ptr<platform::display::DisplayObject> weak = weak_from_this();
  btnGroup->addEventListener("triggered", [weak](platform::display::Event& e) {
    if (auto self = weak.lock()) self->dispatchEventWith("triggered", false, e.data());
  });
}

}  // namespace mech
