/*
 * Connects menus, callouts and the tool bar's highlight. A chosen menu item comes back as an
 * event, gets the callout's origin as its view, and is sent out under the command name it carries.
 * The highlight rests on two fields that change together, the current button and the last item:
 * the first says whose icon to restore, the second which icon to restore it to. followTool works
 * the other way round, from a tool name to the button and item that stand for it, and then uses
 * the same highlight path.
 */
#include "mech/mediator/ToolsMenuMediator.h"

#include "physics/data/AppStr.h"
#include "physics/logging/Printer.h"
#include "physics/manager/RManager.h"
#include "physics/manager/TextureStr.h"
#include "physics/mediator/ToolsGroupMediator.h"
#include "mech/popup/ViewConfigProxy.h"
#include "platform/mvc/Facade.h"
#include "physics/utils/ClassRegister.h"
#include "platform/core/Value.h"
#include "platform/ui/Button.h"

namespace mech {

namespace {

// The record sent to a skinned tool bar: the live objects travel as such.
struct ChangeToolRecord {
  // The previous button is locked from a weak pointer, so the record keeps it alive while in use;
  // it is null when no button was highlighted.
  std::shared_ptr<platform::display::DisplayObject> btn, current;
  std::shared_ptr<physics::ToolItemVO> last, dat;
};

}  // namespace

ToolsMenuMediator::ToolsMenuMediator() : Mediator(NAME) {}

std::shared_ptr<interfaces::ICustomPopup> ToolsMenuMediator::menuView(const std::string& viewName) const {
  auto it = views_.find(viewName);
  return it == views_.end() ? nullptr : it->second;
}

void ToolsMenuMediator::setData(const std::string& viewName, const std::vector<ItemPtr>& list,
                                const std::string& classType) {
  if (views_.count(viewName)) return;
  auto view = physics::ClassRegister::getInstance().create<interfaces::ICustomPopup>(physics::ClassRole::Menu,
                                                                                     classType);
  if (!view) {
    physics::Printer::print("ToolsMenuMediator", "no menu class", classType);
    return;
  }
  views_[viewName] = view;
  view->setData(list);
  // The view keeps this listener and the mediator owns the view, so a strong pointer here would
  // form a cycle. shared_from_this also means a shared_ptr must already own the mediator when
  // setData is called.
  std::weak_ptr<Mediator> weak = shared_from_this();
  view->addEventListener(platform::display::Event::TRIGGERED, [weak, this](platform::display::Event& e) {
    if (auto self = weak.lock()) onItemChosen(e);
  });
}

void ToolsMenuMediator::popup(const std::string& viewName, const ObjectPtr& origin) {
  auto view = menuView(viewName);
  if (!view || !origin) return;
  auto content = view->getPopupView();
  if (!content) return;
  // One menu at a time: an earlier callout (which may hold this very
  // content) is closed before the new one takes it.
  if (auto earlier = callout_) {
    // Cleared before the close, so the close listener finds nothing of its own left to clear.
    callout_ = nullptr;
    if (earlier->isOpen()) earlier->close();
  }
  auto callout = platform::ui::Callout::show(content, origin);
  if (!callout) return;
  callout_ = callout;
  std::weak_ptr<Mediator> weakSelf = shared_from_this();
  std::weak_ptr<platform::ui::Callout> weakCallout = callout;
  // The id is known only once addEventListener has returned, so the listener reads it through this
  // shared cell to remove itself.
  auto id = std::make_shared<platform::display::EventDispatcher::ListenerId>(0);
  *id = callout->addEventListener(platform::ui::Callout::CLOSE,
                                  [weakSelf, weakCallout, id, this](platform::display::Event&) {
                                    auto closed = weakCallout.lock();
                                    if (closed)
                                      closed->removeEventListener(platform::ui::Callout::CLOSE, *id);
                                    if (!weakSelf.lock()) return;
                                    // The identity test keeps a late close of an older callout
                                    // from clearing a newer one.
                                    if (closed && callout_ == closed) callout_ = nullptr;
                                  });
}

void ToolsMenuMediator::onItemChosen(platform::display::Event& e) {
  auto item = e.data().object<physics::ToolItemVO>();
  if (!item) return;
  auto callout = callout_;  // held: the send or the close may clear callout_
  item->view = callout ? callout->origin() : nullptr;
  // The menu goes first: what the item opens (the save form takes its
  // picture of the stage at once) must not find the menu on it.
  if (callout && callout->isOpen()) callout->close();
  sendNotification(item->executeCommandStr, item);
}

void ToolsMenuMediator::setIcons(const ObjectPtr& button, const std::string& texture) {
  auto b = std::dynamic_pointer_cast<platform::ui::Button>(button);
  if (!b || texture.empty()) return;
  auto& resources = physics::RManager::getInstance();
  // Each state asks for its own image, since a display object can have just one parent.
  b->setDefaultIcon(resources.getImage(physics::TextureStr::TEXTURE_ATLAS1, texture));
  b->setUpIcon(resources.getImage(physics::TextureStr::TEXTURE_ATLAS1, texture));
}

void ToolsMenuMediator::setCurrentSelectButton(const ObjectPtr& button, const ItemPtr& item) {
  if (!button || !item) return;
  if (!item->downBg.empty()) {
    auto record = std::make_shared<ChangeToolRecord>();
    record->btn = button;
    record->current = currentButton();
    record->last = lastItem_;
    record->dat = item;
    // Sent before the two fields change, so a receiver that asks for currentButton() during the
    // send still gets the previous button.
    sendNotification(physics::AppStr::BUSINESS_MECH_CHANGE_TOOL, record);
    currentButton_ = button;
    lastItem_ = item;
    return;
  }
  auto current = currentButton();
  if (button != current) {
    // lastItem_ still describes the old button here, which is why it is replaced at the very end.
    // Choosing another item on the same button skips this step and just changes the icons.
    if (current && lastItem_) setIcons(current, lastItem_->upIcon);
    currentButton_ = button;
  }
  setIcons(button, item->downIcon);
  lastItem_ = item;
}

void ToolsMenuMediator::followTool(const std::string& tool) {
  auto bar = facade().retrieveMediator<physics::ToolsGroupMediator>(physics::ToolsGroupMediator::NAME);
  auto config = facade().retrieveProxy<ViewConfigProxy>(ViewConfigProxy::NAME);
  if (!bar || !bar->view() || !bar->view()->btnGroup || !config) return;
  const auto& group = *bar->view()->btnGroup;
  const auto& buttons = group.buttons();
  const auto& data = group.dataProvider();
  // Buttons and data are paired by index, up to the shorter of the two, and the first section that
  // holds the tool wins.
  for (std::size_t i = 0; i < buttons.size() && i < data.size(); ++i) {
    auto barItem = data[i].object<physics::ToolItemVO>();
    if (!barItem || barItem->type.empty()) continue;
    auto list = config->getXMLListData(barItem->type);
    if (!list) continue;
    for (const auto& item : *list) {
      if (!item->jsonParam.isString() || item->jsonParam.asString() != tool) continue;
      // The section's own record when it is that item, so a menu keeps its choice.
      auto remembered = config->getCurrentSelectVO(barItem->type);
      const auto& chosen =
          remembered && remembered->jsonParam.isString() && remembered->jsonParam.asString() == tool ? remembered
                                                                                                      : item;
      setCurrentSelectButton(buttons[i], chosen);
      config->setCurrentSelectVO(barItem->type, chosen);
      return;
    }
  }
  // No section holds the tool. lastItem_ stays as it is, but with no current button the next
  // selection has no icon to restore.
  if (auto current = currentButton(); current && lastItem_) setIcons(current, lastItem_->upIcon);
  currentButton_.reset();
}

}  // namespace mech
