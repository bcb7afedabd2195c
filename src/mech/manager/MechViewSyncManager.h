#pragma once
// MechViewSyncManager: the frame loop of the mechanics sandbox. On every
// frame of the GPU stage: the world step (MechEngine::update), the overlay
// cleared, thrust collected, the system's own spring constraints run (only
// while playing), force arrows drawn, the selection outlined, every
// apparatus's update() and its view put on its body (also while paused),
// then the draw callbacks.

#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/display/EventDispatcher.h"
#include "platform/phys/Vec2.h"

namespace platform::display {
class DisplayObject;
class Graphics;
}  // namespace platform::display
namespace platform::phys {
class Body;
}
namespace interfaces {
class IMechanics;
class IThruster;
}  // namespace interfaces
namespace utils {
class IIdentified;
}

namespace mech {

class ForceAnalysisDraw;
class MechEngine;

class MechViewSyncManager : public std::enable_shared_from_this<MechViewSyncManager> {
 public:
  // A draw callback; callbacks are told apart by identity (the pointer).
  using DrawFunc = std::shared_ptr<std::function<void(platform::display::Graphics&)>>;
  // One force of the analysis: an impulse per step and its label kind
  // (ForceAnalysisDraw::LabelKind).
  struct ForceEntry {
    platform::phys::Vec2 vector;
    int kind;
  };

  // Listens to the GPU stage's frame event (when there is a stage) and puts
  // the overlay on top of the bench view (when there is one).
  static std::shared_ptr<MechViewSyncManager> create(MechEngine& engine);
  ~MechViewSyncManager();

  // The frame's work, in order; the frame event calls it.
  void onFrame();

  // Every apparatus's update() and its view put on its body, as a frame does
  // (also while paused); the bench calls it to see where a new item stands.
  void placeViews();

  // Appends f unless it is there already; removeDrawFunc takes it out.
  void addDrawFunc(const DrawFunc& f);
  void removeDrawFunc(const DrawFunc& f);

  ForceAnalysisDraw& forceAnalysisDraw() { return *overlay_; }
  const std::shared_ptr<ForceAnalysisDraw>& overlay() const { return overlay_; }

  // Where the selection to outline comes from (the move tool's selected
  // bodies); none until the tools exist.
  void setSelectionSource(std::function<std::vector<std::shared_ptr<platform::phys::Body>>()> source) {
    selection_ = std::move(source);
  }

  // Merges the entries of one arbiter: the first pair (in list order) of one
  // kind whose vectors make an angle below 0.04 rad becomes one entry, their
  // sum, appended at the end; again until no pair merges. Zero vectors never merge.
  static void mergeForces(std::vector<ForceEntry>& entries);
  static constexpr double kMergeAngle = 0.04;  // rad

 private:
  explicit MechViewSyncManager(MechEngine& engine);
  using ThrustMap = std::unordered_map<const platform::phys::Body*, std::vector<platform::phys::Vec2>>;
  void analyseForces(const std::vector<std::shared_ptr<platform::phys::Body>>& bodies,
                     const ThrustMap& thrust);

  // What a view is, found once by casts and kept while the same view
  // lives: the frame asks it of every body a few times a frame.
  struct ViewKinds {
    std::weak_ptr<platform::display::DisplayObject> view;
    interfaces::IMechanics* mechanics = nullptr;
    interfaces::IThruster* thruster = nullptr;
    const utils::IIdentified* identified = nullptr;
    bool rolls = false;  // a drawn circle, whose friction is its rolling friction
  };
  const ViewKinds& kindsOf(const std::shared_ptr<platform::display::DisplayObject>& view);
  // Whether the view's body shows its forces.
  bool analysed(const ViewKinds& kinds) const;

  MechEngine& engine_;
  std::unordered_map<const platform::display::DisplayObject*, ViewKinds> kinds_;
  std::shared_ptr<ForceAnalysisDraw> overlay_;
  std::vector<DrawFunc> drawFuncs_;
  std::function<std::vector<std::shared_ptr<platform::phys::Body>>()> selection_;
  std::weak_ptr<platform::display::DisplayObject> stage_;
  platform::display::EventDispatcher::ListenerId frameListener_ = 0;
};

}  // namespace mech
