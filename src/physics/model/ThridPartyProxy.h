#pragma once
// ThridPartyProxy ("thridPartyProxy"): the social-login platforms. A desktop build offers none, so its list
// of login buttons is empty.

#include "platform/mvc/Proxy.h"

namespace physics {

class ThridPartyProxy : public platform::mvc::Proxy {
 public:
  static constexpr const char* NAME = "thridPartyProxy";
  ThridPartyProxy() : Proxy(NAME) {}
};

}  // namespace physics
