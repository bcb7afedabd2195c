#pragma once
// EquipmentToolNavigationAbstract: one scrolling grid of the toolbox, two
// tiles a row at a pitch of 226 units (tile 206, gap 20, a margin of 20
// above the first row and below the last), built from the catalogue items
// of one group. It turns gestures on a tile into
// "ADD_EQUIPMENT_TO_EQUIPMENT_SHELL": a drag of at least 15 units heading
// left (within 45° of straight left) carries the tile's picture under the
// finger and drops the apparatus where the finger is lifted, left of the
// toolbox; a tap puts it at its own foothold point or the stage centre.
// A tile whose class the registry cannot make adds nothing.
// The subclasses differ only in their group.

#include <memory>
#include <pugixml.hpp>
#include <string>
#include <vector>

#include "physics/base/BasePanelScreen.h"
#include "physics/view/equipment_tool/EquipmentIcon.h"
#include "platform/core/TimerQueue.h"
#include "platform/core/Value.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/Point.h"

namespace platform::display {
class Touch;
class TouchEvent;
class MouseWheelEvent;
}  // namespace platform::display

namespace physics {

class EquipmentToolNavigationAbstract : public BasePanelScreen {
 public:
  static constexpr double GAP = 20;     // between tiles, both ways, and the top and bottom margin
  static constexpr double PITCH = 226;  // tile + gap
  static constexpr double DRAG_DIS = 15;
  // A tap in category "5" is refused for this long after an accepted one (ms).
  static constexpr double TAP_REFUSE_MS = 1000;

  // The catalogue element name of the grid's group ("free", "paid", "assist").
  virtual std::string groupName() const = 0;

  // Keeps the items as xmlList and gives one item record per item, in order.
  std::vector<platform::core::Value> transformData(std::vector<pugi::xml_node> xmlList);
  // The items of this grid's group in `catalogue` (children of `menu`).
  std::vector<pugi::xml_node> itemsOf(const pugi::xml_document& catalogue) const;
  // Sets the catalogue the items come from (kept alive by the grid) and rebuilds.
  void setCatalogue(std::shared_ptr<pugi::xml_document> catalogue);
  // Rebuilds every tile from xmlList, sorted by sortId as numbers.
  void loginView();

  // The tile at a point of the content (grid coordinates plus the scroll
  // offset): gaps, the right and bottom edges of a tile and negative
  // points hit nothing.
  std::shared_ptr<EquipmentIcon> hitTestEquipmentIcon(const platform::display::Point& content) const;

  // Where the picture goes during a drag-out (the GPU root's top-level layer).
  void setDragLayer(std::weak_ptr<platform::display::DisplayObjectContainer> layer) {
    dragLayer_ = std::move(layer);
  }

  const std::vector<pugi::xml_node>& xmlList() const { return xmlList_; }
  const std::vector<platform::core::Value>& equipmentXMLDataArray() const { return records_; }
  const std::vector<std::shared_ptr<EquipmentIcon>>& equipmentIconVector() const { return icons_; }
  // True while a drag-out of the current touch is under way.
  bool dragging() const { return dragging_; }

 protected:
  EquipmentToolNavigationAbstract(double ww, double hh);
  // Listens for touches and the wheel; called once by each subclass's factory.
  void listen();

 private:
  void toolLibIconTouch(platform::display::TouchEvent& e);
  void onWheel(platform::display::MouseWheelEvent& e);
  void began(const platform::display::Touch& t);
  void moved(const platform::display::Touch& t);
  void ended(const platform::display::Touch& t);
  void tap();
  void drop(const platform::display::Touch& t);
  std::shared_ptr<platform::display::DisplayObjectContainer> dragLayer() const;

  std::shared_ptr<pugi::xml_document> catalogue_;
  std::vector<pugi::xml_node> xmlList_;
  std::vector<platform::core::Value> records_;
  std::vector<std::shared_ptr<EquipmentIcon>> icons_;
  std::shared_ptr<platform::display::DisplayObject> spacer_;
  std::weak_ptr<platform::display::DisplayObjectContainer> dragLayer_;

  // Gesture state of the current touch.
  int touchId_ = -1;
  std::shared_ptr<EquipmentIcon> current_;
  platform::display::Point grab_{0, 0};
  double distance_ = -1;
  bool dragAllowed_ = false, dragging_ = false;
  double touchStartY_ = 0, scrollAtTouch_ = 0;
  // The tap debounce of category "5".
  bool refuseTap_ = false;
  platform::core::TimerQueue::Id refuseTimer_ = 0;
};

}  // namespace physics
