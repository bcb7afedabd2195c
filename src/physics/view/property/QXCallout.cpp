#include "physics/view/property/QXCallout.h"

namespace physics {

namespace {
// The program's look, without following the origin: the callout's frame
// handler then stops at its first run.
platform::ui::CalloutParams fixedInPlace(platform::ui::CalloutParams params) {
  params.followsOrigin = false;
  return params;
}
}  // namespace

QXCallout::QXCallout(const platform::ui::CalloutParams& params) : Callout(fixedInPlace(params)) {}

std::shared_ptr<QXCallout> QXCallout::show(std::shared_ptr<platform::display::DisplayObject> content,
                                           std::shared_ptr<platform::display::DisplayObject> origin) {
  if (!origin || !origin->stage()) return nullptr;
  auto factory = calloutFactory();
  auto look = factory ? factory() : nullptr;
  auto callout =
      std::shared_ptr<QXCallout>(new QXCallout(look ? look->params() : platform::ui::CalloutParams{}));
  callout->open(std::move(content), std::move(origin));
  return callout;
}

}  // namespace physics
