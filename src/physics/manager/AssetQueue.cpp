#include "physics/manager/AssetQueue.h"

#include <algorithm>
#include <cctype>
#include <limits>
#include <system_error>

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

constexpr std::size_t kNotAhead = std::numeric_limits<std::size_t>::max();
// Few enough to leave the frame loop its core.
constexpr unsigned kMaxWorkers = 4;
}  // namespace

AssetQueue::~AssetQueue() {
  if (ahead_) {
    std::lock_guard<std::mutex> lock(ahead_->mutex);
    ahead_->stop = true;
  }
  for (auto& w : workers_) w.join();
}

void AssetQueue::startDecodingAhead() {
  aheadStarted_ = true;
  auto ahead = std::make_unique<Ahead>();
  aheadPlace_.assign(files_.size(), kNotAhead);
  for (std::size_t i = next_; i < files_.size(); ++i)
    if (isPicture(lowerExtension(files_[i])) && platform::runtime::Files::exists(files_[i].string())) {
      aheadPlace_[i] = ahead->paths.size();
      ahead->paths.push_back(files_[i]);
    }
  // One picture is left to the frame that needs it: no thread pays off.
  if (ahead->paths.size() < 2) return;
  ahead->textures.resize(ahead->paths.size());
  ahead->errors.resize(ahead->paths.size());
  ahead->finished.assign(ahead->paths.size(), false);
  ahead_ = std::move(ahead);
  const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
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
      ahead.finished[place] = true;
    }
    ahead.done.notify_all();
  }
}

std::shared_ptr<platform::display::Texture> AssetQueue::takePicture(std::size_t file, std::string* error) {
  const std::size_t place = file < aheadPlace_.size() && ahead_ ? aheadPlace_[file] : kNotAhead;
  if (place == kNotAhead) return platform::display::Texture::readFile(files_[file].string(), error);
  std::unique_lock<std::mutex> lock(ahead_->mutex);
  ahead_->done.wait(lock, [&] { return bool(ahead_->finished[place]); });
  if (error) *error = std::move(ahead_->errors[place]);
  return std::move(ahead_->textures[place]);
}

void AssetQueue::enqueueDirectory(const fs::path& folder) {
  std::vector<fs::path> found;
  std::error_code ec;
  for (fs::recursive_directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    std::string name = it->path().filename().string();
    if (!name.empty() && name[0] == '.') {
      if (it->is_directory(ec)) it.disable_recursion_pending();
      continue;
    }
    if (it->is_regular_file(ec)) found.push_back(it->path());
  }
  if (ec) Printer::print("AssetQueue", "cannot list " + folder.string(), ec.message());
  std::sort(found.begin(), found.end());
  for (auto& f : found) files_.push_back(std::move(f));
}

AssetQueue::Loaded AssetQueue::loadNext() {
  Loaded out;
  if (finished()) return out;
  if (!aheadStarted_) startDecodingAhead();
  const std::size_t file = next_++;
  out.path = files_[file];
  out.name = out.path.stem().string();
  std::string ext = lowerExtension(out.path);
  if (isPicture(ext)) {
    out.kind = Loaded::Kind::Picture;
    if (platform::runtime::Files::exists(out.path.string())) {
      std::string error;
      out.texture = takePicture(file, &error);
      if (!out.texture)
        platform::core::log::write("texture: cannot read " + out.path.string() + ": " + error);
    }
    if (!out.texture) Printer::print("AssetQueue", "no picture " + out.path.string());
  } else if (ext == ".xml") {
    out.kind = Loaded::Kind::Descriptor;
    out.text = platform::runtime::Files::readText(out.path.string()).value_or("");
  } else if (isSound(ext)) {
    out.kind = Loaded::Kind::Sound;
    out.sound = platform::runtime::SoundEngine::instance().load(out.path);
  }
  return out;
}

}  // namespace physics
