/*
 * Computes easing curves and finds them by name. A curve maps a time ratio r to a change ratio,
 * and inOut() and outIn() build the combined forms from an in and an out curve. Lookups ask the
 * curves registered in the current Context first and the built-in table second, so a registered
 * name hides a built-in one without altering it.
 */
#include "platform/display/Transitions.h"

#include <cmath>
#include <map>
#include <numbers>

#include "platform/core/Context.h"

namespace platform::display {

namespace {

double easeIn(double r) { return r * r * r; }
double easeOut(double r) {
  double i = r - 1;
  return i * i * i + 1;
}
// Negative until r passes s / (s + 1), about 0.63: r = 0.5 gives 0.25 * (1.35079 - 1.70158), about
// -0.088.
double easeInBack(double r) {
  constexpr double s = 1.70158;
  return r * r * ((s + 1) * r - s);
}
double easeOutBack(double r) {
  constexpr double s = 1.70158;
  double i = r - 1;
  return i * i * ((s + 1) * i + s) + 1;
}
double easeOutBounce(double r) {
  constexpr double s = 7.5625, p = 2.75;
  // The four parabolas meet at 1 because s is p squared: at r = 1 / p the first gives 1 and the
  // second 0.25 + 0.75.
  if (r < 1 / p) return s * r * r;
  if (r < 2 / p) {
    r -= 1.5 / p;
    return s * r * r + 0.75;
  }
  if (r < 2.5 / p) {
    r -= 2.25 / p;
    return s * r * r + 0.9375;
  }
  r -= 2.625 / p;
  return s * r * r + 0.984375;
}
double easeInBounce(double r) { return 1 - easeOutBounce(1 - r); }
double easeInElastic(double r) {
  // The ends are returned directly because the formula misses 0: at r = 0 it gives about -0.0005.
  if (r == 0 || r == 1) return r;
  constexpr double p = 0.3, s = p / 4;
  double i = r - 1;
  return -std::pow(2.0, 10 * i) * std::sin((i - s) * 2 * std::numbers::pi / p);
}
double easeOutElastic(double r) {
  // Here it is the far end that the formula misses, with about 1.0005 at r = 1.
  if (r == 0 || r == 1) return r;
  constexpr double p = 0.3, s = p / 4;
  return std::pow(2.0, -10 * r) * std::sin((r - s) * 2 * std::numbers::pi / p) + 1;
}

Transitions::Curve inOut(Transitions::Curve in, Transitions::Curve out) {
  // Each half runs its curve over the full 0 to 1 and halves the result: with the quadratic curves
  // r = 0.25 gives 0.5 * 0.25 = 0.125.
  return [in, out](double r) { return r < 0.5 ? 0.5 * in(r * 2) : 0.5 * out((r - 0.5) * 2) + 0.5; };
}
Transitions::Curve outIn(Transitions::Curve in, Transitions::Curve out) {
  return [in, out](double r) { return r < 0.5 ? 0.5 * out(r * 2) : 0.5 * in((r - 0.5) * 2) + 0.5; };
}

// The built-in curves: made once from constant code, never changed.
const std::map<std::string, Transitions::Curve>& builtIn() {
  static const std::map<std::string, Transitions::Curve> t = [] {
    std::map<std::string, Transitions::Curve> m;
    m["linear"] = [](double r) { return r; };
    m["easeIn"] = easeIn;
    m["easeOut"] = easeOut;
    m["easeInOut"] = inOut(easeIn, easeOut);
    m["easeOutIn"] = outIn(easeIn, easeOut);
    m["easeInQuad"] = [](double r) { return r * r; };
    m["easeOutQuad"] = [](double r) { return -r * (r - 2); };
    // Both parts must be in the map by now, as m[] on an absent name yields an empty function,
    // which throws when called. They are copied, so this curve does not depend on the entries
    // afterwards.
    m["easeInOutQuad"] = inOut(m["easeInQuad"], m["easeOutQuad"]);
    m["easeInBack"] = easeInBack;
    m["easeOutBack"] = easeOutBack;
    m["easeInOutBack"] = inOut(easeInBack, easeOutBack);
    m["easeOutInBack"] = outIn(easeInBack, easeOutBack);
    m["easeInElastic"] = easeInElastic;
    m["easeOutElastic"] = easeOutElastic;
    m["easeInOutElastic"] = inOut(easeInElastic, easeOutElastic);
    m["easeOutInElastic"] = outIn(easeInElastic, easeOutElastic);
    m["easeInBounce"] = easeInBounce;
    m["easeOutBounce"] = easeOutBounce;
    m["easeInOutBounce"] = inOut(easeInBounce, easeOutBounce);
    m["easeOutInBounce"] = outIn(easeInBounce, easeOutBounce);
    return m;
  }();
  return t;
}

// Curves added (or built-in ones replaced) by registerCurve, in the Context.
struct RegisteredCurves {
  std::map<std::string, Transitions::Curve> curves;
};
std::map<std::string, Transitions::Curve>& registered() {
  return core::Context::current().instance<RegisteredCurves>().curves;
}

}  // namespace

Transitions::Curve Transitions::get(const std::string& name) {
  const auto& added = registered();
  if (auto it = added.find(name); it != added.end()) return it->second;
  auto it = builtIn().find(name);
  return it == builtIn().end() ? builtIn().at("linear") : it->second;
}

bool Transitions::has(const std::string& name) {
  return registered().count(name) != 0 || builtIn().count(name) != 0;
}

void Transitions::registerCurve(const std::string& name, Curve curve) {
  // Curves already handed out by get() are copies and keep their old shape.
  registered()[name] = std::move(curve);
}

}  // namespace platform::display
