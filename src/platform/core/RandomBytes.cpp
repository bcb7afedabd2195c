/*
 * Fills a buffer with unpredictable bytes from OpenSSL, turning to std::random_device for the part
 * OpenSSL fails to deliver; the hex form encodes the same kind of buffer.
 */
#include "platform/core/RandomBytes.h"

#include <openssl/rand.h>

#include <algorithm>
#include <climits>
#include <random>

#include "platform/core/Digest.h"

namespace platform::core {

std::vector<std::uint8_t> randomBytes(std::size_t n) {
  std::vector<std::uint8_t> out(n);
  std::size_t done = 0;
  while (done < n) {
    // RAND_bytes takes its length as an int, so a longer request is served in chunks.
    int chunk = static_cast<int>(std::min<std::size_t>(n - done, INT_MAX));
    if (RAND_bytes(out.data() + done, chunk) != 1) {
      // Only a broken system lacks entropy; the device itself is the fallback.
      std::random_device device;
      for (std::size_t i = done; i < n; ++i) out[i] = static_cast<std::uint8_t>(device());
      break;
    }
    done += static_cast<std::size_t>(chunk);
  }
  return out;
}

std::string randomHex(std::size_t n) {
  auto b = randomBytes(n);
  return digest::toHex(b.data(), b.size());
}

}  // namespace platform::core
