// Fuzz target: the AMF3 reader on any bytes. Whatever it accepts must write
// back, read again to an equal value, and write the same bytes a second time.

#include <cstdint>
#include <cstdlib>

#include "platform/core/Amf3ClassRegistry.h"
#include "platform/core/Amf3Reader.h"
#include "platform/core/Amf3Writer.h"

using namespace platform::core;

namespace {

const Amf3ClassRegistry& registry() {
  static const Amf3ClassRegistry r = [] {
    Amf3ClassRegistry x;
    x.registerClassAlias("P", {"x", "y"}, false);
    x.registerClassAlias("cn.com.mirelo.physics.data::ExperimentData");
    x.registerWrapper("W", "source");
    return x;
  }();
  return r;
}

// A smaller budget than the default keeps each run quick; the bound works the
// same way at any size.
Amf3Reader::Limits limits() {
  Amf3Reader::Limits l;
  l.maxDecodedBytes = 32 << 20;
  return l;
}

void check(bool ok) {
  if (!ok) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Amf3Reader reader(data, size, registry(), limits());
  Value v;
  if (!reader.readValue(v)) return 0;
  check(reader.position() <= size);

  Amf3Writer writer(registry());
  check(writer.writeValue(v));
  const std::vector<std::uint8_t>& once = writer.bytes();
  Amf3Reader again(once.data(), once.size(), registry());
  Value w;
  check(again.readValue(w));
  check(again.position() == once.size());
  check(w == v);
  Amf3Writer second(registry());
  check(second.writeValue(w));
  check(second.bytes() == once);
  return 0;
}
