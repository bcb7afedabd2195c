/*
 * Builds the load hook from the caller's skin and `LaHook::look()`, so the look is defined in
 * LaHook alone.
 */
#include "mech/apparatus/pulleyBlock/WuHook.h"

#include "mech/apparatus/pulleyBlock/LaHook.h"

namespace mech {

std::shared_ptr<WuHook> WuHook::create(std::shared_ptr<platform::display::DisplayObject> skin) {
  return std::shared_ptr<WuHook>(new WuHook(std::move(skin)));
}

WuHook::WuHook(std::shared_ptr<platform::display::DisplayObject> skin)
    : PictureHook(std::move(skin), LaHook::look()) {}

}  // namespace mech
