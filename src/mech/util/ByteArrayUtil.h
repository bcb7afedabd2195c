#pragma once
// ByteArrayUtil: tells a zlib stream from raw bytes, so that a saved picture
// skin is uncompressed only when it is compressed, and compressed only once.

namespace platform::core {
class ByteArray;
}

namespace mech {

class ByteArrayUtil {
 public:
  // True when the first two bytes are a zlib header: compression method 8,
  // a window value of at most 7, and the pair read big-endian a multiple of
  // 31. Reads from the start whatever the position, and leaves it unchanged.
  static bool isCompressByZlib(const platform::core::ByteArray& bytes);
};

}  // namespace mech
