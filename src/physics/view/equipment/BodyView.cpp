/*
 * Builds the bench as a stack of display layers, turns touches on the equipment container into
 * picking, raising and dragging of apparatus shells, and turns the shells into records for undo. A
 * touch runs through thisTouch: Began picks a shell with getMouseUpper, which may also raise it
 * through upToTop; Moved shifts and clamps it; Ended settles the drop and then sends a snapshot.
 * The phases share current_, last_ and dragging_, so Moved and Ended depend on what Began stored.
 * Child order in equipmentContainer is the stacking order, bottom first, and hit tests, raising
 * and snapshots all work from it.
 */
#include "physics/view/equipment/BodyView.h"

#include "interfaces/IMechanics.h"
#include "interfaces/ITree.h"
#include "physics/PhysicsBridge.h"
#include "physics/PhysicsFacade.h"
#include "physics/data/AppStr.h"
#include "physics/data/VersionData.h"
#include "physics/events/TEvent.h"
#include "physics/interfaces/IBenchHooks.h"
#include "physics/logging/Printer.h"
#include "physics/view/equipment/BenchScene.h"
#include "physics/view/equipment/DynamicSprite.h"
#include "physics/view/equipment/StackTiers.h"
#include "platform/core/Clock.h"
#include "platform/core/Context.h"
#include "platform/display/Juggler.h"
#include "platform/display/NativeStage.h"
#include "platform/display/Quad.h"
#include "platform/display/Tween.h"

