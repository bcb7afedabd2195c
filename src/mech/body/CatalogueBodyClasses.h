#pragma once
// CatalogueBodyClasses: enters the ready-made catalogue bodies (steel balls,
// inclined board, picture-only items) in the class register as apparatus.

namespace mech {

class CatalogueBodyClasses {
 public:
  static void registerAll();
};

}  // namespace mech
