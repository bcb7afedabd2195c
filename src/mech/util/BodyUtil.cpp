/*
 * Helpers that tie physics bodies to their views, covering collision layers, stacking order,
 * linked and touching bodies, outlines, bodies made from pictures and queued animation loads. A
 * body leads to its view through its user data, and the view's parent is the shell whose child
 * index gives the stacking order. Two pieces of state outlast a call, both kept in the current
 * Context: the source of the static body and the animation queue. The queue serves one request at
 * a time, each completion starting the next. Most helpers accept a null body and return a neutral
 * result.
 */
#include "mech/util/BodyUtil.h"

#include <array>
#include <cmath>
#include <deque>

#include "mech/base/MechanicsBase.h"
#include "mech/event/BodyEvent.h"
#include "mech/util/ArrayUtil.h"
#include "utils/IIdentified.h"
#include "mech/util/PNGManager.h"
#include "utils/UIDUtil.h"
#include "physics/PhysicsBridge.h"
#include "physics/data/AppStr.h"
#include "physics/logging/Printer.h"
#include "physics/model/vo/AddEquipmentVO.h"
#include "platform/core/Context.h"
#include "platform/display/DisplayObject.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/mvc/Facade.h"
#include "platform/phys/Body.h"
#include "platform/phys/Constraint.h"
#include "platform/phys/Shape.h"
#include "platform/phys/World.h"

