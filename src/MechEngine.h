#pragma once
// The world singleton stands at the top of the lab's tree; it is built with
// the mechanics sandbox (lb_mech), whose classes it owns.
#include "mech/MechEngine.h"
