/*
 * Looks for a newer version and hands it to the runtime installer, on Windows only. Control runs
 * through three stages: execute fetches the feed, onFeed compares versions and requests the
 * package, and onPackage checks the digest, stores the file and starts the installer. The first
 * two end in asynchronous requests whose callbacks begin the next stage. A failed check at any
 * stage ends the update and leaves the program running; it exits only after the installer has been
 * launched.
 */
#include "physics/command/CheckUpdateCommand.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <pugixml.hpp>

#include "physics/logging/Printer.h"
#include "physics/utils/AppExit.h"
#include "physics/utils/AppRuntimeUtil.h"
#include "physics/utils/FileLoadUtil.h"
#include "physics/utils/OS.h"
#include "physics/utils/ProgressUtil.h"
#include "physics/utils/Version.h"
#include "platform/core/Digest.h"
#include "platform/core/Settings.h"
#include "platform/runtime/AppFolders.h"
#include "platform/runtime/HttpClient.h"

namespace physics {

using platform::runtime::HttpClient;
using platform::runtime::HttpRequest;
using platform::runtime::HttpResponse;

namespace {

constexpr const char* kTag = "CheckUpdateCommand";
// A feed is a line of XML; a package is at most this large.
constexpr std::size_t kFeedMaxBytes = 64 * 1024;
// 512 MiB, or 536,870,912 bytes.
constexpr std::size_t kPackageMaxBytes = 512u << 20;
constexpr double kFeedTimeoutMs = 30000;

bool isHttps(const std::string& url) {
  std::string scheme = url.substr(0, 8);
  std::transform(scheme.begin(), scheme.end(), scheme.begin(),
                 [](unsigned char c) { return std::tolower(c); });
  return scheme == "https://";
}

// Splits a dotted version into numbers: "1.0.10" gives 1, 0, 10. An empty piece or any non-digit,
// as in "1..2" or "1.0b", makes the whole version unreadable.
std::optional<std::vector<long>> numbers(const std::string& version) {
  std::vector<long> out;
  std::size_t start = 0;
  while (true) {
    std::size_t dot = version.find('.', start);
    std::string piece = version.substr(start, dot == std::string::npos ? std::string::npos : dot - start);
    // Nine digits at most keep std::stol from overflowing, since long has 32 bits on Windows:
    // 999999999 still fits.
    if (piece.empty() || piece.size() > 9 || !std::all_of(piece.begin(), piece.end(), ::isdigit))
      return std::nullopt;
    out.push_back(std::stol(piece));
    if (dot == std::string::npos) return out;
    start = dot + 1;
  }
}

}  // namespace

// Deliberately numeric: compared as text, 1.0.10 would sort below 1.0.9 and
// a real update would never be offered.
bool CheckUpdateCommand::isNewer(const std::string& running, const std::string& offered) {
  auto a = numbers(running);
  auto b = numbers(offered);
  // An unreadable version on either side means no update.
  if (!a || !b) return false;
  const std::size_t n = std::max(a->size(), b->size());
  // Padding with zeros makes 1.2 equal to 1.2.0, so that pair is not an update. The vectors then
  // compare piece by piece from the left: 1.0.9 is below 1.0.10 because 9 < 10.
  a->resize(n, 0);
  b->resize(n, 0);
  return *a < *b;
}

std::optional<std::string> CheckUpdateCommand::packageUrl(const std::string& feedUrl,
                                                          const std::string& file) {
  // The name must be a bare file name. Refusing a leading dot rules out "..", and the allowed
  // characters leave out slashes, colons and percent signs, so the result stays in the feed's own
  // folder.
  if (file.empty() || file[0] == '.') return std::nullopt;
  for (unsigned char c : file)
    if (!std::isalnum(c) && c != '.' && c != '-' && c != '_') return std::nullopt;
  // The feed's folder: its address without query or fragment, up to the last "/".
  std::string base = feedUrl.substr(0, feedUrl.find_first_of("?#"));
  const std::size_t slash = base.rfind('/');
  // The scheme's slashes are at indexes 6 and 7, so a last slash before index 8 means the address
  // has no path to take a folder from.
  if (slash == std::string::npos || slash < std::string("https://").size()) return std::nullopt;
  // The slash is kept: a feed ending in app/feed.xml?x=1 with the file p-1.2 gives an address
  // ending in app/p-1.2.
  return base.substr(0, slash + 1) + file;
}

void CheckUpdateCommand::execute(const platform::mvc::Notification&) {
  if (OS::osType() != OS::WINDOWS) return;
  const std::string feed = platform::core::Settings::instance().get("updateFeed");
  if (feed.empty()) return;  // offline
  if (!isHttps(feed)) {
    Printer::print(kTag, "the update feed must be an https address: " + feed);
    return;
  }
  HttpRequest request = HttpRequest::get(feed);
  request.maxBytes = kFeedMaxBytes;
  request.timeoutMs = kFeedTimeoutMs;
  // The callback holds a strong pointer, so the command outlives execute until the reply arrives.
  auto self = std::static_pointer_cast<CheckUpdateCommand>(shared_from_this());
  HttpClient::instance().send(std::move(request), [self, feed](HttpResponse& r) {
    // A failed request or a server without a feed: no update, nothing shown.
    if (!r.ok()) return;
    self->onFeed(feed, r.text());
  });
}

void CheckUpdateCommand::onFeed(const std::string& feedUrl, const std::string& xml) {
  pugi::xml_document doc;
  if (!doc.load_string(xml.c_str())) {
    Printer::print(kTag, "the update feed is not well-formed XML");
    return;
  }
  pugi::xml_node root = doc.document_element();
  pugi::xml_attribute version = root.attribute("version");
  if (!version) return;
  // An equal, older or unreadable version ends here without a log line.
  if (!isNewer(Version::getVersion(), version.value())) return;
  auto url = packageUrl(feedUrl, root.attribute("file").value());
  if (!url) {
    Printer::print(
        kTag, "the update feed names no plain package file: " + std::string(root.attribute("file").value()));
    return;
  }
  std::string sha256 = root.attribute("sha256").value();
  // The digest is compared as text later, so its case is folded now.
  std::transform(sha256.begin(), sha256.end(), sha256.begin(),
                 [](unsigned char c) { return std::tolower(c); });
  if (sha256.size() != 64 || !std::all_of(sha256.begin(), sha256.end(), ::isxdigit)) {
    // Without a digest nothing proves the package is the one on offer.
    Printer::print(kTag, "the update feed gives no SHA-256 of the package: not installing");
    return;
  }
  HttpRequest request = HttpRequest::get(*url);
  // The feed's 30 s timeout is not applied to this request, as a package may be far larger than a
  // feed.
  request.maxBytes = kPackageMaxBytes;
  auto self = std::static_pointer_cast<CheckUpdateCommand>(shared_from_this());
  HttpClient::instance().send(std::move(request), [self, sha256, url = *url](HttpResponse& r) {
    if (!r.ok()) {
      Printer::print(kTag, "the package download failed: " + url + " " +
                               (r.failed() ? r.errorMessage : "status " + std::to_string(r.status)));
      return;
    }
    self->onPackage(r.body, sha256);
  });
}

void CheckUpdateCommand::onPackage(const platform::runtime::Bytes& bytes, const std::string& sha256) {
  // Checked before anything is written, so bytes that do not match never reach the storage folder.
  if (platform::core::digest::sha256Hex(bytes) != sha256) {
    Printer::print(kTag, "the downloaded package does not match the feed's SHA-256: not installing");
    return;
  }
  const std::string file =
      (std::filesystem::path(platform::runtime::AppFolders::instance().storage().nativePath()) / PACKAGE_FILE)
          .string();
  auto written = FileLoadUtil::write(bytes, file);
  if (!written.ok()) {
    Printer::print(kTag, "the package could not be stored: " + written.error());
    return;
  }
  const std::string installer = AppRuntimeUtil::installerPath();
  if (installer.empty()) {
    Printer::print(kTag, "no runtime installer on this machine; the package stays in " + file);
    return;
  }
  // The program quits only if the launch succeeded; otherwise it keeps running and the package
  // stays on disk.
  if (ProgressUtil::exec(installer, {file})) AppExit::exit();
}

}  // namespace physics
