#pragma once
// Locale: the language table. Every text the shell shows comes from the
// language file of the build's language (conf/ChineseLanguage.xml or
// conf/EnglishLanguage.xml of the application folder), one element per key
// under the root: the element's name is the key, its text the shown text.

#include <memory>
#include <pugixml.hpp>
#include <string>
#include <vector>

namespace physics {

class Locale {
 public:
  static constexpr const char* ZH_CN = "zh_CN";
  static constexpr const char* EN_US = "en_US";

  // The build's language: the setting `lang` when it is "zh_CN" or "en_US",
  // else "zh_CN". It chooses the language file and the common atlas.
  static std::string TYPE();
  // Fixes the language (tests, and the start-up that read the settings).
  static void setTYPE(const std::string& type);
  // 1 Chinese, 2 English; set when the table loads (1 before).
  static int language();

  // The table; the first call reads the language file of TYPE(). Changing
  // TYPE() after that changes nothing.
  static Locale& getInstance();

  // The text for a key. The key may be bare ("ok") or wrapped ("${ok}":
  // from the leftmost "${" to the last "}" on that line; text around it is
  // dropped). Without a text for it, the argument comes back unchanged.
  std::string getProperty(const std::string& text) const;
  // getProperty read as a Number; NaN when it is no number.
  double getPropertyAsNumber(const std::string& text) const;
  // getProperty with "{0}", "{1}" … replaced by the values in order (the
  // place of a number differs between the languages).
  std::string formatted(const std::string& text, const std::vector<std::string>& values) const;
  // The text of "code_<code>", or "" (no fallback).
  std::string getErrorCode(int code) const;
  // The text of the element named `key`, or "" when there is none: the look-up
  // callers that index the document by key do.
  std::string elementText(const std::string& key) const;
  // The whole document (empty when the file was missing or broken).
  const pugi::xml_document& languageXML() const { return *doc_; }

  // A table of a language file's text (tests).
  explicit Locale(const std::string& xmlText);

 private:
  std::unique_ptr<pugi::xml_document> doc_;
};

}  // namespace physics
