/*
 * Decides where the application and storage folders lie and maps URLs to native paths inside them.
 * The constructor takes the defaults, and init() replaces both folders from the command line
 * before it creates the storage folder and clears old temporaries there.
 */
#include "platform/runtime/AppFolders.h"

#include <cstdlib>

#include "platform/core/Context.h"

namespace platform::runtime {
namespace fs = std::filesystem;

AppFolders& AppFolders::instance() { return core::Context::current().instance<AppFolders>(); }

AppFolders::AppFolders() : app_(defaultAppDir(), false), storage_(defaultStorageDir(), true) {}

IoResult AppFolders::init(const std::string& appDirOption, const std::string& storageOption) {
  app_ = Folder(appDirOption.empty() ? defaultAppDir() : appDirOption, false);
  storage_ = Folder(storageOption.empty() ? defaultStorageDir() : storageOption, true);
  IoResult made = Files::createDirectories(storage_.root());
  if (made) Files::removeStaleTemporaries(storage_.root(), kStaleTemporaryAge);
  return made;
}

std::string AppFolders::defaultAppDir() {
  fs::path exe = Files::executablePath();
  if (exe.empty()) return (fs::current_path() / "app").string();
  return (exe.parent_path() / "app").string();
}

std::string AppFolders::defaultStorageDir() {
  // The XDG specification has relative values ignored, so one without a leading slash falls
  // through to HOME.
  const char* xdg = std::getenv("XDG_DATA_HOME");
  if (xdg && *xdg == '/') return (fs::path(xdg) / "labbench").string();
  const char* home = std::getenv("HOME");
  fs::path base = home && *home ? fs::path(home) : fs::current_path();
  return (base / ".local" / "share" / "labbench").string();
}

std::optional<std::string> AppFolders::nativePathOf(std::string_view text) const {
  auto within = [](const Folder& folder, std::string_view rest) -> std::optional<std::string> {
    while (!rest.empty() && rest.front() == '/') rest.remove_prefix(1);
    // Leading slashes are gone by now, so "app:/conf/x.xml" is resolved as the relative path
    // "conf/x.xml".
    auto p = folder.resolve(rest);
    return p ? std::optional<std::string>(p->string()) : std::nullopt;
  };
  if (text.rfind("app:", 0) == 0) return within(app_, text.substr(4));
  // The test for "app:" above cannot catch these URLs, as their fourth character is "-".
  if (text.rfind("app-storage:", 0) == 0) return within(storage_, text.substr(12));
  return Files::pathFromUrl(text);
}

}  // namespace platform::runtime
