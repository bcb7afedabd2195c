#pragma once
// XMLUtil: reads a whole XML file of the application folder at once.

#include <memory>
#include <pugixml.hpp>
#include <string>

namespace physics {

class XMLUtil {
 public:
  // The document; none (and a log line) when the file is missing or not
  // well-formed.
  static std::unique_ptr<pugi::xml_document> readXML(const std::string& urlOrPath);
};

}  // namespace physics
