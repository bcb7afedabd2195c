#pragma once
// ShellPlacement: keeps a newly placed apparatus's shell where it can be
// used: its x at least minX and its y within minY … maxY (stage units).

#include "experimentalApparatus/EABase.h"

namespace mech {

class ShellPlacement {
 public:
  static void keep(experimentalApparatus::EABase& item, double minX, double minY, double maxY);
};

}  // namespace mech
