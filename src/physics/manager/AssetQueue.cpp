/*
 * Works through a list of files by index, one per loadNext() call, and returns each as a texture,
 * text or sound. The first call starts worker threads that decode the ordinary pictures from that
 * point on, while deferred pictures get their pixels from their first drawing, a background thread
 * or decodeDeferredNow(). Threads and texture callbacks meet in the shared Ahead and Deferred
 * records, each guarded by its own mutex. The callbacks hold these records by shared pointer, so a
 * texture can still be drawn after the queue is gone.
 */
#include "physics/manager/AssetQueue.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <fstream>
#include <limits>
#include <system_error>

#ifdef __linux__
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>
#endif

#include "physics/logging/Printer.h"
#include "platform/core/Log.h"
#include "platform/render/ImageCodec.h"
#include "platform/runtime/Files.h"
#include "platform/runtime/SoundEngine.h"

namespace physics {

namespace fs = std::filesystem;

namespace {
std::string lowerExtension(const fs::path& p) {
  std::string e = p.extension().string();
  std::transform(e.begin(), e.end(), e.begin(), [](unsigned char c) { return char(std::tolower(c)); });
  return e;
}
bool isPicture(const std::string& ext) {
  return ext == ".png" || ext == ".jpg" || ext == ".jpeg" || ext == ".gif" || ext == ".webp";
}
bool isSound(const std::string& ext) { return ext == ".mp3" || ext == ".wav" || ext == ".ogg"; }

// Marks a file that has no place among the pictures decoded ahead; no real place can reach this
// value.
constexpr std::size_t kNotAhead = std::numeric_limits<std::size_t>::max();

// The width and height a PNG file's header gives, or nothing when the
// header is not one (the picture is then decoded at once, with the
// decoder's own checks). A size beyond any texture is refused here too.
std::optional<std::pair<int, int>> pngSize(const fs::path& path) {
  static const unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  constexpr std::uint32_t kMaxSide = 16384;
  // These 24 bytes hold the signature at 0, the first chunk's length at 8, its type at 12, the
  // width at 16 and the height at 20. A shorter file fails the read and gives no size.
  unsigned char head[24];
  std::ifstream in(path, std::ios::binary);
  if (!in.read(reinterpret_cast<char*>(head), sizeof head)) return std::nullopt;
  if (std::memcmp(head, kSignature, 8) != 0 || std::memcmp(head + 12, "IHDR", 4) != 0) return std::nullopt;
  // PNG numbers are big-endian: the bytes 0, 0, 2, 0 give 512.
  auto be = [&](int at) {
    return std::uint32_t(head[at]) << 24 | std::uint32_t(head[at + 1]) << 16 | std::uint32_t(head[at + 2]) << 8 |
           std::uint32_t(head[at + 3]);
  };
  if (be(8) != 13) return std::nullopt;
  const std::uint32_t w = be(16), h = be(20);
  if (w == 0 || h == 0 || w > kMaxSide || h > kMaxSide) return std::nullopt;
  return std::pair<int, int>{int(w), int(h)};
}
// Few enough to leave the frame loop its core.
constexpr unsigned kMaxWorkers = 4;
}  // namespace

AssetQueue::~AssetQueue() {
  // The low-priority thread looks at this flag between pictures, so the join waits for at most the
  // one it is decoding.
  stopLater_->store(true);
  if (later_.joinable()) later_.join();
  if (ahead_) {
    // Set under the mutex so that a drawing about to wait in a texture callback cannot miss it.
    // Once woken, such a drawing decodes its file itself.
    std::lock_guard<std::mutex> lock(ahead_->mutex);
    ahead_->stop = true;
  }
  if (ahead_) ahead_->done.notify_all();
  for (auto& w : workers_) w.join();
}

void AssetQueue::startDecodingAhead() {
  aheadStarted_ = true;
  auto ahead = std::make_shared<Ahead>();
  // Maps a file's index to its place in the workers' lists: a.xml, b.png, c.jpg give kNotAhead, 0,
  // 1. When fewer than two pictures qualify, ahead_ stays null and the readers of this map ignore
  // it.
  aheadPlace_.assign(files_.size(), kNotAhead);
  for (std::size_t i = next_; i < files_.size(); ++i)
    if (isPicture(lowerExtension(files_[i])) && !(i < deferFile_.size() && deferFile_[i]) &&
        platform::runtime::Files::exists(files_[i].string())) {
      aheadPlace_[i] = ahead->paths.size();
      ahead->paths.push_back(files_[i]);
    }
  // One picture is left to the frame that needs it: no thread pays off.
  if (ahead->paths.size() < 2) return;
  // The lists get their full size before any worker starts, so workers only fill in elements and
  // nothing is reallocated under them.
  ahead->textures.resize(ahead->paths.size());
  ahead->errors.resize(ahead->paths.size());
  ahead->finished.assign(ahead->paths.size(), false);
  ahead_ = std::move(ahead);
  // hardware_concurrency() may return 0 when the count is unknown; at least one worker must start,
  // or takePicture() would wait forever.
  const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
  // With 10 pictures, 2 cores give 2 workers and 8 cores give 4.
  const auto count = std::min<std::size_t>({kMaxWorkers, cores, ahead_->paths.size()});
  for (std::size_t i = 0; i < count; ++i) workers_.emplace_back(decodeAhead, std::ref(*ahead_));
}

void AssetQueue::decodeAhead(Ahead& ahead) {
  // The decoder keeps its error text per thread; this thread's goes with it.
  struct EndThread {
    ~EndThread() { platform::render::ImageCodec::endThread(); }
  } endThread;
  for (;;) {
    std::size_t place;
    std::filesystem::path path;
    {
      // The lock covers only claiming a place, which no other worker can then get; the decoding
      // below runs unlocked so that workers proceed in parallel.
      std::lock_guard<std::mutex> lock(ahead.mutex);
      if (ahead.stop || ahead.taken >= ahead.paths.size()) return;
      place = ahead.taken++;
      path = ahead.paths[place];
    }
    std::string error;
    auto texture = platform::display::Texture::readFile(path.string(), &error);
    {
      std::lock_guard<std::mutex> lock(ahead.mutex);
      ahead.textures[place] = std::move(texture);
      ahead.errors[place] = std::move(error);
      // Set last and under the same lock as the results, so whoever sees it true finds the texture
      // and the error in place.
      ahead.finished[place] = true;
    }
    ahead.done.notify_all();
  }
}

std::shared_ptr<platform::display::Texture> AssetQueue::aheadTexture(std::size_t file) {
  const std::size_t place = file < aheadPlace_.size() && ahead_ ? aheadPlace_[file] : kNotAhead;
  if (place == kNotAhead) return nullptr;
  const fs::path path = files_[file];
  auto size = pngSize(path);
  if (!size) return nullptr;
  // Shared so that copies of the callback agree on whether the worker's result was already used;
  // it can be taken only once.
  auto first = std::make_shared<bool>(true);
  return platform::display::Texture::deferred(
      size->first, size->second, [ahead = ahead_, place, path, first]() -> platform::render::Pixels {
        if (*first) {
          *first = false;
          std::shared_ptr<platform::display::Texture> texture;
          {
            std::unique_lock<std::mutex> lock(ahead->mutex);
            // Workers that stopped leave the picture to this drawing.
            ahead->done.wait(lock, [&] { return ahead->finished[place] || ahead->stop; });
            if (ahead->finished[place]) texture = std::move(ahead->textures[place]);
          }
          // Moved, not copied: the worker's texture is dropped here.
          if (texture && texture->gpu()) return texture->gpu()->takePendingPixels();
        }
        // Read again (a lost context, or the worker stopped before it).
        auto pixels = platform::render::ImageCodec::decodeFile(path.string());
        if (!pixels) platform::core::log::write("texture: cannot read " + path.string());
        return pixels ? std::move(*pixels) : platform::render::Pixels();
      });
}

std::shared_ptr<platform::display::Texture> AssetQueue::takePicture(std::size_t file, std::string* error) {
  const std::size_t place = file < aheadPlace_.size() && ahead_ ? aheadPlace_[file] : kNotAhead;
  if (place == kNotAhead) return platform::display::Texture::readFile(files_[file].string(), error);
  std::unique_lock<std::mutex> lock(ahead_->mutex);
  // Blocks the caller until a worker has finished this picture. Waiting on `finished` alone is
  // enough because `stop` is set only by the destructor.
  ahead_->done.wait(lock, [&] { return bool(ahead_->finished[place]); });
  if (error) *error = std::move(ahead_->errors[place]);
  // Moves the result out, so a second call for the same file would give null; loadNext() visits
  // each index once.
  return std::move(ahead_->textures[place]);
}

void AssetQueue::enqueueDirectory(const fs::path& folder, bool deferPictures) {
  std::vector<fs::path> found;
  std::error_code ec;
  // A listing error ends the walk, but the files found up to then are still enqueued.
  for (fs::recursive_directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    std::string name = it->path().filename().string();
    if (!name.empty() && name[0] == '.') {
      // Skipping the entry alone would still descend into a dot folder.
      if (it->is_directory(ec)) it.disable_recursion_pending();
      continue;
    }
    if (it->is_regular_file(ec)) found.push_back(it->path());
  }
  if (ec) Printer::print("AssetQueue", "cannot list " + folder.string(), ec.message());
  std::sort(found.begin(), found.end());
  // enqueue() adds to files_ only, so the flags are padded here to keep both lists aligned: after
  // 3 single files, three false entries come before the folder's own.
  deferFile_.resize(files_.size(), false);
  for (auto& f : found) {
    const std::string ext = lowerExtension(f);
    // The header is read only for PNG files of a deferred folder. One without a usable size stays
    // an ordinary picture and goes to the workers.
    deferFile_.push_back(deferPictures && ext == ".png" && pngSize(f));
    files_.push_back(std::move(f));
  }
}

bool AssetQueue::nextIsLight() const {
  if (finished()) return false;
  // The bounds check covers files added by enqueue() after the last folder, which have no flag.
  if (next_ < deferFile_.size() && deferFile_[next_]) return true;
  return lowerExtension(files_[next_]) == ".xml";
}

platform::render::Pixels AssetQueue::takeDeferred(Deferred& d) {
  {
    std::lock_guard<std::mutex> lock(d.mutex);
    // Set before decoding, so the other decoders skip this picture or drop their result. A
    // repeated drawing finds no stored pixels and reads the file again.
    d.taken = true;
    if (d.pixels) {
      platform::render::Pixels p = std::move(*d.pixels);
      d.pixels.reset();
      return p;
    }
  }
  auto pixels = platform::render::ImageCodec::decodeFile(d.path.string());
  if (!pixels) platform::core::log::write("texture: cannot read " + d.path.string());
  return pixels ? std::move(*pixels) : platform::render::Pixels();
}

std::shared_ptr<platform::display::Texture> AssetQueue::deferredTexture(const fs::path& path) {
  auto size = pngSize(path);
  if (!size) return nullptr;
  auto d = std::make_shared<Deferred>();
  d->path = path;
  deferred_.push_back(d);
  return platform::display::Texture::deferred(size->first, size->second, [d] { return takeDeferred(*d); });
}

void AssetQueue::decodeDeferredLater() {
  // The thread stays joinable after it has finished, so it is started at most once, and not at all
  // while no deferred texture has been made.
  if (later_.joinable() || deferred_.empty()) return;
  // Works on a copy of the list, so deferred_ may grow meanwhile; pictures added later are left to
  // their first drawing or to decodeDeferredNow().
  later_ = std::thread([list = deferred_, stop = stopLater_] {
#ifdef __linux__
    // The lowest priority: the frames and the start-up come first.
    setpriority(PRIO_PROCESS, pid_t(syscall(SYS_gettid)), 19);
#endif
    struct EndThread {
      ~EndThread() { platform::render::ImageCodec::endThread(); }
    } endThread;
    for (const auto& d : list) {
      if (stop->load()) return;
      {
        std::lock_guard<std::mutex> lock(d->mutex);
        if (d->taken) continue;
      }
      auto pixels = platform::render::ImageCodec::decodeFile(d->path.string());
      if (!pixels) continue;  // the drawing tries again and logs
      pixels->premultiply();
      std::lock_guard<std::mutex> lock(d->mutex);
      // Checked again because the picture may have been drawn while it was being decoded here; the
      // pixels are then dropped.
      if (!d->taken) d->pixels = std::move(*pixels);
    }
  });
}

void AssetQueue::decodeDeferredNow() {
  for (const auto& d : deferred_) {
    {
      std::lock_guard<std::mutex> lock(d->mutex);
      if (d->taken || d->pixels) continue;
    }
    auto pixels = platform::render::ImageCodec::decodeFile(d->path.string());
    if (!pixels) continue;
    pixels->premultiply();
    std::lock_guard<std::mutex> lock(d->mutex);
    // The low-priority thread may have stored the same picture in the meantime; its pixels are
    // then kept.
    if (!d->taken && !d->pixels) d->pixels = std::move(*pixels);
  }
}

std::size_t AssetQueue::deferredDecoded() const {
  std::size_t n = 0;
  for (const auto& d : deferred_) {
    std::lock_guard<std::mutex> lock(d->mutex);
    if (d->taken || d->pixels) ++n;
  }
  return n;
}

AssetQueue::Loaded AssetQueue::loadNext() {
  Loaded out;
  if (finished()) return out;
  if (!aheadStarted_) startDecodingAhead();
  // The index moves on before the file is read, so a file that fails is not tried again.
  const std::size_t file = next_++;
  out.path = files_[file];
  out.name = out.path.stem().string();
  std::string ext = lowerExtension(out.path);
  if (isPicture(ext)) {
    out.kind = Loaded::Kind::Picture;
    // Three ways are tried in turn: a deferred texture, one that waits for its worker when drawn,
    // and last a finished picture, waited for or read here. The first two give null without a
    // usable PNG header, which leaves a .jpg to the third.
    if (file < deferFile_.size() && deferFile_[file]) out.texture = deferredTexture(out.path);
    if (!out.texture) out.texture = aheadTexture(file);
    if (!out.texture && platform::runtime::Files::exists(out.path.string())) {
      std::string error;
      out.texture = takePicture(file, &error);
      if (!out.texture)
        platform::core::log::write("texture: cannot read " + out.path.string() + ": " + error);
    }
    if (!out.texture) Printer::print("AssetQueue", "no picture " + out.path.string());
  } else if (ext == ".xml") {
    out.kind = Loaded::Kind::Descriptor;
    // An unreadable descriptor gives an empty text, and the result still has the kind Descriptor.
    out.text = platform::runtime::Files::readText(out.path.string()).value_or("");
  } else if (isSound(ext)) {
    out.kind = Loaded::Kind::Sound;
    out.sound = platform::runtime::SoundEngine::instance().load(out.path);
  }
  return out;
}

}  // namespace physics
