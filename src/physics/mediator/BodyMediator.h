#pragma once
// BodyMediator: the bench's mediator on the bus, found by its name
// "BodyMediator" by everything outside the bench. It turns the bench's
// notifications into scene operations (add, delete, rebuild from a
// snapshot, empty), records undo snapshots for deletes and property
// changes, opens the property panel of a double-tapped apparatus, keeps the
// undo and redo buttons in step with the undo history and keeps the bench's
// content while the bench screen is off the stage.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "physics/interfaces/IPropertySet.h"
#include "physics/view/IBenchMediator.h"
#include "physics/view/equipment/BenchScene.h"
#include "physics/view/equipment/BodyView.h"
#include "platform/core/TimerQueue.h"
#include "platform/core/Value.h"
#include "platform/display/EventDispatcher.h"
#include "platform/mvc/Mediator.h"
#include "platform/ui/Callout.h"

namespace physics {

class BodyMediator : public platform::mvc::Mediator, public IBenchMediator {
 public:
  using Value = platform::core::Value;
  using DisplayPtr = std::shared_ptr<platform::display::DisplayObject>;

  static constexpr const char* NAME = IBenchMediator::NAME;
  // Registry keys of the two fixed panels.
  static constexpr const char* DEFAULT_PROPERTY_SET = "DEFAULT_PROPERTY_SET";
  static constexpr const char* ELEC_PROPERTY_SET = "ELEC_PROPERTY_SET";
  // The classes made for them (property-panel role of the class registry).
  static constexpr const char* kMinPropertySetClass = "cn.com.mirelo.physics.view.property::MinPropertySet";
  static constexpr const char* kPropertySetClass = "cn.com.mirelo.physics.view.property::PropertySet";
  // The numeric panel is added this many ms after it is asked for, so the
  // double tap's own touch does not close it.
  static constexpr double kPanelDelayMs = 10;

  explicit BodyMediator(std::shared_ptr<BodyView> view);
  ~BodyMediator() override;

  // The bench view.
  const std::shared_ptr<BodyView>& view() const { return view_; }

  // The scene operations on the bench (see BenchScene).
  std::shared_ptr<EquipmentShell> addEquipmentShell(const std::string& classType,
                                                    const BenchScene::AddOptions& options = {});
  std::shared_ptr<EquipmentShell> addEquipmentShell(const DisplayPtr& apparatus,
                                                    const BenchScene::AddOptions& options = {});
  // The bench's scene snapshot.
  Value getEquipmentShellDataArray() const;
  // Sends "UNDO_RESTORE_COMMAND" with the current snapshot, type "SAVE_RESTORE_UNDO".
  void recordSnapshot();

  // IBenchMediator.
  std::shared_ptr<platform::display::DisplayObjectContainer> getContainerView() const override;
  std::shared_ptr<platform::display::DisplayObjectContainer> getEquipmentShellContainer() const override;
  std::vector<std::shared_ptr<EquipmentShell>> getEquipmentShellArray() const override;

  // The subject category id of the version file.
  std::string cateid() const;

  // Empty name: the panel under DEFAULT_PROPERTY_SET; otherwise the panel
  // registered under the name, or null.
  std::shared_ptr<IPropertySet> getCustomPropertySet(const std::string& className = {}) const;
  // Registers `panel` (null: one made from className by the class
  // registry) when nothing is registered under className yet.
  void addCustomPropertySet(const std::string& className, std::shared_ptr<IPropertySet> panel = nullptr);

  // The undo history as the bench uses it (the history proxy fills these;
  // unset: an empty history that cannot be cleared).
  struct UndoHistory {
    std::function<bool()> canUndo, canRedo;
    // Empties both lists.
    std::function<void()> clear;
    // Gives the current experiment a new name.
    std::function<void()> newName;
  };
  UndoHistory undoHistory;

  // Makes the panel of a mechanics apparatus whose named popup class is not
  // registered; unset: a MinMechanicPopup. Held in the Context, so a reset
  // empties it.
  static std::function<std::shared_ptr<IPropertySet>()>& standInPanel();
  // Tells the user that an opened experiment came without `count` of its
  // items (records of no known class); unset: the experiment prompt. Held
  // in the Context.
  static std::function<void(std::size_t count)>& leftOutPrompt();

  // The snapshot kept while the bench screen is off the stage (null: none).
  Value equipmentShellDataArray = Value::null();
  // The callout this mediator opened last, or null.
  const std::shared_ptr<platform::ui::Callout>& callout() const { return callout_; }

  std::vector<std::string> listNotificationInterests() const override;
  void handleNotification(const platform::mvc::Notification& note) override;
  void onRegister() override;

 private:
  // The mediators of the bench's parts: tool bar, toolbox, equipment container.
  void registerParts();
  void handle(const platform::mvc::Notification& note);
  void deleteOne(const platform::mvc::Notification& note);
  void showPropertySet(const std::shared_ptr<EquipmentShell>& shell);
  void showCommonPropertySet(const std::shared_ptr<EquipmentShell>& shell);
  void takeOffMinSet();
  // Closes the panel shown last, and its callout, once its apparatus has
  // left the bench (deleted, undone, a new or opened experiment, logout).
  void closePanelOfLeftApparatus();
  void clearAndNewProjectHandler(bool isNew);
  void clearUndoHistory();
  void updateUndoButtonAndRestoreButtonEnabled();
  void departed();
  void arrived();

  std::shared_ptr<BodyView> view_;
  std::map<std::string, std::shared_ptr<IPropertySet>> panels_;
  std::shared_ptr<platform::ui::Callout> callout_;
  platform::core::TimerQueue::Id pendingShow_ = 0;
  // The callout of a common panel waiting for the touch that asked for it to end.
  platform::core::TimerQueue::Id pendingCallout_ = 0;
  platform::display::EventDispatcher::ListenerId addedId_ = 0, removedId_ = 0;
};

}  // namespace physics
