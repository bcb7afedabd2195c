#pragma once
// AtlasBuilder: trims, packs and draws a set of named pictures into one atlas
// picture and its regions. An atlas may have variants (the English common
// atlas): a variant page replaces some pictures and shares every region with
// the base page, so that one descriptor serves both pages.

#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "assettools/AtlasDescriptor.h"
#include "assettools/RgbaImage.h"

namespace assettools {

class AtlasBuilder {
 public:
  struct Options {
    // Transparent pixels kept around every region so that filtering never
    // samples a neighbour; the innermost ring repeats the region's edge.
    int border = 2;
    // The largest page side in px: 4096 is what the GPUs we aim at all take.
    int maxSide = 4096;
    // The page ends (at a multiple of 4 px) below its lowest region's border
    // rather than at the packer's power of two: for the pictures the start
    // decodes and uploads, which then skip the empty rows. Pages kept whole
    // sample faster in a software driver, which draws them every frame.
    bool cutHeight = false;
  };
  struct Result {
    std::vector<AtlasRegion> regions;           // sorted by name
    RgbaImage base;                             // the base page
    std::map<std::string, RgbaImage> variants;  // variant name → its page
  };

  // Adds one picture under its texture name; `trim` false keeps its transparent borders.
  void add(const std::string& name, RgbaImage picture, bool trim = true);
  // Declares a variant page (even one that replaces nothing).
  void declareVariant(const std::string& variant);
  // A picture of a variant page that replaces the base picture of the same name.
  void addVariant(const std::string& variant, const std::string& name, RgbaImage picture);

  // Packs and draws every page; nullopt (and the reason) when a name repeats or
  // the pictures do not fit into one page of maxSide × maxSide.
  std::optional<Result> build(const Options& options, std::string* error = nullptr) const;
  // Things worth a line in the build log (a variant picture of another size …).
  const std::vector<std::string>& warnings() const { return warnings_; }

 private:
  struct Entry {
    RgbaImage picture;
    bool trim = true;
  };
  std::map<std::string, Entry> base_;
  std::map<std::string, std::map<std::string, RgbaImage>> variants_;
  std::vector<std::string> duplicates_;
  mutable std::vector<std::string> warnings_;
};

}  // namespace assettools
