#pragma once
// Settings: every setting of the program, read once at start. Later sources
// win: the built-in defaults, then app/conf/settings.xml, then
// <storage>/settings.xml, then each --set KEY=VALUE of the command line.
//
// The file format:
//   <settings>
//     <setting key="lang" value="en_US"/>
//   </settings>

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace platform::core {

class Settings {
 public:
  // A settings file is a few lines; anything near this size is no settings file.
  static constexpr std::uintmax_t kMaxFileBytes = 1 << 20;

  // Built-in defaults. `lang` follows the environment's language.
  Settings();

  // The program's settings, in the current context.
  static Settings& instance();

  // Reads a settings file over the current values. A missing file is fine;
  // a broken one is left out and reported in `errors()`.
  void loadFile(const std::string& path);
  // Applies "KEY=VALUE"; returns false (and changes nothing) without '='.
  bool applyOverride(const std::string& keyEqualsValue);

  // The full start-up order for a program run.
  void load(const std::string& appDir, const std::string& storageDir,
            const std::vector<std::string>& overrides);

  std::string get(const std::string& key, const std::string& fallback = {}) const;
  // A number setting that must be finite and above 0; anything else (unset,
  // not a number, 0, negative) gives `fallback`.
  double getPositive(const std::string& key, double fallback) const;
  bool has(const std::string& key) const { return values_.count(key) != 0; }
  void set(const std::string& key, std::string value) { values_[key] = std::move(value); }
  const std::map<std::string, std::string>& all() const { return values_; }
  const std::vector<std::string>& errors() const { return errors_; }

  // "zh_CN" or "en_US" from a POSIX locale text such as "en_GB.UTF-8".
  static std::string languageFromLocale(const std::string& locale);

 private:
  std::map<std::string, std::string> values_;
  std::vector<std::string> errors_;
};

}  // namespace platform::core
