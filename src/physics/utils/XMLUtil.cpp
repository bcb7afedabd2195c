/*
 * Reads the whole file into memory, then parses it; a failure of either step is logged and comes
 * back as null.
 */
#include "physics/utils/XMLUtil.h"

#include "physics/logging/Printer.h"
#include "physics/utils/FileLoadUtil.h"
#include "platform/core/XmlLoader.h"

namespace physics {

std::unique_ptr<pugi::xml_document> XMLUtil::readXML(const std::string& urlOrPath) {
  auto bytes = FileLoadUtil::load(urlOrPath);
  if (!bytes) {
    Printer::print("XMLUtil", "missing", urlOrPath);
    return nullptr;
  }
  std::string error;
  // The length is passed along, so the bytes need no closing zero.
  auto doc = platform::core::xml::load(
      std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()), &error);
  if (!doc) Printer::print("XMLUtil", urlOrPath, error);
  return doc;
}

}  // namespace physics
