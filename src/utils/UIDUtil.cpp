/*
 * Builds identifiers from random digits and the clock, and finds live objects through a table of
 * weak pointers in the current Context. createUID hands a given object to bind, which writes the
 * identifier into both the object and the table; getObjFromUID and clearUID work on that same
 * table.
 */
#include "utils/UIDUtil.h"

#include <chrono>
#include <cmath>
#include <cstdint>
#include <unordered_map>

#include "platform/core/Clock.h"
#include "platform/core/Context.h"
#include "platform/core/Random.h"

namespace utils {
namespace {

namespace core = platform::core;

struct UidTable {
  std::unordered_map<std::string, std::weak_ptr<IIdentified>> entries;
};

UidTable& table() { return core::Context::current().instance<UidTable>(); }

// Wall time in ms since 1970: the program's clock when one is installed (so
// the deterministic mode and tests control it), else the system clock.
double wallMs() {
  if (const core::Clock* clock = core::Context::current().find<core::Clock>()) return clock->wallTime();
  using namespace std::chrono;
  return double(duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count());
}

constexpr char kDigits[] = "0123456789ABCDEF";

void appendRandom(std::string& out, int n) {
  auto& random = core::Random::instance();
  for (int i = 0; i < n; ++i) out += kDigits[random.uniformInt(0, 15)];
}

}  // namespace

std::string UIDUtil::createUID(const std::shared_ptr<IIdentified>& obj) {
  std::string uid;
  uid.reserve(36);
  appendRandom(uid, 8);
  for (int i = 0; i < 3; ++i) {
    uid += '-';
    appendRandom(uid, 4);
  }
  uid += '-';
  // Reduced modulo 2^32 as an unsigned 32-bit clock reading.
  double ms = std::floor(wallMs());
  // Goes through int64 because converting a negative double straight to an unsigned type is
  // undefined. 1700000000000 ms leaves 3487918080 modulo 2^32, written as CFE56800.
  auto clock = std::uint32_t(std::uint64_t(std::int64_t(ms)));
  // Highest four bits first, with leading zeros kept, so this part stays 8 digits long.
  for (int shift = 28; shift >= 0; shift -= 4) uid += kDigits[(clock >> shift) & 0xF];
  appendRandom(uid, 4);
  if (obj) bind(uid, obj);
  return uid;
}

void UIDUtil::bind(const std::string& uid, const std::shared_ptr<IIdentified>& obj) {
  if (obj) obj->ID = uid;
  table().entries[uid] = obj;
}

std::shared_ptr<IIdentified> UIDUtil::getObjFromUID(const std::string& uid) {
  auto& entries = table().entries;
  auto it = entries.find(uid);
  // An expired entry is still found here; lock() turns it into null.
  return it == entries.end() ? nullptr : it->second.lock();
}

void UIDUtil::clearUID(const std::string& uid) { table().entries.erase(uid); }

}  // namespace utils
