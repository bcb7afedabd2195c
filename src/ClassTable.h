#pragma once
// The one table of every class the lab creates by qualified class name:
// each package's registration is called from here, before "START_UP" is sent
// (saved records, the catalogue and the configuration may name them from the
// first notification on).

namespace physics {

void registerCreatableClasses();

}  // namespace physics
