#include "platform/runtime/SoundEngine.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <climits>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <string>

#include "platform/core/Context.h"
#include "platform/core/ErrorBorder.h"
#include "platform/core/Log.h"
#include "platform/runtime/Files.h"

namespace platform::runtime {

namespace {
// CD-quality stereo; 1024 frames per buffer is about 23 ms of latency.
constexpr int kRate = 44100;
constexpr int kChannels = 2;
constexpr int kBufferFrames = 1024;
constexpr int kBytesPerFrame = kChannels * 2;  // signed 16-bit samples
// A loop count this large means "without end" (the largest int).
constexpr int kEndless = INT_MAX;

// Whether the kernel lists a sound card (always so where it cannot tell).
// Without one no ALSA device opens, and undoing SDL's ALSA start-up after
// the failed open waits up to a tenth of a second for its hotplug thread.
bool hasSoundCard() {
#ifdef __linux__
  std::ifstream cards("/proc/asound/cards");
  for (std::string line; std::getline(cards, line);) {
    const auto at = line.find_first_not_of(' ');
    if (at != std::string::npos && std::isdigit(static_cast<unsigned char>(line[at]))) return true;
  }
  return false;
#else
  return true;
#endif
}
// Without a sound card only a sound server plays; else the silent driver.
constexpr const char* kWithoutCard = "pipewire,pulseaudio,dummy";
}  // namespace

SoundEngine::SoundEngine(Options options) : options_(std::move(options)) {
  const char* first = options_.driver.empty() ? nullptr : options_.driver.c_str();
  if (!first && !std::getenv("SDL_AUDIODRIVER") && !hasSoundCard()) first = kWithoutCard;
  if (!openWith(first)) {
    core::log::write(std::string("sound: no audio device (") + SDL_GetError() + "), sound is muted");
    if (!openWith("dummy")) core::log::write(std::string("sound: no sound output at all: ") + SDL_GetError());
  }
  if (open_ && first == kWithoutCard && !audible_) core::log::write("sound: no sound card, sound is muted");
  if (open_) {
    Mix_AllocateChannels(options_.channels);
    channels_.resize(static_cast<std::size_t>(options_.channels));
  }
}

bool SoundEngine::openWith(const char* driver) {
  // Override: the SDL_AUDIODRIVER environment variable would win over a plain hint.
  if (driver) SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, driver, SDL_HINT_OVERRIDE);
  bool ok = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
  if (driver) SDL_ResetHint(SDL_HINT_AUDIODRIVER);
  if (ok && Mix_OpenAudio(kRate, AUDIO_S16SYS, kChannels, kBufferFrames) != 0) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    ok = false;
  }
  if (!ok) return false;
  if ((Mix_Init(MIX_INIT_MP3) & MIX_INIT_MP3) == 0)
    core::log::write(std::string("sound: no MP3 decoder (") + Mix_GetError() + "), effects stay silent");
  int rate = kRate, channels = kChannels;
  Uint16 format = AUDIO_S16SYS;
  Mix_QuerySpec(&rate, &format, &channels);
  bytesPerMs_ = std::max(1, rate * channels * (SDL_AUDIO_BITSIZE(format) / 8) / 1000);
  const char* name = SDL_GetCurrentAudioDriver();
  driver_ = name ? name : "";
  audible_ = driver_ != "dummy" && driver_ != "disk";
  open_ = true;
  return true;
}

