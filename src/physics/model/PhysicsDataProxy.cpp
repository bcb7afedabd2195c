#include "physics/model/PhysicsDataProxy.h"

#include "physics/model/catalogue/EquipmentCatalogue.h"

namespace physics {

std::shared_ptr<pugi::xml_document> PhysicsDataProxy::EXPERIMENT_XML() { return EquipmentCatalogue::copy(); }

}  // namespace physics
