#pragma once
// RegisterProxyManager: registers the mechanics module's proxies on the bus
// ("viewConfigProxy", then "setMaterialProxy").
// Making one does the registrations.

namespace mech {

class RegisterProxyManager {
 public:
  RegisterProxyManager();
};

}  // namespace mech
