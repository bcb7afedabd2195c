/*
 * Turns XML text into pugixml documents the caller owns, and nodes back into text. File loading
 * reads the bytes and passes them to the text loader, so both routes share one check that returns
 * either a document or null with a reason. Without an error pointer the reason is dropped; on
 * success the string is left untouched.
 */
#include "platform/core/XmlLoader.h"

#include <fstream>
#include <iterator>
#include <sstream>

namespace platform::core::xml {
namespace {

std::unique_ptr<pugi::xml_document> finish(std::unique_ptr<pugi::xml_document> doc, pugi::xml_parse_result r,
                                           std::string* error) {
  if (!r) {
    if (error) *error = std::string(r.description()) + " at byte " + std::to_string(r.offset);
    return nullptr;
  }
  if (!doc->document_element()) {
    if (error) *error = "no root element";
    return nullptr;
  }
  return doc;
}

}  // namespace

std::unique_ptr<pugi::xml_document> load(std::string_view text, std::string* error) {
  auto doc = std::make_unique<pugi::xml_document>();
  // The byte-order mark, when present, is taken off by the encoding check.
  pugi::xml_parse_result r =
      doc->load_buffer(text.data(), text.size(), pugi::parse_default, pugi::encoding_auto);
  return finish(std::move(doc), r, error);
}

std::unique_ptr<pugi::xml_document> loadFile(const std::string& path, std::string* error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    if (error) *error = "cannot open " + path;
    return nullptr;
  }
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // load_buffer parses a private copy of the bytes, so the document stays valid after `text` is
  // destroyed here.
  return load(text, error);
}

std::unique_ptr<pugi::xml_document> copy(const pugi::xml_document& doc) {
  auto out = std::make_unique<pugi::xml_document>();
  // An xml_document can't be copy-constructed; reset() clones the whole tree instead.
  out->reset(doc);
  return out;
}

std::string toString(const pugi::xml_node& node) {
  std::ostringstream s;
  node.print(s, "", pugi::format_raw | pugi::format_no_declaration, pugi::encoding_utf8);
  return s.str();
}

}  // namespace platform::core::xml
