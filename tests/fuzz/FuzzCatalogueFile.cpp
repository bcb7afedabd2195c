// Fuzz target: the catalogue file's whole chain, outside in: a zlib stream
// holding one AMF3 object whose member `data` is Base64 of XML text.

#include <cstdint>
#include <string>

#include "platform/core/Amf3ClassRegistry.h"
#include "platform/core/Base64.h"
#include "platform/core/ByteArray.h"
#include "platform/core/XmlLoader.h"

using namespace platform::core;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  ByteArray file(std::vector<std::uint8_t>(data, data + size));
  if (!file.uncompress(16 << 20)) return 0;
  auto record = file.readObject();
  if (!record || !(*record)["data"].isString()) return 0;
  auto text = base64::decode((*record)["data"].asString());
  if (!text) return 0;
  xml::load(std::string_view(reinterpret_cast<const char*>(text->data()), text->size()));
  return 0;
}
