/*
 * Sets the current context's redraw flag; without one the request is dropped.
 */
#include "platform/display/Redraw.h"

#include "platform/core/Context.h"

namespace platform::display {

void Redraw::request() {
  if (auto* r = core::Context::current().find<Redraw>()) r->set();
}

}  // namespace platform::display
