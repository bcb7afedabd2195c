#pragma once
// AdvertisingProxy ("AdvertisingProxy"): the start-up advert. Offline (no advert server is set) there is no
// advert to show, so it holds nothing.

#include "platform/mvc/Proxy.h"

namespace physics {

class AdvertisingProxy : public platform::mvc::Proxy {
 public:
  static constexpr const char* NAME = "AdvertisingProxy";
  AdvertisingProxy() : Proxy(NAME) {}
};

}  // namespace physics
