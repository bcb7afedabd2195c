#pragma once
// ClassRegister: creation by qualified class name ("cn.com.mirelo.mech.view::Box").
// Saved records, the catalogue, configuration files and panels name the
// classes the lab makes. The registry is kept by role: a name read from a
// file is looked up only in the role it may fill (a saved apparatus record
// can make only an apparatus), so a crafted file cannot make any other
// registered class. An unknown name makes nothing and is logged.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "platform/display/DisplayObject.h"

namespace physics {

enum class ClassRole {
  Apparatus,          // catalogue entries, saved apparatus records, copies
  SceneDataProvider,  // extra records of a scene snapshot
  PropertyPanel,      // the panel an apparatus names
  PopupRow,           // item types of popup rows
  Menu,               // tools-menu popups of the tool bar
  Core,               // subject-category cores
  Skin,               // skin-parameter classes of the skin configuration
  Command,            // the toolbox tab command of the frame configuration
};

const char* roleName(ClassRole role);

class ClassRegister {
 public:
  static ClassRegister& getInstance();

  // Registers a maker under `qualifiedName` in `role`; every later make in
  // that role returns an instance of Base (or of a class derived from it).
  // A name already taken in any role is refused (false, logged): each
  // qualified name stands for one class.
  template <class Base>
  bool add(ClassRole role, const std::string& qualifiedName, std::function<std::shared_ptr<Base>()> make) {
    std::function<std::shared_ptr<platform::display::DisplayObject>(const std::shared_ptr<void>&)> asDisplay;
    if constexpr (std::is_base_of_v<platform::display::DisplayObject, Base>)
      asDisplay = [](const std::shared_ptr<void>& made) {
        return std::static_pointer_cast<platform::display::DisplayObject>(
            std::static_pointer_cast<Base>(made));
      };
    return addErased(
        role, typeid(Base), qualifiedName,
        [make = std::move(make)]() -> std::shared_ptr<void> { return make(); }, std::move(asDisplay));
  }
  // Registers T by its kClassName with its default constructor.
  template <class Base, class T>
  bool add(ClassRole role) {
    return add<Base>(role, T::kClassName,
                     [] { return std::static_pointer_cast<Base>(std::make_shared<T>()); });
  }

  // Registers T by its kClassName, made by T::create(); a name already
  // registered in `role` is left as it is.
  template <class Base, class T>
  void addCreatable(ClassRole role) {
    if (has(role, T::kClassName)) return;
    add<Base>(role, T::kClassName, [] { return std::static_pointer_cast<Base>(T::create()); });
  }
  // addCreatable for each of Ts, in the order given.
  template <class Base, class... Ts>
  void addCreatables(ClassRole role) {
    (addCreatable<Base, Ts>(role), ...);
  }

  // A new instance (or the singleton) of the class named `qualifiedName` in
  // `role`; null, and a log line, when the role has no such name or was
  // registered with another base type.
  template <class Base>
  std::shared_ptr<Base> create(ClassRole role, const std::string& qualifiedName) const {
    return std::static_pointer_cast<Base>(createErased(role, typeid(Base), qualifiedName));
  }

  // create() for a caller that knows the class only as a display object
  // (the bench, below the apparatus base that the apparatus role is
  // registered with); null, and a log line, as create() and when the role
  // was registered with a base that is no display object.
  std::shared_ptr<platform::display::DisplayObject> createDisplay(ClassRole role,
                                                                  const std::string& qualifiedName) const;

  bool has(ClassRole role, const std::string& qualifiedName) const;
  // Names in a role, sorted.
  std::vector<std::string> names(ClassRole role) const;
  // Every registered name with its role.
  std::vector<std::pair<std::string, ClassRole>> all() const;

 private:
  struct Entry {
    ClassRole role;
    std::type_index base;
    std::function<std::shared_ptr<void>()> make;
    std::function<std::shared_ptr<platform::display::DisplayObject>(const std::shared_ptr<void>&)> asDisplay;
  };
  bool addErased(
      ClassRole role, std::type_index base, const std::string& name,
      std::function<std::shared_ptr<void>()> make,
      std::function<std::shared_ptr<platform::display::DisplayObject>(const std::shared_ptr<void>&)>
          asDisplay);
  std::shared_ptr<void> createErased(ClassRole role, std::type_index base, const std::string& name) const;

  std::map<std::string, Entry> entries_;
};

}  // namespace physics
