#include "mech/util/BodyUtil.h"

#include <array>
#include <cmath>

#include "mech/util/ArrayUtil.h"
#include "mech/util/IIdentified.h"
#include "mech/util/UIDUtil.h"
#include "platform/core/Context.h"
#include "platform/display/DisplayObject.h"
#include "platform/phys/Body.h"
#include "platform/phys/Shape.h"

namespace mech {
namespace {

namespace core = platform::core;
namespace phys = platform::phys;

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
  switch (layers.size()) {
    case 1:
      return layers[0] >= 1 && layers[0] <= 4 ? layers[0] - 1 : -1;
    case 2:
    case 3: {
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
  auto identified = std::dynamic_pointer_cast<IIdentified>(getView(*body));
  if (!identified) return std::nullopt;
  return identified->ID;
}

BodyUtil::BodyPtr BodyUtil::getBodyFromID(const std::optional<std::string>& id) {
  if (!id) {
    auto& source = core::Context::current().instance<StaticBodySource>();
    return source.get ? source.get() : nullptr;
  }
  auto object = UIDUtil::getObjFromUID(*id);
  return object ? object->body() : nullptr;
}

BodyUtil::BodyPtr BodyUtil::getBodyFromID(const core::Value& id) {
  if (id.isNullish()) return getBodyFromID(std::optional<std::string>());
  if (id.isString()) return getBodyFromID(std::optional<std::string>(id.asString()));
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
  for (int i = 0; i < int(kLayerSets.size()); ++i)
    if (!intersect(kLayerSets[index], kLayerSets[i])) mask &= ~(1u << i);
  return LayerFilter{1u << index, mask};
}

void BodyUtil::setShapeGroup(phys::Shape& shape, const std::vector<int>& layers) {
  auto layer = layerFilter(layers);
  if (!layer) return;
  phys::InteractionFilter filter = shape.filter();
  filter.collisionGroup = layer->group;
  filter.collisionMask = layer->mask;
  shape.setFilter(filter);
}

void BodyUtil::setBodyGroup(const BodyPtr& body, const std::vector<int>& layers) {
  if (!body) return;
  core::Value stored = core::Value::array();
  for (int v : layers) stored.push(v);
  body->userData().extra["selectedArr"] = stored;
  for (const auto& shape : body->shapes()) setShapeGroup(*shape, layers);
}

void BodyUtil::setBodyGroupCAll(const BodyPtr& body, int n) {
  if (!body || n < 0 || n > 31) return;
  for (const auto& shape : body->shapes()) {
    phys::InteractionFilter filter = shape->filter();
    filter.collisionGroup = 1u << n;
    filter.collisionMask = ~(1u << n);
    shape->setFilter(filter);
  }
}

double BodyUtil::s(double n) { return std::pow(2.0, n); }

}  // namespace mech
