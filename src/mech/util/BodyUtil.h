#pragma once
// BodyUtil: what the tools and apparatus do to physics bodies: the
// identifiers of bodies (a body is named by its view's ID, the world's static
// body by none), the view kept in a body's user data, the collision layers
// (two bodies collide when their layer sets, each a set of layers 1-4,
// default [1], intersect; walls collide with every layered body), adding an
// apparatus from code, the stacking order of bodies on the bench, movement
// locks, the bodies joined to or touching a body, outlines and small shape
// factories, picture skins, and the one-at-a-time animation loader.
// Units: px in the body's or the world's frame, grams.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Value.h"
#include "platform/phys/Vec2.h"
#include "platform/render/Pixels.h"

namespace platform::display {
class DisplayObject;
}
namespace platform::phys {
class Body;
class Shape;
class World;
}  // namespace platform::phys

namespace mech {
class MechanicsBase;
class PNGManager;
}  // namespace mech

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

  // --- adding and ordering ---
  using ItemPtr = std::shared_ptr<MechanicsBase>;
  // Asks the bench to put `item` on it at the stage point (px, py): sends
  // "ADD_EQUIPMENT_TO_EQUIPMENT_SHELL" with an AddEquipmentVO. The bench
  // wraps, places and builds it (init); with saveData false no undo snapshot.
  static void addBody(const ViewPtr& item, double px, double py, bool saveData = true);
  // The stacking index of the body's shell in the bench's equipment
  // container (higher is drawn above); -1 when the body's view does not
  // stand in a shell inside a container (walls, the static body).
  static int getIndex(const BodyPtr& body);
  // Moves the body's shell to that index of its container; nothing when the
  // shell is not in a container.
  static void setIndex(const BodyPtr& body, int index);
  // The body drawn highest (isOrder false; among bodies of one shell the
  // last in the list) or lowest (isOrder true; the first of them); null for
  // an empty list. Bodies whose index is -1 (not on the bench) are passed
  // over, so a finger on the floor picks nothing.
  static BodyPtr getTopBodyFormBodyList(const std::vector<BodyPtr>& bodies, bool isOrder = false);
  // The same over the bodies under a world point (sensors and fluids included).
  static BodyPtr getTopBodyUnderPoint(const platform::phys::World& space, platform::phys::Vec2 point);
  static BodyPtr getBottomBodyUnderPoint(const platform::phys::World& space, platform::phys::Vec2 point);

  // --- status ---
  static constexpr int ALLOW_MOVE = 1;
  static constexpr int ALLOW_ROTA = 2;
  // Bit 1: the body may move; bit 2: it may turn.
  static int getBodyStatus(const BodyPtr& body);
  // Sets both freedoms from the bits, then sends a BodyEvent "setBodyState"
  // with `state` = status on the body's view.
  static void setBodyStatus(const BodyPtr& body, int status);
  // Stops the body: linear and angular velocity 0.
  static void frezzBody(const BodyPtr& body);
  // True when the body has no shapes.
  static bool isEmpty(const BodyPtr& body);

  // --- neighbours ---
  // The body and every body reachable from it through the first and second
  // body of joints, depth first (never the world's static body; bodies in
  // notBodyArr are neither listed nor followed); with isOnlyDiyamic only the
  // dynamic ones.
  static std::vector<BodyPtr> findLinkBodys(const BodyPtr& body, bool isOnlyDiyamic = false,
                                            const std::vector<BodyPtr>& notBodyArr = {});
  // The sum of their masses (g).
  static double findLinkBodysMass(const BodyPtr& body, bool isOnlyDiyamic = false,
                                  const std::vector<BodyPtr>& notBodyArr = {});
  // The other body of each collision contact of the last step, once per
  // contact; only dynamic ones unless isContainsAll.
  static std::vector<BodyPtr> getAllCollisionBodys(const BodyPtr& body, bool isContainsAll = false);
  // The other body of each fluid overlap of the last step, when dynamic.
  static std::vector<BodyPtr> getAllFluidBodys(const BodyPtr& body);

  // --- shapes and geometry ---
  // Snap distance of anchors to circle centres, px.
  static constexpr double kAnchorSnap = 20;
  // The centre (body frame) of the first circle shape less than 20 px from
  // localPoint, else localPoint.
  static platform::phys::Vec2 getAnchorFromBody(const BodyPtr& body, platform::phys::Vec2 localPoint);
  // An outline edge in the body's frame.
  struct BorderVec {
    platform::phys::Vec2 startV, endV;
  };
  // The outline of a compound body: every polygon edge (of every convex
  // piece) that no other piece shares.
  static std::vector<BorderVec> getBorderVecsFromShapes(
      const std::vector<std::shared_ptr<platform::phys::Shape>>& shapes);
  // Exactly equal points; both absent count as equal, one absent as not.
  static bool vec2Eqal(const std::optional<platform::phys::Vec2>& a,
                       const std::optional<platform::phys::Vec2>& b);
  // The polygon (x, y), (x + w, y), (x + w, y + h), (x, y + h); null when it has no area.
  static std::shared_ptr<platform::phys::Shape> createRectShape(double x, double y, double w, double h);
  // The polygon through the points in order; null for fewer than two points
  // or when the polygon is not a valid convex one.
  static std::shared_ptr<platform::phys::Shape> createPolygonShape(
      const std::vector<platform::phys::Vec2>& points);

  // --- picture bodies ---
  using CreateComplete = std::function<void(const platform::core::Value* obj)>;
  // Largest picture side (px) a picture skin takes.
  static constexpr int kMaxPictureSide = 2048;
  // Cuts the picture `name` out of an atlas (PNGManager) and hands it to
  // addBodyFrom_bitmap with canSelect false.
  static void addBodyFrom_XML_PNG(const PNGManager& atlas, const std::string& name,
                                  const ItemPtr& view = nullptr, CreateComplete createComplete = nullptr);
  // Gives `view` a picture skin: the picture (straight RGBA) on a transparent
  // canvas of the next powers of two, as zlib-compressed ARGB rows, its size,
  // createComplete and canSelect. Without a view a plain apparatus is made,
  // filled and added at (0, 0) without an undo snapshot. A missing picture,
  // or one wider or higher than 2048, is refused: nothing set, nothing added
  // (false).
  static bool addBodyFrom_bitmap(const platform::render::Pixels& picture, const ItemPtr& view = nullptr,
                                 CreateComplete createComplete = nullptr, bool canSelect = true);
  // The canvas side for a picture side: the smallest power of two not below it.
  static int canvasSide(int side);

  // --- animations ---
  // The animation player's library loader, as the queue uses it.
  class AnimationLoader {
   public:
    virtual ~AnimationLoader() = default;
    // Queues resDir + "/" + fileName.
    virtual void addLoad(const std::string& fileName, const std::string& resDir) = 0;
    // Loads what is queued; calls onProgress(1) when nothing is left (at once
    // when nothing was queued or all is loaded already).
    virtual void loadQueue(std::function<void(double progress)> onProgress) = 0;
    // A new clip of a loaded library (its file name without ".zmc").
    virtual ViewPtr makeClip(const std::string& library) = 0;
  };
  // Installs the loader (kept in the Context); none until the player exists.
  static void setAnimationLoader(std::shared_ptr<AnimationLoader> loader);
  // Queues the animation file (in "/assets/equ_assets") and calls `callback`
  // with a new clip once it is loaded; requests are served one at a time in
  // call order. Without a loader the request is logged and dropped.
  static void ZAssetManagerLoad(const std::string& fileName, std::function<void(ViewPtr clip)> callback);
};

}  // namespace mech
