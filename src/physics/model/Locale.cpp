/*
 * Looks up shown texts by key in one XML table per Context. The language choice lives in a
 * separate LocaleState, so it can be read or set before the table exists; getInstance then uses it
 * to pick the file. Look-ups run from getProperty through wrappedKey to elementText, and a missing
 * text falls back to the argument, so a gap in the table shows up as the key itself.
 */
#include "physics/model/Locale.h"

#include "physics/logging/Printer.h"
#include "platform/core/Context.h"
#include "platform/core/Settings.h"
#include "platform/core/Value.h"
#include "platform/core/XmlLoader.h"
#include "platform/runtime/AppFolders.h"

namespace physics {

namespace {
struct LocaleState {
  std::string type;
  int language = 1;
};
LocaleState& state() {
  return platform::core::Context::current().instance<LocaleState>([] {
    auto s = std::make_shared<LocaleState>();
    std::string lang = platform::core::Settings::instance().get("lang");
    // Any setting other than "en_US", an absent one included, selects Chinese.
    s->type = lang == Locale::EN_US ? Locale::EN_US : Locale::ZH_CN;
    return s;
  });
}

// The key inside a wrapped text, or none.
std::optional<std::string> wrappedKey(const std::string& text) {
  // In "Press ${ok} now" the opening is at 6 and the closing brace at 10, so the two characters
  // from 8 on, "ok", are the key. An opening with no brace after it on its line is passed over and
  // the next one tried.
  for (std::size_t open = text.find("${"); open != std::string::npos; open = text.find("${", open + 1)) {
    std::size_t lineEnd = text.find('\n', open);
    if (lineEnd == std::string::npos) lineEnd = text.size();
    // Searching backwards takes the last brace of the line, so "${a} and ${b}" yields the single
    // key "a} and ${b". The bound also drops a brace that stands before the opening.
    std::size_t close = text.rfind('}', lineEnd - 1);
    if (close != std::string::npos && close >= open + 2) return text.substr(open + 2, close - open - 2);
  }
  return std::nullopt;
}
}  // namespace

std::string Locale::TYPE() { return state().type; }
void Locale::setTYPE(const std::string& type) { state().type = type; }
int Locale::language() { return state().language; }

Locale& Locale::getInstance() {
  return platform::core::Context::current().instance<Locale>([] {
    bool english = TYPE() == EN_US;
    const char* file = english ? "conf/EnglishLanguage.xml" : "conf/ChineseLanguage.xml";
    auto text = platform::runtime::AppFolders::instance().app().readText(file);
    if (!text) Printer::print("Locale", std::string("missing ") + file);
    auto table = std::make_shared<Locale>(text.value_or(""));
    // This is the only place the number is set, so it follows the file chosen here and not a later
    // setTYPE.
    state().language = english ? 2 : 1;
    return table;
  });
}

Locale::Locale(const std::string& xmlText) {
  std::string error;
  doc_ = platform::core::xml::load(xmlText, &error);
  if (!doc_) {
    if (!xmlText.empty()) Printer::print("Locale", "unreadable language file: " + error);
    doc_ = std::make_unique<pugi::xml_document>();
  }
}

std::string Locale::elementText(const std::string& key) const {
  // An empty key, as "${}" gives, finds nothing, and getProperty then returns its argument.
  if (key.empty()) return {};
  pugi::xml_node element = doc_->document_element().child(key.c_str());
  std::string out;
  // Texts may be split by character-data sections; join every piece.
  for (pugi::xml_node piece : element.children())
    if (piece.type() == pugi::node_pcdata || piece.type() == pugi::node_cdata) out += piece.value();
  return out;
}

std::string Locale::getProperty(const std::string& text) const {
  std::string found = elementText(wrappedKey(text).value_or(text));
  // An element that exists but has no text counts as missing too, and a wrapped argument comes
  // back with its wrapping.
  return found.empty() ? text : found;
}

std::string Locale::formatted(const std::string& text, const std::vector<std::string>& values) const {
  std::string out = getProperty(text);
  for (std::size_t i = 0; i < values.size(); ++i) {
    const std::string mark = "{" + std::to_string(i) + "}";
    // The search resumes behind the inserted value, so a value that itself contains "{0}" does not
    // make the loop run forever.
    for (auto at = out.find(mark); at != std::string::npos; at = out.find(mark, at + values[i].size()))
      out.replace(at, mark.size(), values[i]);
  }
  return out;
}

double Locale::getPropertyAsNumber(const std::string& text) const {
  return platform::core::Value(getProperty(text)).toNumber();
}

// It skips getProperty on purpose of its result: code 5 without an element "code_5" gives "" and
// not the key, so a caller can tell that no text exists.
std::string Locale::getErrorCode(int code) const { return elementText("code_" + std::to_string(code)); }

}  // namespace physics
