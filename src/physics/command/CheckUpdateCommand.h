#pragma once
// CheckUpdateCommand: the desktop update check of start-up, on "windows"
// only. It reads the update feed (the `updateFeed` setting, an https
// address; empty: no check), an XML root with `version`, `file` and
// `sha256` attributes. When the offered version is newer than this build's
// (compared number by number: 1.0.10 is newer than 1.0.9), it downloads the
// package `file` from the feed's folder, checks its SHA-256 against the
// feed's, stores it as "update.lbapp" in the storage folder and starts the
// runtime's application installer on it; once the installer runs, the
// program ends. Nothing downloaded is started: the installer is ours, and a
// package whose digest is missing or wrong is never handed to it. Every
// failure is logged and the program goes on.

#include <optional>
#include <string>
#include <vector>

#include "platform/mvc/Command.h"
#include "platform/runtime/Files.h"

namespace physics {

class CheckUpdateCommand : public platform::mvc::SimpleCommand {
 public:
  // The stored package's file name in the storage folder.
  static constexpr const char* PACKAGE_FILE = "update.lbapp";

  void execute(const platform::mvc::Notification& note) override;

  // The offered version is newer than the running one, compared as
  // dot-separated whole numbers (missing numbers count as 0); false when
  // either is not of that form.
  static bool isNewer(const std::string& running, const std::string& offered);
  // The package's address: the feed's address up to its last "/" and the
  // file name; none unless the name is a plain file name (letters, digits,
  // ".", "-", "_"; not beginning with ".").
  static std::optional<std::string> packageUrl(const std::string& feedUrl, const std::string& file);

 private:
  void onFeed(const std::string& feedUrl, const std::string& xml);
  void onPackage(const platform::runtime::Bytes& bytes, const std::string& sha256);
};

}  // namespace physics
