/*
 * Traces a light ray from the pen's tip on each update and draws it on a canvas that is a child of
 * the pen. `scene` wraps the physics world in callbacks for RayTrace, `update` stores the
 * resulting segments in `beam_`, and `drawBeam` converts them to the pen's own coordinates. The
 * body and canvas must exist first, which `init` sees to.
 */
#include "mech/apparatus/rayPen/RayPen.h"

#include <string_view>

#include "mech/util/BodyUtil.h"
#include "mech/util/ImageUtil.h"
#include "physics/data/AppStr.h"
#include "physics/interfaces/IBenchApparatus.h"
#include "platform/phys/Shape.h"
#include "platform/phys/World.h"

namespace mech {

namespace phys = platform::phys;
using phys::Vec2;

static_assert(std::string_view(RayPen::kClassName) == IRayPen::kRayPenClass,
              "the parts made by name are pens");

namespace {
constexpr double kOnFace = 1e-3;  // px

// No value means that there is no body, or that its view is not a MechanicsBase and so has no
// optical settings.
RayTrace::Medium mediumOf(const phys::Body* body) {
  if (!body) return std::nullopt;
  auto item = std::dynamic_pointer_cast<MechanicsBase>(BodyUtil::getView(*body));
  if (!item) return std::nullopt;
  return RayTrace::Optics{item->canFanshe, item->canZheshe, item->zheshelv};
}
}  // namespace

std::optional<Vec2> RayPen::beamEnd() const {
  if (beam_.empty()) return std::nullopt;
  return beam_.back().to;
}

std::shared_ptr<RayPen> RayPen::create() { return std::shared_ptr<RayPen>(new RayPen()); }

RayPen::RayPen() : Box(0, 0, kWidth, kHeight) {
  setAllowSlice(false);
  setHasSkin(false);
  // `mediumOf` hands these flags to the tracer when a ray meets a pen.
  canFanshe = false;
  canZheshe = false;
  auto pen = ImageUtil::pictureOr(kAtlas, "redPen", kWidth, kHeight);
  pen->setPivotX(pen->width() / 2);
  pen->setPivotY(pen->height() / 2);
  pen->setTouchable(false);
  addChild(pen);
}

void RayPen::init() {
  const bool fresh = !_body;
  Box::init();
  // Setup runs only when this call created the body, so a repeated `init` adds no second canvas.
  if (!fresh || !_body) return;
  _body->setType(phys::BodyType::Kinematic);
  for (auto& s : _body->shapes()) s->setSensorEnabled(true);
  layer_ = platform::display::Canvas::create();
  layer_->setName(physics::IBenchApparatus::kBeamName);
  layer_->setTouchable(false);
  addChild(layer_);
}

RayTrace::Scene RayPen::scene() const {
  auto& w = world();
  RayTrace::Scene s;
  s.width = physics::AppStr::W;
  s.height = physics::AppStr::H();
  // Both callbacks hold the world by reference, so a Scene must not outlive it.
  s.bodiesUnder = [&w](Vec2 p) {
    std::vector<RayTrace::Medium> out;
    for (auto& b : w.bodiesUnderPoint(p)) out.push_back(mediumOf(b.get()));
    return out;
  };
  s.cast = [&w](Vec2 o, Vec2 d, bool inner) -> std::optional<RayTrace::Hit> {
    auto r = w.rayCast(o, d, inner);
    // A ray that starts on the face it leaves may be reported as hitting
    // that face at once (with no usable point): look again from just off it.
    if (r && r->distance < kOnFace && d.length() > 0) r = w.rayCast(o + d / d.length() * kOnFace, d, inner);
    if (!r) return std::nullopt;
    return RayTrace::Hit{r->point, r->normal, mediumOf(r->body)};
  };
  return s;
}

void RayPen::update() {
  Box::update();
  toTop();
  // Cleared before the body check, so without a body no old segments remain for `beamEnd`.
  beam_.clear();
  if (_body) {
    const Vec2 tip = _body->localPointToWorld({kTipX, 0});
    // The direction runs from the body's position to the tip, so it turns with the pen; it is not
    // a unit vector.
    beam_ = RayTrace::trace(scene(), tip, tip - _body->position());
  }
  drawBeam();
}

void RayPen::drawBeam() {
  if (!layer_) return;
  auto& g = layer_->graphics();
  g.clear();
  if (beam_.empty() || !_body) return;
  bool green = false;
  g.lineStyle(2, kRed, 1);
  // The canvas moves and turns with the pen, so world points must be converted or the beam would
  // be transformed twice.
  Vec2 at = _body->worldPointToLocal(beam_.front().from);
  g.moveTo(at.x, at.y);
  for (auto& seg : beam_) {
    // Once a green segment appears, the rest of the beam stays green, as the flag is never reset
    // within a draw.
    if (seg.green && !green) {
      green = true;
      g.lineStyle(2, kGreen, 1);
    }
    const Vec2 a = _body->worldPointToLocal(seg.from), b = _body->worldPointToLocal(seg.to);
    // Lifts the pen position only where a segment does not start at the previous one's end.
    if (a != at) g.moveTo(a.x, a.y);
    g.lineTo(b.x, b.y);
    at = b;
  }
}

}  // namespace mech
