#pragma once
// BenchScene: the operations that change which apparatus stand on a bench:
// adding one (made by its qualified class name or given), rebuilding the
// bench from a scene snapshot, emptying it and deleting one. The bench
// mediator and the add command call them; the snapshot itself is
// BodyView::getEquipmentShellDataArray. Positions are in stage units.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "physics/view/equipment/BodyView.h"
#include "physics/view/equipment/EquipmentShell.h"
#include "platform/core/Value.h"
#include "platform/display/Point.h"
#include "platform/display/Rectangle.h"

namespace physics {

class BenchScene {
 public:
  using Point = platform::display::Point;
  using DisplayPtr = std::shared_ptr<platform::display::DisplayObject>;

  // How one apparatus is put on the bench.
  struct AddOptions {
    // Placement point, stage units; none: the apparatus is not placed (no
    // init, no addEqChild calls, no sound) unless it has its own foothold
    // and dragDistance is −1.
    std::optional<Point> footholdGlobalPoint;
    // −1: a tap in the toolbox, so an apparatus's own foothold wins.
    double dragDistance = -1;
    bool playSound = true;
    // Build a mechanics apparatus (init) once placed.
    bool isCreateNew = false;
    // A new item is placed so that all of it lies within reach (the toolbox's adds).
    bool keepWithinReach = false;
    // Added to a mechanics item's place once it is placed and clamped (the
    // move that brings it into reach).
    Point shift{0, 0};
    // Where the finger held the toolbox icon (handed to set_dragPivotP).
    std::optional<Point> dragPivotP;
    // Send the "drag_elec" analytics event for an add by class name that
    // the catalogue knows (restores do not).
    bool sendStats = true;
  };

  // Wire classes: their records are restored last, above everything.
  static bool isWireClass(const std::string& classType);

  // Makes the apparatus named `classType` (apparatus role of the class
  // registry) and adds it; null when the class is unknown, its maker throws
  // or it makes no display object.
  static std::shared_ptr<EquipmentShell> addEquipmentShell(BodyView& bench, const std::string& classType,
                                                           const AddOptions& options);
  // Wraps the given apparatus in a new shell on top of the bench and places
  // it; null for a null apparatus.
  static std::shared_ptr<EquipmentShell> addEquipmentShell(BodyView& bench, const DisplayPtr& apparatus,
                                                           const AddOptions& options);

  // Empties the bench, then rebuilds it from a snapshot (null or [] leaves
  // it empty): shells created in record order with identifiers bound first,
  // extra scene-data records applied as they come, then every shell's data
  // in record order, wires last. Records no undo snapshot. Returns how many
  // records were left out (not an object, of a class that makes nothing,
  // or one whose item could not restore it and was taken off again).
  static std::size_t updateEquipmentContainer(BodyView& bench, const platform::core::Value& records);
  // Runs `job` once the rebuild in progress has restored every record
  // (wires included) and before it returns; at once when no rebuild is in
  // progress. Jobs run in the order given. What joins one restored item to
  // another (a hook to a partner that its owner builds only when restored)
  // waits for this, so that the order of the records does not matter.
  static void whenRebuilt(std::function<void()> job);
  // Marks a rebuild in progress while it lives (updateEquipmentContainer
  // holds one; one may live inside another): the last to end runs the jobs
  // that wait for it, unless it ends by an exception, which drops them.
  class Rebuilding {
   public:
    Rebuilding();
    ~Rebuilding();
    Rebuilding(const Rebuilding&) = delete;
    Rebuilding& operator=(const Rebuilding&) = delete;
  };
  // Takes every shell off the equipment container (not disposed); the touch
  // surface and the floor stay.
  static void equipmentRemoveChildren(BodyView& bench);
  // Removes and disposes the target's shell (the target or its parent);
  // false, silently, when there is no such shell or it is off the bench.
  static bool deleteEquipment(BodyView& bench, const DisplayPtr& target, bool playSound = true);

  // The catalogue's item name for a qualified class name, none when the
  // catalogue does not know it (set by the toolbox; unset: none).
  using CatalogueName = std::function<std::optional<std::string>(const std::string& classType)>;
  static CatalogueName& catalogueName();

  // Plays a sound of the resource manager by name (tests listen here).
  static std::function<void(const std::string& name)>& playSound();
  // Both hooks are held in the Context, so a reset empties them.
  // Sounds the bench plays.
  static constexpr const char* ADD_SOUND = "tuo_chu_dong_xi";
  static constexpr const char* DELETE_SOUND = "delete_sound";
  // Height of the floor band the placement keeps a mechanics item above.
  static constexpr double kFloorBand = 100;
  // How far inside the reach's edge an item moved into reach is put (less
  // where the room is short).
  static constexpr double kReachMargin = 16;

  // Where a hand reaches on the bench (stage units): below the header,
  // left of the open toolbox (where it comes to rest, while it slides), on
  // the stage.
  static platform::display::Rectangle reach(const BodyView& bench);
  // The same on the bench the program shows; with no bench, the stage
  // below the header.
  static platform::display::Rectangle reach();
  // Slides the open toolbox away when what the shells show together is
  // wider than the reach beside it, so that all of it can be touched.
  static void makeRoom(const BodyView& bench, const std::vector<const EquipmentShell*>& shells);
  // The least move (stage units) that brings all the shell shows
  // (controls and panels included) into reach; an item larger than the
  // reach keeps its top left corner in it.
  static platform::display::Point reachShift(const BodyView& bench, const EquipmentShell& shell);
  // The same for what several shells show together (an item and its parts).
  static platform::display::Point reachShift(const BodyView& bench, const std::vector<const EquipmentShell*>& shells);
  // Moves the shell by that, as a bench drag moves it (an item placed by
  // its shell; a mechanics item is made again where it reaches when added).
  // A toolbox add and the end of a bench drag call it.
  static void keepWithinReach(const BodyView& bench, EquipmentShell& shell);
};

}  // namespace physics
