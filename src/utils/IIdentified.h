#pragma once
// IIdentified: an object that saved records can name by identifier (an
// apparatus, a hook, a ring). `UIDUtil::bind` writes `ID`; a record keeps the
// text and finds the object again through the identifier table, and a record
// that names a body by identifier means the object's `body()`.

#include <memory>
#include <string>

namespace platform::phys {
class Body;
}

namespace utils {

class IIdentified {
 public:
  virtual ~IIdentified() = default;
  // The body a record means by this object's identifier: a mechanics
  // apparatus answers its own body (the same member as IMechanics' `body`);
  // null for an object without one.
  virtual std::shared_ptr<platform::phys::Body> body() const { return nullptr; }

  // 36-character identifier (8-4-4-4-12 upper-case hexadecimal), or empty
  // before one is given.
  std::string ID;
};

}  // namespace utils
