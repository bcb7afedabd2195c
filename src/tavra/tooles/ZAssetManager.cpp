/*
 * Loads libraries through a list that is both queue and cache. Requests enter `loadv_` at the
 * front, and loadQueue starts reading from the back, so the oldest goes first. For one entry the
 * path is library file, then description and image of each page, then finish, which answers the
 * callbacks and moves on to the next entry. `currLoad_` marks the entry in progress and keeps a
 * second one from starting. parseLib builds a library already in memory without touching the list.
 */
#include "tavra/tooles/ZAssetManager.h"

#include <algorithm>

#include "platform/core/Context.h"
#include "platform/core/ErrorBorder.h"
#include "platform/display/Texture.h"
#include "tavra/tooles/LibraryFile.h"
#include "tavra/tooles/Log.h"
#include "tavra/tooles/RestorableTexture.h"
#include "tavra/tooles/TextureRestore.h"
#include "tavra/tooles/UNTexture.h"

namespace tavra {

using platform::core::Value;

namespace {

// "/res/a.zmc" gives "zmc" and "/res/a" gives "dir"; continueQueue reads only entries of type
// "zmc".
std::string typeOf(const std::string& path) {
  std::size_t dot = path.rfind('.');
  return dot == std::string::npos || dot == 0 ? "dir" : path.substr(dot + 1);
}

// The atlas folder of a library: beside its file, named by its `fileName`.
std::string atlasFolder(const std::string& path, const std::string& fileName) {
  // The slash is kept: "/res/a.zmc" with `fileName` "hero" gives "/res/hero/", and a path without
  // a slash gives "hero/".
  std::size_t slash = path.rfind('/');
  return (slash == std::string::npos ? std::string() : path.substr(0, slash + 1)) + fileName + "/";
}

void call(const ZAssetManager::RetFun& ret, const LibPtr& lib, const Value& cs) {
  // Requests may come without a callback, and calling an empty std::function would throw.
  if (ret) platform::core::guard("tavra ZAssetManager callback", [&] { ret(lib, cs); });
}

// Pages without a texture are skipped, so this also serves a library that failed halfway.
void disposePages(LibObj& lib) {
  for (auto& page : lib.imgArr)
    if (page.t) page.t->dispose();
}

// Makes the page texture of `pixels` and slices it into the library's map.
void addPage(LibObj& lib, LibObj::Page& page, platform::render::Pixels pixels, const LibraryFile::Atlas& atlas,
             bool restorable) {
  // `page.imagePath` must be set before this for a restorable page, as the restore handler is
  // built from it. Setting `page.t` is also what marks the page as done for nextPage.
  page.t = restorable ? RestorableTexture::create(std::move(pixels), TextureRestore(page.imagePath))
                      : platform::display::Texture::fromPixels(std::move(pixels));
  page.tr = restorable;
  // One region map serves all pages of the library; the first page creates it.
  if (!lib.ts) lib.ts.emplace();
  UNTexture::unTexture(page.t, atlas, *lib.ts, lib.scale);
  // The description and image bytes are dropped once the page is sliced.
  page.xml.reset();
  page.xmlStr.reset();
  page.imgBa.clear();
  page.imgBa.shrink_to_fit();
}

// The last page that has no texture yet, or -1.
int nextPage(const LibObj& lib) {
  for (int i = int(lib.imgArr.size()) - 1; i >= 0; --i)
    if (!lib.imgArr[std::size_t(i)].t) return i;
  return -1;
}

}  // namespace

ZAssetManager& ZAssetManager::getInstance() { return platform::core::Context::current().instance<ZAssetManager>(); }

void ZAssetManager::addLoad(const std::string& fileName, const std::string& fileDir, RetFun retFun, Value cs,
                            Value par, const std::string& resDir, bool isAbsPath) {
  // With `resDir` "/res", `fileDir` "mc" and `fileName` "a.zmc" the path is "/res/mc/a.zmc".
  std::string path;
  if (!resDir.empty()) path += resDir + "/";
  if (!fileDir.empty()) path += fileDir + "/";
  addLoadPath(path + fileName, std::move(retFun), std::move(cs), std::move(par), isAbsPath);
}

// The path is the cache key. A loaded path answers at once, a waiting one gains another callback,
// and a new one becomes an entry that stays unread until the queue runs.
void ZAssetManager::addLoadPath(const std::string& path, RetFun retFun, Value cs, Value par, bool isAbsPath) {
  for (auto it = loadv_.rbegin(); it != loadv_.rend(); ++it) {
    auto& e = **it;
    if (e.path != path) continue;
    // An entry here that is no longer loading has its library, because finish takes failed entries
    // out of the list before it clears the flag.
    if (!e.isLoading) {
      call(retFun, e.obj, cs);
      return;
    }
    // std::function has no identity: every waiting callback is kept and called once.
    e.retArr.push_back({std::move(retFun), std::move(cs), par});
    // `par` was copied into the pending record first, since this line may move it away.
    if (std::find(e.parArr.begin(), e.parArr.end(), par) == e.parArr.end()) e.parArr.push_back(std::move(par));
    return;
  }
  auto entry = std::make_shared<LoadEntry>();
  entry->path = path;
  entry->type = typeOf(path);
  entry->isAbsPath = isAbsPath;
  entry->parArr.push_back(par);
  entry->retArr.push_back({std::move(retFun), std::move(cs), std::move(par)});
  // New entries go to the front, and the searches run from the back, which gives first come, first
  // served.
  loadv_.insert(loadv_.begin(), std::move(entry));
}

void ZAssetManager::loadQueue(ProgressFun onProgress) {
  // A call during a read still replaces the callback; the new one is told when the queue runs dry.
  onProgress_ = std::move(onProgress);
  continueQueue();
}

void ZAssetManager::continueQueue() {
  // finish clears `currLoad_` and calls this again, so a request made during a read is not lost.
  if (currLoad_) return;
  for (auto it = loadv_.rbegin(); it != loadv_.rend(); ++it) {
    if ((*it)->obj || !(*it)->isLoading) continue;
    currLoad_ = *it;
    // A separate pointer is needed because finish takes its entry by reference and resets
    // `currLoad_`.
    auto entry = currLoad_;
    if (entry->type != "zmc") {
      // finish itself continues the queue, so this loop must stop here.
      finish(entry, "not a library file");
      return;
    }
    // The callback holds the entry, which keeps it alive even if it leaves `loadv_` during the
    // read.
    read(*entry, entry->path, [this, entry](int code, LoadFile::Result& r, const Value&) {
      onLibraryRead(entry, code, r);
    }, true);
    return;
  }
  if (onProgress_) {
    // The callback may call loadQueue, which replaces `onProgress_`; the copy keeps the running
    // function alive.
    auto progress = onProgress_;
    platform::core::guard("tavra ZAssetManager progress", [&] { progress(1); });
  }
}

void ZAssetManager::read(const LoadEntry& entry, const std::string& path, LoadFile::LoadRet ret, bool binary) {
  if (entry.isAbsPath)
    lf_.load(path, std::move(ret), {}, binary);
  else
    lf_.loadApplicationPath(path, std::move(ret), {}, binary);
}

void ZAssetManager::onLibraryRead(const std::shared_ptr<LoadEntry>& entry, int code, LoadFile::Result& result) {
  if (code != LoadFile::READ_SUCCESS || !result.bytes) return finish(entry, result.error);
  std::string error;
  auto library = LibraryFile::decode(result.bytes->data(), result.bytes->size(), &error);
  result.bytes.reset();
  if (!library) return finish(entry, error);
  // From here getLibObj can find the library although its pages are not ready. The stored path
  // lets disposeLib find the cache entry later.
  entry->obj = LibObj::fromValue(std::move(*library));
  entry->obj->path = entry->path;
  loadNextPage(entry);
}

// Advances the library by one step and is called again after each read. A page without a
// description takes two rounds, one for the description and one for the image, so two such pages
// need four reads, the last page first.
void ZAssetManager::loadNextPage(const std::shared_ptr<LoadEntry>& entry) {
  auto& lib = *entry->obj;
  int index = nextPage(lib);
  if (index < 0) return finish(entry, {});
  readPage(entry, lib.imgArr[std::size_t(index)], atlasFolder(entry->path, lib.fileName));
}

void ZAssetManager::readPage(const std::shared_ptr<LoadEntry>& entry, LibObj::Page& page,
                             const std::string& folder) {
  if (!page.xml) {
    // `page` is held by reference across the read, so `imgArr` must not grow or shrink while a
    // library is loading.
    read(*entry, folder + page.name + ".xml", [this, entry, &page](int code, LoadFile::Result& r, const Value&) {
      if (code != LoadFile::READ_SUCCESS || !r.bytes) return finish(entry, r.error);
      page.xml = std::string(r.bytes->begin(), r.bytes->end());
      loadNextPage(entry);
    }, true);
    return;
  }
  std::string error;
  auto atlas = LibraryFile::parseAtlas(*page.xml, &error);
  if (!atlas) return finish(entry, "page " + page.name + ": " + error);
  page.imagePath = folder + atlas->imagePath;
  // WebP images are read as raw bytes and decoded in the callback below; for other images the
  // loader delivers the decoded picture in `r.image`.
  bool webp = page.imagePath.find(".webp") != std::string::npos;
  read(*entry, page.imagePath, [this, entry, &page, atlas = *atlas, webp](int code, LoadFile::Result& r,
                                                                       const Value&) {
    std::string why = r.error;
    if (code == LoadFile::READ_SUCCESS && webp && r.bytes) r.image = LoadFile::decodeImage(*r.bytes, &why);
    // A failed WebP decode leaves `r.image` empty and ends up here too, with the decoder's reason
    // in `why`.
    if (code != LoadFile::READ_SUCCESS || !r.image) return finish(entry, "page " + page.name + ": " + why);
    addPage(*entry->obj, page, std::move(*r.image), atlas, true);
    loadNextPage(entry);
  }, webp);
}

// Ends a request either way. An empty `error` with a library present is success; anything else
// disposes the pages made so far and answers with null.
void ZAssetManager::finish(const std::shared_ptr<LoadEntry>& entry, const std::string& error) {
  LibPtr lib = entry->obj;
  if (!error.empty() || !lib) {
    Log::debug("cannot load " + entry->path + ": " + (error.empty() ? "no library" : error));
    if (lib) disposePages(*lib);
    lib = nullptr;
    entry->obj = nullptr;
    // Out of the cache, so that a later request reads the file again.
    loadv_.erase(std::remove(loadv_.begin(), loadv_.end(), entry), loadv_.end());
  }
  // Cleared before the callbacks run, so a callback asking for the same loaded path is answered at
  // once instead of joining a list that has already been taken.
  entry->isLoading = false;
  auto pending = std::move(entry->retArr);
  entry->retArr.clear();
  // The callback added last is called first: requests A then B are answered B, A.
  for (auto it = pending.rbegin(); it != pending.rend(); ++it) call(it->ret, lib, it->cs);
  // Released only after the callbacks, so a loadQueue call from one of them does not start a read
  // in the middle of this loop.
  if (currLoad_ == entry) currLoad_ = nullptr;
  continueQueue();
}

LibPtr ZAssetManager::getLibObj(const std::string& fileName) const {
  for (auto it = loadv_.rbegin(); it != loadv_.rend(); ++it)
    if ((*it)->obj && (*it)->obj->fileName == fileName) return (*it)->obj;
  return nullptr;
}

// The pointer leads into the library's own region map, so it is good only while that library and
// its map entry exist.
const LibObj::TextureObject* ZAssetManager::getTextureObject(const std::string& fileName,
                                                             const std::string& tName) const {
  auto lib = getLibObj(fileName);
  if (!lib || !lib->ts) return nullptr;
  auto it = lib->ts->find(tName);
  return it == lib->ts->end() ? nullptr : &it->second;
}

std::shared_ptr<platform::display::Texture> ZAssetManager::getLibTexture(const std::string& fileName,
                                                                         const std::string& textureName) const {
  auto* o = getTextureObject(fileName, textureName);
  return o ? o->t : nullptr;
}

// Works through all pages before returning, so `receFun` has run by the time the call ends.
void ZAssetManager::parseLib(Value libObj, RetFun receFun, Value cs) {
  std::string error;
  if (!LibraryFile::check(libObj, &error)) {
    Log::debug("cannot parse library: " + error);
    return call(receFun, nullptr, cs);
  }
  auto lib = LibObj::fromValue(std::move(libObj));
  for (int i = int(lib->imgArr.size()) - 1; i >= 0; --i) {
    auto& page = lib->imgArr[std::size_t(i)];
    // A page without image bytes is passed over and stays without a texture.
    if (page.imgBa.empty()) continue;
    auto pixels = LoadFile::decodeImage(page.imgBa, &error);
    auto atlas = page.xmlStr ? LibraryFile::parseAtlas(*page.xmlStr, &error) : std::nullopt;
    // One bad page fails the whole library, and the textures already made for other pages are
    // disposed first.
    if (!pixels || !atlas) {
      Log::debug("cannot parse library " + lib->fileName + ": page " + page.name + ": " + error);
      disposePages(*lib);
      return call(receFun, nullptr, cs);
    }
    addPage(*lib, page, std::move(*pixels), *atlas, false);
  }
  call(receFun, lib, cs);
}

void ZAssetManager::disposeLib(const LibPtr& libObj) {
  if (!libObj) return;
  if (!libObj->path.empty()) {
    auto it = std::find_if(loadv_.rbegin(), loadv_.rend(), [&](const auto& e) { return e->path == libObj->path; });
    // base() of a reverse iterator points one element past the one it shows; stepping on by one
    // first makes it name the found entry.
    if (it != loadv_.rend()) loadv_.erase(std::next(it).base());
  }
  disposePages(*libObj);
}

void ZAssetManager::disposeAll() {
  // The list is emptied before any texture is disposed, so no lookup can return a library that is
  // being torn down.
  auto entries = std::move(loadv_);
  loadv_.clear();
  for (auto& e : entries)
    if (e->obj) disposePages(*e->obj);
}

}  // namespace tavra
