/*
 * Packs and unpacks whole zlib streams held in memory. Both directions loop over one z_stream,
 * offering input in pieces that fit zlib's 32-bit counters and growing the output vector as it
 * fills. After each call they work out progress from what zlib left in avail_in and avail_out.
 */
#include "platform/core/Zlib.h"

#include <zlib.h>

#include <algorithm>
#include <climits>

namespace platform::core::zlib {

std::vector<std::uint8_t> compress(const std::uint8_t* data, std::size_t size) {
  z_stream z{};
  deflateInit(&z, Z_DEFAULT_COMPRESSION);
  std::vector<std::uint8_t> out(deflateBound(&z, static_cast<uLong>(std::min<std::size_t>(size, ULONG_MAX))));
  z.next_in = const_cast<Bytef*>(data);
  z.next_out = out.data();
  std::size_t done = 0;
  std::size_t left = size;
  int rc = Z_OK;
  while (rc != Z_STREAM_END) {
    // zlib counts in 32-bit units: feed big inputs in pieces.
    uInt in = static_cast<uInt>(std::min<std::size_t>(left, UINT_MAX));
    z.avail_in = in;
    // Growing may move the buffer, so next_out is set again from `done` on each pass.
    if (out.size() - done < 64) out.resize(out.size() * 2 + 64);
    z.next_out = out.data() + done;
    uInt room = static_cast<uInt>(std::min<std::size_t>(out.size() - done, UINT_MAX));
    z.avail_out = room;
    // Z_FINISH goes in only when this piece holds all the remaining input; an empty input
    // therefore finishes on the first pass.
    rc = deflate(&z, in == left ? Z_FINISH : Z_NO_FLUSH);
    left -= in - z.avail_in;
    z.next_in = const_cast<Bytef*>(data) + (size - left);
    done += room - z.avail_out;
  }
  deflateEnd(&z);
  out.resize(done);
  return out;
}

bool isHeader(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return false;
  std::uint8_t cmf = data[0], flg = data[1];
  // For example 78 9C passes: method 8, window code 7, dictionary bit clear, and 0x78 * 256 + 0x9C
  // = 30876 = 31 * 996.
  return (cmf & 0x0F) == 8 && (cmf >> 4) <= 7 && !(flg & 0x20) && (cmf * 256 + flg) % 31 == 0;
}

std::optional<std::vector<std::uint8_t>> uncompress(const std::uint8_t* data, std::size_t size,
                                                    std::size_t maxOutput, std::string* error) {
  auto failWith = [error](const char* why) -> std::optional<std::vector<std::uint8_t>> {
    if (error) *error = why;
    return std::nullopt;
  };
  if (!isHeader(data, size)) return failWith("not a zlib stream");
  z_stream z{};
  if (inflateInit(&z) != Z_OK) return failWith("zlib could not start");
  std::vector<std::uint8_t> out;
  std::size_t left = size;
  z.next_in = const_cast<Bytef*>(data);
  int rc = Z_OK;
  while (rc != Z_STREAM_END) {
    if (out.size() >= maxOutput) {
      inflateEnd(&z);
      return failWith("inflated data beyond the limit");
    }
    std::size_t done = out.size();
    // Grow by doubling, never past the limit (plus one byte to notice it).
    std::size_t grow = std::min<std::size_t>(std::max<std::size_t>(done, 4096), maxOutput + 1 - done);
    grow = std::min<std::size_t>(grow, UINT_MAX);
    out.resize(done + grow);
    z.next_out = out.data() + done;
    z.avail_out = static_cast<uInt>(grow);
    uInt in = static_cast<uInt>(std::min<std::size_t>(left, UINT_MAX));
    z.avail_in = in;
    rc = inflate(&z, Z_NO_FLUSH);
    left -= in - z.avail_in;
    // Trims the unused tail, so out.size() is again the count of real bytes that the next pass
    // starts from.
    out.resize(done + (grow - z.avail_out));
    if (rc == Z_BUF_ERROR && left == 0 && z.avail_out != 0) rc = Z_DATA_ERROR;  // ran out of input
    if (rc != Z_OK && rc != Z_STREAM_END) {
      // Each exit after inflateInit has to call inflateEnd, or zlib's internal state leaks.
      inflateEnd(&z);
      return failWith(left == 0 ? "truncated zlib stream" : "corrupt zlib stream");
    }
  }
  inflateEnd(&z);
  // The spare byte lets a stream end one byte past the limit inside the loop, so the size is
  // checked again here.
  if (out.size() > maxOutput) return failWith("inflated data beyond the limit");
  return out;
}

}  // namespace platform::core::zlib
