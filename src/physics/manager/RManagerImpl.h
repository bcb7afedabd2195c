#pragma once
// RManagerImpl: the resource manager. Its store holds single pictures
// (textures by file name), atlases and sounds by name; bitmap fonts go to
// the display library's registry.
//
// The preload, started once by RManager::getInstance(), loads a few files a
// frame: assets/texture_atlas1.png, assets/common_atlas.png (or
// common_atlas_en.png when Locale::TYPE() is "en_US"), then every file of
// assets/equ_assets when that folder exists (a picture and the descriptor
// naming it become an atlas under the picture's name). The equipment
// pictures are not decoded by the preload: each is decoded when first drawn,
// or before by a low-priority thread started once the preload completes
// (see AssetQueue); they and the descriptors do not count against a frame's
// few files. Each step sends
// "progress"; when the fraction reaches 1 the atlases "textureAtlas1" (its
// built-in descriptor) and "commonAtlas" (assets/common_atlas[_en].xml, or
// the built-in descriptor without it) are registered and "loadComplete" is
// sent, once.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "physics/manager/AssetQueue.h"
#include "physics/manager/IRManager.h"
#include "platform/core/TimerQueue.h"
#include "platform/display/TextureAtlas.h"

namespace physics {

class RManagerImpl : public IRManager, public std::enable_shared_from_this<RManagerImpl> {
 public:
  // Files loaded per frame: the splash stays responsive, and the number of
  // frames the preload takes does not depend on the machine's speed.
  static constexpr int kFilesPerFrame = 4;

  // Queues the preload and loads on the context's timer queue, one frame's
  // share per update (without a timer queue it waits for pumpPreload()).
  void startPreload();
  // Loads one frame's share of the queue.
  void pumpPreload();
  bool preloadComplete() const { return complete_; }
  // The preload's files (its deferred pictures among them).
  AssetQueue& queue() { return queue_; }

  ListenerId addEventListener(const std::string& type, Listener listener) override;
  void removeEventListener(const std::string& type, ListenerId id) override;
  bool addBitmapFont(const std::string& name, const Picture& picture, std::string_view descriptor) override;
  bool addTextureAtlas(const std::string& name, const Picture& picture, std::string_view descriptor) override;
  bool addTextureAtlasInCommon(const std::string& name, const Picture& picture,
                               std::string_view descriptor) override;
  std::shared_ptr<platform::display::BitmapFont> getBitmapFont(const std::string& name) override;
  std::shared_ptr<platform::display::Texture> getTexture(const std::string& atlas,
                                                         const std::string& name) override;
  std::shared_ptr<platform::display::Texture> getTextureByName(const std::string& name) override;
  std::shared_ptr<platform::display::Image> getImage(const std::string& atlas,
                                                     const std::string& name) override;
  std::vector<std::shared_ptr<platform::display::Texture>> getTextures(const std::string& atlas,
                                                                       const std::string& prefix) override;
  std::shared_ptr<QXSound> getSound(const std::string& name) override;
  void addSound(const std::string& name, std::shared_ptr<platform::runtime::Sound> sound) override;

  // The registered atlas, or null.
  std::shared_ptr<platform::display::TextureAtlas> atlas(const std::string& name) const;

 private:
  void send(const PreLoadEvent& event);
  void take(AssetQueue::Loaded loaded);
  void registerFolderAtlases();
  void finishPreload();

  std::map<std::string, std::shared_ptr<platform::display::Texture>> textures_;
  std::map<std::string, std::shared_ptr<platform::display::TextureAtlas>> atlases_;
  std::map<std::string, std::shared_ptr<platform::runtime::Sound>> sounds_;
  std::vector<std::string> commonAtlases_;

  std::map<std::string, std::vector<std::pair<ListenerId, Listener>>> listeners_;
  ListenerId nextListener_ = 1;

  AssetQueue queue_;
  // Descriptors of the equipment folder, paired with their pictures at the end.
  std::vector<AssetQueue::Loaded> descriptors_;
  std::string commonFile_;
  bool started_ = false, complete_ = false;
  platform::core::TimerQueue* timers_ = nullptr;
  platform::core::TimerQueue::Id timer_ = 0;
};

}  // namespace physics