namespace mech {
namespace {

namespace core = platform::core;
namespace phys = platform::phys;

// Holds a function and not the body itself, so every lookup asks for the static body of that
// moment.
struct StaticBodySource {
  std::function<BodyUtil::BodyPtr()> get;
};

// The 15 layer sets in the order of their group bits: the set at index i owns
// group 2^i. Within one size, the order is the one setShapeGroup tries.
const std::array<std::vector<int>, 15> kLayerSets = {{
    {1},
    {2},
    {3},
    {4},  // 2^0 .. 2^3
    {1, 2},
    {1, 3},
    {1, 4},
    {2, 3},
    {2, 4},
    {3, 4},  // 2^4 .. 2^9
    {1, 2, 3},
    {1, 2, 4},
    {1, 3, 4},
    {2, 3, 4},     // 2^10 .. 2^13
    {1, 2, 3, 4},  // 2^14
}};

// Index into kLayerSets of the set a list names, or -1.
int layerSetIndex(const std::vector<int>& layers) {
  // Layer numbers run from 1 while indices start at 0, so a single layer n sits at n - 1.
  switch (layers.size()) {
    case 1:
      return layers[0] >= 1 && layers[0] <= 4 ? layers[0] - 1 : -1;
    case 2:
    case 3: {
      // Half-open index ranges of the pairs (4 to 9) and the triples (10 to 13) in kLayerSets.
      // Order in the list does not matter: {3, 1} finds {1, 3} at index 5. A repeated layer, as in
      // {2, 2}, matches no set and gives -1.
      int first = layers.size() == 2 ? 4 : 10, last = layers.size() == 2 ? 10 : 14;
      for (int i = first; i < last; ++i)
        if (ArrayUtil::arrayContainsArray(layers, kLayerSets[i])) return i;
      return -1;
    }
    case 4:
      return 14;
    default:
      return -1;
  }
}

// The animation requests, served one at a time for the whole run.
struct AnimationQueue {
  struct Request {
    std::string file, base;
    std::function<void(BodyUtil::ViewPtr)> callback;
  };
  std::shared_ptr<BodyUtil::AnimationLoader> loader;
  std::deque<Request> waiting;
  // Stays true from the start of a load until the queue has run dry, also while a callback runs.
  bool busy = false;
  // The request being loaded; progress reports carry only a number, so the name and callback must
  // be kept here.
  Request current;
};

AnimationQueue& animations() { return core::Context::current().instance<AnimationQueue>(); }

void startNextAnimation();

void onAnimationProgress(double progress) {
  auto& q = animations();
  // Only a progress of exactly 1 counts as completion, and one arriving while nothing is being
  // served is ignored.
  if (progress != 1 || !q.busy) return;
  // Moved out before the callback runs, because the callback may ask for another animation. As
  // busy is still true, that request only joins the queue, and the call at the end picks it up.
  auto done = std::move(q.current);
  q.current = {};
  auto clip = q.loader ? q.loader->makeClip(done.base) : nullptr;
  if (done.callback) done.callback(clip);
  startNextAnimation();
}

void startNextAnimation() {
  auto& q = animations();
  while (!q.waiting.empty()) {
    auto request = std::move(q.waiting.front());
    q.waiting.pop_front();
    if (!q.loader) {
      // No loader set (start-up sets one): the request is logged and dropped.
      physics::Printer::print("BodyUtil", "no animation player, not loaded", request.file);
      continue;
    }
    // Both are set before loadQueue(), as a loader that finishes at once reports completion from
    // inside that call and needs them.
    q.busy = true;
    q.current = std::move(request);
    // A local owner keeps the loader alive for these calls even if a callback replaces q.loader
    // meanwhile.
    auto loader = q.loader;
    loader->addLoad(q.current.file, "/assets/equ_assets");
    loader->loadQueue(onAnimationProgress);
    return;  // the next one starts when this one completes
  }
  q.busy = false;
}

// The shell (the view's parent) and the container it stands in.
std::pair<platform::display::DisplayObjectContainer*, platform::display::DisplayObject*> shellOf(
    const BodyUtil::BodyPtr& body) {
  // The container is null whenever the body has no place in the stacking order, so callers test
  // that half of the pair. Both pointers are raw and hold only as long as the display tree keeps
  // the objects.
  if (!body) return {nullptr, nullptr};
  auto view = BodyUtil::getView(*body);
  auto* shell = view ? view->parent() : nullptr;
  auto* box = shell ? shell->parent() : nullptr;
  // Only shells of the bench count (when there is a bench): a wall's view
  // standing in the equipment container itself has no stacking index.
  auto bench = physics::PhysicsBridge::getEquipmentShellConatiner();
  if (box && bench && box != bench.get()) return {nullptr, nullptr};
  return {box, shell};
}

BodyUtil::BodyPtr sharedOf(phys::Body* b) { return b ? b->shared_from_this() : nullptr; }

bool isWorldStatic(const BodyUtil::BodyPtr& b, const BodyUtil::BodyPtr& from) {
  if (!b) return false;
  // The starting body's own world is asked first; the registered source below also covers a body
  // that is in no world.
  if (from && from->world() && from->world()->staticBody() == b) return true;
  return b == BodyUtil::getBodyFromID(std::optional<std::string>());
}

void linkBodies(const BodyUtil::BodyPtr& body, const BodyUtil::BodyPtr& root,
                const std::vector<BodyUtil::BodyPtr>& notBodyArr, std::vector<BodyUtil::BodyPtr>& out) {
  // An excluded body also ends the walk: whatever is joined only through it is not reached.
  if (ArrayUtil::arrayContainsValue(notBodyArr, body)) return;
  // The output doubles as the visited list, so the body goes in before its joints are followed.
  // For a ring A-B-C-A the walk gives A, B, C and stops.
  out.push_back(body);
  // A copy: the constraint list is not changed here, but visiting is deep.
  const std::vector<phys::Constraint*> joints = body->constraints();
  for (auto* c : joints) {
    const auto& bodies = c->bodies();
    for (std::size_t i = 0; i < bodies.size() && i < 2; ++i) {
      const auto& other = bodies[i];
      // The static body is skipped because otherwise all bodies pinned to the background would
      // count as linked to each other.
      if (!other || other == body || isWorldStatic(other, root)) continue;
      if (ArrayUtil::arrayContainsValue(out, other)) continue;
      linkBodies(other, root, notBodyArr, out);
    }
  }
}

bool intersect(const std::vector<int>& a, const std::vector<int>& b) {
  for (int v : a)
    if (ArrayUtil::arrayContainsValue(b, v)) return true;
  return false;
}

}  // namespace

void BodyUtil::setView(phys::Body& body, const ViewPtr& view) { body.userData().view = view; }

BodyUtil::ViewPtr BodyUtil::getView(const phys::Body& body) {
  return body.userData().viewAs<platform::display::DisplayObject>();
}

std::optional<std::string> BodyUtil::getViewID(const BodyPtr& body) {
  if (!body) return std::nullopt;
  // A missing view and a view without an ID both end as null here, so each yields no ID.
  auto identified = std::dynamic_pointer_cast<utils::IIdentified>(getView(*body));
  if (!identified) return std::nullopt;
  return identified->ID;
}

BodyUtil::BodyPtr BodyUtil::getBodyFromID(const std::optional<std::string>& id) {
  // No ID means the world's static body, whereas an ID that is not registered gives null.
  if (!id) {
    auto& source = core::Context::current().instance<StaticBodySource>();
    return source.get ? source.get() : nullptr;
  }
  auto object = utils::UIDUtil::getObjFromUID(*id);
  return object ? object->body() : nullptr;
}

BodyUtil::BodyPtr BodyUtil::getBodyFromID(const core::Value& id) {
  if (id.isNullish()) return getBodyFromID(std::optional<std::string>());
  if (id.isString()) return getBodyFromID(std::optional<std::string>(id.asString()));
  // A value that is neither nullish nor text names no body; it must not fall back to the static
  // one.
  return nullptr;
}

void BodyUtil::setStaticBodySource(std::function<BodyPtr()> source) {
  core::Context::current().instance<StaticBodySource>().get = std::move(source);
}

std::optional<BodyUtil::LayerFilter> BodyUtil::layerFilter(const std::vector<int>& layers) {
  int index = layerSetIndex(layers);
  if (index < 0) return std::nullopt;
  // A set meets every set it shares a layer with: its mask leaves out the
  // group bits of exactly the sets it does not intersect.
  std::uint32_t mask = 0xFFFFFFFFu;
  // For {1} the group is bit 0, and the sets without layer 1 are at indices 1, 2, 3, 7, 8, 9 and
  // 13, so the mask becomes 0xFFFFDC71. Sharing a layer is mutual, so two shapes' masks always
  // agree. Bits 15 and up stay set, which lets these shapes meet groups outside the table.
  for (int i = 0; i < int(kLayerSets.size()); ++i)
    if (!intersect(kLayerSets[index], kLayerSets[i])) mask &= ~(1u << i);
  return LayerFilter{1u << index, mask};
}

void BodyUtil::setShapeGroup(phys::Shape& shape, const std::vector<int>& layers) {
  auto layer = layerFilter(layers);
  if (!layer) return;
  // Changed on a copy of the shape's filter, so its other settings survive. A list that names no
  // set has already left the shape as it was.
  phys::InteractionFilter filter = shape.filter();
  filter.collisionGroup = layer->group;
  filter.collisionMask = layer->mask;
  shape.setFilter(filter);
}

void BodyUtil::setBodyGroup(const BodyPtr& body, const std::vector<int>& layers) {
  if (!body) return;
  core::Value stored = core::Value::array();
  for (int v : layers) stored.push(v);
  // The list is stored as given, even when it names no set and the shapes keep their filters. Only
  // shapes present now are changed; one added later needs another call.
  body->userData().extra["selectedArr"] = stored;
  for (const auto& shape : body->shapes()) setShapeGroup(*shape, layers);
}

void BodyUtil::setBodyGroupCAll(const BodyPtr& body, int n) {
  // The range keeps the 32-bit shifts below defined.
  if (!body || n < 0 || n > 31) return;
  for (const auto& shape : body->shapes()) {
    phys::InteractionFilter filter = shape->filter();
    filter.collisionGroup = 1u << n;
    // Leaves out only its own group, so bodies given the same n pass through each other. For n = 3
    // the group is 8 and the mask 0xFFFFFFF7.
    filter.collisionMask = ~(1u << n);
    shape->setFilter(filter);
  }
}

double BodyUtil::s(double n) { return std::pow(2.0, n); }

// --- adding and ordering ---

void BodyUtil::addBody(const ViewPtr& item, double px, double py, bool saveData) {
  // The view is not placed here: a notification carries it with its position and save flag, so all
  // three must be filled in before sending.
  auto vo = std::make_shared<physics::AddEquipmentVO>(item, platform::display::Point{px, py});
  vo->saveData = saveData;
  platform::mvc::Facade::current().sendNotification(physics::AppStr::ADD_EQUIPMENT_TO_EQUIPMENT_SHELL,
                                                    core::Body(vo));
}

int BodyUtil::getIndex(const BodyPtr& body) {
  auto [box, shell] = shellOf(body);
  return box ? box->getChildIndex(shell) : -1;
}

void BodyUtil::setIndex(const BodyPtr& body, int index) {
  auto [box, shell] = shellOf(body);
  if (box) box->setChildIndex(shell, index);
}

BodyUtil::BodyPtr BodyUtil::getTopBodyFormBodyList(const std::vector<BodyPtr>& bodies, bool isOrder) {
  BodyPtr chosen;
  int chosenIndex = 0;
  for (const auto& b : bodies) {
    const int index = getIndex(b);
    if (index < 0) continue;  // not on the bench
    // With isOrder the lowest index wins, without it the highest: from indices 4, 9 and 2 the
    // result is 2 or 9. On equal indices the first body is kept with isOrder and the last one
    // without. The result is null when no body stands on the bench.
    if (!chosen || (isOrder ? index < chosenIndex : index >= chosenIndex)) {
      chosen = b;
      chosenIndex = index;
    }
  }
  return chosen;
}

BodyUtil::BodyPtr BodyUtil::getTopBodyUnderPoint(const phys::World& space, phys::Vec2 point) {
  return getTopBodyFormBodyList(space.bodiesUnderPoint(point), false);
}

BodyUtil::BodyPtr BodyUtil::getBottomBodyUnderPoint(const phys::World& space, phys::Vec2 point) {
  return getTopBodyFormBodyList(space.bodiesUnderPoint(point), true);
}

// --- status ---

int BodyUtil::getBodyStatus(const BodyPtr& body) {
  if (!body) return 0;
  return (body->allowMovement() ? ALLOW_MOVE : 0) | (body->allowRotation() ? ALLOW_ROTA : 0);
}

void BodyUtil::setBodyStatus(const BodyPtr& body, int status) {
  if (!body) return;
  body->setAllowMovement((status & ALLOW_MOVE) != 0);
  body->setAllowRotation((status & ALLOW_ROTA) != 0);
  // The event goes out after the body has changed, so listeners that read the body see the new
  // state.
  if (auto view = getView(*body)) {
    BodyEvent event(BodyEvent::SET_BODY_STATE);
    event.state = status;
    view->dispatchEvent(event);
  }
}

void BodyUtil::frezzBody(const BodyPtr& body) {
  if (!body) return;
  // Takes away the present motion only; the body is not locked, and forces can set it moving
  // again.
  body->setVelocity({0, 0});
  body->setAngularVel(0);
}

bool BodyUtil::isEmpty(const BodyPtr& body) { return !body || body->shapes().empty(); }

// --- neighbours ---

std::vector<BodyUtil::BodyPtr> BodyUtil::findLinkBodys(const BodyPtr& body, bool isOnlyDiyamic,
                                                       const std::vector<BodyPtr>& notBodyArr) {
  std::vector<BodyPtr> out;
  if (!body) return out;
  linkBodies(body, body, notBodyArr, out);
  // Filtered after the walk, not during it, so dynamic bodies joined through a kinematic one are
  // still found: from A-K-B with K kinematic, A and B remain. The starting body is part of the
  // result unless it is excluded or filtered out.
  if (isOnlyDiyamic) std::erase_if(out, [](const BodyPtr& b) { return !b->isDynamic(); });
  return out;
}

double BodyUtil::findLinkBodysMass(const BodyPtr& body, bool isOnlyDiyamic,
                                   const std::vector<BodyPtr>& notBodyArr) {
  double sum = 0;
  for (auto& b : findLinkBodys(body, isOnlyDiyamic, notBodyArr)) sum += b->mass();
  return sum;
}

std::vector<BodyUtil::BodyPtr> BodyUtil::getAllCollisionBodys(const BodyPtr& body, bool isContainsAll) {
  std::vector<BodyPtr> out;
  if (!body) return out;
  for (const auto& a : body->arbiters()) {
    if (!a.isCollision()) continue;
    auto other = sharedOf(a.other(body.get()));
    if (!other || !(isContainsAll || other->isDynamic())) continue;
    // One entry per contact point, not per body: a body touching at two points appears twice, and
    // an arbiter without contacts adds nothing. Remove duplicates before counting bodies.
    for (std::size_t i = 0, n = a.contacts().size(); i < n; ++i) out.push_back(other);
  }
  return out;
}

std::vector<BodyUtil::BodyPtr> BodyUtil::getAllFluidBodys(const BodyPtr& body) {
  std::vector<BodyPtr> out;
  if (!body) return out;
  for (const auto& a : body->arbiters()) {
    if (!a.isFluid()) continue;
    auto other = sharedOf(a.other(body.get()));
    // Here an arbiter adds its body once, and bodies that are not dynamic are always left out.
    if (other && other->isDynamic()) out.push_back(other);
  }
  return out;
}

// --- shapes and geometry ---

phys::Vec2 BodyUtil::getAnchorFromBody(const BodyPtr& body, phys::Vec2 localPoint) {
  if (!body) return localPoint;
  // Takes the first circle within kAnchorSnap, not the nearest, and returns its exact centre, so a
  // point picked slightly off lands on the middle. Points near no circle come back unchanged.
  for (const auto& s : body->shapes()) {
    if (!s->isCircle()) continue;
    const phys::Vec2 c = s->offset();
    if (std::hypot(c.x - localPoint.x, c.y - localPoint.y) < kAnchorSnap) return c;
  }
  return localPoint;
}

bool BodyUtil::vec2Eqal(const std::optional<phys::Vec2>& a, const std::optional<phys::Vec2>& b) {
  if (!a && !b) return true;
  if (!a || !b) return false;
  // Exact comparison without tolerance: corners meant to coincide must hold identical numbers.
  return a->x == b->x && a->y == b->y;
}

std::vector<BodyUtil::BorderVec> BodyUtil::getBorderVecsFromShapes(
    const std::vector<std::shared_ptr<phys::Shape>>& shapes) {
  std::vector<BorderVec> edges;
  for (const auto& s : shapes) {
    // Circles have no straight edges and add nothing to the border.
    if (!s || s->isCircle()) continue;
    for (const auto& piece : s->localPieces()) {
      for (std::size_t i = 0; i < piece.size(); ++i) {
        // The modulo joins the last corner back to the first.
        BorderVec e{piece[i], piece[(i + 1) % piece.size()]};
        auto shared = std::find_if(edges.begin(), edges.end(), [&](const BorderVec& o) {
          return (vec2Eqal(o.startV, e.startV) && vec2Eqal(o.endV, e.endV)) ||
                 (vec2Eqal(o.startV, e.endV) && vec2Eqal(o.endV, e.startV));
        });
        // An edge met a second time, in either direction, is removed again. A square cut along its
        // diagonal into two triangles lists six edges; the diagonal cancels itself and four
        // remain. This works across shapes too, so adjoining shapes yield one common outline.
        if (shared != edges.end())
          edges.erase(shared);  // inside: two pieces share it
        else
          edges.push_back(e);
      }
    }
  }
  return edges;
}

std::shared_ptr<phys::Shape> BodyUtil::createRectShape(double x, double y, double w, double h) {
  // (x, y) is a corner and not the centre: 0, 0, 4, 2 gives (0, 0), (4, 0), (4, 2), (0, 2).
  return phys::Shape::polygon({{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}});
}

std::shared_ptr<phys::Shape> BodyUtil::createPolygonShape(const std::vector<phys::Vec2>& points) {
  if (points.size() < 2) return nullptr;
  return phys::Shape::polygon(points);
}

// --- picture bodies ---

int BodyUtil::canvasSide(int side) {
  // Finds the smallest power of two that is not below side: 100 gives 128, 128 stays 128, and 0
  // gives 1. The doubling needs a bounded side, which addBodyFrom_bitmap() ensures beforehand.
  int n = 1;
  while (n < side) n <<= 1;
  return n;
}

void BodyUtil::addBodyFrom_XML_PNG(const PNGManager& atlas, const std::string& name, const ItemPtr& view,
                                   CreateComplete createComplete) {
  addBodyFrom_bitmap(atlas.getBitmapData(name), view, std::move(createComplete), false);
}

bool BodyUtil::addBodyFrom_bitmap(const platform::render::Pixels& picture, const ItemPtr& view,
                                  CreateComplete createComplete, bool canSelect) {
  // Checked before anything is touched: the loops below rely on four bytes for every pixel. On
  // false the view is unchanged and createComplete is never called.
  if (picture.empty() || picture.width > kMaxPictureSide || picture.height > kMaxPictureSide ||
      picture.rgba.size() < std::size_t(picture.width) * std::size_t(picture.height) * 4)
    return false;
  const int w = canvasSide(picture.width), h = canvasSide(picture.height);
  // ARGB rows, the picture at the top-left corner, transparent black elsewhere.
  std::vector<std::uint8_t> argb(std::size_t(w) * std::size_t(h) * 4, 0);
  for (int y = 0; y < picture.height; ++y)
    for (int x = 0; x < picture.width; ++x) {
      const std::uint8_t* src = &picture.rgba[(std::size_t(y) * picture.width + x) * 4];
      std::uint8_t* dst = &argb[(std::size_t(y) * w + x) * 4];
      // Premultiplied colours are divided by alpha again, and a / 2 makes the division round to
      // nearest: colour 64 at alpha 128 gives (16320 + 64) / 128 = 128. The limit of 255 catches a
      // colour larger than its alpha, and alpha 0 skips the division.
      const unsigned a = src[3];
      dst[0] = std::uint8_t(a);
      for (int c = 0; c < 3; ++c)  // the skin holds straight colours
        dst[1 + c] = picture.premultiplied && a > 0
                         ? std::uint8_t(std::min(255u, (src[c] * 255u + a / 2) / a))
                         : src[c];
    }
  core::ByteArray bytes(std::move(argb));
  bytes.compress();
  ItemPtr target = view ? view : MechanicsBase::create();
  target->setCanSelect(canSelect);
  target->selectSkinBy = std::move(bytes);
  // These are the padded canvas sizes that match the byte rows, not the picture's own: a 100 × 60
  // picture gives 128 × 64.
  target->selectSkinW = w;
  target->selectSkinH = h;
  target->createComplete = std::move(createComplete);
  // Only a view made here is put on the bench; a view passed in is left for the caller to add. The
  // skin and callback are set by now, since adding hands the view over.
  if (!view) addBody(target, 0, 0, false);
  return true;
}

// --- animations ---

void BodyUtil::setAnimationLoader(std::shared_ptr<AnimationLoader> loader) {
  // Requests still waiting go to the new loader when their turn comes.
  animations().loader = std::move(loader);
}

void BodyUtil::ZAssetManagerLoad(const std::string& fileName, std::function<void(ViewPtr clip)> callback) {
  auto& q = animations();
  // The clip's name is the file name up to its first dot, or all of it when there is none: "a.b.c"
  // gives "a".
  q.waiting.push_back({fileName, fileName.substr(0, fileName.find('.')), std::move(callback)});
  // While a load runs, its completion will reach this request; starting here as well would
  // overwrite the current one.
  if (q.busy) return;
  startNextAnimation();
}

}  // namespace mech
