/*
 * Reports the network as connected when getifaddrs() lists a non-loopback interface that has an
 * address and is both up and running.
 */
#include "platform/runtime/DeviceToolkit.h"

#include <ifaddrs.h>
#include <net/if.h>

namespace platform::runtime {

bool DesktopDeviceToolkit::isNetworkConnected() {
  ifaddrs* list = nullptr;
  if (getifaddrs(&list) != 0) return true;
  bool up = false;
  for (ifaddrs* i = list; i && !up; i = i->ifa_next)
    up = i->ifa_addr && (i->ifa_flags & IFF_UP) && (i->ifa_flags & IFF_RUNNING) &&
         !(i->ifa_flags & IFF_LOOPBACK);
  freeifaddrs(list);
  return up;
}

}  // namespace platform::runtime
