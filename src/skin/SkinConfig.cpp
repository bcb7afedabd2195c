/*
 * Reads the skin file into a table of filled skin objects: an entry's `ui` picks the class to
 * create, its `para` children set the fields, and its `target` becomes the key. An unknown class
 * or field is logged and skipped, and reading goes on.
 */
#include "skin/SkinConfig.h"

#include "platform/core/Context.h"
#include "platform/core/Log.h"
#include "platform/core/XmlLoader.h"
#include "platform/runtime/AppFolders.h"
#include "skin/SkinRegistry.h"

namespace skin {

namespace {
constexpr const char* kSkinFile = "conf/skin-config.xml";

void logLine(const std::string& line) { platform::core::log::write("SkinConfig - " + line); }
}  // namespace

SkinConfig& SkinConfig::getInstance() {
  return platform::core::Context::current().instance<SkinConfig>([] {
    auto config = std::make_shared<SkinConfig>();
    auto text = platform::runtime::AppFolders::instance().app().readText(kSkinFile);
    // A missing file is only logged; the config is still returned, with nothing loaded into it.
    if (text)
      config->load(*text);
    else
      logLine(std::string("missing ") + kSkinFile);
    return config;
  });
}

// The key is the entry's `target`, not its `ui` class; the result is null when no entry has that
// target.
std::shared_ptr<IComponentSkin> SkinConfig::getSkinByName(const std::string& qualifiedClassName) const {
  auto it = table_.find(qualifiedClassName);
  return it == table_.end() ? nullptr : it->second;
}

void SkinConfig::load(std::string_view xmlText) {
  std::string error;
  auto doc = platform::core::xml::load(xmlText, &error);
  if (!doc) {
    logLine("unreadable skin file: " + error);
    return;
  }
  for (pugi::xml_node entry : doc->document_element().children("skin")) {
    std::string ui = entry.attribute("ui").value();
    auto object = SkinRegistry::create(ui);
    if (!object) {
      logLine("no skin class " + ui);
      continue;
    }
    for (pugi::xml_node para : entry.children("para")) {
      std::string attribute = para.attribute("attribute").value();
      if (!object->setField(attribute, para.attribute("value").value()))
        logLine("no field " + attribute + " in " + ui);
    }
    // A later entry with the same target replaces the earlier object.
    table_[entry.attribute("target").value()] = std::move(object);
  }
}

}  // namespace skin
