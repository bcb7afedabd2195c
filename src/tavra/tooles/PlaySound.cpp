/*
 * Plays sounds through tables held in the current Context: decoded sounds by data address, last
 * starts by sound, and running instances with their owners. playFromBytearray decodes on first use
 * and passes on to playSound, which decides whether to start, then records the start and the
 * instance. Ended instances are swept out on later calls, not when they end.
 */
#include "tavra/tooles/PlaySound.h"

#include <algorithm>
#include <map>

#include "physics/media/QXSound.h"
#include "physics/media/SoundTransform.h"
#include "platform/core/Clock.h"
#include "platform/core/Context.h"
#include "platform/runtime/SoundEngine.h"

namespace tavra {

namespace {

// The last start of one sound; `sc` is its newest channel, while older ones still running are
// found only in `instances`.
struct PlayRecord {
  double time = 0;
  std::shared_ptr<platform::runtime::SoundChannel> sc;
  int type = 0;
};
struct Instance {
  std::shared_ptr<platform::runtime::SoundChannel> channel;
  const void* owner;
};
struct Tables {
  // The entry holds the data as well as the decoded sound, so the address used as key cannot be
  // reused by other data while the entry exists.
  std::map<const std::vector<std::uint8_t>*, std::pair<LibObj::SoundData, std::shared_ptr<platform::runtime::Sound>>>
      SoundBaCatch;
  std::map<const platform::runtime::Sound*, PlayRecord> SoundPlayD;
  std::vector<Instance> instances;
  platform::core::SteadyClock steady;
};

Tables& tables() { return platform::core::Context::current().instance<Tables>(); }

double now() {
  auto* clock = platform::core::Context::current().find<platform::core::Clock>();
  return clock ? clock->now() : tables().steady.now();
}

void forgetEnded(Tables& t) {
  std::erase_if(t.instances, [](const Instance& i) { return !i.channel->playing(); });
}

}  // namespace

void PlaySound::playFromBytearray(const LibObj::SoundData& ba, int type, const void* owner) {
  if (!ba) return;
  auto& t = tables();
  auto it = t.SoundBaCatch.find(ba.get());
  if (it == t.SoundBaCatch.end())
    it = t.SoundBaCatch.emplace(ba.get(), std::make_pair(ba, platform::runtime::SoundEngine::instance().load(*ba)))
             .first;
  playSound(it->second.second, type, 1, owner);
}

void PlaySound::playSound(const std::shared_ptr<platform::runtime::Sound>& s, int type, double volume,
                          const void* owner) {
  if (!s) return;
  auto& t = tables();
  double time = now();
  auto record = t.SoundPlayD.find(s.get());
  if ((type == 1 || type == 2) && record != t.SoundPlayD.end()) {
    if (record->second.sc) record->second.sc->stop();
    t.SoundPlayD.erase(record);
    record = t.SoundPlayD.end();
  }
  // After a start at 1000 ms, a request at 1049 is dropped and one at 1050 plays. Kinds 1 and 2
  // have already erased the record, so they never stop here.
  if (record != t.SoundPlayD.end() && time - record->second.time < kGuardMs) return;
  // Through the program's channel table, which mutes it while sound is off.
  auto channel = physics::QXSound(s).play(0, 0, physics::SoundTransform{volume, 0});
  // The start time is stored even when play gave no channel, so the guard applies then too.
  t.SoundPlayD[s.get()] = {time, channel, type};
  forgetEnded(t);
  if (channel) t.instances.push_back({channel, owner});
}

void PlaySound::stopOwner(const void* owner) {
  auto& t = tables();
  for (auto& i : t.instances)
    if (i.owner == owner) i.channel->stop();
  forgetEnded(t);
}

void PlaySound::dispose() {
  auto& t = tables();
  for (auto& i : t.instances) i.channel->stop();
  t.instances.clear();
  t.SoundPlayD.clear();
  t.SoundBaCatch.clear();
}

std::vector<std::shared_ptr<platform::runtime::SoundChannel>> PlaySound::playing() {
  auto& t = tables();
  forgetEnded(t);
  std::vector<std::shared_ptr<platform::runtime::SoundChannel>> out;
  for (auto& i : t.instances) out.push_back(i.channel);
  return out;
}

}  // namespace tavra
