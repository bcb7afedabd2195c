#pragma once
// AssetQueue: the files of the preload, loaded one at a time on later
// frames. A picture becomes a texture named by its file name without
// extension, an XML file is kept as text (an atlas descriptor, paired with
// its picture by the resource manager), a sound file becomes a sound; other
// files are skipped. A file that cannot be read gives an empty result.
// From the first load on, the pictures are decoded ahead on a few worker
// threads; a PNG picture is taken at once as a texture of its size whose
// pixels the first drawing waits for (so the start-up builds its views
// meanwhile), any other picture when it is decoded.
// Pictures of a folder enqueued as deferred (PNG files whose header reads
// well) are not decoded then: each becomes a texture of its size whose
// pixels are decoded when it is first drawn, or before by one low-priority
// thread that decodeDeferredLater() starts (whichever comes first).

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/display/Texture.h"
#include "platform/render/Pixels.h"
#include "platform/runtime/Sound.h"

namespace physics {

class AssetQueue {
 public:
  struct Loaded {
    enum class Kind { Picture, Descriptor, Sound, Other };
    Kind kind = Kind::Other;
    std::string name;  // the file name without extension
    std::filesystem::path path;
    std::shared_ptr<platform::display::Texture> texture;
    std::string text;
    std::shared_ptr<platform::runtime::Sound> sound;
  };

  AssetQueue() = default;
  AssetQueue(const AssetQueue&) = delete;
  AssetQueue& operator=(const AssetQueue&) = delete;
  // Stops the decoding ahead (a picture being decoded is finished first).
  ~AssetQueue();

  // Files enqueued after the first load are read when their turn comes.
  void enqueue(std::filesystem::path file) { files_.push_back(std::move(file)); }
  // Every file of the folder and its sub-folders, in path order; dot files
  // are left out.
  void enqueueDirectory(const std::filesystem::path& folder, bool deferPictures = false);
  // Whether the next file is one that costs little to load (a deferred
  // picture, a descriptor): the preload takes those without counting them.
  bool nextIsLight() const;
  // Starts decoding the deferred pictures not drawn yet, one at a time on a
  // thread of low priority.
  void decodeDeferredLater();
  // Decodes every deferred picture not drawn or decoded yet, here and now.
  void decodeDeferredNow();
  // Deferred pictures whose pixels are decoded (or were drawn), of those made.
  std::size_t deferredDecoded() const;
  std::size_t deferredMade() const { return deferred_.size(); }

  std::size_t total() const { return files_.size(); }
  std::size_t done() const { return next_; }
  bool finished() const { return next_ >= files_.size(); }
  // Loads the next file.
  Loaded loadNext();

 private:
  // The pictures decoded ahead: workers take the next picture in turn and
  // leave its texture (or its error) at its place.
  struct Ahead {
    std::mutex mutex;
    std::condition_variable done;
    std::vector<std::filesystem::path> paths;
    std::vector<std::shared_ptr<platform::display::Texture>> textures;
    std::vector<std::string> errors;
    std::vector<bool> finished;
    std::size_t taken = 0;  // the next picture a worker decodes
    bool stop = false;
  };
  void startDecodingAhead();
  static void decodeAhead(Ahead& ahead);
  std::shared_ptr<platform::display::Texture> takePicture(std::size_t file, std::string* error);
  // A texture of the picture's size whose pixels are the worker's, waited
  // for only when it is first drawn: the start-up builds the first screen
  // while its pictures are decoded. Null when the header gives no size.
  std::shared_ptr<platform::display::Texture> aheadTexture(std::size_t file);

  // A deferred picture's pixels: decoded by the later thread, taken by the
  // texture's first drawing (which decodes them itself when they are not there yet).
  struct Deferred {
    std::mutex mutex;
    std::filesystem::path path;
    std::optional<platform::render::Pixels> pixels;
    bool taken = false;
  };
  static platform::render::Pixels takeDeferred(Deferred& d);
  std::shared_ptr<platform::display::Texture> deferredTexture(const std::filesystem::path& path);

  std::vector<std::filesystem::path> files_;
  std::vector<bool> deferFile_;  // per file: enqueued as deferred
  std::vector<std::shared_ptr<Deferred>> deferred_;
  std::thread later_;
  std::shared_ptr<std::atomic<bool>> stopLater_ = std::make_shared<std::atomic<bool>>(false);
  std::size_t next_ = 0;
  bool aheadStarted_ = false;
  // Each file's place among the pictures decoded ahead, or none.
  std::vector<std::size_t> aheadPlace_;
  std::shared_ptr<Ahead> ahead_;  // also held by the textures waiting for it
  std::vector<std::thread> workers_;
};

}  // namespace physics
