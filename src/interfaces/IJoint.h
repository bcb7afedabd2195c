#pragma once
// IJoint: a joint view (pin, weld, spring, bearing, rope link). It is a
// sensor item; the tools pick one only when its jointViewCanSelect is true,
// and the drag tool never grabs one.

#include "interfaces/ISensor.h"

namespace interfaces {

class IJoint : public ISensor {};

}  // namespace interfaces
