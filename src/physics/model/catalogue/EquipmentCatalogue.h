#pragma once
// EquipmentCatalogue: loads the equipment catalogue once per run. The
// application folder's toolBox.xml, when present, replaces the built-in
// catalogue; it is not XML text but one zlib stream holding an AMF3 object
// whose member `data` is the Base64 of the catalogue's UTF-8 XML. A file
// that cannot be read so puts the error text "数据读取出错!" on the native
// layer for the rest of the run, and the built-in catalogue serves.

#include <cstdint>
#include <memory>
#include <optional>
#include <pugixml.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace platform::display {
class DisplayObject;
}

namespace physics {

class EquipmentCatalogue {
 public:
  static constexpr const char* kFileName = "toolBox.xml";
  static constexpr const char* kErrorText = "数据读取出错!";
  // The language key of the error box's text (kErrorText in Chinese).
  static constexpr const char* kErrorKey = "catalogue_read_error";

  // The catalogue of this run, loaded by the first call; never reloaded.
  static const pugi::xml_document& held();
  // A new deep copy of held(): the caller may change or keep it freely.
  static std::shared_ptr<pugi::xml_document> copy();

  // The catalogue in a toolBox.xml file's bytes; none when any step fails
  // (not zlib, not an AMF3 object, no text `data`, bad Base64 or bad XML).
  static std::shared_ptr<pugi::xml_document> fromToolBoxBytes(const std::vector<std::uint8_t>& bytes);
  // The built-in catalogue, parsed anew.
  static std::shared_ptr<pugi::xml_document> builtIn();
  // The error text field shown by this run, or null when none was shown.
  static std::shared_ptr<platform::display::DisplayObject> errorField();

 private:
  static std::shared_ptr<pugi::xml_document> load();
  static void showError();
};

}  // namespace physics
