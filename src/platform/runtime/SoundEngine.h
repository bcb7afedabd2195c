#pragma once
// SoundEngine: sound output through SDL_mixer. Sounds are decoded whole
// (effects are short); play() finds a free channel. Without a sound device
// the engine runs on SDL's silent driver, so channels, positions and
// completions behave as usual and nothing is heard: no device means muted,
// never a failure. Only when even that is impossible do sounds stay empty
// and play() give none. The frame loop calls update() once per frame.

#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/runtime/Folder.h"
#include "platform/runtime/Sound.h"
#include "platform/runtime/SoundChannel.h"

namespace platform::runtime {

class SoundEngine {
 public:
  struct Options {
    // SDL audio driver to try first; empty: SDL's own choice
    // (SDL_AUDIODRIVER).
    std::string driver;
    // Sounds that can play at once.
    int channels = 32;
  };

  SoundEngine() : SoundEngine(Options()) {}
  explicit SoundEngine(Options options);
  ~SoundEngine();
  SoundEngine(const SoundEngine&) = delete;
  SoundEngine& operator=(const SoundEngine&) = delete;

  // The engine of the current context, opened on first use.
  static SoundEngine& instance();

  // Sounds decode and channels run (on a device or the silent driver).
  bool available() const { return open_; }
  // A real device plays them.
  bool audible() const { return audible_; }
  // The SDL driver in use, "" when none.
  const std::string& driver() const { return driver_; }

  // A sound from a file or from bytes in memory; empty (never null) when it
  // cannot be read or decoded.
  std::shared_ptr<Sound> load(const std::filesystem::path& file);
  std::shared_ptr<Sound> load(std::span<const std::uint8_t> bytes);
  // The effect sounds/<name>.mp3 of the application folder `app`; empty
  // when missing, or when the name would lead out of that folder.
  std::shared_ptr<Sound> loadEffect(const Folder& app, const std::string& name);

  // Plays `sound` from `startMs`, `loops` rounds in all (0 and 1 both play
  // once; 2147483647 plays without end), at `volume` (0..1) and `pan`
  // (-1..1). None when no channel is free, or the sound is empty.
  std::shared_ptr<SoundChannel> play(const std::shared_ptr<Sound>& sound, double startMs = 0, int loops = 0,
                                     double volume = 1, double pan = 0);

  // Notices the channels that have played to their end and runs their
  // completion handlers.
  void update();
  // Channels playing now.
  int activeChannels() const;

 private:
  bool openWith(const char* driver);
  double now() const;

  Options options_;
  bool open_ = false;
  bool audible_ = false;
  std::string driver_;
  int bytesPerMs_ = 0;
  std::vector<std::shared_ptr<SoundChannel>> channels_;  // by mixer channel
};

}  // namespace platform::runtime
