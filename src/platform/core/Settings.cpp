/*
 * Keeps the settings as one map of texts, in which a later write replaces the earlier value of the
 * same key. The constructor fills the map, load() lays files and overrides over it, and the
 * getters read what stands at that moment. Problems are collected as messages instead of stopping
 * the start, so a caller learns of them only from errors().
 */
#include "platform/core/Settings.h"

#include <cmath>
#include <cstdlib>
#include <filesystem>

#include <pugixml.hpp>

#include "platform/core/Context.h"

namespace platform::core {
namespace {
std::string environmentLanguage() {
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* v = std::getenv(name);
    // The first variable that is set and not empty decides alone: LC_ALL=fr_FR gives zh_CN even if
    // LANG says en_US.
    if (v && *v) return Settings::languageFromLocale(v);
  }
  return "zh_CN";
}
}  // namespace

Settings::Settings() {
  values_ = {
      {"os", "linux"},
      {"lang", environmentLanguage()},
      {"font", ""},
      {"accountServer", ""},
      {"advertServer", ""},
      {"updateFeed", ""},
      {"caFile", ""},
      // The guest account's password, the same on every device.
      {"guestPassword", "qmRolvex"},
      // The mail domain of the guest accounts' generated addresses.
      {"guestEmailDomain", "guest.labbench.invalid"},
      // The forum whose page recovers a forgotten password.
      {"forumServer", ""},
  };
}

Settings& Settings::instance() { return Context::current().instance<Settings>(); }

std::string Settings::languageFromLocale(const std::string& locale) {
  if (locale.rfind("en", 0) == 0) return "en_US";
  return "zh_CN";
}

void Settings::loadFile(const std::string& path) {
  std::error_code ec;
  // With an error code passed, a path that cannot be examined counts as missing instead of
  // throwing.
  if (!std::filesystem::exists(path, ec)) return;
  // A FIFO or a device in its place would block the start or never end.
  if (!std::filesystem::is_regular_file(path, ec) || std::filesystem::file_size(path, ec) > kMaxFileBytes) {
    errors_.push_back(path + ": not a regular settings file of at most " + std::to_string(kMaxFileBytes) +
                      " bytes");
    return;
  }
  pugi::xml_document doc;
  pugi::xml_parse_result r = doc.load_file(path.c_str());
  if (!r) {
    errors_.push_back(path + ": " + r.description());
    return;
  }
  for (pugi::xml_node n : doc.child("settings").children("setting")) {
    std::string key = n.attribute("key").as_string();
    if (key.empty()) continue;
    // A setting without a value attribute stores empty text over the earlier value.
    values_[key] = n.attribute("value").as_string();
  }
}

bool Settings::applyOverride(const std::string& keyEqualsValue) {
  // Splits at the first '=', so "a=b=c" sets a to "b=c".
  auto eq = keyEqualsValue.find('=');
  if (eq == std::string::npos || eq == 0) return false;
  values_[keyEqualsValue.substr(0, eq)] = keyEqualsValue.substr(eq + 1);
  return true;
}

void Settings::load(const std::string& appDir, const std::string& storageDir,
                    const std::vector<std::string>& overrides) {
  if (!appDir.empty()) loadFile(appDir + "/conf/settings.xml");
  if (!storageDir.empty()) loadFile(storageDir + "/settings.xml");
  for (auto& o : overrides)
    if (!applyOverride(o)) errors_.push_back("--set " + o + ": expected KEY=VALUE");
}

std::string Settings::get(const std::string& key, const std::string& fallback) const {
  auto it = values_.find(key);
  // The fallback stands in for a missing key only; a key stored with empty text returns that empty
  // text.
  return it == values_.end() ? fallback : it->second;
}

double Settings::getPositive(const std::string& key, double fallback) const {
  auto it = values_.find(key);
  if (it == values_.end() || it->second.empty()) return fallback;
  char* end = nullptr;
  const double v = std::strtod(it->second.c_str(), &end);
  // strtod stops at the first character it cannot read, so "12ms" gives the fallback, as does
  // "1e999", which reads as infinity.
  if (*end != '\0' || !std::isfinite(v) || v <= 0) return fallback;
  return v;
}

}  // namespace platform::core
