/*
 * Turns a checked library value into typed members and expands clip layers on demand. fromValue
 * takes pages and sounds out of the value first and keeps the rest as `data`, which layerFrames
 * reads later through clip().
 */
#include "tavra/tooles/LibObj.h"

namespace tavra {

using platform::core::Value;

std::shared_ptr<LibObj> LibObj::fromValue(Value library) {
  auto lib = std::make_shared<LibObj>();
  lib->fileName = library["fileName"].toString();
  if (library.has("scale")) lib->scale = library["scale"].toNumber();
  if (library["imgArr"].isArray()) {
    for (Value& page : library["imgArr"].asArray().dense) {
      Page p;
      p.name = page["name"].toString();
      const Value& xml = page["xml"];
      if (xml.type() == Value::Type::Xml)
        p.xml = xml.asXml().text;
      else if (xml.isString())
        p.xml = xml.asString();
      if (page["imgBa"].isByteArray()) p.imgBa = std::move(page["imgBa"].asBytes());
      if (page["xmlStr"].isString()) p.xmlStr = page["xmlStr"].asString();
      lib->imgArr.push_back(std::move(p));
    }
  }
  const Value& sounds = library["sObj"];
  for (const std::string& name : sounds.keys())
    if (sounds[name].isByteArray())
      lib->sObj[name] = std::make_shared<const std::vector<std::uint8_t>>(sounds[name].asBytes());
  // The loops above must be done with both entries before they are erased.
  library.erase("imgArr");
  library.erase("sObj");
  lib->data = std::move(library);
  return lib;
}

const std::vector<FrameList::Frames>& LibObj::layerFrames(const std::string& name) {
  auto it = expanded_.find(name);
  // A map insert leaves other entries in place, so references handed out earlier stay valid when
  // another clip is expanded.
  if (it == expanded_.end()) it = expanded_.emplace(name, FrameList::expandClip(clip(name))).first;
  return it->second;
}

}  // namespace tavra
