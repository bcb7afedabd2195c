/*
 * Converts atlas regions to descriptor XML and back, and rebuilds a full picture from its stored
 * part. toXml and parse agree on one convention: frame attributes appear only for trimmed regions,
 * and their absence means the frame equals the stored size. extract relies on parse filling in the
 * frame in both cases.
 */
#include "assettools/AtlasDescriptor.h"

#include <pugixml.hpp>
#include <sstream>

namespace assettools {

std::string AtlasDescriptor::toXml(const std::string& imagePath, const std::vector<AtlasRegion>& regions) {
  pugi::xml_document doc;
  auto decl = doc.append_child(pugi::node_declaration);
  decl.append_attribute("version") = "1.0";
  decl.append_attribute("encoding") = "UTF-8";
  auto atlas = doc.append_child("TextureAtlas");
  atlas.append_attribute("imagePath") = imagePath.c_str();
  for (const AtlasRegion& r : regions) {
    auto sub = atlas.append_child("SubTexture");
    sub.append_attribute("name") = r.name.c_str();
    sub.append_attribute("x") = r.rect.x;
    sub.append_attribute("y") = r.rect.y;
    sub.append_attribute("width") = r.rect.width;
    sub.append_attribute("height") = r.rect.height;
    // parse takes the presence of frameWidth as the trimmed flag, so these four attributes are
    // written together or not at all.
    if (r.trimmed) {
      sub.append_attribute("frameX") = r.frame.x;
      sub.append_attribute("frameY") = r.frame.y;
      sub.append_attribute("frameWidth") = r.frame.width;
      sub.append_attribute("frameHeight") = r.frame.height;
    }
  }
  std::ostringstream out;
  doc.save(out, "  ", pugi::format_default, pugi::encoding_utf8);
  return out.str();
}

std::optional<std::vector<AtlasRegion>> AtlasDescriptor::parse(const std::string& xml, std::string* error) {
  pugi::xml_document doc;
  const auto parsed = doc.load_string(xml.c_str());
  if (!parsed) {
    if (error) *error = parsed.description();
    return std::nullopt;
  }
  auto atlas = doc.child("TextureAtlas");
  // A missing element comes back as an empty handle that tests false, not as an exception.
  if (!atlas) {
    if (error) *error = "no TextureAtlas element";
    return std::nullopt;
  }
  std::vector<AtlasRegion> regions;
  for (auto sub : atlas.children("SubTexture")) {
    AtlasRegion r;
    // Missing attributes do not fail the parse: the name becomes empty and numbers become 0.
    r.name = sub.attribute("name").as_string();
    r.rect = {sub.attribute("x").as_int(), sub.attribute("y").as_int(), sub.attribute("width").as_int(),
              sub.attribute("height").as_int()};
    r.trimmed = static_cast<bool>(sub.attribute("frameWidth"));
    if (r.trimmed) {
      r.frame = {sub.attribute("frameX").as_int(), sub.attribute("frameY").as_int(),
                 sub.attribute("frameWidth").as_int(), sub.attribute("frameHeight").as_int()};
    } else {
      // An untrimmed region gets a full-size frame at the origin, so extract needs no special
      // case.
      r.frame = {0, 0, r.rect.width, r.rect.height};
    }
    regions.push_back(std::move(r));
  }
  return regions;
}

RgbaImage AtlasDescriptor::extract(const RgbaImage& atlas, const AtlasRegion& region) {
  RgbaImage out(region.frame.width, region.frame.height);
  // Negating the frame offset gives the place inside the full picture: frame (-3, -1) puts the
  // stored pixels at (3, 1). The rest keeps the transparent start value.
  out.copyFrom(atlas, region.rect, -region.frame.x, -region.frame.y);
  return out;
}

}  // namespace assettools
