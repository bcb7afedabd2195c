#pragma once
// IBenchApparatus: what the bench asks of an apparatus it holds. The
// apparatus base (experimentalApparatus::EABase) is its implementation and
// sits above the shell; the bench knows an apparatus only as a display
// object that is one of these. The members "read when present" answer none
// when a kind of apparatus lacks them (see EABase).

#include <memory>
#include <optional>
#include <string>

#include "platform/core/Value.h"
#include "platform/display/Point.h"
#include "platform/display/Rectangle.h"

namespace platform::display {
class DisplayObject;
class DisplayObjectContainer;
}  // namespace platform::display

namespace physics {

class IBenchApparatus {
 public:
  using Value = platform::core::Value;
  using Point = platform::display::Point;
  using Rectangle = platform::display::Rectangle;

  // A part by this name is a light beam, drawn on to where it ends however
  // far that is: what lies in reach of a hand on the bench leaves it out.
  static constexpr const char* kBeamName = "beam";
  // A part by this name carries pictures of the apparatus and follows the
  // finger that drags it (the data table's box): a touch on it, not on a
  // control inside it, is a touch on the apparatus, as its double tap counts.
  static constexpr const char* kCarrierName = "carrier";

  virtual ~IBenchApparatus() = default;

  // The bench's equipment container and the item's shell: given when the
  // bench wraps the item, taken back (both empty) when the shell leaves the stage.
  virtual void setBenchPlace(std::weak_ptr<platform::display::DisplayObjectContainer> container,
                             std::weak_ptr<platform::display::DisplayObjectContainer> shell) = 0;

  // Save and restore (the shell forwards these).
  virtual void setAllowSaveData(bool value) = 0;
  virtual bool getAllowSaveData() const = 0;
  virtual void setDataBeforeAddToStage(const Value& record) = 0;
  virtual Value getData() = 0;
  virtual void setData(const Value& record) = 0;
  // False when the last record given to setData could not be restored (the
  // item is not whole): the bench then leaves the item out.
  virtual bool restored() const { return true; }

  // Bench drags and raising.
  virtual bool cannotSystemDrag() const = 0;
  virtual void setCannotSystemDrag(bool on) = 0;
  virtual bool cantToTop() const = 0;
  virtual void onMoveWithOffset(double offsetX, double offsetY) = 0;
  virtual void dragIng() = 0;

  // Read when present.
  virtual std::optional<Point> footholdGlobalPoint() const = 0;
  virtual std::optional<Point> dragDropPoint() const = 0;
  virtual std::optional<Rectangle> dragRect() const = 0;
  virtual std::optional<Rectangle> dragrect() const = 0;
  virtual std::optional<Rectangle> dragBound() const = 0;
  virtual std::optional<Value> numerical() const = 0;
  virtual void setNumerical(const Value& list) = 0;
  virtual std::optional<std::string> classTypeId() const = 0;
  virtual std::optional<int> handType() const = 0;
  virtual std::optional<bool> isWrie() const = 0;

  // While the bench places an item: the point at which the finger held its
  // toolbox icon (stage units), for an item that wants it; and, told to
  // every item on the bench, the item just placed (itself included), for
  // one that pairs up with partners.
  virtual void takeDragPivot(const Point& point) = 0;
  virtual void meetPlaced(const std::shared_ptr<platform::display::DisplayObject>& placed) = 0;
};

}  // namespace physics
