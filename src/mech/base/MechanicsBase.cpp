#include "mech/base/MechanicsBase.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <nlohmann/json.hpp>

#include "mech/MechEngine.h"
#include "mech/base/GeomPolyVO.h"
#include "interfaces/IDeleteJoin.h"
#include "mech/base/MaterialVO.h"
#include "mech/base/MechObjVO.h"
#include "mech/util/BodyUtil.h"
#include "mech/util/ByteArrayUtil.h"
#include "mech/util/ImageUtil.h"
#include "mech/util/MaterialUtil.h"
#include "mech/util/OutlineSimplifier.h"
#include "utils/UIDUtil.h"
#include "physics/data/AppStr.h"
#include "physics/logging/Printer.h"
#include "physics/utils/ClassRegister.h"
#include "platform/core/Base64.h"
#include "platform/core/Context.h"
#include "platform/core/RecordInputs.h"
#include "platform/mvc/Facade.h"
#include "platform/phys/Constraint.h"
#include "platform/phys/World.h"

namespace mech {

namespace core = platform::core;
namespace phys = platform::phys;
using platform::display::DisplayObject;
using platform::display::Event;

namespace {

struct ThrusterMakerSlot {
  MechanicsBase::ThrusterMaker make;
};

// Sizes a record from a file may ask for; beyond them it is damaged.
constexpr double kMaxExtent = MechEngine::kExtent;  // px: sizes, radii, places and corners
constexpr std::size_t kMaxThrusters = 1000;  // per item
constexpr std::size_t kMaxLayers = 16;       // layer lists name at most four layers
constexpr std::size_t kMaxIdLength = 64;
constexpr std::size_t kMaxOutlines = 10000;  // outlines of one sliced piece

bool finiteNumber(const core::Value& v) { return v.isNumber() && std::isfinite(v.toNumber()); }

// A point of a record inside the world's extent.
bool withinExtent(const std::optional<phys::Vec2>& p) {
  return p && std::abs(p->x) <= kMaxExtent && std::abs(p->y) <= kMaxExtent;
}
bool outlineWithinExtent(const std::optional<GeomPolyVO>& vo) {
  if (!vo) return false;
  if (vo->vecList)
    for (const auto& v : *vo->vecList)
      if (!withinExtent(v)) return false;
  return true;
}

std::vector<phys::Vec2> toPhys(const std::vector<phys::geom::Vec2>& in) {
  std::vector<phys::Vec2> out;
  out.reserve(in.size());
  for (auto& v : in) out.push_back({v.x, v.y});
  return out;
}

phys::geom::GeomPoly toPoly(const std::vector<phys::Vec2>& in) {
  phys::geom::GeomPoly poly;
  for (auto& v : in) poly.push({v.x, v.y});
  return poly;
}

// A saved outline (checked already) as a body takes it.
phys::geom::GeomPoly simplifiedOutline(const core::Value& record) {
  auto vo = GeomPolyVO::getMaterialVO_fromObj(record);
  return toPoly(OutlineSimplifier::forBody(vo && vo->vecList ? *vo->vecList : std::vector<phys::Vec2>{}));
}

std::vector<phys::Vec2> pointsFrom(const core::Value& list) {
  std::vector<phys::Vec2> out;
  for (std::size_t i = 0; i < list.size(); ++i)
    if (auto p = vec2FromValue(list[i])) out.push_back(*p);
  return out;
}

}  // namespace

const phys::CbTypePtr& MechanicsBase::PHYSICS_OBJECT() {
  static const phys::CbTypePtr type = phys::CbType::create("PHYSICS_OBJECT");
  return type;
}

void MechanicsBase::setThrusterMaker(ThrusterMaker maker) {
  core::Context::current().instance<ThrusterMakerSlot>().make = std::move(maker);
}

std::shared_ptr<MechanicsBase> MechanicsBase::create() {
  return std::shared_ptr<MechanicsBase>(new MechanicsBase());
}

std::shared_ptr<MechanicsBase> MechanicsBase::createByName(const std::string& qualifiedName) {
  return std::dynamic_pointer_cast<MechanicsBase>(
      physics::ClassRegister::getInstance().create<experimentalApparatus::EABase>(physics::ClassRole::Apparatus,
                                                                                 qualifiedName));
}

MechanicsBase::MechanicsBase() {
  materialSkin = platform::display::Canvas::create();
  ID = utils::UIDUtil::createUID();
  // A mechanics item is moved by the drag tool through its body, never by
  // the bench, and its shell is not raised when it is touched.
  setCannotSystemDrag(true);
  setCantToTop(true);
}

MechanicsBase::~MechanicsBase() {
  // A body left in the world would keep a dangling view; take it out.
  if (_body && _body->world()) _body->world()->removeBody(_body);
}

phys::World& MechanicsBase::world() const { return MechEngine::getInstance().space(); }

std::shared_ptr<MechanicsBase> MechanicsBase::allowSetingView() {
  return std::static_pointer_cast<MechanicsBase>(shared_from_this());
}

void MechanicsBase::sendNotification(const std::string& name, core::Body body, const std::string& type) {
  platform::mvc::Facade::current().sendNotification(name, std::move(body), type);
}

void MechanicsBase::priorityDrag() {
  if (_body) _body->userData().priority = true;
}

// The template: each step may be replaced by a subclass; the order is fixed.
void MechanicsBase::init() {
  isCreate = true;
  if (_body) return;  // the body is built once
  _defineDeleteTarget = std::static_pointer_cast<MechanicsBase>(shared_from_this());
  defineBody();
  createBody();
  createMaterial();
  // A picture that is traced gives the body its shapes when the trace ends.
  bool traced = false;
  if (selectSkinBy && selectSkinBy->length() > 0) {
    traced = tracePicture();
  } else {
    createShape();
  }
  if (!_body || _body->shapes().empty()) {  // stays outside the world
    builtWithoutShape_ = !traced;
    return;
  }
  createFilter();
  createConstraint();
  createVo();
  if (createComplete) createComplete(createCompleteObj ? &*createCompleteObj : nullptr);
}

void MechanicsBase::createBody() {
  _body = phys::Body::create(_bodyType, {x(), y()});
  BodyUtil::setView(*_body, getView());
  // The body's origin is the view's position, so turning about (x, y) is its rotation.
  _body->setRotation(rotation());
}

void MechanicsBase::createMaterial() {
  if (!_material) _material = MaterialUtil::getMaterial(MaterialUtil::AL);
}

void MechanicsBase::createShape() {
  const phys::Material mat = _material.value_or(phys::Material::defaults());
  if (geomPolys && !geomPolys->empty()) {
    for (auto& outline : *geomPolys) {
      std::vector<std::vector<phys::Vec2>> pieces;
      for (auto& piece : outline.convexPieces()) pieces.push_back(toPhys(piece.vertices()));
      if (!pieces.empty())
        if (auto s = phys::Shape::pieces(std::move(pieces), mat)) _body->addShape(s);
    }
    return;
  }
  if (geomPoly) {
    std::vector<std::vector<phys::Vec2>> pieces;
    for (auto& piece : geomPoly->convexPieces()) pieces.push_back(toPhys(piece.vertices()));
    if (!pieces.empty())
      if (auto s = phys::Shape::pieces(std::move(pieces), mat)) _body->addShape(s);
    return;
  }
  if (points && points->size() > 1) {
    phys::geom::GeomPoly poly = toPoly(*points);
    switch (poly.validity()) {
      case phys::geom::Validity::Valid:
        _shape = phys::Shape::polygon(*points, mat);
        break;
      case phys::geom::Validity::Degenerate:
        return;
      case phys::geom::Validity::Concave:
      case phys::geom::Validity::SelfIntersecting: {
        // Split into simple outlines first, each into convex pieces, one shape each.
        std::vector<std::shared_ptr<phys::Shape>> shapes;
        for (auto& simple : poly.simpleDecomposition())
          for (auto& convex : simple.convexDecomposition())
            if (auto s = phys::Shape::polygon(toPhys(convex.vertices()), mat)) shapes.push_back(std::move(s));
        _body->addShapes(std::move(shapes));
        return;
      }
    }
  } else if (_radius != 0) {
    _shape = phys::Shape::circle(_radius, {}, mat);
  } else {
    _shape = phys::Shape::box(_width, _height, {}, 0, mat);
    if (!_shape) {
      // A body sized by its picture, and the picture is missing (its look-up
      // has logged it): a small stand-in box keeps it whole, in the world, so
      // what reads its shape later finds one.
      physics::Printer::print("MechanicsBase", qualifiedClassName(), "has no size, a stand-in box is used");
      _shape = phys::Shape::box(kStandInSide, kStandInSide, {}, 0, mat);
    }
  }
  if (_shape) _body->addShape(_shape);
}

void MechanicsBase::createFilter() {
  for (auto& s : _body->shapes()) s->setFilter(phys::InteractionFilter{});
}

void MechanicsBase::createConstraint() {
  if (!MechEngine::getInstance().initialised()) {
    physics::Printer::print("MechanicsBase", "no world for", qualifiedClassName());
    return;
  }
  world().addBody(_body);
  addCbType(PHYSICS_OBJECT());
}

void MechanicsBase::createVo() {
  auto vo = std::make_shared<BodyOriginalVO>();
  vo->mass = _body->mass();
  const phys::Material m = _material.value_or(phys::Material::defaults());
  vo->density = m.density;
  vo->dynamicFirction = m.dynamicFriction;
  vo->elasticity = m.elasticity;
  vo->rollingFriction = m.rollingFriction;
  vo->staticFriction = m.staticFriction;
  vo->defineMaterialSkin = _defineMaterialSkin;
  if (!_body->shapes().empty() && _body->shapes().front()->fluidEnabled())
    vo->fluidDensity = _body->shapes().front()->fluidDensity();
  _originalVo = vo;
}

void MechanicsBase::addCbType(const phys::CbTypePtr& type, bool) {
  if (_body) _body->cbTypes().add(type);
}

bool MechanicsBase::addListeners(const std::shared_ptr<phys::InteractionListener>& listener) {
  return world().addListener(listener);
}

bool MechanicsBase::removeListeners(const std::shared_ptr<phys::InteractionListener>& listener) {
  return world().removeListener(listener);
}

void MechanicsBase::update() {
  if (!thrusterVector) return;
  const bool playing = MechEngine::getInstance().play();
  for (auto& t : std::vector<std::shared_ptr<IThrusterObj>>(*thrusterVector)) {
    t->update();
    if (playing && _body && _body->isDynamic()) _body->applyImpulse(t->getForce(), t->thrusterPosition());
  }
}

// --- thrusters ---

void MechanicsBase::addThruster(const std::shared_ptr<IThrusterObj>& thruster) {
  if (!thruster) return;
  if (!thrusterVector) thrusterVector.emplace();
  thrusterVector->push_back(thruster);
}

void MechanicsBase::removeThruster(const std::shared_ptr<IThrusterObj>& thruster) {
  if (!thrusterVector) return;
  auto it = std::find(thrusterVector->begin(), thrusterVector->end(), thruster);
  if (it == thrusterVector->end()) return;
  thrusterVector->erase(it);
  thruster->destory();
}

void MechanicsBase::clearThruster() {
  if (thrusterVector) thrusterVector->clear();
}

std::vector<phys::Vec2> MechanicsBase::getThrusterForces() const {
  std::vector<phys::Vec2> out;
  if (thrusterVector)
    for (auto& t : *thrusterVector) out.push_back(t->getForce());
  return out;
}

// --- skins ---

void MechanicsBase::drawSkin(const std::optional<platform::display::Matrix>& matrix,
                             const std::shared_ptr<platform::display::Texture>& texture, bool outline) {
  if (!_body) return;
  auto& g = materialSkin->graphics();
  // Each convex piece is a fill of its own: a fan fills it at once, where
  // one even-odd fill of thousands of pieces grew steeply with their count.
  // The pieces do not overlap, so the skin covers the same ground.
  for (auto& s : _body->shapes()) {
    if (s->isCircle()) {
      g.beginTextureFill(texture, matrix);
      g.drawCircle(0, 0, s->radius());
      g.endFill();
      continue;
    }
    for (auto& piece : s->localPieces()) {
      if (piece.empty()) continue;
      g.beginTextureFill(texture, matrix);
      g.moveTo(piece[0].x, piece[0].y);
      for (std::size_t i = 1; i < piece.size(); ++i) g.lineTo(piece[i].x, piece[i].y);
      g.lineTo(piece[0].x, piece[0].y);
      g.endFill();
    }
  }
  if (!outline) return;
  // The edge parts a body from the dark bench whatever its material's tone.
  // It follows the outline only: an edge two pieces share is inside the
  // body, so it is left out.
  g.lineStyle(kSkinEdgeWidth, kSkinEdgeColour);
  // A drawn outline is one shape per convex piece: compare across shapes.
  std::vector<std::vector<platform::phys::Vec2>> pieces;
  for (auto& s : _body->shapes()) {
    if (s->isCircle()) {
      g.drawCircle(0, 0, s->radius());
      continue;
    }
    for (auto& piece : s->localPieces()) pieces.push_back(piece);
  }
  {
    // An edge is inside when its middle lies on an edge of another piece
    // (pieces may meet with a vertex of one on an edge of the other).
    // Outlines of many pieces keep the exact-match rule alone, which is linear.
    std::size_t edges = 0;
    for (auto& piece : pieces) edges += piece.size();
    using Key = std::pair<std::pair<long long, long long>, std::pair<long long, long long>>;
    auto at = [](const auto& p) { return std::pair{std::llround(p.x * 1024), std::llround(p.y * 1024)}; };
    auto key = [&](const auto& p, const auto& q) {
      auto a = at(p), b = at(q);
      return a < b ? Key{a, b} : Key{b, a};
    };
    std::map<Key, int> uses;
    for (auto& piece : pieces)
      for (std::size_t i = 0; i < piece.size(); ++i) ++uses[key(piece[i], piece[(i + 1) % piece.size()])];
    auto onOtherPiece = [&](std::size_t self, double mx, double my) {
      for (std::size_t j = 0; j < pieces.size(); ++j) {
        if (j == self) continue;
        const auto& other = pieces[j];
        for (std::size_t k = 0; k < other.size(); ++k) {
          const auto& a = other[k];
          const auto& b = other[(k + 1) % other.size()];
          const double dx = b.x - a.x, dy = b.y - a.y, len2 = dx * dx + dy * dy;
          if (len2 <= 0) continue;
          const double t = ((mx - a.x) * dx + (my - a.y) * dy) / len2;
          if (t <= 0 || t >= 1) continue;
          const double cross = (mx - a.x) * dy - (my - a.y) * dx;
          if (cross * cross <= 1e-6 * len2) return true;  // within 0.001 unit of the edge
        }
      }
      return false;
    };
    constexpr std::size_t kMidpointTestLimit = 2000;
    for (std::size_t pi = 0; pi < pieces.size(); ++pi) {
      const auto& piece = pieces[pi];
      for (std::size_t i = 0; i < piece.size(); ++i) {
        const auto& p = piece[i];
        const auto& q = piece[(i + 1) % piece.size()];
        if (uses[key(p, q)] != 1) continue;
        if (edges <= kMidpointTestLimit && onOtherPiece(pi, (p.x + q.x) / 2, (p.y + q.y) / 2)) continue;
        g.moveTo(p.x, p.y);
        g.lineTo(q.x, q.y);
      }
    }
  }
  g.lineStyle(0, 0, 0);
}

void MechanicsBase::createMaterialSkin(const std::optional<platform::display::Matrix>& matrix,
                                       const std::shared_ptr<platform::display::Texture>& texture) {
  if (isSensorItem() && !isHookItem()) return;
  if (!materialSkin->parent()) addChild(materialSkin);
  materialSkin->graphics().clear();
  if (texture) {
    drawSkin(matrix, texture, false);
    return;
  }
  if (auto named = MaterialUtil::getTexture(_defineMaterialSkin)) drawSkin(matrix, named, true);
}

void MechanicsBase::changeMaterialSkin(const std::shared_ptr<platform::display::Texture>& texture) {
  if (isSensorItem()) return;
  materialSkin->graphics().clear();
  selectSkinBy.reset();
  drawSkin(std::nullopt, texture, true);
}

// Step 6 of init(): the picture becomes a bitmap, and the picture command
// traces the body's shapes from it.
bool MechanicsBase::tracePicture() {
  auto& bytes = *selectSkinBy;
  bytes.setPosition(0);
  const double w = selectSkinW, h = selectSkinH;
  if (!(w >= 1 && h >= 1 && w <= kMaxSkinSide && h <= kMaxSkinSide && w == std::floor(w) &&
        h == std::floor(h))) {
    physics::Printer::print("MechanicsBase", "picture size refused", w, h);
    return false;
  }
  const std::size_t need = std::size_t(w) * std::size_t(h) * 4;
  if (ByteArrayUtil::isCompressByZlib(bytes)) {
    std::string error;
    if (!bytes.uncompress(need, &error)) {
      physics::Printer::print("MechanicsBase", "picture not uncompressed", error);
      return false;
    }
  }
  if (bytes.length() < need) {
    physics::Printer::print("MechanicsBase", "picture too short", bytes.length(), need);
    return false;
  }
  auto request = std::make_shared<SkinBodyRequest>();
  request->bmd = platform::render::Pixels(int(w), int(h));
  const auto& src = bytes.bytes();
  auto& dst = request->bmd.rgba;
  for (std::size_t i = 0; i < need; i += 4) {  // ARGB to RGBA
    dst[i] = src[i + 1];
    dst[i + 1] = src[i + 2];
    dst[i + 2] = src[i + 3];
    dst[i + 3] = src[i];
  }
  request->x = x();
  request->y = y();
  request->view = std::static_pointer_cast<MechanicsBase>(shared_from_this());
  sendNotification(CREATE_POLY_FROM_SKIN_BODY, core::Body(request));
  return true;
}

// --- records ---

MechanicsBase::Value MechanicsBase::skinBytesForRecord() {
  if (!selectSkinBy || selectSkinBy->length() == 0) return Value::null();
  if (!ByteArrayUtil::isCompressByZlib(*selectSkinBy)) selectSkinBy->compress();
  return core::base64::encode(selectSkinBy->bytes());
}

bool MechanicsBase::printRecordInputs(core::RecordInputs& in) {
  // A picture is compressed and encoded as it is saved, and a thruster
  // writes its own record: such records are built afresh every time.
  if (selectSkinBy && selectSkinBy->length() != 0) return false;
  if (thrusterVector && !thrusterVector->empty()) return false;
  in.clear();
  in.addText(qualifiedClassName());
  in.addWhole(_material.has_value());
  if (_material)
    for (double d : {_material->elasticity, _material->dynamicFriction, _material->staticFriction,
                     _material->density, _material->rollingFriction})
      in.addNumber(d);
  in.addText(_defineMaterialSkin);
  in.addWhole(_radius);
  in.addNumber(_width);
  in.addNumber(_height);
  in.addWhole(points ? std::int64_t(points->size()) : -1);
  if (points)
    for (auto& p : *points) {
      in.addNumber(p.x);
      in.addNumber(p.y);
    }
  in.addNumber(_body ? _body->position().x : x());
  in.addNumber(_body ? _body->position().y : y());
  in.addNumber(_body ? _body->rotation() : rotation());
  in.addNumber(selectSkinW);
  in.addNumber(selectSkinH);
  auto addOutline = [&in](const phys::geom::GeomPoly& outline) {
    in.addWhole(std::int64_t(outline.vertices().size()));
    for (auto& v : outline) {
      in.addNumber(v.x);
      in.addNumber(v.y);
    }
  };
  if (geomPolys && !geomPolys->empty()) {
    in.addWhole(2);
    in.addWhole(std::int64_t(geomPolys->size()));
    for (auto& outline : *geomPolys) addOutline(outline);
  } else if (geomPoly) {
    in.addWhole(1);
    addOutline(*geomPoly);
  } else {
    in.addWhole(0);
    in.addNumber(x());
    in.addNumber(y());
    in.addNumber(rotation());
  }
  in.addText(ID);
  in.addWhole(thrusterVector.has_value());
  const phys::Vec2 velocity = _body ? _body->velocity() : phys::Vec2{};
  in.addNumber(velocity.x);
  in.addNumber(velocity.y);
  in.addNumber(_body ? _body->angularVel() : 0.0);
  in.addWhole(std::int64_t(selectedArr.size()));
  for (int l : selectedArr) in.addWhole(l);
  in.addWhole(_canSelect);
  in.addWhole(_allowForceAnalysis);
  in.addWhole(canFanshe);
  return true;
}

MechanicsBase::Value MechanicsBase::getData() {
  // The record is built again only when something it is built from reads
  // differently, so a bench at rest snapshots without rebuilding it.
  const bool printable = printRecordInputs(recordInputs_);
  if (printable && !builtRecord_.isUndefined() && recordInputs_ == builtFrom_) return builtRecord_;
  Value r = buildData();
  if (!printable) {
    builtRecord_ = Value();
    return r;
  }
  // The record as a value of its own (no reference into it is held), so
  // that the copies handed out share it.
  Value record(std::move(r.asObject()));
  std::swap(recordInputs_, builtFrom_);
  builtRecord_ = record;
  return record;
}

MechanicsBase::Value MechanicsBase::buildData() {
  Value r = EABase::getData();
  r["_material"] = _material ? MaterialVO(*_material).toValue() : Value::null();
  r["_defineMaterialSkin"] = _defineMaterialSkin;
  r["_radius"] = _radius;
  r["_width"] = _width;
  r["_height"] = _height;
  if (points) {
    Value list = Value::array();
    for (auto& p : *points) {
      Value o = Value::object();
      o["x"] = p.x;
      o["y"] = p.y;
      list.push(std::move(o));
    }
    r["_points"] = std::move(list);
  } else {
    r["_points"] = Value::null();
  }
  MechObjVO pose{x(), y(), rotation()};
  if (_body) pose = {_body->position().x, _body->position().y, _body->rotation()};
  r["mech"] = pose.toValue();
  r["selectSkinW"] = selectSkinW;
  r["selectSkinH"] = selectSkinH;
  r["selectSkinBy"] = skinBytesForRecord();
  if (geomPolys && !geomPolys->empty()) {
    Value list = Value::array();
    for (auto& outline : *geomPolys) list.push(GeomPolyVO(outline).toValue());
    r["_geomPolys"] = std::move(list);
  } else if (geomPoly) {
    r["_geomPoly"] = GeomPolyVO(*geomPoly).toValue();
  } else {
    r["_x"] = x();
    r["_y"] = y();
    r["_rota"] = rotation();
  }
  r["id"] = ID;
  if (thrusterVector) {
    Value list = Value::array();
    for (auto& t : *thrusterVector) list.push(t->vo());
    r["thruster"] = std::move(list);
  }
  r["velocity"] = vec2ToValue(_body ? _body->velocity() : phys::Vec2{});
  r["angularVel"] = _body ? _body->angularVel() : 0.0;
  Value layers = Value::array();
  for (int l : selectedArr) layers.push(l);
  r["selectedArr"] = std::move(layers);
  r["canSelect"] = _canSelect;
  r["allowForceAnalysis"] = _allowForceAnalysis;
  // A drawn polygon is a mirror for the light-ray pen; parts that are
  // mirrors by kind set the flag again when they are built.
  if (canFanshe) r["canFanshe"] = true;
  return r;
}

std::optional<std::string> MechanicsBase::checkRecord(const Value& r) {
  if (!r.isObject()) return "not an object";
  for (const char* key : {"_radius", "_width", "_height", "_x", "_y", "_rota"})
    if (r.has(key) && !r[key].isNullish() &&
        !(finiteNumber(r[key]) && std::abs(r[key].toNumber()) <= kMaxExtent))
      return std::string("bad number ") + key;
  if (r.has("_points") && !r["_points"].isNullish()) {
    const auto& list = r["_points"];
    if (!list.isArray() || list.size() > GeomPolyVO::kMaxVertices) return "bad _points";
    for (std::size_t i = 0; i < list.size(); ++i)
      if (!withinExtent(vec2FromValue(list[i]))) return "bad point in _points";
  }
  if (r["_material"].isObject()) {
    const auto& m = r["_material"];
    for (const char* key : {"elasticity", "dynamicFirction", "staticFriction", "density", "rollingFriction"})
      if (m.has(key) && !(finiteNumber(m[key]) && m[key].toNumber() >= 0))
        return std::string("bad material ") + key;
    if (m["density"].isNumber() && !(m["density"].toNumber() > 0)) return "material without density";
  }
  if (r.has("_geomPoly") && !outlineWithinExtent(GeomPolyVO::getMaterialVO_fromObj(r["_geomPoly"])))
    return "bad _geomPoly";
  if (r.has("_geomPolys")) {
    const auto& list = r["_geomPolys"];
    if (!list.isArray() || list.size() > kMaxOutlines) return "bad _geomPolys";
    std::size_t vertices = 0;
    for (std::size_t i = 0; i < list.size(); ++i) {
      auto vo = GeomPolyVO::getMaterialVO_fromObj(list[i]);
      if (!outlineWithinExtent(vo)) return "bad outline in _geomPolys";
      vertices += vo->vecList ? vo->vecList->size() : 0;
    }
    if (vertices > GeomPolyVO::kMaxVertices) return "too many vertices in _geomPolys";
  }
  if (r.has("mech") && !r["mech"].isNullish()) {
    auto pose = MechObjVO::fromValue(r["mech"]);
    if (!pose || !withinExtent(phys::Vec2{pose->x, pose->y})) return "bad mech";
  }
  if (r.has("velocity") && !r["velocity"].isNullish() && !vec2FromValue(r["velocity"])) return "bad velocity";
  if (r.has("id") && !r["id"].isNullish() &&
      !(r["id"].isString() && r["id"].asString().size() <= kMaxIdLength))
    return "bad id";
  if (r.has("thruster") && !r["thruster"].isNullish()) {
    const auto& list = r["thruster"];
    if (!list.isArray() || list.size() > kMaxThrusters) return "bad thruster list";
    for (std::size_t i = 0; i < list.size(); ++i)
      if (!list[i].isObject()) return "bad thruster";
  }
  if (r.has("selectedArr") && !r["selectedArr"].isNullish()) {
    const auto& list = r["selectedArr"];
    if (!list.isArray() || list.size() > kMaxLayers) return "bad selectedArr";
  }
  const auto& skin = r["selectSkinBy"];
  if (skin.isString() && !skin.asString().empty()) {
    const double w = r["selectSkinW"].toNumber(), h = r["selectSkinH"].toNumber();
    if (!(w >= 1 && h >= 1 && w <= kMaxSkinSide && h <= kMaxSkinSide && w == std::floor(w) &&
          h == std::floor(h)))
      return "bad picture size";
    // Compressed pixels are at most a little longer than raw ones.
    const double raw = w * h * 4, maxText = (raw * 1.01 + 1024) * 4 / 3 + 4;
    if (double(skin.asString().size()) > maxText) return "picture bytes too long";
    if (!core::base64::decode(skin.asString())) return "picture bytes not Base64";
  }
  return std::nullopt;
}

void MechanicsBase::setDataBeforeAddToStage(const Value& record) {
  EABase::setDataBeforeAddToStage(record);
  if (record.isObject() && record["id"].isString() && record["id"].asString().size() <= kMaxIdLength)
    utils::UIDUtil::bind(record["id"].asString(), std::dynamic_pointer_cast<utils::IIdentified>(shared_from_this()));
}

void MechanicsBase::setData(const Value& r) {
  recordRefused_ = false;
  if (auto why = checkRecord(r)) {
    physics::Printer::print("MechanicsBase", "record refused", qualifiedClassName(), *why);
    recordRefused_ = true;
    return;
  }
  EABase::setData(r);
  _material = MaterialVO::getMaterialVO_fromObj(r["_material"]).toMaterial();
  if (r["_defineMaterialSkin"].isString()) _defineMaterialSkin = r["_defineMaterialSkin"].asString();
  if (r["_radius"].isNumber()) _radius = r["_radius"].toInt();
  if (r["_width"].isNumber()) _width = r["_width"].toNumber();
  if (r["_height"].isNumber()) _height = r["_height"].toNumber();
  selectSkinW = r["selectSkinW"].toNumber();
  selectSkinH = r["selectSkinH"].toNumber();
  if (r["selectSkinBy"].isString() && !r["selectSkinBy"].asString().empty())
    selectSkinBy = core::ByteArray(*core::base64::decode(r["selectSkinBy"].asString()));
  if (r.has("_x")) {
    setX(r["_x"].toNumber());
    setY(r["_y"].isNumber() ? r["_y"].toNumber() : 0);
    setRotation(r["_rota"].isNumber() ? r["_rota"].toNumber() : 0);
  }
  if (r["_points"].isArray())
    points = OutlineSimplifier::forBody(pointsFrom(r["_points"]));
  else
    points.reset();
  if (r["id"].isString()) {
    ID = r["id"].asString();
    utils::UIDUtil::bind(ID, std::dynamic_pointer_cast<utils::IIdentified>(shared_from_this()));
  }
  if (r.has("_geomPoly")) geomPoly = simplifiedOutline(r["_geomPoly"]);
  if (r.has("_geomPolys")) {
    geomPolys.emplace();
    const auto& list = r["_geomPolys"];
    for (std::size_t i = 0; i < list.size(); ++i) geomPolys->push_back(simplifiedOutline(list[i]));
  }
  // Even simplified, an outline of more corners than the polygon tool keeps
  // would make every world step slow: such a record is refused.
  std::size_t corners = points ? points->size() : 0;
  if (r.has("_geomPoly") && geomPoly) corners += geomPoly->vertices().size();
  if (r.has("_geomPolys") && geomPolys)
    for (const auto& outline : *geomPolys) corners += outline.vertices().size();
  if (corners > OutlineSimplifier::kMaxCorners) {
    physics::Printer::print("MechanicsBase", "record refused", qualifiedClassName(), "too many corners", corners);
    recordRefused_ = true;
    return;
  }
  init();
  // The engine refused the outline or the size: no shape, no place in the
  // world (a picture body gets its shapes later, from its traced picture). A
  // drawn outline without area is an empty item as the polygon tool makes it.
  const bool drawnWithoutArea = qualifiedClassName() == kClassName && points &&
                                toPoly(*points).validity() == phys::geom::Validity::Degenerate;
  if (builtWithoutShape_ && !drawnWithoutArea) {
    physics::Printer::print("MechanicsBase", "record refused", qualifiedClassName(), "no shape");
    recordRefused_ = true;
    return;
  }
  if (!_body) return;
  // An apparatus that drew pictures of its own in init() never wore the
  // material skin: drawing it now would cover them with a grey box.
  const bool ownPictures = std::any_of(children().begin(), children().end(),
                                       [this](const auto& child) { return child != materialSkin; });
  if (r.has("_geomPoly") || r.has("_geomPolys")) _body->align();
  if (auto pose = MechObjVO::fromValue(r["mech"])) {
    _body->setPosition({pose->x, pose->y});
    _body->setRotation(pose->rotation);
  }
  _body->setVelocity(vec2FromValue(r["velocity"]).value_or(phys::Vec2{}));
  const double w = r["angularVel"].toNumber();
  _body->setAngularVel(std::isfinite(w) ? w : 0);
  if (r["thruster"].isArray()) {
    auto& maker = core::Context::current().instance<ThrusterMakerSlot>().make;
    const auto& list = r["thruster"];
    for (std::size_t i = 0; i < list.size(); ++i) {
      auto t = maker ? maker(_body, list[i]) : nullptr;
      if (t)
        addThruster(t);
      else
        physics::Printer::print("MechanicsBase", "thruster not restored", i);
    }
  }
  if (_allowSlice && _hasSkin && !selectSkinBy && !ownPictures) createMaterialSkin();
  std::vector<int> layers;
  if (r["selectedArr"].isArray())
    for (std::size_t i = 0; i < r["selectedArr"].size(); ++i) layers.push_back(r["selectedArr"][i].toInt());
  setSelectedArr(layers);
  _canSelect = r["canSelect"].toBool();
  _allowForceAnalysis = r["allowForceAnalysis"].toBool();
  if (r.has("canFanshe")) canFanshe = r["canFanshe"].toBool();
}

void MechanicsBase::setSelectedArr(const std::vector<int>& layers) {
  selectedArr = layers;
  if (!_body || _body->shapes().empty()) return;
  BodyUtil::setBodyGroup(_body, layers.empty() ? std::vector<int>{1} : layers);
}

// --- bench ---

void MechanicsBase::deleteFromFramework(const std::string& deleteType) {
  sendNotification(physics::AppStr::DEL_ONE_EQUIPMENT, core::Body(shared_from_this()), deleteType);
}

std::shared_ptr<platform::display::Image> MechanicsBase::getRectImage(double width, double height,
                                                                      std::uint32_t color, unsigned alpha) {
  auto img = ImageUtil::getRectImage(width, height, color);
  img->setAlpha(alpha == 0 ? 0 : 1);
  return img;
}

void MechanicsBase::bringToFront() {
  auto* shell = parent();
  auto* box = shell ? shell->parent() : nullptr;
  if (box) box->setChildIndex(shell, box->numChildren() - 1);
}

void MechanicsBase::addBody(const std::shared_ptr<DisplayObject>& part) {
  if (auto* shell = parent()) shell->addChild(part);
}

void MechanicsBase::removeBody(const std::shared_ptr<DisplayObject>& part) {
  auto* shell = parent();
  if (!shell || !part || part->parent() != shell) {
    physics::Printer::print("removeBody fail");
    return;
  }
  shell->removeChild(part.get());
}

void MechanicsBase::addBodyAt(const std::shared_ptr<DisplayObject>& part, int index) {
  if (auto* shell = parent()) shell->addChildAt(part, index);
}

int MechanicsBase::getBodyIndex(const std::shared_ptr<DisplayObject>& part) const {
  auto* shell = parent();
  return shell ? shell->getChildIndex(part.get()) : -1;
}

void MechanicsBase::placePart(DisplayObject& part, const platform::display::Point& local) {
  if (contains(&part)) {
    part.setX(local.x);
    part.setY(local.y);
    return;
  }
  // A part that stands beside the item in its shell: placed in the shell's
  // space, and its body moved along.
  auto global = localToGlobal(local);
  part.setX(global.x);
  part.setY(global.y);
  if (auto* id = dynamic_cast<utils::IIdentified*>(&part))
    if (auto b = id->body()) b->setPosition({global.x, global.y});
}

void MechanicsBase::destory() {
  if (!_body) return;
  // The body leaves with its joints, and each joint's view with the joint.
  if (auto* w = _body->world())
    w->removeBodyWithJoints(_body, [](const std::shared_ptr<phys::Constraint>& held) {
      auto view = held->userData().viewAs<DisplayObject>();
      if (auto* spring = dynamic_cast<interfaces::IDeleteJoin*>(view.get())) spring->delete_join();
      if (auto joint = std::dynamic_pointer_cast<MechanicsBase>(view)) joint->deleteFromFramework("saveNone");
    });
  if (thrusterVector)
    for (auto& t : std::vector<std::shared_ptr<IThrusterObj>>(*thrusterVector)) t->destory();
  materialSkin->graphics().clear();
  selectSkinBy.reset();
  materialSkin->removeFromParent(true);
  _body->setGroup(nullptr);
  _body->userData().view.reset();
  _body.reset();
  _material.reset();
  _shape.reset();
}

void MechanicsBase::removed(Event& event) {
  auto self = shared_from_this();
  PhysicsBase::removed(event);
  destory();
  utils::UIDUtil::clearUID(ID);
}

}  // namespace mech
