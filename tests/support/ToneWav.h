#pragma once
// toneWav: a short sound as a file would hold it, for tests that play sounds.

#include <cmath>
#include <cstdint>
#include <vector>

namespace test_support {

using Bytes = std::vector<std::uint8_t>;

// A mono 16-bit WAV of `ms` milliseconds of a 440 Hz tone, as a file would
// hold it.
inline Bytes toneWav(int ms, int rate = 22050) {
  int samples = rate * ms / 1000;
  auto put32 = [](Bytes& b, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
  };
  auto put16 = [](Bytes& b, std::uint16_t v) {
    b.push_back(static_cast<std::uint8_t>(v));
    b.push_back(static_cast<std::uint8_t>(v >> 8));
  };
  Bytes b;
  auto tag = [&](const char* t) {
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<std::uint8_t>(t[i]));
  };
  tag("RIFF");
  put32(b, 36 + samples * 2);
  tag("WAVE");
  tag("fmt ");
  put32(b, 16);
  put16(b, 1);
  put16(b, 1);
  put32(b, rate);
  put32(b, rate * 2);
  put16(b, 2);
  put16(b, 16);
  tag("data");
  put32(b, samples * 2);
  for (int i = 0; i < samples; ++i)
    put16(b, static_cast<std::uint16_t>(static_cast<std::int16_t>(8000 * std::sin(i * 0.125))));
  return b;
}

}  // namespace test_support
