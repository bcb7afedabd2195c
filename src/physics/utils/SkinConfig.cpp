/*
 * Builds a table of skin objects from an XML file and serves lookups from it. The first
 * getInstance() in a context reads the file and passes its text to load(), which registers the
 * skin classes, makes one object per entry through the registry, fills its fields and stores it
 * under the target's name.
 */
#include "physics/utils/SkinConfig.h"

#include "physics/logging/Printer.h"
#include "physics/utils/ClassRegister.h"
#include "physics/utils/FileLoadUtil.h"
#include "platform/core/Context.h"
#include "platform/core/XmlLoader.h"
#include "platform/runtime/AppFolders.h"
#include "skin/SkinClasses.h"

namespace physics {

namespace {
constexpr const char* kSkinFile = "conf/skin-config.xml";
}  // namespace

void SkinConfig::registerSkinClasses() {
  // On a repeated call the names are already taken, so add() refuses them and the first makers
  // stay; load() relies on this.
  for (const auto& [name, make] : skin::SkinClasses::all())
    ClassRegister::getInstance().add<skin::BaseMechanicsUiSkin>(ClassRole::Skin, name, make);
}

SkinConfig& SkinConfig::getInstance() {
  return platform::core::Context::current().instance<SkinConfig>([] {
    auto config = std::make_shared<SkinConfig>();
    auto path = platform::runtime::AppFolders::instance().app().resolve(kSkinFile);
    // A path that does not resolve is treated like a missing file.
    auto bytes = path ? FileLoadUtil::load(path->string()) : std::nullopt;
    if (bytes)
      config->load(std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()));
    else
      Printer::print("SkinConfig", std::string("missing ") + kSkinFile);
    return config;
  });
}

std::shared_ptr<skin::IComponentSkin> SkinConfig::getSkinByName(const std::string& qualifiedClassName) const {
  auto it = table_.find(qualifiedClassName);
  return it == table_.end() ? nullptr : it->second;
}

void SkinConfig::load(std::string_view xmlText) {
  // Must come before the entries are read, since create() finds only names already registered in
  // the skin role.
  registerSkinClasses();
  std::string error;
  auto doc = platform::core::xml::load(xmlText, &error);
  if (!doc) {
    Printer::print("SkinConfig", "unreadable skin file", error);
    // The table has not been touched yet, so entries from an earlier load() stay.
    return;
  }
  for (pugi::xml_node entry : doc->document_element().children("skin")) {
    std::string ui = entry.attribute("ui").value();
    // The base type has to be the one used in registerSkinClasses(), or the registry returns null.
    auto object = ClassRegister::getInstance().create<skin::BaseMechanicsUiSkin>(ClassRole::Skin, ui);
    if (!object) continue;  // the registry logged it
    for (pugi::xml_node para : entry.children("para")) {
      std::string attribute = para.attribute("attribute").value();
      if (!object->setField(attribute, para.attribute("value").value()))
        Printer::print("SkinConfig", "no field " + attribute, ui);
    }
    // Reached even when some fields were unknown, so the entry keeps the values that were
    // accepted.
    table_[entry.attribute("target").value()] = std::move(object);
  }
}

}  // namespace physics
