#include "physics/view/equipment/BenchScene.h"

#include <algorithm>

#include <exception>
#include <functional>
#include <vector>

#include "interfaces/IExtraData.h"
#include "interfaces/IMechanics.h"
#include "interfaces/IMechanicsModule.h"
#include "physics/PhysicsBridge.h"
#include "physics/PhysicsFacade.h"
#include "physics/data/AppStr.h"
#include "physics/interfaces/IBenchApparatus.h"
#include "physics/logging/Printer.h"
#include "physics/manager/RManager.h"
#include "physics/media/QXSound.h"
#include "physics/mediator/GpuMainMediator.h"
#include "physics/utils/ClassRegister.h"
#include "physics/view/equipment_tool/EquipmentToolView.h"
#include "platform/core/Context.h"
#include "platform/ui/Control.h"

namespace physics {

using platform::core::Value;

namespace {

struct BenchSceneHooks {
  BenchScene::CatalogueName catalogueName;
  std::function<void(const std::string& name)> playSound;
  // Rebuilds in progress and the jobs that wait for the outermost to end.
  int rebuilding = 0;
  std::vector<std::function<void()>> whenRebuilt;
};
BenchSceneHooks& hooks() { return platform::core::Context::current().instance<BenchSceneHooks>(); }

void play(const std::string& name) {
  if (auto& hook = BenchScene::playSound()) {
    hook(name);
    return;
  }
  if (auto sound = RManager::getInstance().getSound(name)) sound->play();
}

std::shared_ptr<platform::display::DisplayObject> make(const std::string& classType) {
  auto& registry = ClassRegister::getInstance();
  if (!registry.has(ClassRole::Apparatus, classType)) {
    Printer::print("BenchScene", "add passes over a class it does not know: \"" + classType + "\"");
    return nullptr;
  }
  try {
    return registry.createDisplay(ClassRole::Apparatus, classType);
  } catch (const std::exception& e) {
    Printer::print("BenchScene", "making " + classType + " failed: " + e.what());
  } catch (...) {
    Printer::print("BenchScene", "making " + classType + " failed");
  }
  return nullptr;
}

// Keeps a mechanics item's drag rectangle on the stage and above the floor band.
void clampToStage(platform::display::DisplayObject& item, const platform::display::Rectangle& r) {
  const double rx = item.x() + r.x, ry = item.y() + r.y;
  if (rx < 0)
    item.setX(item.x() - rx);
  else if (rx > AppStr::W - r.width)
    item.setX(item.x() - (rx - (AppStr::W - r.width)));
  const double floorTop = AppStr::H() - r.height - BenchScene::kFloorBand;
  if (ry < 0)
    item.setY(item.y() - ry);
  else if (ry > floorTop)
    item.setY(item.y() - (ry - floorTop));
}

// The shells on the bench that were not among `before`.
std::vector<const EquipmentShell*> newShells(const BodyView& bench,
                                             const std::vector<std::shared_ptr<EquipmentShell>>& before) {
  std::vector<const EquipmentShell*> made;
  for (auto& s : bench.getEquipmentShellArray())
    if (std::find(before.begin(), before.end(), s) == before.end()) made.push_back(s.get());
  return made;
}

// Moves the bodies of the mechanics items in the shells by what they
// together still lack to lie in reach.
void moveIntoReach(const BodyView& bench, const std::vector<const EquipmentShell*>& shells) {
  const auto [dx, dy] = BenchScene::reachShift(bench, shells);
  auto* mechanics = platform::core::Context::current().find<interfaces::IMechanicsModule>();
  if ((dx == 0 && dy == 0) || !mechanics) return;
  for (const auto* shell : shells)
    if (dynamic_cast<interfaces::IMechanics*>(shell->component().get()))
      mechanics->moveBodies(shell->component().get(), dx, dy);
}

void placeViews() {
  if (auto* mechanics = platform::core::Context::current().find<interfaces::IMechanicsModule>())
    mechanics->placeViews();
}

// Unites the stage bounds of what the object shows: its visible pictures; a
// hidden part (with all in it), a light beam and a picture of no size are left out. A
// control counts whole, laid out first (its parts are placed only then).
void unitePictures(const platform::display::DisplayObject& object, std::optional<platform::display::Rectangle>& into) {
  if (!object.visible() || object.name() == IBenchApparatus::kBeamName) return;
  auto* container = dynamic_cast<const platform::display::DisplayObjectContainer*>(&object);
  if (container && !dynamic_cast<const platform::ui::Control*>(&object)) {
    for (int i = 0; i < container->numChildren(); ++i) unitePictures(*container->getChildAt(i), into);
    return;
  }
  const auto b = object.getBounds(nullptr);
  if (b.width <= 0 && b.height <= 0) return;
  into = into ? into->united(b) : b;
}

}  // namespace

bool BenchScene::isWireClass(const std::string& classType) {
  return classType == "experimentalApparatus.Electricity::ElecWire" ||
         classType == "experimentalApparatus.Electricity::ElecWireRed" ||
         classType == "experimentalApparatus.Electricity::ElecWireBlue";
}

std::shared_ptr<EquipmentShell> BenchScene::addEquipmentShell(BodyView& bench, const std::string& classType,
                                                              const AddOptions& options) {
  auto apparatus = make(classType);
  if (!apparatus) return nullptr;
  const auto before = bench.getEquipmentShellArray();
  auto shell = addEquipmentShell(bench, apparatus, options);
  // A new mechanics item with something out of reach (its own shell or the
  // shells of the parts it made) is made again, once, moved by as much:
  // its bodies are built where it is put.
  if (shell && options.isCreateNew && options.keepWithinReach &&
      dynamic_cast<interfaces::IMechanics*>(apparatus.get())) {
    const auto made = newShells(bench, before);
    // Measured where its views stand on its bodies, as from the next frame.
    placeViews();
    makeRoom(bench, made);
    const auto shift = reachShift(bench, made);
    if (shift.x != 0 || shift.y != 0) {
      if (auto again = make(classType)) {
        shell->removeFromParent(true);
        auto moved = options;
        moved.keepWithinReach = false;
        moved.playSound = false;
        moved.shift = shift;
        shell = addEquipmentShell(bench, again, moved);
        placeViews();
        // Made again it may stand a little otherwise (a beam that settles
        // at another tilt): what still lies out is moved in with its bodies.
        moveIntoReach(bench, newShells(bench, before));
      }
    }
  }
  // The parts an item without a body put on the bench in shells of their
  // own (the desk's ruler) are brought into reach each by itself.
  if (shell && options.isCreateNew && options.keepWithinReach &&
      !dynamic_cast<interfaces::IMechanics*>(apparatus.get())) {
    for (const auto* part : newShells(bench, before))
      if (part != shell.get()) moveIntoReach(bench, {part});
  }
  if (shell && options.sendStats && catalogueName()) {
    if (auto name = catalogueName()(classType)) {
      Value stats = Value::object();
      stats["command"] = "drag_elec";
      stats["label"] = *name;
      PhysicsFacade::getInstance().sendNotification(AppStr::SEND_STATS, platform::core::Body(stats));
    }
  }
  return shell;
}

std::shared_ptr<EquipmentShell> BenchScene::addEquipmentShell(BodyView& bench, const DisplayPtr& apparatus,
                                                              const AddOptions& options) {
  if (!apparatus || !bench.equipmentContainer) return nullptr;
  auto item = std::dynamic_pointer_cast<IBenchApparatus>(apparatus);
  auto shell = EquipmentShell::create();
  shell->setName("component");
  shell->setComponent(apparatus);
  if (item) item->setBenchPlace(bench.equipmentContainer, shell);

  auto point = options.footholdGlobalPoint;
  if (options.dragDistance == -1 && item)
    if (auto own = item->footholdGlobalPoint()) point = own;

  shell->addChild(apparatus);
  bench.equipmentContainer->addChild(shell);
  if (!point) return shell;

  const auto p = bench.equipmentContainer->globalToLocal(*point);
  const auto drop = item ? item->dragDropPoint() : std::nullopt;
  if (auto* mechanics = item ? dynamic_cast<interfaces::IMechanics*>(item.get()) : nullptr) {
    if (options.dragPivotP) item->takeDragPivot(*options.dragPivotP);
    apparatus->setX(p.x + (drop ? drop->x : 0));
    apparatus->setY(p.y + (drop ? drop->y : 0));
    if (auto rect = item->dragRect()) clampToStage(*apparatus, *rect);
    // The move into reach comes after the stage's clamp it answers.
    apparatus->setX(apparatus->x() + options.shift.x);
    apparatus->setY(apparatus->y() + options.shift.y);
    if (options.isCreateNew) mechanics->init();
  } else if (drop) {
    shell->setX(p.x + drop->x);
    shell->setY(p.y + drop->y);
  } else {
    shell->setX(p.x - shell->width() / 2);
    shell->setY(p.y - shell->height() / 2);
  }

  // A new item from the toolbox leaves nothing of it out of reach (a
  // mechanics item, whose bodies are built, is made again: see the add by
  // class name).
  const bool mechanicsItem = item && dynamic_cast<interfaces::IMechanics*>(item.get());
  if (options.isCreateNew && options.keepWithinReach && !mechanicsItem) BenchScene::keepWithinReach(bench, *shell);

  if (item)
    for (auto& other : bench.getEquipmentShellArray())
      if (auto* partner = dynamic_cast<IBenchApparatus*>(other->component().get()))
        partner->meetPlaced(apparatus);

  if (options.playSound && !GpuMainMediator::temp_flag_is_qieshangcheng()) play(ADD_SOUND);
  return shell;
}

BenchScene::Rebuilding::Rebuilding() { ++hooks().rebuilding; }

BenchScene::Rebuilding::~Rebuilding() {
  auto& h = hooks();
  if (--h.rebuilding > 0) return;
  auto jobs = std::move(h.whenRebuilt);
  h.whenRebuilt.clear();
  if (std::uncaught_exceptions() > 0) return;
  for (auto& job : jobs)
    if (job) job();
}

void BenchScene::whenRebuilt(std::function<void()> job) {
  if (!job) return;
  auto& h = hooks();
  if (h.rebuilding > 0)
    h.whenRebuilt.push_back(std::move(job));
  else
    job();
}

std::size_t BenchScene::updateEquipmentContainer(BodyView& bench, const Value& records) {
  const Rebuilding rebuilding;
  equipmentRemoveChildren(bench);
  if (!records.isArray() || records.size() == 0) return 0;

  AddOptions restore;
  restore.sendStats = false;
  auto& registry = ClassRegister::getInstance();

  // One place per record, so a record that yields no shell never shifts
  // the pairing of the ones after it.
  std::vector<std::shared_ptr<EquipmentShell>> places(records.size());
  std::vector<std::size_t> wires;
  std::size_t leftOut = 0;
  for (std::size_t i = 0; i < records.size(); ++i) {
    const Value& record = records[i];
    if (!record.isObject()) {
      ++leftOut;
      continue;
    }
    const std::string classType = record["classType"].isString() ? record["classType"].toString() : "";
    if (isWireClass(classType)) {
      wires.push_back(i);
      continue;
    }
    if (auto shell = addEquipmentShell(bench, classType, restore)) {
      shell->setDataBeforeAddToStage(record);
      places[i] = shell;
    } else if (registry.has(ClassRole::SceneDataProvider, classType)) {
      if (auto provider = registry.create<interfaces::IExtraData>(ClassRole::SceneDataProvider, classType))
        provider->setData(record);
    } else {
      Printer::print("BenchScene", "restore passes over a record of class \"" + classType + "\"");
      ++leftOut;
    }
  }
  // An item whose record it could not restore is not whole (no body, or
  // none in the world): it is taken off again and counted, never kept as
  // an invisible, inert item.
  const auto restoreOrLeaveOut = [&](const std::shared_ptr<EquipmentShell>& shell, const Value& record) {
    shell->setData(record);
    auto item = shell->apparatus();
    if (item && item->restored()) return;
    Printer::print("BenchScene", "restore leaves out a record of class \"" + record["classType"].toString() + "\"");
    deleteEquipment(bench, shell, false);
    ++leftOut;
  };
  for (std::size_t i = 0; i < places.size(); ++i)
    if (places[i]) restoreOrLeaveOut(places[i], records[i]);
  for (auto i : wires) {
    if (auto shell = addEquipmentShell(bench, records[i]["classType"].toString(), restore))
      restoreOrLeaveOut(shell, records[i]);
    else
      ++leftOut;
  }
  return leftOut;
}

platform::display::Rectangle BenchScene::reach(const BodyView& bench) {
  const double top = AppStr::HEADER_VIEW_HEIGHT();
  double right = AppStr::W;
  if (auto& box = bench.equipmentToolView; box && box->visible() && box->stage()) {
    auto b = box->getBounds(nullptr);
    // Where the toolbox comes to rest, while it slides.
    if (auto* panel = dynamic_cast<const EquipmentToolView*>(box.get())) b.x += panel->restingX() - box->x();
    if (b.width > 0 && b.x < right) right = std::max(0.0, b.x);
  }
  return {0, top, right, std::max(0.0, AppStr::H() - top)};
}

platform::display::Rectangle BenchScene::reach() {
  if (auto bench = std::dynamic_pointer_cast<BodyView>(PhysicsBridge::getContainerView())) return reach(*bench);
  const double top = AppStr::HEADER_VIEW_HEIGHT();
  return {0, top, AppStr::W, std::max(0.0, AppStr::H() - top)};
}

void BenchScene::makeRoom(const BodyView& bench, const std::vector<const EquipmentShell*>& shells) {
  auto* panel = dynamic_cast<EquipmentToolView*>(bench.equipmentToolView.get());
  if (!panel || !panel->toolScrollContainerShown()) return;
  std::optional<platform::display::Rectangle> shown;
  for (const auto* shell : shells)
    if (shell && shell->stage()) unitePictures(*shell, shown);
  if (shown && shown->width > reach(bench).width) panel->hideToolScrollContainer();
}

platform::display::Point BenchScene::reachShift(const BodyView& bench, const EquipmentShell& shell) {
  return reachShift(bench, std::vector<const EquipmentShell*>{&shell});
}

platform::display::Point BenchScene::reachShift(const BodyView& bench,
                                                const std::vector<const EquipmentShell*>& shells) {
  const auto r = reach(bench);
  std::optional<platform::display::Rectangle> shown;
  for (const auto* shell : shells)
    if (shell && shell->stage()) unitePictures(*shell, shown);
  if (!shown) return {0, 0};
  const auto& b = *shown;
  // An item that must move goes a margin further in, where the room
  // allows, so that a part that swings as it settles stays in reach.
  auto shift = [](double from, double size, double lo, double hi) {
    const double margin = std::clamp((hi - lo - size) / 2, 0.0, kReachMargin);
    if (size >= hi - lo) return lo - from;
    if (from < lo) return lo + margin - from;
    if (from + size > hi) return hi - margin - (from + size);
    return 0.0;
  };
  return {shift(b.x, b.width, r.x, r.x + r.width), shift(b.y, b.height, r.y, r.y + r.height)};
}

void BenchScene::keepWithinReach(const BodyView& bench, EquipmentShell& shell) {
  makeRoom(bench, {&shell});
  const auto [dx, dy] = reachShift(bench, shell);
  if (dx == 0 && dy == 0) return;
  // In the shell's parent's units, as a drag moves it.
  auto* parent = shell.parent();
  const auto o = parent ? parent->globalToLocal({0, 0}) : platform::display::Point{0, 0};
  const auto d = parent ? parent->globalToLocal({dx, dy}) : platform::display::Point{dx, dy};
  shell.setX(shell.x() + d.x - o.x);
  shell.setY(shell.y() + d.y - o.y);
}

void BenchScene::equipmentRemoveChildren(BodyView& bench) {
  if (!bench.equipmentContainer) return;
  for (auto& shell : bench.getEquipmentShellArray()) shell->removeFromParent();
}

bool BenchScene::deleteEquipment(BodyView& bench, const DisplayPtr& target, bool playSound) {
  if (!target) return false;
  auto shell = std::dynamic_pointer_cast<EquipmentShell>(target);
  if (!shell && target->parent())
    shell = std::dynamic_pointer_cast<EquipmentShell>(target->parent()->shared_from_this());
  if (!shell || !shell->parent()) return false;
  shell->removeFromParent(true);
  if (playSound) play(DELETE_SOUND);
  (void)bench;
  return true;
}


BenchScene::CatalogueName& BenchScene::catalogueName() { return hooks().catalogueName; }
std::function<void(const std::string& name)>& BenchScene::playSound() { return hooks().playSound; }

}  // namespace physics
