/*
 * Both functions reach the switch through the current context, so a value set under one context is
 * read under that one.
 */
#include "physics/media/SoundConst.h"

#include "platform/core/Context.h"

namespace physics {

namespace {
struct SoundSwitch {
  int volume = 1;
};
}  // namespace

int SoundConst::volume() { return platform::core::Context::current().instance<SoundSwitch>().volume; }
void SoundConst::setVolume(int volume) {
  platform::core::Context::current().instance<SoundSwitch>().volume = volume;
}

}  // namespace physics
