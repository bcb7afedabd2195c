#pragma once
// URLRequestProxy ("URLRequestProxy"): posts the account server's requests. Offline (no account server is
// set) it posts none.

#include "platform/mvc/Proxy.h"

namespace physics {

class URLRequestProxy : public platform::mvc::Proxy {
 public:
  static constexpr const char* NAME = "URLRequestProxy";
  URLRequestProxy() : Proxy(NAME) {}
};

}  // namespace physics
