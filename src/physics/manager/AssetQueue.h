#pragma once
// AssetQueue: the files of the preload, loaded one at a time on later
// frames. A picture becomes a texture named by its file name without
// extension, an XML file is kept as text (an atlas descriptor, paired with
// its picture by the resource manager), a sound file becomes a sound; other
// files are skipped. A file that cannot be read gives an empty result.

#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/display/Texture.h"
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

  void enqueue(std::filesystem::path file) { files_.push_back(std::move(file)); }
  // Every file of the folder and its sub-folders, in path order; dot files
  // are left out.
  void enqueueDirectory(const std::filesystem::path& folder);

  std::size_t total() const { return files_.size(); }
  std::size_t done() const { return next_; }
  bool finished() const { return next_ >= files_.size(); }
  // Loads the next file.
  Loaded loadNext();

 private:
  std::vector<std::filesystem::path> files_;
  std::size_t next_ = 0;
};

}  // namespace physics
