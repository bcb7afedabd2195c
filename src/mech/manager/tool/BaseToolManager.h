#pragma once
// BaseToolManager: what every touch tool inherits. While the tool is active
// it listens to the touches of the bench's equipment container, keeps one
// record per finger, finds the topmost body under the press, and calls the
// begin, move and end hooks that the tools fill in. It also carries the
// selection shared by all tools: a tap selects a selectable body, and a press
// on the selected body under another tool moves it with the finger (a
// temporary switch to the move tool) until release.

#include <map>
#include <memory>
#include <string>

#include "interfaces/IToolManager.h"
#include "platform/core/Body.h"
#include "platform/display/EventDispatcher.h"
#include "platform/phys/Vec2.h"

namespace platform::display {
class DisplayObjectContainer;
class Event;
class Touch;
class TouchEvent;
}  // namespace platform::display
namespace platform::phys {
class Body;
class World;
}  // namespace platform::phys

namespace mech {

class BaseToolVO;

class BaseToolManager : public interfaces::IToolManager,
                        public std::enable_shared_from_this<BaseToolManager> {
 public:
  using TouchPtr = std::shared_ptr<platform::display::Touch>;
  using RecordPtr = std::shared_ptr<BaseToolVO>;
  // A release farther than this from the press (px) is a drag, not a tap.
  static constexpr double kTapDistance = 30;

  ~BaseToolManager() override;

  // Keeps the container and the world and listens to the container's touches.
  void init(const std::shared_ptr<platform::display::DisplayObjectContainer>& container,
            platform::phys::World& world) override;
  // Destroys every record, stops listening, forgets container and world.
  void destory() override;
  // True between init and destory.
  bool running() const { return space != nullptr; }

  // Stops listening to the selected apparatus and deselects (every full
  // tool switch calls it).
  void clear_onTouchE();
  // Operations the touch manager calls by name where a tool has them: the
  // rotation tool's release of its rotations, the drag tool's letting go.
  virtual void destory_onTouchE() {}
  virtual void clearEnd() {}
  // The move tool's hooks for the temporary move: take the touch (selecting
  // the body under the record's point with everything joined to it) and
  // follow its movement.
  virtual void touchBegin2(const TouchPtr&, const RecordPtr&) {}
  virtual void touchMove2(const TouchPtr&, const RecordPtr&) {}

  // The records of the fingers down now, by touch id.
  const std::map<int, RecordPtr>& records() const { return map; }

 protected:
  BaseToolManager() = default;

  // A new record for a touch that begins at `point`.
  virtual RecordPtr createToolVO(platform::phys::Vec2 point);
  virtual void touchBegin(const TouchPtr&, const RecordPtr&) {}
  virtual void touchMove(const TouchPtr&, const RecordPtr&) {}
  virtual void touchEnd(const TouchPtr&, const RecordPtr&) {}
  // The container's listener.
  virtual void onTouch(platform::display::TouchEvent& event);

  void sendNotification(const std::string& name, platform::core::Body body = {},
                        const std::string& type = {});
  // Dispatches the event on the body's apparatus, when both exist.
  static void dispatchEventToView(const std::shared_ptr<platform::phys::Body>& body,
                                  platform::display::Event& event);
  // The topmost body under a world point (by the stacking of the shells), or null.
  std::shared_ptr<platform::phys::Body> topBodyAt(platform::phys::Vec2 point) const;

  platform::phys::World* space = nullptr;
  std::shared_ptr<platform::display::DisplayObjectContainer> dis;
  std::map<int, RecordPtr> map;

 private:
  void began(const TouchPtr& touch);
  void ended(const TouchPtr& touch, const RecordPtr& record);
  void temporaryMoveCheck(const TouchPtr& touch, const RecordPtr& record);
  void selectionOnRelease(const TouchPtr& touch, const RecordPtr& record);

  platform::display::EventDispatcher::ListenerId touchListener_ = 0;
};

// The selection shared by all tools (state in MechTouchManager).
namespace selection {
// Stops listening to the selected apparatus; ends a temporary move (back to
// the remembered tool); forgets the selection.
void deselect();
// Listens to the selected apparatus's touches (moves during a temporary
// move; the end of a press on it).
void listen();
void unlisten();
}  // namespace selection

}  // namespace mech
