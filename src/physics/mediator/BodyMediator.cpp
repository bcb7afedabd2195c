/*
 * Answers the notifications that concern the bench: it rebuilds, empties and sorts the equipment,
 * deletes apparatus, shows property panels and keeps the undo buttons in step with the history. A
 * notification runs through handle() and then through a check that closes the panel of an
 * apparatus that has left. panels_ keeps the panels by class name, so one panel object passes from
 * shell to shell, and view_->minSet is the one in use. Panels appear through timers, whose ids let
 * a later request replace a waiting one. The view's stage events save and rebuild the bench once
 * onRegister() has run.
 */
#include "physics/mediator/BodyMediator.h"

#include "interfaces/IMechanics.h"
#include "interfaces/ITree.h"
#include "physics/PhysicsFacade.h"
#include "physics/command/loadExperimentData/ExperimentPrompts.h"
#include "physics/data/AppStr.h"
#include "physics/data/EquipmentDeleteStr.h"
#include "physics/data/VersionData.h"
#include "physics/model/UnsavedChanges.h"
#include "physics/interfaces/ICustomPropertySet.h"
#include "physics/interfaces/IMechanicPropertySet.h"
#include "physics/logging/Printer.h"
#include "physics/mediator/BaseEquipmentMediator.h"
#include "physics/mediator/ToolsGroupMediator.h"
#include "physics/model/catalogue/EquipmentCatalogue.h"
#include "physics/utils/ClassRegister.h"
#include "physics/view/GpuRoot.h"
#include "physics/view/ToolsGroupView.h"
#include "physics/view/equipment_tool/EquipmentToolMediator.h"
#include "physics/view/equipment_tool/EquipmentToolView.h"
#include "physics/view/property/MinMechanicPopup.h"
#include "physics/view/property/PropertySet.h"
#include "physics/view/property/QXCallout.h"
#include "platform/core/Context.h"
#include "platform/display/Event.h"
#include "platform/mvc/Facade.h"

