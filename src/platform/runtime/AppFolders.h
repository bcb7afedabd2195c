#pragma once
// AppFolders: the program's two folders. The application folder (read-only:
// conf/, assets/, sounds/ as built) is app/ beside the program, or the
// `--app-dir` given; the storage folder (writable: experiments, the user
// store, settings.xml) is $XDG_DATA_HOME/labbench, else
// ~/.local/share/labbench, or the `--storage` given. `main` calls init()
// once from its command line; everything else asks instance().

#include <chrono>
#include <string>
#include <string_view>

#include "platform/runtime/Folder.h"

namespace platform::runtime {

class AppFolders {
 public:
  // The folders of the current context (defaults until init() is called).
  static AppFolders& instance();

  AppFolders();

  // Sets both folders; an empty option takes the default. Creates the
  // storage folder when it is missing and reports when that fails.
  // Temporary files older than kStaleTemporaryAge, which a save killed
  // midway left in the storage, are removed (a minute: any save in flight
  // is younger).
  IoResult init(const std::string& appDirOption, const std::string& storageOption);
  static constexpr std::chrono::seconds kStaleTemporaryAge{60};

  const Folder& app() const { return app_; }
  const Folder& storage() const { return storage_; }

  // app/ beside the running program.
  static std::string defaultAppDir();
  // $XDG_DATA_HOME/labbench (when that is an absolute path), else
  // $HOME/.local/share/labbench.
  static std::string defaultStorageDir();

  // Native path of a URL of the folders: "app:/conf/x.xml" (application
  // folder), "app-storage:/userData" (storage folder), "file:///..." or a
  // plain path; none when an app or storage URL leaves its folder.
  std::optional<std::string> nativePathOf(std::string_view urlOrPath) const;

 private:
  Folder app_;
  Folder storage_;
};

}  // namespace platform::runtime
