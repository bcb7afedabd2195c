// Fuzz target: ByteArray uncompress on any bytes; what inflates must survive
// compress and uncompress unchanged.

#include <cstdint>
#include <cstdlib>

#include "platform/core/ByteArray.h"

using namespace platform::core;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  ByteArray b(std::vector<std::uint8_t>(data, data + size));
  // 16 MiB: far beyond what a short input can hold, so the limit is reached.
  if (!b.uncompress(16 << 20)) {
    if (b.length() != size) std::abort();  // a refusal keeps the content
    return 0;
  }
  std::vector<std::uint8_t> plain = b.bytes();
  b.compress();
  if (!b.uncompress(16 << 20) || b.bytes() != plain) std::abort();
  return 0;
}
