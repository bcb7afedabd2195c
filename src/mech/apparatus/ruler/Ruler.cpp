/*
 * Offers three drawing tools, a straight ruler and two set squares, as one object that changes its
 * picture and collision shape. The constructor prepares all three pictures and shapes up front;
 * switchTool() then puts the chosen pair in place, so picture and shape always go by the same
 * index, type. setData() only stores the saved choice, and init() applies it to the body. The
 * pass-through setting lives on the shapes themselves.
 */
#include "mech/apparatus/ruler/Ruler.h"

#include <string_view>

#include "mech/event/DragEvent.h"
#include "physics/logging/Printer.h"
#include "platform/display/Quad.h"
#include "platform/phys/Shape.h"

namespace mech {

namespace phys = platform::phys;
using platform::display::DisplayObject;

static_assert(std::string_view(Ruler::kClassName) == IRuler::kRulerClass,
              "the parts made by name are rulers");

namespace {

constexpr const char* kPictureNames[3] = {"ruler", "angled60degree", "rightAngled"};
// Picture sizes used when the atlas lacks them (the straight ruler: IRuler's;
// set squares: their outlines' boxes).
constexpr double kPictureSize[3][2] = {
    {Ruler::kRulerWidth, Ruler::kRulerHeight}, {364, 183}, {364, 213}};

}  // namespace

std::shared_ptr<Ruler> Ruler::create() { return std::shared_ptr<Ruler>(new Ruler()); }

Ruler::Ruler() {
  _holder = platform::display::Sprite::create();
  addChild(_holder);
  const phys::Material m = phys::Material::defaults();
  for (int t = 0; t < 3; ++t) {
    std::shared_ptr<DisplayObject> pic = getImage(kAtlas, kPictureNames[t]);
    // If the atlas has no usable picture, a clear rectangle takes its place, so the ruler still
    // has a size to be touched and a width for its box shape.
    if (!(pic && pic->width() > 0)) {
      auto clear = platform::display::Quad::create(kPictureSize[t][0], kPictureSize[t][1], 0xFFFFFF);
      clear->setAlpha(0);
      pic = clear;
    }
    // The pivot is put at the centre because the shapes below are laid out around the body's
    // centre too.
    pic->setPivotX(pic->width() / 2);
    pic->setPivotY(pic->height() / 2);
    _pictures[t] = pic;
  }
  const double w = _pictures[0]->width(), h = _pictures[0]->height();
  // The straight ruler's shape follows its picture's size; the two set squares have fixed outlines
  // and do not.
  _shapes[0] = phys::Shape::box(w, h, {}, 0, m);
  _shapes[1] = phys::Shape::polygon({{-181, -92.8}, {182.1, -92.8}, {0.1, 89.25}}, m);
  _shapes[2] = phys::Shape::polygon({{-181.85, -107.3}, {181.15, -107.3}, {-181.85, 105.05}}, m);
  setAllowSlice(false);
  setHasSkin(false);
  set_can_through(true);
}

// The body carries exactly one of the three shapes; switchTool swaps it.
void Ruler::createShape() {
  // An index outside the three tools would read past _shapes, so it falls back to the straight
  // ruler.
  if (!validType(type)) type = 0;
  _body->addShape(_shapes[type]);
}

void Ruler::init() {
  const bool fresh = !_body;
  MechanicsBase::init();
  // Done on every init(), not just the first, so that a type or pass-through setting stored by
  // setData() takes effect on a body that already exists.
  switchTool(type);
  set_can_through(_can_through);
  if (!fresh || !_body) return;
  // A kinematic body is not moved by gravity or collisions, so the ruler stays where it is put.
  _body->setType(phys::BodyType::Kinematic);
  std::weak_ptr<Ruler> weak = std::static_pointer_cast<Ruler>(shared_from_this());
  _beginListener = addEventListener(DragEvent::BEGIN, [weak](platform::display::Event&) {
    if (auto self = weak.lock()) self->toTop();
  });
}

void Ruler::switchTool(int type_) {
  if (!validType(type_)) return;
  type = type_;
  _holder->removeChildren();
  _holder->addChild(_pictures[type]);
  if (!_body) return;
  // Walks a copy of the list, because removing a shape changes the body's own list during the
  // loop.
  for (auto& s : std::vector<std::shared_ptr<phys::Shape>>(_body->shapes())) _body->removeShape(s);
  if (_shapes[type]) _body->addShape(_shapes[type]);
}

// A negative index means no selection and changes nothing; one that is too high is turned away by
// switchTool().
void Ruler::setselectedIndex(int seInd_) {
  if (seInd_ < 0) return;
  switchTool(seInd_);
}

void Ruler::set_can_through(bool on) {
  _can_through = on;
  // All three shapes are set, not just the one in use, so the setting survives a change of tool.
  for (auto& s : _shapes)
    if (s) s->setSensorEnabled(on);
}

Ruler::Value Ruler::getData() {
  Value r = MechanicsBase::getData();
  r["type"] = type;
  r["can_through"] = _can_through;
  return r;
}

void Ruler::setData(const Value& record) {
  if (record.isObject() && record.has("type")) {
    const Value& t = record["type"];
    // The last test refuses fractions: 1.5 never equals its integer form. A refused record is
    // dropped whole, before the base reads any of it, while a record without a type keeps the
    // current tool.
    if (!t.isNumber() || !validType(t.toInt()) || double(t.toInt()) != t.toNumber()) {
      physics::Printer::print("Ruler", "record refused", "type");
      return;
    }
    type = t.toInt();
  }
  if (record.isObject() && record["can_through"].isBool()) _can_through = record["can_through"].toBool();
  MechanicsBase::setData(record);
}

void Ruler::destory() {
  // Zero means that no listener was registered, as when init() never built a body.
  if (_beginListener) removeEventListener(DragEvent::BEGIN, _beginListener);
  _beginListener = 0;
  MechanicsBase::destory();
}

}  // namespace mech
