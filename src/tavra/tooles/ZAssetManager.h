#pragma once
// ZAssetManager: reads animation libraries into memory one file at a time,
// turns their atlas pages into textures sliced into named regions, keeps
// every library for later clips (a second request for a path calls back at
// once) and lets the page textures restore themselves after a lost GL
// context. One instance in the Context.
//
// Every request ends: a library that cannot be read, decoded or checked, a
// page whose description or image is missing, or a path that is not a
// ".zmc" file ends its request with a null library (the reason goes to the
// log), leaves the cache, and the queue goes on. Paths built from a
// library's content are refused when absolute or holding "..", and reads
// stay inside the application folder.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Value.h"
#include "tavra/tooles/LibObj.h"
#include "tavra/tooles/LoadFile.h"

namespace tavra {

class ZAssetManager {
 public:
  // A request's end: the library, or null when it could not be loaded.
  using RetFun = std::function<void(const LibPtr& library, const platform::core::Value& cs)>;
  // Called with 1 when nothing is left to read.
  using ProgressFun = std::function<void(double progress)>;

  struct LoadEntry {
    std::string path;
    std::string type;  // the text after the last "." (not at 0), else "dir"
    bool isAbsPath = false;
    bool isLoading = true;
    LibPtr obj;
    struct Pending {
      RetFun ret;
      platform::core::Value cs, par;
    };
    std::vector<Pending> retArr;
    std::vector<platform::core::Value> parArr;
  };

  static ZAssetManager& getInstance();

  // Queues resDir + "/" (when resDir is given) + fileDir + "/" (when not
  // empty) + fileName. Reads nothing yet.
  void addLoad(const std::string& fileName, const std::string& fileDir = {}, RetFun retFun = {},
               platform::core::Value cs = {}, platform::core::Value par = {},
               const std::string& resDir = "/res", bool isAbsPath = false);
  void addLoadPath(const std::string& path, RetFun retFun = {}, platform::core::Value cs = {},
                   platform::core::Value par = {}, bool isAbsPath = false);
  // Keeps `onProgress` (in place of the one before) and reads what is queued.
  void loadQueue(ProgressFun onProgress);
  void loadStart() { loadQueue({}); }

  // The library of the oldest entry read whose `fileName` is `fileName`
  // (also while its pages are still loading), or null.
  LibPtr getLibObj(const std::string& fileName) const;
  const LibObj::TextureObject* getTextureObject(const std::string& fileName, const std::string& tName) const;
  std::shared_ptr<platform::display::Texture> getLibTexture(const std::string& fileName,
                                                            const std::string& textureName) const;

  // A library object whose pages carry their image (`imgBa`) and description
  // (`xmlStr`): its pages become textures (without restore handlers, and the
  // library does not enter the cache), then `receFun`(library, cs); a null
  // library when it fails its checks or a page does not decode.
  void parseLib(platform::core::Value libObj, RetFun receFun, platform::core::Value cs = {});

  void disposeLib(const LibPtr& libObj);
  void disposeAll();

  // The entries, newest first.
  const std::vector<std::shared_ptr<LoadEntry>>& loadv() const { return loadv_; }
  LoadFile& lf() { return lf_; }

 private:
  void continueQueue();
  void onLibraryRead(const std::shared_ptr<LoadEntry>& entry, int code, LoadFile::Result& result);
  void loadNextPage(const std::shared_ptr<LoadEntry>& entry);
  void readPage(const std::shared_ptr<LoadEntry>& entry, LibObj::Page& page, const std::string& folder);
  void finish(const std::shared_ptr<LoadEntry>& entry, const std::string& error);
  void read(const LoadEntry& entry, const std::string& path, LoadFile::LoadRet ret, bool binary);

  std::vector<std::shared_ptr<LoadEntry>> loadv_;
  std::shared_ptr<LoadEntry> currLoad_;
  ProgressFun onProgress_;
  LoadFile lf_;
};

}  // namespace tavra