SoundEngine::~SoundEngine() {
  if (!open_) return;
  for (auto& c : channels_)
    if (c) c->release(false, now());
  channels_.clear();
  Mix_HaltChannel(-1);
  Mix_CloseAudio();
  Mix_Quit();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

SoundEngine& SoundEngine::instance() { return core::Context::current().instance<SoundEngine>(); }

double SoundEngine::now() const { return static_cast<double>(SDL_GetTicks64()); }

std::shared_ptr<Sound> SoundEngine::load(const std::filesystem::path& file) {
  auto bytes = Files::read(file);
  if (!bytes) {
    core::log::write("sound: cannot read " + file.string());
    return std::make_shared<Sound>(nullptr, bytesPerMs_);
  }
  return load(std::span<const std::uint8_t>(*bytes));
}

std::shared_ptr<Sound> SoundEngine::load(std::span<const std::uint8_t> bytes) {
  if (!open_ || bytes.empty()) return std::make_shared<Sound>(nullptr, bytesPerMs_);
  SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  Mix_Chunk* chunk = rw ? Mix_LoadWAV_RW(rw, 1) : nullptr;
  if (!chunk) core::log::write(std::string("sound: cannot decode: ") + Mix_GetError());
  return std::make_shared<Sound>(chunk, bytesPerMs_);
}

std::shared_ptr<Sound> SoundEngine::loadEffect(const Folder& app, const std::string& name) {
  auto path = app.resolve("sounds/" + name + ".mp3");
  if (!path) {
    core::log::write("sound: no effect named " + name);
    return std::make_shared<Sound>(nullptr, bytesPerMs_);
  }
  return load(*path);
}

std::shared_ptr<SoundChannel> SoundEngine::play(const std::shared_ptr<Sound>& sound, double startMs,
                                                int loops, double volume, double pan) {
  if (!open_ || !sound || sound->empty()) return nullptr;
  // A channel is reused only after update() has seen its end, so a channel
  // number always names one SoundChannel.
  int free = -1;
  for (int i = 0; i < static_cast<int>(channels_.size()); ++i)
    if (!channels_[i] && !Mix_Playing(i)) {
      free = i;
      break;
    }
  if (free < 0) return nullptr;

  Mix_Chunk* whole = sound->chunk();
  Mix_Chunk* chunk = whole;
  Mix_Chunk* offsetChunk = nullptr;
  startMs = std::max(0.0, startMs);
  if (startMs > 0) {
    Uint32 offset = static_cast<Uint32>(startMs * sound->bytesPerMs()) / kBytesPerFrame * kBytesPerFrame;
    // Past the end: play the last frame, so the sound still completes.
    offset = std::min(offset, whole->alen >= kBytesPerFrame ? whole->alen - kBytesPerFrame : 0u);
    offsetChunk = Mix_QuickLoad_RAW(whole->abuf + offset, whole->alen - offset);
    if (!offsetChunk) return nullptr;
    chunk = offsetChunk;
    startMs = std::min(startMs, sound->lengthMs());
  }
  int plays = loops >= kEndless ? 0 : std::max(1, loops);
  if (Mix_PlayChannel(free, chunk, plays == 0 ? -1 : plays - 1) < 0) {
    if (offsetChunk) Mix_FreeChunk(offsetChunk);
    return nullptr;
  }
  auto channel = std::make_shared<SoundChannel>(sound, free, startMs, plays, now());
  channel->offsetChunk_ = offsetChunk;
  channel->setVolume(volume);
  channel->setPan(pan);
  channels_[free] = channel;
  return channel;
}

void SoundEngine::update() {
  std::vector<std::shared_ptr<SoundChannel>> ended;
  for (std::size_t i = 0; i < channels_.size(); ++i) {
    auto& c = channels_[i];
    if (!c) continue;
    if (!c->playing()) {
      c.reset();  // stopped by its owner
    } else if (!Mix_Playing(static_cast<int>(i))) {
      c->release(true, now());
      ended.push_back(std::move(c));
      c.reset();
    }
  }
  for (auto& c : ended)
    if (c->onComplete_) core::guard("sound completion", [&] { c->onComplete_(); });
}

int SoundEngine::activeChannels() const {
  return static_cast<int>(
      std::count_if(channels_.begin(), channels_.end(), [](auto& c) { return c && c->playing(); }));
}

}  // namespace platform::runtime
