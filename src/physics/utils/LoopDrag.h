#pragma once
// LoopDrag: an endless carousel of items over a drag background (the value
// stepper of the property panel). The items form a ring: each has a front
// neighbour (the next item, the last one's is the first) and a back
// neighbour. A horizontal drag moves the current item with its neighbours
// and hands "current" over once its centre passes the background's centre
// by 22 units; releasing, or a button, snaps the current item to the centre
// in 0.3 s. Items are found by name, so names must be distinct.

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/display/DisplayObject.h"
#include "platform/display/Point.h"

namespace platform::display {
class Tween;
class TouchEvent;
}  // namespace platform::display

namespace physics {

class LoopDrag : public std::enable_shared_from_this<LoopDrag> {
 public:
  using ItemPtr = std::shared_ptr<platform::display::DisplayObject>;
  using CompleteCallback = std::function<void(const ItemPtr& current)>;
  // (current item, elapsed time / duration of the snap).
  using UpdateCallback = std::function<void(const ItemPtr& current, double ratio)>;

  static constexpr const char* RIGHT = "right";
  static constexpr const char* LEFT = "left";
  static constexpr const char* FRONT = "front";
  static constexpr const char* BACK = "back";
  // Names given to items that have none: this prefix and the item's index.
  static constexpr const char* kAutoNamePrefix = "__loopDragItem_";
  // Smallest horizontal distance from the touch's start that moves anything.
  static constexpr double kMoveThreshold = 5;
  // How far past the background's centre the current item's centre goes before it hands over.
  static constexpr double kHandOver = 22;
  static constexpr double kSnapSeconds = 0.3;

  // Starts listening on the background at once.
  static std::shared_ptr<LoopDrag> create(ItemPtr dragBg, ItemPtr current, std::vector<ItemPtr> items,
                                          double gap, CompleteCallback onComplete = nullptr,
                                          UpdateCallback onUpdate = nullptr);
  ~LoopDrag();

  // "left": the front neighbour becomes current; "right": the back one; any
  // other text keeps the current item; then it snaps to the centre.
  void buttonTriggered(const std::string& direction = RIGHT);
  void startDrag();
  void stopDrag();

  const ItemPtr& current() const { return current_; }
  ItemPtr front(const ItemPtr& item) const;
  ItemPtr back(const ItemPtr& item) const;
  // "right", "left" or empty (before a move or after a touch began).
  const std::string& direction() const { return direction_; }
  // The running or finished snap, null when none was started.
  const std::shared_ptr<platform::display::Tween>& snap() const { return tween_; }

  // The touch phases in the background's units (the touch listener calls these).
  void began(platform::display::Point p);
  void moved(platform::display::Point p);
  void ended();

 private:
  LoopDrag() = default;
  void placeNeighbours();

  ItemPtr bg_, current_;
  std::vector<ItemPtr> items_;
  double gap_ = 0;
  CompleteCallback onComplete_;
  UpdateCallback onUpdate_;
  struct Links {
    ItemPtr front, back;
  };
  std::map<std::string, Links> ring_;
  platform::display::Point start_, last_;
  std::string direction_;
  std::shared_ptr<platform::display::Tween> tween_;
  std::uint64_t listener_ = 0;
};

}  // namespace physics
