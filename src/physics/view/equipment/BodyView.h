#pragma once
// BodyView: the lab bench. It holds one EquipmentShell per apparatus in its
// equipment container, decides which apparatus a touch concerns, drags the
// apparatus that have no physics body, keeps the stacking order (tiers of
// bases and stands, wires on top), reports the hover cursor kind and records
// a scene snapshot at the end of every touch. Layers, bottom to top: a
// transparent 2048 × H rectangle, hardwareContainer, equipmentContainer,
// otherContainer, the circuit blackboard, the toolbox, the bottom tool bar.
//
// A touch reaches the apparatus and its shell first, then the current tool
// on the equipment container, and last the bench, which listens on the GPU
// root's under-level layer and takes only touches whose target lies inside
// the equipment container.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "physics/base/BaseSprite.h"
#include "physics/interfaces/IPropertySet.h"
#include "physics/interfaces/ITools.h"
#include "physics/view/equipment/BaseEquipment.h"
#include "physics/view/equipment/BenchDoubleTap.h"
#include "physics/view/equipment/CircuitDiagramView.h"
#include "physics/view/equipment/EquipmentShell.h"
#include "platform/core/Value.h"
#include "platform/display/Point.h"
#include "platform/display/Rectangle.h"
#include "platform/display/TouchEvent.h"

namespace interfaces {
class ITree;
}

namespace physics {

class BodyView : public BaseSprite {
 public:
  using DisplayPtr = std::shared_ptr<platform::display::DisplayObject>;
  using Point = platform::display::Point;

  static constexpr const char* kClassName = "cn.com.mirelo.physics.view.equipment::BodyView";
  // Width of the toolbox at the right edge (units).
  static constexpr double kToolboxWidth = 474;
  // The blackboard stands this far below the header (units).
  static constexpr double kBlackboardGap = 30;
  // Seconds the blackboard takes to slide in or out.
  static constexpr double kBlackboardSlideSeconds = 0.2;

  // Makes the bench and registers its touch handler on `touchLayer` (the GPU
  // root's under-level layer); without one the bench hears touches only
  // through thisTouch.
  static std::shared_ptr<BodyView> create(const DisplayPtr& touchLayer = nullptr);
  ~BodyView() override;

  std::string qualifiedClassName() const override { return kClassName; }
  std::string className() const override { return "BodyView"; }

  // The layers read by others.
  std::shared_ptr<BaseEquipment> hardwareContainer, equipmentContainer, otherContainer;
  std::shared_ptr<CircuitDiagramView> circuitDiagramView;
  // The toolbox and the bottom tool bar; empty stand-ins until those views
  // are handed over with the setters below.
  DisplayPtr equipmentToolView;
  DisplayPtr settingToolViewDisplay;
  std::shared_ptr<ITools> settingToolView;
  // The property panel shown last (the bench mediator sets and reads it).
  std::shared_ptr<IPropertySet> minSet;

  // Puts the toolbox in its layer at x = 2048 − 474, y = header height.
  void setEquipmentToolView(const DisplayPtr& view);
  // Puts the tool bar in the top layer.
  void setSettingToolView(const DisplayPtr& view, std::shared_ptr<ITools> tools);

  // The shells of the equipment container, bottom first.
  std::vector<std::shared_ptr<EquipmentShell>> getEquipmentShellArray() const;
  // The scene snapshot: the record of every shell that allows saving, bottom
  // first, then one record per extra scene-data provider.
  platform::core::Value getEquipmentShellDataArray() const;
  // The same snapshot of any equipment container (the automation command
  // `scene` reads the bench's through the module bridge).
  static platform::core::Value snapshotOf(const platform::display::DisplayObjectContainer& container);
  // Re-stacks the node's whole attachment tree on top.
  void sortDepth(const std::shared_ptr<interfaces::ITree>& node);
  // Slides the circuit blackboard in (true) or out of sight above (false).
  void hideCircuitDiagramView(bool show);
  // Wraps the object in a DynamicSprite and adds it to hardwareContainer.
  void add_hardware(const DisplayPtr& object);
  // The bench's touch handler.
  void thisTouch(platform::display::TouchEvent& event);

  // The hover cursor kind last reported (0 at start).
  int handType() const { return handType_; }
  // The shell taken by the current touch for a bench drag, or null.
  std::shared_ptr<EquipmentShell> currentSelectEquipmentShell() const { return current_.lock(); }

  // The unqualified class name the tier table and the wire checks go by.
  static std::string unqualifiedClassName(const platform::display::DisplayObject& apparatus);

 private:
  BodyView();
  void build();

  // The shell under a stage point, raising as the rules say; null: none taken.
  std::shared_ptr<EquipmentShell> getMouseUpper(const Point& stagePoint);
  // Raises a shell picked by a touch.
  void upToTop(const std::shared_ptr<EquipmentShell>& shell);
  void upToTop_F(const std::shared_ptr<EquipmentShell>& shell, int tier);
  void moveToTop(const std::shared_ptr<EquipmentShell>& shell);
  void raiseTree(const std::shared_ptr<interfaces::ITree>& node);
  void keepInDragBounds(EquipmentShell& shell);
  void freshIcon(const Point& stagePoint);
  // The topmost shell whose content lies under the stage point (flags ignored).
  std::shared_ptr<EquipmentShell> shellUnder(const Point& stagePoint) const;
  static bool contentUnder(const EquipmentShell& shell, const Point& stagePoint);

  std::weak_ptr<platform::display::DisplayObject> touchLayer_;
  platform::display::EventDispatcher::ListenerId touchListener_ = 0;
  std::weak_ptr<EquipmentShell> current_;
  bool dragging_ = false;
  Point last_;
  BenchDoubleTap doubleTap_;
  int handType_ = 0;
};

}  // namespace physics