namespace physics {

using platform::core::Value;
using platform::display::DisplayObject;
using platform::display::DisplayObjectContainer;
using platform::display::Rectangle;
using platform::display::Touch;
using platform::display::TouchEvent;
using platform::display::TouchPhase;

namespace {

constexpr const char* kWireId = "ELEC_WIRE";

// A null apparatus, or one without a class type id, compares unequal and so counts as no wire.
bool isWire(const IBenchApparatus* a) { return a && a->classTypeId() == std::optional<std::string>(kWireId); }

// Puts the container's children in `order` (a permutation of them).
void applyOrder(DisplayObjectContainer& container, const std::vector<std::shared_ptr<DisplayObject>>& order) {
  // Works upwards from index 0, so the places below i are already final and a later move, which
  // takes a child from above i, cannot disturb them. With children A, B, C and order C, A, B, the
  // first step moves C to the front and the other two then match without a move. An order that is
  // no permutation of the children would break this.
  for (std::size_t i = 0; i < order.size(); ++i)
    if (container.getChildIndex(order[i].get()) != int(i)) container.setChildIndex(order[i].get(), int(i));
}

}  // namespace

// The layers are built before the listener is added, so a touch can't reach a half-built view. A
// null touchLayer gives a bench that gets no touches from a layer.
std::shared_ptr<BodyView> BodyView::create(const DisplayPtr& touchLayer) {
  auto view = std::shared_ptr<BodyView>(new BodyView());
  view->build();
  if (touchLayer) {
    // The listener holds a weak reference, so the touch layer does not keep the view alive; a
    // touch that arrives once the view is gone finds no view and returns.
    std::weak_ptr<BodyView> weak = view;
    view->touchLayer_ = touchLayer;
    view->touchListener_ =
        touchLayer->addEventListener(TouchEvent::TOUCH, [weak](platform::display::Event& e) {
          auto self = weak.lock();
          auto* touchEvent = dynamic_cast<TouchEvent*>(&e);
          if (!self || !touchEvent) return;
          // A standard exception from an apparatus ends the handling of this one event and is
          // printed, instead of passing up into the event dispatch.
          try {
            self->thisTouch(*touchEvent);
          } catch (const std::exception& ex) {
            Printer::print(std::string("BodyView touch: ") + ex.what());
          }
        });
  }
  return view;
}

BodyView::BodyView() = default;

// The touch layer is held weakly and may be gone first, or may never have been given; in both
// cases there is no listener to remove.
BodyView::~BodyView() {
  if (auto layer = touchLayer_.lock()) layer->removeEventListener(TouchEvent::TOUCH, touchListener_);
}

// The order of the addChild calls is the stacking order: the transparent stage-sized backing lies
// lowest, then hardware, equipment and other items, then the circuit board, the toolbox and the
// tool bar on top.
void BodyView::build() {
  setName("bodyView");
  auto backing = platform::display::Quad::create(AppStr::W, AppStr::H(), 0xFFFFFF);
  backing->setAlpha(0);
  addChild(backing);

  hardwareContainer = BaseEquipment::create();
  hardwareContainer->setName("hardwareContainer");
  equipmentContainer = BaseEquipment::create();
  equipmentContainer->setName("equipmentContainer");
  otherContainer = BaseEquipment::create();
  otherContainer->setName("otherContainer");
  addChild(hardwareContainer);
  addChild(equipmentContainer);
  addChild(otherContainer);

  circuitDiagramView = CircuitDiagramView::create();
  circuitDiagramView->setX(0);
  circuitDiagramView->setY(AppStr::HEADER_VIEW_HEIGHT() + kBlackboardGap);
  // A category without circuits starts with its bench clear: the board waits
  // slid away above until the header's logo brings it.
  if (!VersionData::getInstance().hasCircuits()) circuitDiagramView->setY(-circuitDiagramView->height());
  addChild(circuitDiagramView);

  auto toolbox = platform::display::Sprite::create();
  toolbox->setName("equipmentToolView");
  equipmentToolView = toolbox;
  equipmentToolView->setX(AppStr::W - kToolboxWidth);
  equipmentToolView->setY(AppStr::HEADER_VIEW_HEIGHT());
  addChild(equipmentToolView);

  auto toolBar = platform::display::Sprite::create();
  toolBar->setName("settingToolView");
  settingToolViewDisplay = toolBar;
  addChild(settingToolViewDisplay);

  // The clip cuts everything at the stage edges, so a board parked at minus its own height, just
  // above the top edge, is not drawn.
  setClipRect(Rectangle{0, 0, double(AppStr::W), double(AppStr::H())});
}

// Swaps the toolbox for the given view at the same depth, so the layers above and below keep their
// order. The index must be read before the old view is removed; if the old one was not a child,
// the new one goes on top. A null view leaves the present toolbox in place.
void BodyView::setEquipmentToolView(const DisplayPtr& view) {
  if (!view) return;
  int index = getChildIndex(equipmentToolView.get());
  removeChild(equipmentToolView.get());
  equipmentToolView = view;
  equipmentToolView->setX(AppStr::W - kToolboxWidth);
  equipmentToolView->setY(AppStr::HEADER_VIEW_HEIGHT());
  addChildAt(equipmentToolView, index < 0 ? numChildren() : index);
}

// Swaps the tool bar at its old depth as setEquipmentToolView does, but leaves the view's position
// to the caller. The display object and its ITools interface are replaced together so that they
// stay a pair; a null view changes neither.
void BodyView::setSettingToolView(const DisplayPtr& view, std::shared_ptr<ITools> tools) {
  if (!view) return;
  int index = getChildIndex(settingToolViewDisplay.get());
  removeChild(settingToolViewDisplay.get());
  settingToolViewDisplay = view;
  settingToolView = std::move(tools);
  addChildAt(settingToolViewDisplay, index < 0 ? numChildren() : index);
}

// Returns shells bottom to top and skips the container's other children. The result is a separate
// list, so callers can reorder the container while they walk it, as upToTop does.
std::vector<std::shared_ptr<EquipmentShell>> BodyView::getEquipmentShellArray() const {
  std::vector<std::shared_ptr<EquipmentShell>> shells;
  for (const auto& child : equipmentContainer->children())
    if (auto shell = std::dynamic_pointer_cast<EquipmentShell>(child)) shells.push_back(std::move(shell));
  return shells;
}

// Records follow stacking order, bottom first, so a restore can rebuild the same layering. Shells
// that disallow saving are left out.
Value BodyView::snapshotOf(const DisplayObjectContainer& container) {
  Value records = Value::array();
  for (const auto& child : container.children()) {
    auto shell = std::dynamic_pointer_cast<EquipmentShell>(child);
    if (!shell || !shell->getAllowSaveData()) continue;
    Value record = shell->getData();
    // The restore pairs records and shells by position: never a null entry.
    if (!record.isNullish()) records.push(std::move(record));
  }
  // The extra scene-data providers (the world record) always follow the apparatus.
  if (auto extras = PhysicsBridge::getExtraSaveDataFromModule())
    for (auto& record : *extras) records.push(std::move(record));
  return records;
}

Value BodyView::getEquipmentShellDataArray() const { return snapshotOf(*equipmentContainer); }

// Gives the name StackTiers is searched by. The search runs from the end, so a name such as
// a::b::Lamp yields Lamp, and a name without a scope is returned whole. Objects that are not
// IEABase fall back to their className.
std::string BodyView::unqualifiedClassName(const DisplayObject& apparatus) {
  if (auto* named = dynamic_cast<const interfaces::IEABase*>(&apparatus)) {
    std::string q = named->qualifiedClassName();
    auto at = q.rfind("::");
    return at == std::string::npos ? q : q.substr(at + 2);
  }
  return apparatus.className();
}

bool BodyView::contentUnder(const EquipmentShell& shell, const Point& stagePoint) {
  // A geometric test of what the shell draws; visibility and touchability do not count.
  auto& s = const_cast<EquipmentShell&>(shell);
  return s.hitTest(s.globalToLocal(stagePoint), false) != nullptr;
}

// Walks from the top down, so where shells overlap the upper one wins. Unlike getMouseUpper it
// raises nothing and asks no apparatus for leave, which lets a mere hover use it.
std::shared_ptr<EquipmentShell> BodyView::shellUnder(const Point& stagePoint) const {
  auto shells = getEquipmentShellArray();
  for (auto it = shells.rbegin(); it != shells.rend(); ++it)
    if (contentUnder(**it, stagePoint)) return *it;
  return nullptr;
}

void BodyView::thisTouch(TouchEvent& event) {
  std::shared_ptr<Touch> touch;
  // The first touch whose target lies inside the equipment container decides the event; further
  // touches in the same event are passed over. With none, the method returns before it changes any
  // state.
  for (const auto& t : event.touches()) {
    auto target = t->target();
    if (target && equipmentContainer->contains(target.get())) {
      touch = t;
      break;
    }
  }
  if (!touch) return;
  Point at{touch->globalX(), touch->globalY()};

  switch (touch->phase()) {
    case TouchPhase::Began: {
      circuitDiagramView->touch(event);
      auto clock = platform::core::Context::current().find<platform::core::Clock>();
      // The double tap is aimed before getMouseUpper runs, since that call may change the stacking
      // order. Without a Clock in the Context the tap is timed as 0.
      if (auto asked = doubleTap_.began(BenchDoubleTap::aim(*equipmentContainer, touch->target(), at),
                                        clock ? clock->now() : 0))
        asked->requestPropertyPanel();
      dragging_ = false;
      // The pick is stored even when it is null, so a press on nothing draggable clears the shell
      // left from the touch before and later moves do nothing.
      auto picked = getMouseUpper(at);
      // The bench never drags a wire.
      if (picked && isWire(picked->apparatus().get())) picked = nullptr;
      current_ = picked;
      last_ = at;
      break;
    }
    case TouchPhase::Moved: {
      // The shell is held weakly between events: if it was freed since Began, the lock gives null
      // and the move is ignored.
      auto shell = current_.lock();
      if (!shell || !shell->component()) break;
      if (shell->cannotSystemDrag()) {
        // The apparatus took the gesture over: let go for the rest of the touch.
        current_.reset();
        break;
      }
      shell->setX(shell->x() + at.x - last_.x);
      shell->setY(shell->y() + at.y - last_.y);
      // The finger's place is stored before the clamp, so travel beyond an edge is not saved up.
      // With a shell held at x 0 and the finger 50 further left, moving back by 10 puts the shell
      // at 10 at once.
      last_ = at;
      // An attachment tree takes its parts along through onMoveWithOffset; no bounds apply.
      if (!dynamic_cast<interfaces::ITree*>(shell->component().get())) keepInDragBounds(*shell);
      dragging_ = true;
      shell->updateWireXY(touch->globalX() - touch->previousGlobalX(),
                          touch->globalY() - touch->previousGlobalY());
      break;
    }
    case TouchPhase::Ended: {
      auto shell = current_.lock();
      // dragging_ is set by a move that was carried out, so a plain tap neither shifts the item
      // nor calls bindEquipment.
      if (shell && dragging_) {
        // An item without a body dropped where something of it would lie
        // out of reach: moved in. An attachment tree moves freely, and an
        // item with a drag rectangle or bounds of its own keeps what they
        // say; an item with a body stands where its body is.
        auto item = shell->apparatus();
        auto* component = shell->component().get();
        if (item && !item->dragrect() && !item->dragBound() && !dynamic_cast<interfaces::ITree*>(component) &&
            !dynamic_cast<interfaces::IMechanics*>(component))
          BenchScene::keepWithinReach(*this, *shell);
        if (auto* hooks = dynamic_cast<IBenchHooks*>(shell->component().get())) {
          // When bindEquipment returns true, the shell is taken off its parent and disposed. This
          // comes before the notification below, so the undo snapshot shows the bench without that
          // shell.
          if (hooks->bindEquipment()) {
            if (auto* parent = shell->parent()) parent->removeChild(shell.get(), true);
          }
        }
      }
      dragging_ = false;
      // Every touch that ends on the bench records, taken or not.
      PhysicsFacade::getInstance().sendNotification(AppStr::UNDO_RESTORE_COMMAND,
                                                    platform::core::Body(getEquipmentShellDataArray()),
                                                    AppStr::SAVE_RESTORE_UNDO);
      break;
    }
    case TouchPhase::Hover:
      freshIcon(at);
      break;
    default:
      break;
  }
}

// Holds a dragged shell inside the stage, or inside the apparatus's own dragBound when it has one.
// What is held inside is the dragrect if given, otherwise a box of the component's size starting
// at the shell's position.
void BodyView::keepInDragBounds(EquipmentShell& shell) {
  auto a = shell.apparatus();
  auto component = shell.component();
  if (!component) return;
  Rectangle b{0, 0, double(AppStr::W), double(AppStr::H())};
  if (a)
    if (auto bound = a->dragBound()) b = *bound;
  std::optional<Rectangle> r = a ? a->dragrect() : std::nullopt;
  if (r) {
    // The dragrect is relative to the shell, so it is moved to the shell's position first, and the
    // shell is shifted by the overshoot. With bounds from 0, r->x at -20 and the shell at 10, rx
    // is -10 and the shell moves to 20.
    double rx = r->x + shell.x(), ry = r->y + shell.y();
    if (rx <= b.x)
      shell.setX(shell.x() + (b.x - rx));
    else if (rx >= b.x + b.width - r->width)
      shell.setX(shell.x() - (rx - (b.x + b.width - r->width)));
    if (ry <= b.y)
      shell.setY(shell.y() + (b.y - ry));
    else if (ry >= b.y + b.height - r->height)
      shell.setY(shell.y() - (ry - (b.y + b.height - r->height)));
    return;
  }
  // Here the shell's position itself is clamped. With bounds from 0 to 1000 and a width of 200, a
  // shell at 900 is put at 800.
  double w = component->width(), h = component->height();
  if (shell.x() <= b.x)
    shell.setX(b.x);
  else if (shell.x() >= b.x + b.width - w)
    shell.setX(b.x + b.width - w);
  if (shell.y() <= b.y)
    shell.setY(b.y);
  else if (shell.y() >= b.y + b.height - h)
    shell.setY(b.y + b.height - h);
}

// Finds the shell a press may drag, from the top down, and raises it on the way unless its
// apparatus has cantToTop. A refusal by checkCannotDragFun or cannotSystemDrag ends the search
// with null, so nothing beneath is dragged through it; a shell that is merely not touchable lets
// the search go on below.
std::shared_ptr<EquipmentShell> BodyView::getMouseUpper(const Point& stagePoint) {
  auto shells = getEquipmentShellArray();
  for (auto it = shells.rbegin(); it != shells.rend(); ++it) {
    const auto& shell = *it;
    if (!contentUnder(*shell, stagePoint)) continue;
    auto component = shell->component();
    auto a = shell->apparatus();
    if (isWire(a.get())) {
      // A wire is taken by its end handles, and never raised for them.
      auto wire = std::dynamic_pointer_cast<DisplayObjectContainer>(component);
      for (const char* handle : {"h1_mc", "h2_mc"}) {
        auto h = wire ? wire->getChildByName(handle) : nullptr;
        if (h && h->hitTest(h->globalToLocal(stagePoint), false)) return shell;
      }
    }
    if (auto* hooks = dynamic_cast<IBenchHooks*>(component.get()))
      if (hooks->checkCannotDragFun()) return nullptr;
    bool toTop = !(a && a->cantToTop());
    // Such an apparatus still comes to the front when pressed, but null is returned so that the
    // bench does not drag it.
    if (a && a->cannotSystemDrag()) {
      if (toTop) upToTop(shell);
      return nullptr;
    }
    if (shell->apparatusTouchable()) {
      if (toTop) upToTop(shell);
      return shell;
    }
  }
  return nullptr;
}

// Shells outside the equipment container are ignored, since the index is meaningful just for its
// own children.
void BodyView::moveToTop(const std::shared_ptr<EquipmentShell>& shell) {
  if (shell->parent() != equipmentContainer.get()) return;
  equipmentContainer->setChildIndex(shell.get(), equipmentContainer->numChildren() - 1);
}

void BodyView::upToTop(const std::shared_ptr<EquipmentShell>& shell) {
  auto component = shell->component();
  if (!component) return;
  // A class with a tier is placed by upToTop_F alone; the return skips the raising of wires below.
  if (auto place = StackTiers::find(unqualifiedClassName(*component))) {
    upToTop_F(shell, place->tier);
    return;
  }
  if (auto tree = std::dynamic_pointer_cast<interfaces::ITree>(component))
    sortDepth(tree);
  else
    moveToTop(shell);
  // Wires stay above every other apparatus, in their present order.
  for (const auto& s : getEquipmentShellArray()) {
    auto a = s->apparatus();
    if (a && a->isWrie().value_or(false)) moveToTop(s);
  }
}

// Moves the shell among the shells below it as StackTiers::tierPass decides; whatever lies above
// it stays where it is. A shell that is not in the container is left alone.
void BodyView::upToTop_F(const std::shared_ptr<EquipmentShell>& shell, int tier) {
  auto& container = *equipmentContainer;
  int m = container.getChildIndex(shell.get());
  if (m < 0) return;
  // The shells below the touched one, and the slots they take among the
  // container's other children (the touch surface and the floor keep theirs).
  std::vector<std::shared_ptr<DisplayObject>> all = container.children();
  std::vector<std::size_t> slots;
  std::vector<std::shared_ptr<DisplayObject>> below;
  std::vector<std::optional<StackTiers::Place>> places;
  for (int i = 0; i < m; ++i) {
    auto s = std::dynamic_pointer_cast<EquipmentShell>(all[std::size_t(i)]);
    if (!s) continue;
    slots.push_back(std::size_t(i));
    below.push_back(s);
    auto c = s->component();
    places.push_back(c ? StackTiers::find(unqualifiedClassName(*c)) : std::nullopt);
  }
  // The shell's own slot comes last, so slots has one entry more than below, and the index
  // below.size() in the order stands for the shell itself. With children T, A, B, S, where T is no
  // shell and S was touched, the slots are 1, 2, 3; an order of 0, 2, 1 gives T, A, S, B.
  slots.push_back(std::size_t(m));
  auto order = StackTiers::tierPass(places, tier);
  for (std::size_t k = 0; k < order.size(); ++k)
    all[slots[k]] = order[k] == below.size() ? std::shared_ptr<DisplayObject>(shell) : below[order[k]];
  applyOrder(container, all);
}

// Raises the whole attachment tree from its root, whichever part was touched, so that its parts
// keep together in the stack.
void BodyView::sortDepth(const std::shared_ptr<interfaces::ITree>& node) {
  if (!node) return;
  auto root = node;
  // Climb to the root; a broken chain that loops ends where it started.
  for (int guard = 0; root->treeParent() && guard < 10000; ++guard) root = root->treeParent();
  raiseTree(root);
}

// Raises a node before its elements, so each part ends above what it is attached to. A root R with
// elements A and B, where A holds A1, ends as R, A, A1, B from the bottom up. A node whose parent
// is no shell is not raised itself, but its elements still are.
void BodyView::raiseTree(const std::shared_ptr<interfaces::ITree>& node) {
  if (auto* display = dynamic_cast<DisplayObject*>(node.get())) {
    if (auto* parent = display->parent()) {
      if (auto shell = std::dynamic_pointer_cast<EquipmentShell>(parent->shared_from_this()))
        moveToTop(shell);
    }
  }
  for (const auto& element : node->getElements()) raiseTree(element);
}

// Sends the hand kind to the native stage: 0 over nothing, 2 over an apparatus whose handType is
// 2, 1 over any other shell. Hover events come in streams, so an unchanged kind is dropped early.
void BodyView::freshIcon(const Point& stagePoint) {
  int kind = 0;
  if (auto shell = shellUnder(stagePoint)) {
    auto a = shell->apparatus();
    kind = a && a->handType() == std::optional<int>(2) ? 2 : 1;
  }
  if (kind == handType_) return;
  handType_ = kind;
  if (AppStr::nativeStage()) {
    Value data = Value::object();
    data["handType"] = kind;
    TEvent event(TEvent::NATIVE_WINDOW_SHOW_HAND2, data);
    AppStr::nativeStage()->dispatchEvent(event);
  }
}

// True slides the board down below the header and false slides it up by its full height, out of
// view. Running tweens are removed first, or two of them would set y against each other when the
// direction changes midway.
void BodyView::hideCircuitDiagramView(bool show) {
  auto& juggler = platform::display::Juggler::instance();
  juggler.removeTweens(circuitDiagramView.get());
  double y = show ? AppStr::HEADER_VIEW_HEIGHT() + kBlackboardGap : -circuitDiagramView->height();
  auto tween = platform::display::Tween::create(circuitDiagramView, kBlackboardSlideSeconds);
  tween->animate("y", y);
  juggler.add(tween);
}

// Puts the object in a DynamicSprite of its own, both as its component and as its child, and adds
// that to the hardware layer. Being outside equipmentContainer, it takes no part in bench drags or
// snapshots.
void BodyView::add_hardware(const DisplayPtr& object) {
  if (!object) return;
  auto wrapper = DynamicSprite::create();
  wrapper->setComponent(object);
  wrapper->addChild(object);
  hardwareContainer->addChild(wrapper);
}

}  // namespace physics
