#pragma once
// XML loading for configuration files, atlases, language files and the
// catalogue: UTF-8 text with an optional byte-order mark, comments (skipped)
// and CDATA sections (kept as text). Errors are values: none and a reason.

#include <memory>
#include <pugixml.hpp>
#include <string>
#include <string_view>

namespace platform::core::xml {

// Parses a document; none for text that is not well-formed or has no root
// element, with the reason and its byte offset in `error`.
std::unique_ptr<pugi::xml_document> load(std::string_view text, std::string* error = nullptr);
std::unique_ptr<pugi::xml_document> loadFile(const std::string& path, std::string* error = nullptr);

// A deep copy: changing it leaves the original as it was.
std::unique_ptr<pugi::xml_document> copy(const pugi::xml_document& doc);

// The node as text: UTF-8, no declaration, no added white space (indents
// would make the text grow with the square of the nesting).
std::string toString(const pugi::xml_node& node);

}  // namespace platform::core::xml
