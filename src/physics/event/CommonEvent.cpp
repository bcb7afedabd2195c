/*
 * Keeps the event type in a context slot, so changing it through the returned reference affects
 * that context alone.
 */
#include "physics/event/CommonEvent.h"

#include "platform/core/Context.h"

namespace physics {

namespace {
struct CommonEventSlot {
  std::string clickBlankArea = "clickBlankArea";
};
}  // namespace

std::string& CommonEvent::CLICK_BLANK_AREA() {
  return platform::core::Context::current().instance<CommonEventSlot>().clickBlankArea;
}

}  // namespace physics
