#pragma once
// MechProxy: the world on the notification bus, registered as "mechProxy".
// Registering it creates the world singleton; only the engine start asks
// for it (its presence tells that the mechanics module has started).

#include "platform/mvc/Proxy.h"

namespace mech {

class MechEngine;

class MechProxy : public platform::mvc::Proxy {
 public:
  static constexpr const char* NAME = "mechProxy";
  MechProxy() : Proxy(NAME) {}
  void onRegister() override;
  // The world singleton (null before registration).
  MechEngine* getMech() const { return mech_; }

 private:
  MechEngine* mech_ = nullptr;
};

}  // namespace mech
