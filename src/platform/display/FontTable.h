#pragma once
// FontTable: which font file draws a font name. "Verdana", "Arial",
// "微软雅黑", "_sans" and the empty name (the device default) all map to the
// bundled font (fonts/wqy-microhei.ttc in the application folder, or the
// file the setting `font` names); other names may be registered. Unknown
// names draw with the default font.

#include <map>
#include <string>

namespace platform::display {

class FontTable {
 public:
  // The table of the current context.
  static FontTable& instance();
  FontTable();

  // Chooses the default font: `settingFont` when it is given and opens, else
  // <appDir>/fonts/wqy-microhei.ttc, else the system's copy of that font.
  void configure(const std::string& appDir, const std::string& settingFont);
  const std::string& defaultFile() const { return defaultFile_; }

  void registerFont(const std::string& name, const std::string& file) { files_[name] = file; }
  // The file for a font name.
  std::string resolve(const std::string& name) const;

 private:
  std::map<std::string, std::string> files_;
  std::string defaultFile_;
};

}  // namespace platform::display
