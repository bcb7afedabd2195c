// Fuzz target: XML loading of any bytes; a loaded document must copy and
// print without fault.

#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/core/XmlLoader.h"

using namespace platform::core;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  auto doc = xml::load(std::string_view(reinterpret_cast<const char*>(data), size));
  if (!doc) return 0;
  auto copy = xml::copy(*doc);
  std::string text = xml::toString(*copy);
  std::size_t attributes = 0;
  for (pugi::xml_node n : copy->document_element().children())
    for (pugi::xml_attribute a : n.attributes()) attributes += std::string_view(a.value()).size();
  // A printed document is never empty: it holds at least its root element.
  if (text.empty() || attributes > size) std::abort();
  return 0;
}
