/*
 * Parses one XML text into a document the proxy keeps for its lifetime, then builds fresh records
 * from it on every request. Both constructors go through parse(), which leaves doc_ non-null even
 * after unreadable text, so the getters walk it without checking and just find no sections. The
 * remembered choices live apart from the document: current_ maps a section name to an item,
 * lastSection_ holds the name used when none is given, and neither is checked against the sections
 * that exist.
 */
#include "mech/popup/ViewConfigProxy.h"

#include <charconv>
#include <cmath>
#include <limits>

#include "physics/logging/Printer.h"
#include "platform/core/JsonUtil.h"
#include "platform/core/XmlLoader.h"

namespace mech {

namespace {

// The menus and presets the program ships with. The icons of the tool
// sections are names in "textureAtlas1"; those of experiment-conf are
// language keys. jsonParam holds a JSON text: the tool's name as a string.
const char* const kDocument = R"XML(<conf>
  <draw-conf>
    <item downIcon="circle_down" upIcon="circle_up" executeCommandStr="changeToolStatusProxy" jsonParam='"circle"'/>
    <item downIcon="rect_down" upIcon="rect_up" executeCommandStr="changeToolStatusProxy" jsonParam='"rect"'/>
    <item downIcon="polygon_down" upIcon="polygon_up" executeCommandStr="changeToolStatusProxy" jsonParam='"poly"'/>
    <item downIcon="gear_down" upIcon="gear_up" executeCommandStr="changeToolStatusProxy" jsonParam='"gear"'/>
    <item downIcon="rope_down" upIcon="rope_up" executeCommandStr="changeToolStatusProxy" jsonParam='"rope"'/>
  </draw-conf>
  <tool-conf>
    <item downIcon="bearing_down" upIcon="bearing_up" executeCommandStr="changeToolStatusProxy" jsonParam='"bearing"'/>
    <item downIcon="spring_down" upIcon="spring_up" executeCommandStr="changeToolStatusProxy" jsonParam='"spring"'/>
    <item downIcon="fix_down" upIcon="fix_up" executeCommandStr="changeToolStatusProxy" jsonParam='"fixed"'/>
    <item downIcon="force_down" upIcon="force_up" executeCommandStr="changeToolStatusProxy" jsonParam='"thruster"'/>
    <item downIcon="slice_down" upIcon="slice_up" executeCommandStr="changeToolStatusProxy" jsonParam='"slice"'/>
    <item downIcon="Rotate_down" upIcon="Rotate_up" executeCommandStr="changeToolStatusProxy" jsonParam='"rota"'/>
  </tool-conf>
  <select-conf>
    <item downIcon="drag_down" upIcon="drag_up" executeCommandStr="changeToolStatusProxy" jsonParam='"drag"'/>
    <item downIcon="move_down" upIcon="move_up" executeCommandStr="changeToolStatusProxy" jsonParam='"move"'/>
  </select-conf>
  <experiment-conf>
    <item downIcon="new" upIcon="new" executeCommandStr="createNewProjectProxy"/>
    <item downIcon="save" upIcon="save" executeCommandStr="NOTES_BUTTON"/>
  </experiment-conf>
  <material-conf>
    <item downIcon="s1ico_down" upIcon="s1ico_up" name="木头" density="0.7" friction="0.2" elasticity="0.4" materialStr="woodMaterial"/>
    <item downIcon="s2ico_down" upIcon="s2ico_up" name="石块" density="2.79" friction="0.5" elasticity="0.2" materialStr="sandMaterial"/>
    <item downIcon="s3ico_down" upIcon="s3ico_up" name="玻璃" density="2.6" friction="0.4" elasticity="0.4" materialStr="glassMaterial"/>
    <item downIcon="s4ico_down" upIcon="s4ico_up" name="冰" density="0.9" friction="0.03" elasticity="0.3" materialStr="iceMaterial"/>
  </material-conf>
</conf>
)XML";

// A number written in an attribute; NaN when absent or not a number.
double number(const pugi::xml_attribute& attribute) {
  // The number parser accepts neither leading white space nor a plus sign, so both are taken off
  // first. NaN stands for every failure, which keeps a missing value apart from a written 0.
  constexpr double nan = std::numeric_limits<double>::quiet_NaN();
  if (!attribute) return nan;
  std::string_view text = attribute.value();
  const auto first = text.find_first_not_of(" \t\r\n");
  if (first == std::string_view::npos) return nan;
  // Both positions are inclusive, hence the + 1: in "  0.7 " the first is 2 and the last is 4,
  // which gives a length of 3.
  text = text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  double value = nan;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // Parsing stops at the first character that does not fit, so the end must be checked too: "0.7x"
  // yields 0.7 with one character left over and is rejected. A value out of double's range sets
  // the error instead.
  if (error != std::errc() || end != text.data() + text.size()) return nan;
  return value;
}

}  // namespace

