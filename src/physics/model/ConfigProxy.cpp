/*
 * Reads the frame configuration into an XML document once and answers each getter by walking it.
 * Both constructors go through parse, which leaves a document in place whatever the input was, so
 * the getters use doc_ without a check. Labels pass through Locale on every call, and the first
 * such call may load the language table.
 */
#include "physics/model/ConfigProxy.h"

#include "physics/logging/Printer.h"
#include "physics/model/Locale.h"
#include "platform/core/JsonUtil.h"
#include "platform/core/XmlLoader.h"
#include "platform/runtime/AppFolders.h"

namespace physics {

using platform::core::Value;

namespace {
constexpr const char* kFile = "conf/conf-elec.xml";
}

ConfigProxy::ConfigProxy() : Proxy(NAME) {
  auto text = platform::runtime::AppFolders::instance().app().readText(kFile);
  if (!text) Printer::print("ConfigProxy", std::string("missing ") + kFile);
  parse(text.value_or(""));
}

ConfigProxy::ConfigProxy(const std::string& xmlText) : Proxy(NAME) { parse(xmlText); }

// After this doc_ is never null: unreadable text is replaced by an empty document, in which
// pugixml look-ups give null nodes and empty strings instead of failing.
void ConfigProxy::parse(const std::string& xmlText) {
  std::string error;
  doc_ = platform::core::xml::load(xmlText, &error);
  if (!doc_) {
    // Empty text is not reported here, since the constructor that reads the file has already
    // logged a missing one.
    if (!xmlText.empty()) Printer::print("ConfigProxy", "unreadable configuration: " + error);
    doc_ = std::make_unique<pugi::xml_document>();
  }
}

std::vector<Value> ConfigProxy::getEquipmentToolTabBarCollection() const {
  std::vector<Value> out;
  Locale& locale = Locale::getInstance();
  for (pugi::xml_node label :
       doc_->document_element().child("equipment_tool").child("labels").children("label")) {
    Value record = Value::object();
    record["label"] = locale.getProperty(label.text().get());
    out.push_back(std::move(record));
  }
  return out;
}

std::string ConfigProxy::getEquipmentToolTabBarExecCommand() const {
  return doc_->document_element().child("equipment_tool").attribute("execute").value();
}

std::optional<std::vector<EyeDataVO>> ConfigProxy::getEyeData() const {
  pugi::xml_node eye;
  int count = 0;
  // The buttons are counted across all setting elements, so two of them in different settings also
  // make the menu absent.
  for (pugi::xml_node setting : doc_->document_element().children("setting"))
    for (pugi::xml_node button : setting.children("eye_button")) {
      eye = button;
      ++count;
    }
  // A missing `visible` attribute reads as "", which is not "false", so the menu shows by default.
  if (count != 1 || std::string(eye.attribute("visible").value()) == "false") return std::nullopt;
  std::vector<EyeDataVO> out;
  Locale& locale = Locale::getInstance();
  for (pugi::xml_node data : eye.children("data"))
    out.emplace_back(locale.getProperty(data.attribute("label").value()),
                     data.attribute("broadCastString").value());
  return out;
}

std::optional<std::vector<std::shared_ptr<ToolItemVO>>> ConfigProxy::getToolsData() const {
  pugi::xml_node conf = doc_->document_element().child("tool-conf");
  // No section gives no value, while a section without items gives an empty list; onRegister of
  // ToolsGroupMediator fills the bar only in the second case.
  if (!conf) return std::nullopt;
  std::vector<std::shared_ptr<ToolItemVO>> out;
  for (pugi::xml_node item : conf.children("item")) {
    // The attribute iconName lands in the item's name, which ToolsGroupMediator later uses to find
    // the pressed button.
    auto vo = ToolItemVO::fromXml(item,
                                  {{"downIcon", &ToolItemVO::downIcon},
                                   {"upIcon", &ToolItemVO::upIcon},
                                   {"executeCommandStr", &ToolItemVO::executeCommandStr},
                                   {"type", &ToolItemVO::type},
                                   {"iconName", &ToolItemVO::name}},
                                  "ConfigProxy");
    out.push_back(std::move(vo));
  }
  return out;
}

}  // namespace physics
