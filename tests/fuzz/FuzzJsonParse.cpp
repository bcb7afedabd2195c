// Fuzz target: JSON text into records and back.

#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/core/JsonUtil.h"

using namespace platform::core;

// Text that parses is printed and must parse again, or the run aborts; the two values are not
// compared, and refused input passes.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  auto v = jsonutil::parseValue(std::string_view(reinterpret_cast<const char*>(data), size));
  if (!v) return 0;
  std::string text = jsonutil::stringify(*v);
  if (!jsonutil::parse(text)) std::abort();
  return 0;
}
