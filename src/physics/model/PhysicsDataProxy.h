#pragma once
// PhysicsDataProxy ("physicsDataProxy"): the experiment store's proxy. For
// now it carries only the equipment catalogue (the undo history and the
// experiment files join it later); the catalogue is static, loaded by the
// first EXPERIMENT_XML() of a run and kept until the run ends.

#include <memory>
#include <pugixml.hpp>

#include "platform/mvc/Proxy.h"

namespace physics {

class PhysicsDataProxy : public platform::mvc::Proxy {
 public:
  static constexpr const char* NAME = "physicsDataProxy";

  PhysicsDataProxy() : Proxy(NAME) {}

  // A new deep copy of the catalogue on every call (the first call loads
  // it): root > menu (name, ename) > items named by their group.
  static std::shared_ptr<pugi::xml_document> EXPERIMENT_XML();
};

}  // namespace physics
