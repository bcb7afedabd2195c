#pragma once
// BodyUtil: what the tools and apparatus do to physics bodies. Here: the
// identifiers of bodies (a body is named by its view's ID, the world's static
// body by none), the view kept in a body's user data, and the collision
// layers. Two bodies collide when their layer sets (each a set of layers 1-4,
// default [1]) intersect; walls collide with every layered body.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Value.h"

namespace platform::display {
class DisplayObject;
}
namespace platform::phys {
class Body;
class Shape;
}  // namespace platform::phys

namespace mech {

class BodyUtil {
 public:
  using BodyPtr = std::shared_ptr<platform::phys::Body>;
  using ViewPtr = std::shared_ptr<platform::display::DisplayObject>;

  // The view of a body is always stored through setView, as the display
  // object, so that getView and every reader can take it back safely.
  static void setView(platform::phys::Body& body, const ViewPtr& view);
  // The body's view, or null (no view, or it is gone).
  static ViewPtr getView(const platform::phys::Body& body);

  // The ID of the body's view; none when the body has no identified view,
  // which is the case of the world's static body.
  static std::optional<std::string> getViewID(const BodyPtr& body);
  // None gives the world's static body; an identifier not in the table (or
  // whose object is gone) gives null; otherwise the bound object's body.
  static BodyPtr getBodyFromID(const std::optional<std::string>& id);
  static BodyPtr getBodyFromID(const std::string& id) {
    return getBodyFromID(std::optional<std::string>(id));
  }
  // The same for an id as a record holds it: null or undefined mean the
  // static body, a text is looked up, anything else gives null.
  static BodyPtr getBodyFromID(const platform::core::Value& id);
  // Where the world's static body comes from: the world sets this when it is
  // built. Without it, a null id gives null. Kept in the Context.
  static void setStaticBodySource(std::function<BodyPtr()> source);

  // Stores `layers` in the body's user data as `selectedArr` and applies
  // setShapeGroup to every shape the body has now (not to later ones).
  static void setBodyGroup(const BodyPtr& body, const std::vector<int>& layers);
  // Sets the shape's collision group and mask for the layer set. An empty
  // list, one of more than four elements, or one of one to three elements
  // that names no set (repeats, members outside 1-4) leaves the filter as it
  // was; any four elements mean all four layers.
  static void setShapeGroup(platform::phys::Shape& shape, const std::vector<int>& layers);
  // Every shape of the body gets group 2^n and a mask of every bit but 2^n
  // (the walls, n = 15: they meet every layered shape, never each other).
  static void setBodyGroupCAll(const BodyPtr& body, int n = 15);
  // 2 to the power n.
  static double s(double n);

  // The collision group and mask of a layer set, as setShapeGroup writes
  // them; none when the list names no set.
  struct LayerFilter {
    std::uint32_t group, mask;
  };
  static std::optional<LayerFilter> layerFilter(const std::vector<int>& layers);
};

}  // namespace mech
