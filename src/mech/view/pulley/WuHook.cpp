/*
 * Builds a picture hook whose look comes whole from LaHook::look(), so a change there changes this
 * hook too.
 */
#include "mech/view/pulley/WuHook.h"

#include "mech/view/pulley/LaHook.h"

namespace mech {

std::shared_ptr<WuHook> WuHook::create(std::shared_ptr<platform::display::DisplayObject> skin) {
  return std::shared_ptr<WuHook>(new WuHook(std::move(skin)));
}

WuHook::WuHook(std::shared_ptr<platform::display::DisplayObject> skin)
    : PictureHook(std::move(skin), LaHook::look()) {}

}  // namespace mech
