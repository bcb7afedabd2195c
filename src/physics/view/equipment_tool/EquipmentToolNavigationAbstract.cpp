/*
 * Lays out one catalogue group as a two-column grid of tiles and reads each touch on it as a
 * scroll, a drag-out or a tap. Data runs from setCatalogue() through itemsOf() and loginView(),
 * which makes records and then tiles. Touches run through toolLibIconTouch() to began(), moved()
 * and ended(), which share the gesture fields and follow one touch id at a time. A drop and a tap
 * send the same notification, told apart by dragDistance.
 */
#include "physics/view/equipment_tool/EquipmentToolNavigationAbstract.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "physics/PhysicsFacade.h"
#include "physics/data/AppStr.h"
#include "physics/data/VersionData.h"
#include "physics/logging/Printer.h"
#include "physics/view/equipment_tool/EquipmentToolView.h"
#include "platform/core/Context.h"
#include "platform/display/Juggler.h"
#include "platform/display/MouseWheelEvent.h"
#include "platform/display/Quad.h"
#include "platform/display/Stage.h"
#include "platform/display/TouchEvent.h"

namespace physics {

using platform::core::Value;
using platform::display::Point;
using platform::display::Touch;
using platform::display::TouchEvent;
using platform::display::TouchPhase;

namespace {

constexpr double kPi = 3.14159265358979323846;

Value point(double x, double y) {
  Value p = Value::object();
  p["x"] = x;
  p["y"] = y;
  return p;
}

// A sortId read as a number; text that is no number sorts first.
double sortNumber(const Value& v) {
  const std::string s = v.toString();
  char* end = nullptr;
  double d = std::strtod(s.c_str(), &end);
  // strtod reads a leading number, so "12a" sorts as 12.
  return end == s.c_str() ? -INFINITY : d;
}

}  // namespace

EquipmentToolNavigationAbstract::EquipmentToolNavigationAbstract(double ww, double hh) {
  setSize(ww, hh);
  // Holds the content's height open to the bottom margin below the last row.
  spacer_ = platform::display::Quad::create(1, 1, 0x000000);
  spacer_->setAlpha(0);
  spacer_->setTouchable(false);
  content()->addChild(spacer_);
}

// Uses shared_from_this(), so it must run after the factory has put the grid in a shared_ptr, not
// from the constructor. The captures are weak because the grid holds these listeners itself.
void EquipmentToolNavigationAbstract::listen() {
  std::weak_ptr<EquipmentToolNavigationAbstract> weak =
      std::static_pointer_cast<EquipmentToolNavigationAbstract>(shared_from_this());
  addEventListener(TouchEvent::TOUCH, [weak](platform::display::Event& e) {
    if (auto self = weak.lock()) self->toolLibIconTouch(static_cast<TouchEvent&>(e));
  });
  addEventListener(platform::display::MouseWheelEvent::MOUSE_WHEEL, [weak](platform::display::Event& e) {
    if (auto self = weak.lock()) self->onWheel(static_cast<platform::display::MouseWheelEvent&>(e));
  });
}

std::vector<pugi::xml_node> EquipmentToolNavigationAbstract::itemsOf(
    const pugi::xml_document& catalogue) const {
  std::vector<pugi::xml_node> items;
  const std::string group = groupName();
  // A missing root or menu gives a null pugi node without children, hence an empty list.
  for (auto node : catalogue.child("root").child("menu").children())
    if (node.type() == pugi::node_element && group == node.name()) items.push_back(node);
  return items;
}

std::vector<Value> EquipmentToolNavigationAbstract::transformData(std::vector<pugi::xml_node> xmlList) {
  xmlList_ = std::move(xmlList);
  std::vector<Value> records;
  for (const auto& node : xmlList_) {
    Value xml = Value::object();
    for (auto a : node.attributes()) xml[a.name()] = std::string(a.value());
    Value record = Value::object();
    record["xml"] = xml;
    // A missing attribute reads as empty text, so a record has all four keys, while its xml part
    // has just the attributes present.
    for (const char* key : {"sortId", "id", "icon", "definitionName"})
      record[key] = std::string(node.attribute(key).value());
    records.push_back(std::move(record));
  }
  return records;
}

void EquipmentToolNavigationAbstract::setCatalogue(std::shared_ptr<pugi::xml_document> catalogue) {
  // The nodes in xmlList_ are handles into the document and do not own it, so catalogue_ must live
  // as long as they do. Replacing it may free the old document; xmlList_ must not be read until
  // the next line refills it.
  catalogue_ = std::move(catalogue);
  xmlList_ = catalogue_ ? itemsOf(*catalogue_) : std::vector<pugi::xml_node>{};
  loginView();
}

void EquipmentToolNavigationAbstract::loginView() {
  // Passing the member is fine because transformData() takes its list by value.
  records_ = transformData(xmlList_);
  for (auto& tile : icons_) {
    content()->removeChild(tile.get());
    tile->dispose();
  }
  icons_.clear();
  // A copy is sorted, so records_ stays in catalogue order; items with equal sortId keep that
  // order too.
  std::vector<Value> sorted = records_;
  std::stable_sort(sorted.begin(), sorted.end(), [](const Value& a, const Value& b) {
    return sortNumber(a["sortId"]) < sortNumber(b["sortId"]);
  });
  // Tiles stand where the hit test looks for them: columns at x 20 and 246.
  for (std::size_t i = 0; i < sorted.size(); ++i) {
    auto tile = EquipmentIcon::create(sorted[i]);
    // Tile 3 is in column 1, row 1, so it stands at x 246, y 246. Any change here must be matched
    // in hitTestEquipmentIcon().
    tile->setX(double(i % 2) * PITCH + GAP);
    tile->setY(double(i / 2) * PITCH + GAP);
    content()->addChild(tile);
    icons_.push_back(tile);
  }
  // Rounds up for a half-filled last row: 5 tiles make 3 rows and a height of 698, 20 below the
  // last tile's bottom edge at 678.
  const std::size_t rows = (icons_.size() + 1) / 2;
  spacer_->setHeight(rows == 0 ? 1 : double(rows) * PITCH + GAP);
  setVerticalScrollPosition(verticalScrollPosition());
}

std::shared_ptr<EquipmentIcon> EquipmentToolNavigationAbstract::hitTestEquipmentIcon(const Point& p) const {
  if (p.x < 0 || p.y < 0) return nullptr;
  // Each 226-unit cell starts with its gap. Point (250, 30) is in column 1, row 0, whose tile
  // starts at (246, 20), so it hits index 1; x 230 falls in the gap.
  const double row = std::floor(p.y / PITCH), column = std::floor(p.x / PITCH);
  const double left = column * PITCH + GAP, top = row * PITCH + GAP;
  if (p.x < left || p.x >= left + EquipmentIcon::W_H || p.y < top || p.y >= top + EquipmentIcon::W_H)
    return nullptr;
  // Without this check, column 2 of row 0 would give index 2, the first tile of the next row.
  if (column > 1) return nullptr;  // two tiles a row
  const std::size_t index = std::size_t(2 * row + column);
  return index < icons_.size() ? icons_[index] : nullptr;
}

std::shared_ptr<platform::display::DisplayObjectContainer> EquipmentToolNavigationAbstract::dragLayer()
    const {
  if (auto layer = dragLayer_.lock()) return layer;
  if (AppStr::gpuStage())
    return std::static_pointer_cast<platform::display::DisplayObjectContainer>(
        AppStr::gpuStage()->shared_from_this());
  return nullptr;
}

void EquipmentToolNavigationAbstract::toolLibIconTouch(TouchEvent& e) {
  if (touchId_ < 0) {
    auto t = e.getTouch(*this, TouchPhase::Began);
    if (t) began(*t);
    return;
  }
  // While a touch is tracked, other fingers are ignored until it ends.
  auto t = e.getTouch(*this, std::nullopt, touchId_);
  if (!t) return;
  if (t->phase() == TouchPhase::Moved)
    moved(*t);
  else if (t->phase() == TouchPhase::Ended)
    ended(*t);
}

void EquipmentToolNavigationAbstract::began(const Touch& t) {
  stopScrolling();
  touchId_ = t.id();
  // -1 marks a touch that has not moved; ended() takes it as a tap.
  distance_ = -1;
  dragging_ = false;
  dragAllowed_ = false;
  touchStartY_ = t.getLocation(*this).y;
  scrollAtTouch_ = verticalScrollPosition();
  Point local = t.getLocation(*this);
  // The location is relative to the grid, so the scroll offset is added to get a point of the
  // content.
  current_ = hitTestEquipmentIcon({local.x, local.y + verticalScrollPosition()});
  if (!current_) return;  // the rest of this touch only scrolls
  // Both images share one texture, so the spot grabbed on icon() serves as the pivot of
  // dragIcon(), and the picture hangs from the finger there.
  grab_ = t.getLocation(*current_->icon());
  current_->dragIcon()->setPivotX(grab_.x);
  current_->dragIcon()->setPivotY(grab_.y);
  dragAllowed_ = true;
}

void EquipmentToolNavigationAbstract::moved(const Touch& t) {
  if (!current_) {
    // Measured from the start of the touch, not step by step: from scroll 100, a finger 30 units
    // higher gives 130.
    setVerticalScrollPosition(scrollAtTouch_ - (t.getLocation(*this).y - touchStartY_));
    return;
  }
  Point here = t.getLocation(*current_->icon());
  // Any Moved event on a tile, however short, replaces the -1 and so rules out a tap.
  distance_ = std::hypot(here.x - grab_.x, here.y - grab_.y);
  if (!dragging_) {
    if (distance_ >= DRAG_DIS) {
      // The heading is that of the latest step, not of the whole path. Straight left is ±180°, so
      // a step of (-10, 5) gives about 153° and passes, while (-5, 10) gives about 117° and fails.
      const double angle =
          std::atan2(t.globalY() - t.previousGlobalY(), t.globalX() - t.previousGlobalX()) * 180 / kPi;
      if (std::abs(angle) < 135 || here.x > grab_.x)
        dragAllowed_ = false;
      else if (dragAllowed_) {
        // Without a layer no drag starts and the grid goes on scrolling.
        if (auto layer = dragLayer()) {
          layer->addChild(current_->dragIcon());
          dragging_ = true;
        }
      }
    }
    if (!dragging_) {
      setVerticalScrollPosition(scrollAtTouch_ - (t.getLocation(*this).y - touchStartY_));
      return;
    }
  }
  // The grid stands still while the picture follows the finger.
  auto& drag = current_->dragIcon();
  if (auto* layer = drag->parent()) {
    // Taken in the layer's coordinates, as the picture's x and y are relative to its parent. The
    // event that starts the drag also gets here, so the picture is placed at once.
    Point p = t.getLocation(*layer);
    drag->setX(p.x);
    drag->setY(p.y);
  }
}

void EquipmentToolNavigationAbstract::ended(const Touch& t) {
  // The gesture is cleared first, so the early returns below leave the grid ready for a new touch.
  // The local tile keeps its object alive while notifications are handled.
  touchId_ = -1;
  auto tile = std::move(current_);
  current_.reset();
  if (!tile) return;
  if (dragging_) {
    dragging_ = false;
    if (auto* layer = tile->dragIcon()->parent()) layer->removeChild(tile->dragIcon().get());
    // A picture released over the toolbox itself adds nothing.
    if (t.globalX() < AppStr::W - EquipmentToolView::WIDTH) {
      if (tile->available()) {
        Value body = Value::object();
        body["definitionName"] = tile->definitionName();
        body["footholdGlobalPoint"] = point(t.globalX(), t.globalY());
        body["dragDistance"] = distance_;
        body["isCreateNew"] = true;
        body["keepWithinReach"] = true;
        body["dragPivotP"] = point(grab_.x, grab_.y);
        PhysicsFacade::getInstance().sendNotification(AppStr::ADD_EQUIPMENT_TO_EQUIPMENT_SHELL, body);
      }
    }
  }
  // A drop also returns here, since moved() has set distance_.
  if (distance_ != -1) return;  // moved without a drag-out, or dropped: no tap
  if (!tile->available()) return;
  const bool debounce = VersionData::getInstance().cateid() == "5";
  if (debounce && refuseTap_) return;
  Value body = Value::object();
  body["definitionName"] = tile->definitionName();
  body["footholdGlobalPoint"] = point(1024, AppStr::H() / 2.0);
  body["keepWithinReach"] = true;
  body["dragDistance"] = -1;
  body["isCreateNew"] = true;
  PhysicsFacade::getInstance().sendNotification(AppStr::ADD_EQUIPMENT_TO_EQUIPMENT_SHELL, body);
  if (!debounce) return;
  refuseTap_ = true;
  std::weak_ptr<EquipmentToolNavigationAbstract> weak =
      std::static_pointer_cast<EquipmentToolNavigationAbstract>(shared_from_this());
  auto clear = [weak] {
    // The weak pointer lets the grid go away before the delay is over.
    if (auto self = weak.lock()) self->refuseTap_ = false;
  };
  // The timer queue takes milliseconds and the juggler seconds, hence the division by 1000.
  if (auto* timers = platform::core::Context::current().find<platform::core::TimerQueue>())
    refuseTimer_ = timers->setTimeout(TAP_REFUSE_MS, clear, weak);
  else
    platform::display::Juggler::instance().delayCall(clear, TAP_REFUSE_MS / 1000, weak);
}

void EquipmentToolNavigationAbstract::onWheel(platform::display::MouseWheelEvent& e) {
  // A positive delta lowers the scroll position, moving towards the top of the grid.
  setVerticalScrollPosition(verticalScrollPosition() - e.delta() * kWheelStep);
}

}  // namespace physics
