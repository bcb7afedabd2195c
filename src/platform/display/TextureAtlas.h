#pragma once
// TextureAtlas: one picture and a descriptor naming regions of it. The
// descriptor is XML:
//   <TextureAtlas imagePath="x.png">
//     <SubTexture name="gou0000" x="0" y="0" width="64" height="64"
//                 frameX="-2" frameY="-2" frameWidth="68" frameHeight="68"/>
//   </TextureAtlas>
// (the frame attributes are optional). Each region is a SubTexture, made once
// and shared by every look-up.

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/display/SubTexture.h"
#include "platform/display/Texture.h"

namespace platform::display {

class TextureAtlas {
 public:
  // The atlas of `texture` described by `xml`; null (with the reason in
  // `error`) when the XML is not a well-formed descriptor.
  static std::shared_ptr<TextureAtlas> create(std::shared_ptr<Texture> texture, const std::string& xml,
                                              std::string* error = nullptr);
  // An atlas without regions yet; add them with addRegion.
  explicit TextureAtlas(std::shared_ptr<Texture> texture) : texture_(std::move(texture)) {}

  // The region named exactly `name`, or null.
  std::shared_ptr<Texture> getTexture(const std::string& name) const;
  // The regions whose names begin with `prefix`, in name order ignoring case.
  std::vector<std::shared_ptr<Texture>> getTextures(const std::string& prefix = {}) const;
  // Their names, in the same order.
  std::vector<std::string> getNames(const std::string& prefix = {}) const;

  // Adds (or replaces) a region, in pixels of the atlas picture.
  void addRegion(const std::string& name, const Rectangle& region,
                 std::optional<Rectangle> frame = std::nullopt);
  void removeRegion(const std::string& name);

  const std::shared_ptr<Texture>& texture() const { return texture_; }
  // The picture file the descriptor names (its imagePath).
  const std::string& imagePath() const { return imagePath_; }

  // Case-insensitive name order, ties broken by the exact text.
  static bool nameLess(const std::string& a, const std::string& b);

 private:
  std::shared_ptr<Texture> texture_;
  std::map<std::string, std::shared_ptr<SubTexture>> regions_;
  std::string imagePath_;
};

}  // namespace platform::display
