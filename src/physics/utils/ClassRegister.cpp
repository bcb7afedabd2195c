/*
 * Maps class names to makers so that objects can be created from a name at run time. Registration
 * stores a role, a base type and type-erased functions under each name, and the create methods run
 * the maker only when the entry fits the request. Names are shared by all roles, so one name
 * cannot serve two of them.
 */
#include "physics/utils/ClassRegister.h"

#include "physics/logging/Printer.h"
#include "platform/core/Context.h"

namespace physics {

const char* roleName(ClassRole role) {
  switch (role) {
    case ClassRole::Apparatus:
      return "apparatus";
    case ClassRole::SceneDataProvider:
      return "scene data provider";
    case ClassRole::PropertyPanel:
      return "property panel";
    case ClassRole::PopupRow:
      return "popup row";
    case ClassRole::Menu:
      return "menu";
    case ClassRole::Core:
      return "core";
    case ClassRole::Skin:
      return "skin";
    case ClassRole::Command:
      return "command";
  }
  // Reached only by a value that has no case above.
  return "?";
}

ClassRegister& ClassRegister::getInstance() {
  return platform::core::Context::current().instance<ClassRegister>();
}

bool ClassRegister::addErased(
    ClassRole role, std::type_index base, const std::string& name,
    std::function<std::shared_ptr<void>()> make,
    std::function<std::shared_ptr<platform::display::DisplayObject>(const std::shared_ptr<void>&)>
        asDisplay) {
  // Without a name or a maker the entry could not be created later, so it is refused without a log
  // line.
  if (name.empty() || !make) return false;
  auto it = entries_.find(name);
  if (it != entries_.end()) {
    if (it->second.role == role && it->second.base == base) {
      it->second.make = std::move(make);  // the same class registered again: the new maker serves
      it->second.asDisplay = std::move(asDisplay);
      return true;
    }
    // The first registration stays. For example, a name held as a menu is refused when it is then
    // offered as a skin, and the log names the menu role.
    Printer::print("ClassRegister", "name already taken", name, roleName(it->second.role));
    return false;
  }
  entries_.emplace(name, Entry{role, base, std::move(make), std::move(asDisplay)});
  return true;
}

std::shared_ptr<void> ClassRegister::createErased(ClassRole role, std::type_index base,
                                                  const std::string& name) const {
  auto it = entries_.find(name);
  // The base must match exactly: the result is a void pointer, and casting it back to another type
  // than the registered one would be undefined.
  if (it == entries_.end() || it->second.role != role || it->second.base != base) {
    Printer::print("ClassRegister", "no " + std::string(roleName(role)) + " class", name);
    return nullptr;
  }
  return it->second.make();
}

std::shared_ptr<platform::display::DisplayObject> ClassRegister::createDisplay(
    ClassRole role, const std::string& name) const {
  auto it = entries_.find(name);
  // The base type is not compared here, because asDisplay does the conversion; an entry registered
  // without that function counts as not found.
  if (it == entries_.end() || it->second.role != role || !it->second.asDisplay) {
    Printer::print("ClassRegister", "no " + std::string(roleName(role)) + " class", name);
    return nullptr;
  }
  // The maker runs on each call, and its result goes straight to the converter that was registered
  // with it.
  return it->second.asDisplay(it->second.make());
}

bool ClassRegister::has(ClassRole role, const std::string& name) const {
  auto it = entries_.find(name);
  // Checks the role but not the base type, so createErased() can still refuse a name that passes
  // here.
  return it != entries_.end() && it->second.role == role;
}

std::vector<std::string> ClassRegister::names(ClassRole role) const {
  std::vector<std::string> out;
  for (auto& [name, e] : entries_)
    if (e.role == role) out.push_back(name);
  return out;
}

std::vector<std::pair<std::string, ClassRole>> ClassRegister::all() const {
  std::vector<std::pair<std::string, ClassRole>> out;
  for (auto& [name, e] : entries_) out.emplace_back(name, e.role);
  return out;
}

}  // namespace physics