namespace physics {

using platform::core::Body;
using platform::display::DisplayObject;
using platform::display::Event;

namespace {

// Null when the context holds no queue; the two show methods then do at once what they would
// otherwise delay.
platform::core::TimerQueue* timers() {
  return platform::core::Context::current().find<platform::core::TimerQueue>();
}

// The apparatus or shell a delete request names, whatever type it was sent as.
std::shared_ptr<DisplayObject> targetOf(const Body& body) {
  if (auto d = body.object<DisplayObject>()) return d;
  if (auto s = body.object<EquipmentShell>()) return s;
  if (auto c = body.object<platform::display::DisplayObjectContainer>()) return c;
  // A tree node need not be a display object; one that is not gives null, and the request is
  // dropped.
  if (auto t = body.object<interfaces::ITree>()) return std::dynamic_pointer_cast<DisplayObject>(t);
  return nullptr;
}

// Does not climb to the parent as deletedShell does: a body with an apparatus that is no shell
// gives null, and no panel is shown.
std::shared_ptr<EquipmentShell> shellOf(const Body& body) {
  if (auto s = body.object<EquipmentShell>()) return s;
  return std::dynamic_pointer_cast<EquipmentShell>(targetOf(body));
}

// The shell the delete would remove: the target, or its parent when that is a shell.
std::shared_ptr<EquipmentShell> deletedShell(const std::shared_ptr<DisplayObject>& target) {
  if (!target) return nullptr;
  if (auto shell = std::dynamic_pointer_cast<EquipmentShell>(target)) return shell;
  // Looks one level up only, so a part nested deeper in a shell finds none and deleteOne() leaves
  // the bench alone.
  if (auto* parent = target->parent())
    return std::dynamic_pointer_cast<EquipmentShell>(parent->shared_from_this());
  return nullptr;
}

// The popup of a mechanics apparatus whose own popup is not registered; the
// mechanics module registers it.
std::shared_ptr<IPropertySet> standInPopup() {
  auto& registry = ClassRegister::getInstance();
  if (!registry.has(ClassRole::PropertyPanel, MinMechanicPopup::kClassName)) return nullptr;
  return registry.create<IPropertySet>(ClassRole::PropertyPanel, MinMechanicPopup::kClassName);
}

}  // namespace

BodyMediator::BodyMediator(std::shared_ptr<BodyView> view) : Mediator(NAME), view_(std::move(view)) {}

// The view is shared and may outlive the mediator, so its listeners are taken off here. An id of 0
// means that onRegister() added none.
BodyMediator::~BodyMediator() {
  if (!view_) return;
  if (addedId_) view_->removeEventListener(Event::ADDED_TO_STAGE, addedId_);
  if (removedId_) view_->removeEventListener(Event::REMOVED_FROM_STAGE, removedId_);
}

std::shared_ptr<EquipmentShell> BodyMediator::addEquipmentShell(const std::string& classType,
                                                                const BenchScene::AddOptions& options) {
  return view_ ? BenchScene::addEquipmentShell(*view_, classType, options) : nullptr;
}

std::shared_ptr<EquipmentShell> BodyMediator::addEquipmentShell(const DisplayPtr& apparatus,
                                                                const BenchScene::AddOptions& options) {
  return view_ ? BenchScene::addEquipmentShell(*view_, apparatus, options) : nullptr;
}

platform::core::Value BodyMediator::getEquipmentShellDataArray() const {
  return view_ ? view_->getEquipmentShellDataArray() : Value::array();
}

// Sends the whole bench as it stands, not a difference, so a change must be made before the call.
// Without a view an empty array is sent.
void BodyMediator::recordSnapshot() {
  sendNotification(AppStr::UNDO_RESTORE_COMMAND, Body(getEquipmentShellDataArray()),
                   AppStr::SAVE_RESTORE_UNDO);
}

std::shared_ptr<platform::display::DisplayObjectContainer> BodyMediator::getContainerView() const {
  return view_;
}

std::shared_ptr<platform::display::DisplayObjectContainer> BodyMediator::getEquipmentShellContainer() const {
  return view_ ? view_->equipmentContainer : nullptr;
}

std::vector<std::shared_ptr<EquipmentShell>> BodyMediator::getEquipmentShellArray() const {
  return view_ ? view_->getEquipmentShellArray() : std::vector<std::shared_ptr<EquipmentShell>>{};
}

std::string BodyMediator::cateid() const { return VersionData::getInstance().cateid(); }

// An empty name asks for the default panel, but an unknown name gives null and does not fall back
// to the default.
std::shared_ptr<IPropertySet> BodyMediator::getCustomPropertySet(const std::string& className) const {
  auto it = panels_.find(className.empty() ? std::string(DEFAULT_PROPERTY_SET) : className);
  return it == panels_.end() ? nullptr : it->second;
}

// The first panel under a name stays; a later one is dropped. With a null panel the registry is
// asked, and when it does not know the class nothing is entered, so a later call can try again.
void BodyMediator::addCustomPropertySet(const std::string& className, std::shared_ptr<IPropertySet> panel) {
  if (className.empty() || panels_.count(className)) return;
  if (!panel) {
    auto& registry = ClassRegister::getInstance();
    if (!registry.has(ClassRole::PropertyPanel, className)) return;
    panel = registry.create<IPropertySet>(ClassRole::PropertyPanel, className);
  }
  if (panel) panels_[className] = std::move(panel);
}

// handle() has a branch for each of these names. A new branch needs its name here as well, or its
// notification does not arrive.
std::vector<std::string> BodyMediator::listNotificationInterests() const {
  return {AppStr::REDO_UNDO_DATE_UPDATE,      AppStr::SHOW_PROPERTYSET,
          AppStr::SHOW_COMMON_PROPERTYSET,    AppStr::DEL_ONE_EQUIPMENT,
          AppStr::EQUIPMENT_PROPERTY_CHANGE,  AppStr::NEW_PROJECT_NOTIFICATION,
          AppStr::CLEAR_PROJECT_NOTIFICATION, AppStr::UPDATE_EQUIPMENT_CONTAINER_NOTIFICATION,
          AppStr::LOGO_BUTTON_TRIGGERED,      AppStr::LOGIN_OUT,
          AppStr::SORT_EQUIPMENT_DEPTH};
}

void BodyMediator::onRegister() {
  if (view_) {
    // A shared pointer to the mediator does not exist yet in the constructor, so the listeners are
    // added here. They capture it weakly because the mediator holds the view and the view holds
    // the listeners.
    std::weak_ptr<BodyMediator> weak = std::static_pointer_cast<BodyMediator>(shared_from_this());
    auto* self = view_.get();
    addedId_ = view_->addEventListener(Event::ADDED_TO_STAGE, [weak, self](Event& e) {
      // Only the view's own arrival counts; an event aimed at another object must not rebuild the
      // bench.
      if (e.target() != self) return;
      if (auto m = weak.lock()) m->arrived();
    });
    removedId_ = view_->addEventListener(Event::REMOVED_FROM_STAGE, [weak, self](Event& e) {
      if (e.target() != self) return;
      if (auto m = weak.lock()) m->departed();
    });
  }
  // For an unregistered class null is passed on, and addCustomPropertySet() then tries the
  // registry under the key itself before it leaves the place empty.
  addCustomPropertySet(
      DEFAULT_PROPERTY_SET,
      ClassRegister::getInstance().has(ClassRole::PropertyPanel, kMinPropertySetClass)
          ? ClassRegister::getInstance().create<IPropertySet>(ClassRole::PropertyPanel, kMinPropertySetClass)
          : nullptr);
  addCustomPropertySet(
      ELEC_PROPERTY_SET,
      ClassRegister::getInstance().has(ClassRole::PropertyPanel, kPropertySetClass)
          ? ClassRegister::getInstance().create<IPropertySet>(ClassRole::PropertyPanel, kPropertySetClass)
          : nullptr);
  registerParts();
}

void BodyMediator::registerParts() {
  if (!view_) return;
  // The tool bar and the toolbox hang in the GPU root's layers; a bench
  // without a root (a test's) keeps the stand-ins it was given.
  if (auto gpu = PhysicsFacade::getInstance().gpuMain.lock()) {
    auto tools = ToolsGroupView::create();
    view_->setSettingToolView(tools, tools);
    facade().registerMediator(std::make_shared<ToolsGroupMediator>(tools));
    auto toolbox = EquipmentToolView::create();
    view_->setEquipmentToolView(toolbox);
    EquipmentToolMediator::registerOver(toolbox, gpu->topLevelContainer, gpu->underLevelContainer);
    // The analytics label of an added apparatus is its catalogue name.
    BenchScene::catalogueName() = [](const std::string& classType) -> std::optional<std::string> {
      // The catalogue is searched at each call, not captured here, so the names come from whatever
      // catalogue is held then. pugixml gives an empty string for a missing attribute, which makes
      // the comparison valid on every node.
      auto node = EquipmentCatalogue::held().find_node(
          [&](const pugi::xml_node& n) { return classType == n.attribute("definitionName").value(); });
      if (!node) return std::nullopt;
      return std::string(node.attribute("name").value());
    };
  }
  if (view_->equipmentContainer)
    facade().registerMediator(std::make_shared<BaseEquipmentMediator>(view_->equipmentContainer));
}

// Since the check follows every notification, the branches that remove equipment need not close
// the panel themselves.
void BodyMediator::handleNotification(const platform::mvc::Notification& note) {
  handle(note);
  // Whatever took the apparatus off the bench, its panel goes with it.
  closePanelOfLeftApparatus();
}

// The panel stays only while its shell is unfinished and still has a component; a panel without a
// shell is taken off too. minSet itself is kept, so the check repeats on later notifications,
// where the tests for an open callout and for the parent let it pass without effect.
void BodyMediator::closePanelOfLeftApparatus() {
  if (!view_ || !view_->minSet) return;
  auto shell = view_->minSet->currentEquipmentShell();
  if (shell && !shell->finished() && shell->component()) return;
  auto* queue = timers();
  // The waiting timers go first: one that fired later would put the panel back after it was taken
  // off.
  if (queue && pendingShow_) queue->cancel(pendingShow_);
  if (queue && pendingCallout_) queue->cancel(pendingCallout_);
  pendingShow_ = pendingCallout_ = 0;
  if (callout_ && callout_->isOpen()) callout_->close();
  takeOffMinSet();
}

void BodyMediator::handle(const platform::mvc::Notification& note) {
  const auto& name = note.getName();
  if (name == AppStr::REDO_UNDO_DATE_UPDATE) {
    // Only these two types carry a bench to rebuild from. Others, such as a saved snapshot's, just
    // refresh the buttons, as the history may have grown.
    if (view_ && (note.getType() == AppStr::UNDO || note.getType() == AppStr::RESTORE))
      BenchScene::updateEquipmentContainer(*view_, note.getBody().value());
    updateUndoButtonAndRestoreButtonEnabled();
  } else if (name == AppStr::SHOW_PROPERTYSET) {
    showPropertySet(shellOf(note.getBody()));
  } else if (name == AppStr::SHOW_COMMON_PROPERTYSET) {
    showCommonPropertySet(shellOf(note.getBody()));
  } else if (name == AppStr::DEL_ONE_EQUIPMENT) {
    deleteOne(note);
  } else if (name == AppStr::EQUIPMENT_PROPERTY_CHANGE) {
    recordSnapshot();
  } else if (name == AppStr::NEW_PROJECT_NOTIFICATION) {
    clearAndNewProjectHandler(true);
  } else if (name == AppStr::CLEAR_PROJECT_NOTIFICATION) {
    clearAndNewProjectHandler(false);
  } else if (name == AppStr::UPDATE_EQUIPMENT_CONTAINER_NOTIFICATION) {
    // An opened experiment: what could not be rebuilt is named, not hidden.
    const std::size_t leftOut = view_ ? BenchScene::updateEquipmentContainer(*view_, note.getBody().value()) : 0;
    if (leftOut > 0) {
      if (auto& prompt = leftOutPrompt())
        prompt(leftOut);
      else
        ExperimentPrompts::partlyOpened(leftOut);
    }
  } else if (name == AppStr::LOGO_BUTTON_TRIGGERED) {
    if (view_) view_->hideCircuitDiagramView(note.getBody().value().toBool());
  } else if (name == AppStr::LOGIN_OUT) {
    // The next user must not undo into this user's bench.
    if (view_) BenchScene::equipmentRemoveChildren(*view_);
    clearUndoHistory();
    UnsavedChanges::clear();
    updateUndoButtonAndRestoreButtonEnabled();
  } else if (name == AppStr::SORT_EQUIPMENT_DEPTH) {
    auto node = note.getBody().object<interfaces::ITree>();
    // Covers a node that was sent as a shell or a plain display object; a target that is no tree
    // node is not sorted.
    if (!node) node = std::dynamic_pointer_cast<interfaces::ITree>(targetOf(note.getBody()));
    if (view_ && node) view_->sortDepth(node);
  }
}

void BodyMediator::deleteOne(const platform::mvc::Notification& note) {
  if (!view_) return;
  auto target = targetOf(note.getBody());
  auto shell = deletedShell(target);
  // Nothing to remove: no snapshot either, so the history holds no empty steps.
  if (!shell || !shell->parent()) return;
  const auto& kind = note.getType();
  // The type settles sound and snapshot separately: SAVE_DATA gives both, SAVE_DATA_AFTER_DELETE a
  // snapshot without sound, SAVE_NONE neither, and any other type sound without a snapshot.
  const bool sound =
      kind != EquipmentDeleteStr::SAVE_NONE && kind != EquipmentDeleteStr::SAVE_DATA_AFTER_DELETE;
  // The target is passed as it came; the shell found above only served to tell whether there is
  // something to remove.
  BenchScene::deleteEquipment(*view_, target, sound);
  // The history's last entry is the bench as it stands: a popup's Delete
  // records the bench without the apparatus, so that one undo brings it back
  // (a snapshot before the removal would repeat the last entry and make the
  // undo step over the delete).
  if (kind == EquipmentDeleteStr::SAVE_DATA || kind == EquipmentDeleteStr::SAVE_DATA_AFTER_DELETE) recordSnapshot();
}

// A panel can also sit inside a callout. Only one that hangs directly in the bench is removed
// here; the other is left to the callout's close().
void BodyMediator::takeOffMinSet() {
  if (!view_ || !view_->minSet) return;
  auto& panel = view_->minSet->propertyView();
  if (panel.parent() == view_.get()) panel.removeFromParent();
}

// Shows the electrical panel beside a shell. The panel is bound to the shell and placed at once
// but joins the bench only after the delay, so it already has its place and texts when it appears.
void BodyMediator::showPropertySet(const std::shared_ptr<EquipmentShell>& shell) {
  if (!shell || !view_) return;
  takeOffMinSet();
  auto panel = getCustomPropertySet(ELEC_PROPERTY_SET);
  if (!panel) return;
  view_->minSet = panel;
  panel->setCurrentEquipmentShell(shell);

  auto* queue = timers();
  // A second request within the delay replaces the first, so the panel is added once.
  if (pendingShow_ && queue) queue->cancel(pendingShow_);
  pendingShow_ = 0;
  // Weak references, so that a waiting timer keeps neither the bench nor the panel alive.
  std::weak_ptr<BodyView> bench = view_;
  std::weak_ptr<IPropertySet> weakPanel = panel;
  auto show = [bench, weakPanel] {
    auto b = bench.lock();
    auto p = weakPanel.lock();
    if (b && p) b->addChild(p->propertyView().shared_from_this());
  };
  // The queue holds view_ weakly as the timer's life token, so the timer lapses with the bench.
  if (queue)
    pendingShow_ = queue->setTimeout(kPanelDelayMs, show, view_);
  else
    show();

  auto& view = panel->propertyView();
  const auto& memory = shell->propertySetData;
  // The remembered place is an offset from the shell, so the panel follows a shell that was moved:
  // an offset of 40 with the shell at x 300 gives 340. Where no number is remembered, the two
  // tests below put the panel at the shell's own x or y.
  view.setX(memory["propertySetX"].toNumber() + shell->x());
  view.setY(memory["propertySetY"].toNumber() + shell->y());
  if (!memory["propertySetX"].isNumber()) view.setX(shell->x());
  if (!memory["propertySetY"].isNumber()) view.setY(shell->y());
  // The page and the input texts the panel showed last for this shell.
  if (auto* numeric = dynamic_cast<PropertySet*>(panel.get())) {
    // The panel still holds the state of the shell it served before. Its tween ends first, so that
    // it cannot disturb the page set next; page and texts then fall back to kPage1 and empty
    // strings when this shell has none stored.
    numeric->killTween();
    const Value& page = memory["propertyOverlayX"];
    numeric->propertyOverlay->setX(page.isNumber() ? page.toNumber() : PropertySet::kPage1);
    auto text = [&memory](const char* key) { return memory[key].isString() ? memory[key].asString() : ""; };
    numeric->textInput1->setText(text("textInput1Text"));
    numeric->textInput2->setText(text("textInput2Text"));
  }
  // Tests whether the panel fits between header and shell, and overrides the remembered y when it
  // does not. With the shell at y 150 and 60 high and a panel of 200, 150 - 200 = -50 lies above
  // the header's lower edge, so y becomes 150 + 60 + 200 = 410 and the direction false.
  if (shell->y() - panel->bgH() < AppStr::HEADER_VIEW_HEIGHT()) {
    view.setY(shell->y() + shell->height() + panel->bgH());
    panel->setDirection(false);
  } else {
    panel->setDirection(true);
  }
}

// Picks the panel by the apparatus in the shell, binds it and opens it in a callout that points at
// the apparatus.
void BodyMediator::showCommonPropertySet(const std::shared_ptr<EquipmentShell>& shell) {
  if (!shell || !view_) return;
  takeOffMinSet();
  auto apparatus = shell->component();
  auto* mechanics = dynamic_cast<interfaces::IMechanics*>(apparatus.get());
  std::shared_ptr<IPropertySet> panel;
  std::string key;
  // The apparatus's own choice as an ICustomPropertySet comes before the mechanics one. With
  // neither, or with an empty name, the default panel is used.
  if (auto* custom = dynamic_cast<ICustomPropertySet*>(apparatus.get()))
    key = custom->getPropertySetClassName();
  else if (mechanics)
    key = mechanics->getPropertySetClassName();
  if (!key.empty()) {
    addCustomPropertySet(key);
    if (!getCustomPropertySet(key) && mechanics)
      addCustomPropertySet(key, standInPanel() ? standInPanel()() : standInPopup());
    panel = getCustomPropertySet(key);
  } else {
    panel = getCustomPropertySet(DEFAULT_PROPERTY_SET);
  }
  if (!panel) return;
  view_->minSet = panel;
  panel->setCurrentEquipmentShell(shell);

  auto* mechanicPanel = dynamic_cast<IMechanicPropertySet*>(panel.get());
  // The refusal comes after the panel was bound, so minSet already follows this apparatus although
  // no callout opens.
  if (mechanicPanel && mechanics && !mechanics->allowPopset()) return;
  if (callout_) callout_->close();
  // The double tap's touch is still on its way up to the stage: a callout
  // shown now would hear its began phase as a touch outside and close at
  // once, so it opens when the touch has been dispatched.
  std::weak_ptr<Mediator> weakSelf = weak_from_this();
  std::weak_ptr<IPropertySet> weakPanel = panel;
  std::weak_ptr<platform::display::DisplayObject> weakOrigin = apparatus;
  auto open = [weakSelf, weakPanel, weakOrigin] {
    // weak_from_this() is typed for the Mediator base, so the locked pointer is cast back; a null
    // one stays null for the test below.
    auto self = std::static_pointer_cast<BodyMediator>(weakSelf.lock());
    auto p = weakPanel.lock();
    auto origin = weakOrigin.lock();
    // The apparatus may be deleted before the timer runs; there is then nothing to point at and no
    // callout opens.
    if (!self || !p || !origin) return;
    if (self->callout_) self->callout_->close();
    self->callout_ = QXCallout::show(p->propertyView().shared_from_this(), origin);
    if (auto* m = dynamic_cast<IMechanicPropertySet*>(p.get())) m->setCallout(self->callout_);
  };
  auto* queue = timers();
  // Two requests before the queue's next update leave one timer, so only the later apparatus gets
  // a callout.
  if (pendingCallout_ && queue) queue->cancel(pendingCallout_);
  pendingCallout_ = 0;
  if (queue)
    pendingCallout_ = queue->setTimeout(0, open, view_);
  else
    open();
}

void BodyMediator::clearUndoHistory() {
  if (undoHistory.clear) undoHistory.clear();
}

// A missing hook counts as nothing to undo or redo, so both buttons are off without a history.
void BodyMediator::updateUndoButtonAndRestoreButtonEnabled() {
  if (!view_ || !view_->settingToolView) return;
  const bool undo = undoHistory.canUndo ? undoHistory.canUndo() : false;
  const bool redo = undoHistory.canRedo ? undoHistory.canRedo() : false;
  view_->settingToolView->undoButtonAndRestoreButtonEnabled(undo, redo);
}

void BodyMediator::clearAndNewProjectHandler(bool isNew) {
  clearUndoHistory();
  UnsavedChanges::clear();
  updateUndoButtonAndRestoreButtonEnabled();
  if (view_) BenchScene::equipmentRemoveChildren(*view_);
  // Clearing leaves the name alone; only a new project asks for another one, after the bench has
  // been emptied.
  if (isNew && undoHistory.newName) undoHistory.newName();
}

// Saves the bench for arrived(), which rebuilds it when the view returns to the stage. view_ is
// not tested in either, because their listeners exist only when there is a view.
void BodyMediator::departed() {
  // Taken before the shells hear that they left the stage.
  equipmentShellDataArray = getEquipmentShellDataArray();
  BenchScene::equipmentRemoveChildren(*view_);
}

void BodyMediator::arrived() {
  updateUndoButtonAndRestoreButtonEnabled();
  BenchScene::updateEquipmentContainer(*view_, equipmentShellDataArray);
  if (view_->equipmentToolView) view_->equipmentToolView->setY(AppStr::HEADER_VIEW_HEIGHT());
}

namespace {
struct StandInPanelSlot {
  std::function<std::shared_ptr<IPropertySet>()> make;
};
}  // namespace

// Returned by reference, so that assigning to it installs a maker in the current context. While it
// is empty, standInPopup() supplies the panel.
std::function<std::shared_ptr<IPropertySet>()>& BodyMediator::standInPanel() {
  return platform::core::Context::current().instance<StandInPanelSlot>().make;
}

namespace {
struct LeftOutPromptSlot {
  std::function<void(std::size_t)> show;
};
}  // namespace

// A function set here replaces ExperimentPrompts::partlyOpened() for the current context and
// receives the number of items left out; it is not called when that number is 0.
std::function<void(std::size_t)>& BodyMediator::leftOutPrompt() {
  return platform::core::Context::current().instance<LeftOutPromptSlot>().show;
}

}  // namespace physics
