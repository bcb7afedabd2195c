/*
 * Turns an XML descriptor into named SubTextures of one picture and looks them up by exact name or
 * by prefix. create() parses the descriptor and passes each element to addRegion(), which fills
 * the regions_ map. getTextures() builds on getNames(), so both return the same order, set by
 * nameLess().
 */
#include "platform/display/TextureAtlas.h"

#include <algorithm>
#include <cctype>
#include <pugixml.hpp>

namespace platform::display {

std::shared_ptr<TextureAtlas> TextureAtlas::create(std::shared_ptr<Texture> texture, const std::string& xml,
                                                   std::string* error) {
  pugi::xml_document doc;
  pugi::xml_parse_result parsed = doc.load_buffer(xml.data(), xml.size());
  if (!parsed) {
    if (error) *error = std::string("atlas descriptor: ") + parsed.description();
    return nullptr;
  }
  pugi::xml_node root = doc.child("TextureAtlas");
  if (!root) {
    if (error) *error = "atlas descriptor: no TextureAtlas element";
    return nullptr;
  }
  auto atlas = std::make_shared<TextureAtlas>(std::move(texture));
  atlas->imagePath_ = root.attribute("imagePath").value();
  // Missing numbers read as 0 and a missing name as an empty string, so such elements are still
  // added. When a name occurs twice, the later element wins.
  for (pugi::xml_node sub : root.children("SubTexture")) {
    Rectangle region{sub.attribute("x").as_double(), sub.attribute("y").as_double(),
                     sub.attribute("width").as_double(), sub.attribute("height").as_double()};
    std::optional<Rectangle> frame;
    // A frame needs both its width and height; frameX and frameY alone are ignored.
    if (sub.attribute("frameWidth") && sub.attribute("frameHeight"))
      frame = Rectangle{sub.attribute("frameX").as_double(), sub.attribute("frameY").as_double(),
                        sub.attribute("frameWidth").as_double(), sub.attribute("frameHeight").as_double()};
    atlas->addRegion(sub.attribute("name").value(), region, frame);
  }
  return atlas;
}

// Digits compare as text, so "walk10" comes before "walk2" unless numbers are zero-padded. "Walk"
// and "walk" tie without case, and the exact comparison puts "Walk" first.
bool TextureAtlas::nameLess(const std::string& a, const std::string& b) {
  auto lower = [](unsigned char c) { return std::tolower(c); };
  bool less =
      std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
                                   [&](unsigned char x, unsigned char y) { return lower(x) < lower(y); });
  bool greater =
      std::lexicographical_compare(b.begin(), b.end(), a.begin(), a.end(),
                                   [&](unsigned char x, unsigned char y) { return lower(x) < lower(y); });
  return less || (!greater && a < b);
}

std::shared_ptr<Texture> TextureAtlas::getTexture(const std::string& name) const {
  auto it = regions_.find(name);
  return it == regions_.end() ? nullptr : it->second;
}

// The prefix match is case-sensitive, though the order is not. The map sorts by exact bytes, so
// the names are sorted again here.
std::vector<std::string> TextureAtlas::getNames(const std::string& prefix) const {
  std::vector<std::string> names;
  for (auto& [name, tex] : regions_)
    if (name.compare(0, prefix.size(), prefix) == 0) names.push_back(name);
  std::sort(names.begin(), names.end(), nameLess);
  return names;
}

std::vector<std::shared_ptr<Texture>> TextureAtlas::getTextures(const std::string& prefix) const {
  std::vector<std::shared_ptr<Texture>> out;
  for (auto& name : getNames(prefix)) out.push_back(regions_.at(name));
  return out;
}

// Replacing a region affects later look-ups only; whoever holds the old texture keeps it.
void TextureAtlas::addRegion(const std::string& name, const Rectangle& region,
                             std::optional<Rectangle> frame) {
  regions_[name] = SubTexture::create(texture_, region, frame);
}

void TextureAtlas::removeRegion(const std::string& name) { regions_.erase(name); }

}  // namespace platform::display
