#pragma once
// IIdentified: an object that saved records can name by identifier (an
// apparatus, a hook, a ring). `UIDUtil::bind` writes `ID`; a record keeps the
// text and finds the object again through the identifier table.

#include <string>

namespace mech {

class IIdentified {
 public:
  virtual ~IIdentified() = default;
  // 36-character identifier (8-4-4-4-12 upper-case hexadecimal), or empty
  // before one is given.
  std::string ID;
};

}  // namespace mech
