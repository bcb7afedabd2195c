/*
 * Recognises a zlib stream by arithmetic on its two header bytes.
 */
#include "mech/util/ByteArrayUtil.h"

#include "platform/core/ByteArray.h"

namespace mech {

bool ByteArrayUtil::isCompressByZlib(const platform::core::ByteArray& bytes) {
  const auto& b = bytes.bytes();
  if (b.size() < 2) return false;
  unsigned cmf = b[0], flg = b[1];
  // 78 9C passes: 120 * 256 + 156 = 30876 = 31 * 996.
  return (cmf & 0x0F) == 8 && (cmf >> 4) <= 7 && (cmf * 256 + flg) % 31 == 0;
}

}  // namespace mech
