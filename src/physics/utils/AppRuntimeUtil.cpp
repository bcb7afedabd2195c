/*
 * Locates the installed runtime by testing candidate folders in order, then builds the installer's
 * path from the first match. Both lookups run afresh on each call and give an empty string when
 * nothing is found.
 */
#include "physics/utils/AppRuntimeUtil.h"

#include <filesystem>
#include <vector>

#include "platform/core/Settings.h"
#include "platform/runtime/AppFolders.h"
#include "platform/runtime/Files.h"
#include "platform/runtime/SystemInfo.h"

namespace physics {

namespace fs = std::filesystem;
using platform::runtime::Files;

namespace {

bool holdsRuntime(const std::string& dir) {
  // An empty folder would make the path relative and test the working directory instead.
  return !dir.empty() &&
         Files::isDirectory(fs::path(dir) / AppRuntimeUtil::RUNTIME_FOLDER / AppRuntimeUtil::VERSION_FOLDER);
}

}  // namespace

std::string AppRuntimeUtil::getRuntimeDir() {
  std::vector<std::string> candidates;
  const std::string set = platform::core::Settings::instance().get("runtimeDir");
  const std::string os = platform::runtime::SystemInfo::osDescription();
  // A setting shuts out the system's own folders even when it holds no runtime. On a system that
  // is neither Mac nor Windows the list stays empty without it.
  if (!set.empty()) {
    candidates.push_back(set);
  } else if (os.find("Mac") != std::string::npos) {
    candidates.push_back("/Library/Frameworks");
  } else if (os.find("Windows") != std::string::npos) {
    candidates = {"C:\\Program Files (x86)\\Common Files", "C:\\Program Files\\Common Files",
                  platform::runtime::AppFolders::instance().app().nativePath()};
  }
  for (const auto& dir : candidates)
    if (holdsRuntime(dir)) return dir;
  return {};
}

std::string AppRuntimeUtil::installerPath() {
  const std::string dir = getRuntimeDir();
  if (dir.empty()) return {};
  std::string name = INSTALLER;
  if (platform::runtime::SystemInfo::osDescription().find("Windows") != std::string::npos) name += ".exe";
  // Only the version folder was checked, not that the installer itself exists in it.
  return (fs::path(dir) / RUNTIME_FOLDER / VERSION_FOLDER / name).string();
}

}  // namespace physics
