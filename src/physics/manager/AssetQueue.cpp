#include "physics/manager/AssetQueue.h"

#include <algorithm>
#include <cctype>
#include <system_error>

#include "physics/logging/Printer.h"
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
}  // namespace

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
  out.path = files_[next_++];
  out.name = out.path.stem().string();
  std::string ext = lowerExtension(out.path);
  if (isPicture(ext)) {
    out.kind = Loaded::Kind::Picture;
    if (platform::runtime::Files::exists(out.path.string()))
      out.texture = platform::display::Texture::fromFile(out.path.string());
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
