/*
 * Fills the by-name stores of textures, atlases and sounds from a queue of files, and answers
 * lookups from them. startPreload queues the files and sets a timer; each tick runs pumpPreload,
 * which hands loaded files to take and reports progress. Descriptors are held back until the queue
 * is finished, then registerFolderAtlases pairs them with their pictures. finishPreload adds the
 * two shell atlases, stops the timer and announces the end. Lookups made during the preload see
 * just what has been stored so far.
 */
#include "physics/manager/RManagerImpl.h"

#include <algorithm>
#include <chrono>
#include <pugixml.hpp>

#include "assets/EmbeddedAssets.h"
#include "physics/logging/Printer.h"
#include "physics/manager/BitmapFontBridge.h"
#include "physics/manager/TextureStr.h"
#include "physics/media/QXSound.h"
#include "physics/model/Locale.h"
#include "physics/utils/FileLoadUtil.h"
#include "platform/core/Context.h"
#include "platform/core/ErrorBorder.h"
#include "platform/core/XmlLoader.h"
#include "platform/runtime/AppFolders.h"

namespace physics {

using platform::display::Image;
using platform::display::Texture;
using platform::display::TextureAtlas;

namespace {
// A repeating timer of this period fires once per frame (see TimerQueue).
constexpr double kEveryFrameMs = 1;

std::string builtInDescriptor(std::string_view atlasFile) {
  auto xml = assets::EmbeddedAssets::atlasDescriptor(atlasFile);
  if (!xml) Printer::print("RManager", "no built-in descriptor", std::string(atlasFile));
  return xml ? std::string(*xml) : std::string();
}

// The file name without extension of the picture an atlas descriptor names.
std::string descriptorPicture(const std::string& xml) {
  auto doc = platform::core::xml::load(xml);
  if (!doc) return {};
  pugi::xml_node root = doc->document_element();
  // Other XML gives an empty name, which registerFolderAtlases reports and skips.
  if (std::string(root.name()) != "TextureAtlas") return {};
  std::string path = root.attribute("imagePath").value();
  // Both kinds of slash count: "img\ball.v2.png" becomes "ball.v2.png", and cutting at the last
  // dot leaves "ball.v2".
  std::size_t slash = path.find_last_of("/\\");
  if (slash != std::string::npos) path = path.substr(slash + 1);
  std::size_t dot = path.rfind('.');
  return dot == std::string::npos ? path : path.substr(0, dot);
}
}  // namespace

void RManagerImpl::startPreload() {
  if (started_) return;
  started_ = true;
  const auto& app = platform::runtime::AppFolders::instance().app();
  // Kept in a member because finishPreload needs the same name for the picture and its descriptor.
  commonFile_ = Locale::TYPE() == Locale::EN_US ? "common_atlas_en" : "common_atlas";
  for (const std::string& file : {std::string("texture_atlas1"), commonFile_}) {
    auto path = app.resolve("assets/" + file + ".png");
    // An unresolved path is queued under its bare file name, so the file still counts in the
    // progress total.
    queue_.enqueue(path ? *path : std::filesystem::path(file + ".png"));
  }
  if (app.isDirectory("assets/equ_assets"))
    if (auto folder = app.resolve("assets/equ_assets")) queue_.enqueueDirectory(*folder, true);

  timers_ = platform::core::Context::current().find<platform::core::TimerQueue>();
  if (!timers_) {
    Printer::print("RManager", "no timer queue: the preload waits");
    return;
  }
  // The timer holds a weak pointer and so does not keep the manager alive. shared_from_this()
  // needs a shared owner already, which RManager::getInstance() provides.
  std::weak_ptr<RManagerImpl> weak = shared_from_this();
  timer_ = timers_->setInterval(
      kEveryFrameMs,
      [weak] {
        if (auto self = weak.lock()) self->pumpPreload();
      },
      weak);
}

void RManagerImpl::pumpPreload() {
  if (!started_ || complete_) return;
  // Descriptors and the equipment pictures (decoded when first drawn) cost
  // little: they do not count against the frame's share.
  for (int i = 0; i < kFilesPerFrame && !queue_.finished(); ++i) {
    // Asked before loadNext() moves the queue on. The decrement cancels the loop's increment, so a
    // frame may take four counted files and, between them, a run of light ones.
    if (queue_.nextIsLight()) --i;
    take(queue_.loadNext());
    // Runs before the last progress event, so a listener that sees 1 can already use the folder's
    // atlases.
    if (queue_.finished()) registerFolderAtlases();
    send({PreLoadEvent::PROGRESS, double(queue_.done()) / double(queue_.total())});
  }
  if (queue_.finished()) finishPreload();
}

void RManagerImpl::take(AssetQueue::Loaded loaded) {
  switch (loaded.kind) {
    case AssetQueue::Loaded::Kind::Picture:
      // A later picture of the same name replaces the earlier one; a failed load leaves the store
      // as it was.
      if (loaded.texture) textures_[loaded.name] = loaded.texture;
      break;
    case AssetQueue::Loaded::Kind::Descriptor:
      descriptors_.push_back(std::move(loaded));
      break;
    case AssetQueue::Loaded::Kind::Sound:
      if (loaded.sound && !loaded.sound->empty()) sounds_[loaded.name] = loaded.sound;
      break;
    case AssetQueue::Loaded::Kind::Other:
      break;
  }
}

// Works on the whole list after loading, so a descriptor may come before or after its picture in
// the folder. If two descriptors name one picture, the first to succeed takes it and the second is
// reported as having none.
void RManagerImpl::registerFolderAtlases() {
  for (const auto& d : descriptors_) {
    std::string picture = descriptorPicture(d.text);
    auto it = textures_.find(picture);
    if (picture.empty() || it == textures_.end()) {
      Printer::print("RManager", "no atlas picture for", d.path.string());
      continue;
    }
    // The picture now lives only in its atlas.
    if (addTextureAtlas(picture, Picture(it->second), d.text)) textures_.erase(it);
  }
  descriptors_.clear();
}

void RManagerImpl::finishPreload() {
  // A picture that failed to load gives a null texture here, hence an empty Picture, and
  // addTextureAtlas prints an error and returns false. The preload still completes.
  addTextureAtlas(TextureStr::TEXTURE_ATLAS1, Picture(getTextureByName("texture_atlas1")),
                  builtInDescriptor("texture_atlas1"));
  std::string descriptor;
  auto path = platform::runtime::AppFolders::instance().app().resolve("assets/" + commonFile_ + ".xml");
  auto bytes = path ? FileLoadUtil::load(path->string()) : std::nullopt;
  if (bytes)
    descriptor.assign(bytes->begin(), bytes->end());
  else
    descriptor = builtInDescriptor("common_atlas");  // one layout serves both pages
  addTextureAtlas(TextureStr::COMMON_ATLAS, Picture(getTextureByName(commonFile_)), descriptor);

  // Set before the event goes out, so a listener asking preloadComplete() gets true and a further
  // pumpPreload() returns at once.
  complete_ = true;
  queue_.decodeDeferredLater();
  if (timers_ && timer_) timers_->cancel(timer_);
  timer_ = 0;
  send({PreLoadEvent::LOAD_COMPLETE, 0});
}

IRManager::ListenerId RManagerImpl::addEventListener(const std::string& type, Listener listener) {
  // Ids come from one counter for all types. An empty listener uses up an id but is not stored.
  ListenerId id = nextListener_++;
  if (listener) listeners_[type].emplace_back(id, std::move(listener));
  return id;
}

// The type must be the one given at subscription; an unknown type or id changes nothing.
void RManagerImpl::removeEventListener(const std::string& type, ListenerId id) {
  auto it = listeners_.find(type);
  if (it == listeners_.end()) return;
  std::erase_if(it->second, [id](const auto& entry) { return entry.first == id; });
}

void RManagerImpl::send(const PreLoadEvent& event) {
  auto it = listeners_.find(event.type);
  if (it == listeners_.end()) return;
  // Because the copy is walked, a listener removed during a send still gets this event, and one
  // added gets the next.
  auto listeners = it->second;  // a listener may subscribe or leave
  for (const auto& [id, fn] : listeners) platform::core::guard("preload listener", [&] { fn(event); });
}

bool RManagerImpl::addBitmapFont(const std::string& name, const Picture& picture,
                                 std::string_view descriptor) {
  // Checked before make(), so a duplicate name costs no decoding.
  if (BitmapFontBridge::has(name)) return false;
  auto texture = picture.make();
  if (!texture) return false;
  return BitmapFontBridge::add(name, std::move(texture), descriptor);
}

bool RManagerImpl::addTextureAtlas(const std::string& name, const Picture& picture,
                                   std::string_view descriptor) {
  // The first atlas under a name stays; a second is refused before its picture is made.
  if (atlases_.count(name)) return false;
  Printer::print("adding textureAtlas [" + name + "]");
  auto start = std::chrono::steady_clock::now();
  std::shared_ptr<TextureAtlas> atlas;
  std::string error;
  if (auto texture = picture.make())
    atlas = TextureAtlas::create(std::move(texture), std::string(descriptor), &error);
  if (!atlas) {
    Printer::print("add texture atlas [" + name + "] error", error);
    return false;
  }
  atlases_[name] = std::move(atlas);
  auto ms =
      std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count();
  Printer::print("add texture atlas [" + name + "] complete, cost " + std::to_string(ms) + " ms");
  return true;
}

bool RManagerImpl::addTextureAtlasInCommon(const std::string& name, const Picture& picture,
                                           std::string_view descriptor) {
  bool added = addTextureAtlas(name, picture, descriptor);
  // Listed even when adding returned false, so an atlas registered earlier can also serve as a
  // fallback. getTexture passes over listed names that have no atlas.
  commonAtlases_.push_back(name);
  return added;
}

std::shared_ptr<platform::display::BitmapFont> RManagerImpl::getBitmapFont(const std::string& name) {
  return BitmapFontBridge::find(name);
}

std::shared_ptr<TextureAtlas> RManagerImpl::atlas(const std::string& name) const {
  auto it = atlases_.find(name);
  return it == atlases_.end() ? nullptr : it->second;
}

// Tries the exact name in the given atlas, then the first name getNames() offers there, and last
// the exact name in the common atlases in the order they were listed. A missing atlas goes
// straight to the common ones.
std::shared_ptr<Texture> RManagerImpl::getTexture(const std::string& atlasName, const std::string& name) {
  if (auto a = atlas(atlasName)) {
    if (auto exact = a->getTexture(name)) return exact;
    auto names = a->getNames(name);
    if (!names.empty()) return a->getTexture(names.front());
  }
  for (const std::string& common : commonAtlases_)
    if (auto a = atlas(common))
      if (auto exact = a->getTexture(name)) return exact;
  return nullptr;
}

// Looks at single pictures and not inside atlases, so a folder picture is no longer found here
// once its atlas is registered.
std::shared_ptr<Texture> RManagerImpl::getTextureByName(const std::string& name) {
  auto it = textures_.find(name);
  return it == textures_.end() ? nullptr : it->second;
}

std::shared_ptr<Image> RManagerImpl::getImage(const std::string& atlasName, const std::string& name) {
  auto texture = getTexture(atlasName, name);
  if (!texture) Printer::print(atlasName + ":" + name + "找不到");
  return Image::create(std::move(texture));
}

std::vector<std::shared_ptr<Texture>> RManagerImpl::getTextures(const std::string& atlasName,
                                                                const std::string& prefix) {
  auto a = atlas(atlasName);
  return a ? a->getTextures(prefix) : std::vector<std::shared_ptr<Texture>>{};
}

std::shared_ptr<QXSound> RManagerImpl::getSound(const std::string& name) {
  auto it = sounds_.find(name);
  // Each call makes a new QXSound around the shared sound; an unknown name gives one made with
  // null, so the result itself is not null.
  return std::make_shared<QXSound>(it == sounds_.end() ? nullptr : it->second);
}

void RManagerImpl::addSound(const std::string& name, std::shared_ptr<platform::runtime::Sound> sound) {
  // Replaces a sound already stored under the name, including one from the preload.
  sounds_[name] = std::move(sound);
}

}  // namespace physics
