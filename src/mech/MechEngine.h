#pragma once
// MechEngine: the one physics world of the mechanics sandbox. It builds the
// world (gravity (0, 2000) units/s², air drag off, four walls, the debug
// drawing, the frame loop), steps it once per display frame by 1/60 s while
// the simulation plays, counts the experiment clock (20 ms per step), lets
// the world's gravity follow the device's accelerometer on request and holds
// the global force-analysis switch. Lives in the Context (one per program).

#include <cstdint>
#include <memory>
#include <vector>

#include "mech/model/MechConst.h"
#include "platform/phys/Vec2.h"

namespace platform::display {
class DisplayObject;
}
namespace platform::phys {
class Body;
class InteractionGroup;
class World;
}  // namespace platform::phys
namespace platform::runtime {
class Accelerometer;
}

namespace mech {

class DebugDrawView;
class MechViewSyncManager;
class Platform;

class MechEngine {
 public:
  // The singleton; creating it builds nothing yet (init() does).
  static MechEngine& getInstance();
  MechEngine();
  ~MechEngine();

  // Builds the world, the debug drawing, the frame loop, the module's
  // registrations and the walls. Runs once; later calls do nothing.
  void init();
  bool initialised() const { return world_ != nullptr; }

  // The world's extent, units: update() holds every body within ±kExtent on
  // both axes, and a saved record is read only within it, so what is saved
  // always opens.
  static constexpr double kExtent = 1e6;

  // The world (valid after init()).
  platform::phys::World& space() const { return *world_; }

  // The frame's world step: nothing while paused; else one step, the debug
  // drawing redrawn when shown, the counter counted, "worldTimeChange" sent
  // on the GPU stage.
  void update();

  // Experiment milliseconds: floor(steps × timeStep × 1000 × 1.2), so a step
  // counts 20 ms (5 steps read 99, 10 read 199: the product lands just low).
  double getTimer() const;
  // World steps since start; never reset.
  double stepCount() const { return steps_; }

  bool play() const { return play_; }
  void setPlay(bool on) { play_ = on; }

  // On: saves the world's gravity and lets the accelerometer set it (−ax ×
  // 2000, ay × 2000 for readings in g); off: stops listening and puts the
  // saved gravity back. `gravity` is never touched.
  void setEnabledDeviceGravity(bool on);
  bool enabledDeviceGravity() const { return deviceGravity_; }

  void setEnabledForceAnalysis(bool on) { forceAnalysis_ = on; }
  bool getEnabledForceAnalysis() const { return forceAnalysis_; }

  // Air friction: world linear and angular drag 0.1 each when on, 0 when off.
  void setWorldDragEnabled(bool on);
  // True while the world's angular drag is not 0.
  bool getWorldDragEnabled() const;

  // The gravity the user chose (units/s²); only its y changes (the gravity
  // setting); apparatus read g in m/s² as gravity.y / 2000 × 9.8.
  platform::phys::Vec2 gravity{0, MechConst::DEFAULT_GRAVITY};
  // The debug drawing; shown while it is on a display list.
  std::shared_ptr<DebugDrawView> debugDraw;
  // The frame loop.
  std::shared_ptr<MechViewSyncManager> viewSync;
  // Arguments of every step: 1/60 s, 40 velocity and 40 position iterations.
  double timeStep = 0.016666666666666666;
  unsigned velocityIterations = 40;
  unsigned positionIterations = 40;

  // The walls (floor, ceiling, left, right) and the floor picture.
  const std::vector<std::shared_ptr<Platform>>& walls() const { return walls_; }
  const std::shared_ptr<platform::display::DisplayObject>& floorPicture() const { return floorPicture_; }
  // The air-resistance badge on the bench (null without a bench).
  const std::shared_ptr<platform::display::DisplayObject>& airResistanceMarker() const { return airMarker_; }
  // The shared group of the walls, whose members never meet each other.
  const std::shared_ptr<platform::phys::InteractionGroup>& wallGroup() const { return wallGroup_; }

 private:
  void buildWalls();
  // After a step: a body past the extent is stopped and held at its edge.
  void holdWithinExtent();

  std::unique_ptr<platform::phys::World> world_;
  bool play_ = true;
  double steps_ = 0;
  bool forceAnalysis_ = false;
  bool deviceGravity_ = false;
  platform::runtime::Accelerometer* accelerometer_ = nullptr;
  bool accelerometerLooked_ = false;
  platform::phys::Vec2 savedGravity_{0, MechConst::DEFAULT_GRAVITY};
  std::vector<std::shared_ptr<Platform>> walls_;
  std::shared_ptr<platform::display::DisplayObject> floorPicture_;
  // The bench's badge for air resistance, shown while it is on.
  std::shared_ptr<platform::display::DisplayObject> airMarker_;
  std::shared_ptr<platform::phys::InteractionGroup> wallGroup_;
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace mech