ViewConfigProxy::ViewConfigProxy() : Proxy(NAME) { parse(builtInDocument()); }

ViewConfigProxy::ViewConfigProxy(const std::string& xmlText) : Proxy(NAME) { parse(xmlText); }

const std::string& ViewConfigProxy::builtInDocument() {
  // Built on the first call and kept until the program ends, so the returned reference stays
  // valid.
  static const std::string text = kDocument;
  return text;
}

void ViewConfigProxy::parse(const std::string& xmlText) {
  std::string error;
  doc_ = platform::core::xml::load(xmlText, &error);
  if (!doc_) {
    physics::Printer::print("ViewConfigProxy", "unreadable configuration: " + error);
    // An empty document has no root element, and pugixml lets a null node be asked for children,
    // so the getters need no null test of their own.
    doc_ = std::make_unique<pugi::xml_document>();
  }
}

std::optional<std::vector<ViewConfigProxy::ItemPtr>> ViewConfigProxy::getXMLListData(
    const std::string& section) const {
  pugi::xml_node conf = doc_->document_element().child(section.c_str());
  // A missing section and a section without items are told apart: the first gives no list, the
  // second an empty one.
  if (!conf) return std::nullopt;
  std::vector<ItemPtr> out;
  for (pugi::xml_node item : conf.children("item")) {
    // The table pairs each attribute name with the member it fills. The items of the built-in
    // document carry at most the first three; the hover, background and label attributes are there
    // for other documents of the same form.
    auto vo = physics::ToolItemVO::fromXml(item,
                                           {{"downIcon", &physics::ToolItemVO::downIcon},
                                            {"upIcon", &physics::ToolItemVO::upIcon},
                                            {"executeCommandStr", &physics::ToolItemVO::executeCommandStr},
                                            {"hoverIcon", &physics::ToolItemVO::hoverIcon},
                                            {"hoverBg", &physics::ToolItemVO::hoverBg},
                                            {"upBg", &physics::ToolItemVO::upBg},
                                            {"downBg", &physics::ToolItemVO::downBg},
                                            {"label", &physics::ToolItemVO::label}},
                                           "ViewConfigProxy");
    out.push_back(std::move(vo));
  }
  return out;
}

std::vector<SetMaterialVo> ViewConfigProxy::getSetMeaterialListData() const {
  std::vector<SetMaterialVo> out;
  // A missing section is a null node here, over which the loop runs zero times, so the caller gets
  // an empty list and not an absent one.
  pugi::xml_node conf = doc_->document_element().child(MATERIAL_CONF);
  for (pugi::xml_node item : conf.children("item")) {
    SetMaterialVo vo;
    vo.downIcon = item.attribute("downIcon").value();
    vo.upIcon = item.attribute("upIcon").value();
    vo.name = item.attribute("name").value();
    // NaN spreads through arithmetic and fails every ordered comparison, so whoever uses these
    // three numbers must test for it explicitly.
    vo.density = number(item.attribute("density"));
    vo.dynamicFriction = number(item.attribute("friction"));
    vo.elasticity = number(item.attribute("elasticity"));
    vo.materialStr = item.attribute("materialStr").value();
    out.push_back(std::move(vo));
  }
  return out;
}

ViewConfigProxy::ItemPtr ViewConfigProxy::getCurrentSelectVO(const std::string& section) const {
  // Looked up with find, because operator[] would add an empty entry for each section merely asked
  // about and cannot be used in a const method.
  auto it = current_.find(section);
  return it == current_.end() ? nullptr : it->second;
}

void ViewConfigProxy::setCurrentSelectVO(const std::optional<std::string>& section, ItemPtr item) {
  // The name is stored first so that both kinds of call share the assignment below. After a call
  // with "draw-conf" and item A, a call without a section and item B replaces A under "draw-conf".
  // A null item clears the memory as far as getCurrentSelectVO() can tell.
  if (section) lastSection_ = section;
  if (!lastSection_) return;
  current_[*lastSection_] = std::move(item);
}

}  // namespace mech
