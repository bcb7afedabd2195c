/*
 * Collects named pictures and turns them into one packed base page plus a page per variant. build
 * merges names, finds one kept rectangle per name across its variants, packs those rectangles with
 * their borders, then draws each page from the same region list. Sharing that list is what lets
 * one descriptor serve every page. Repeated names are only recorded while adding and make build
 * fail later.
 */
#include "assettools/AtlasBuilder.h"

#include <algorithm>

#include "assettools/SkylinePacker.h"

namespace assettools {

namespace {

// A page's height is a multiple of this many px.
constexpr int kHeightStep = 4;

// An empty side is ignored rather than merged, because its zero origin would stretch the result to
// the top left corner.
PixelRect unite(const PixelRect& a, const PixelRect& b) {
  if (a.width <= 0) return b;
  if (b.width <= 0) return a;
  const int x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
  const int x1 = std::max(a.x + a.width, b.x + b.width), y1 = std::max(a.y + a.height, b.y + b.height);
  return {x0, y0, x1 - x0, y1 - y0};
}

// Draws the stored pixels of one region and repeats its edge one pixel outward.
void drawRegion(RgbaImage& page, const RgbaImage& picture, const AtlasRegion& r) {
  // The frame holds negated trims, so negating it again gives the place in the source picture:
  // frame x -3 reads from column 3.
  const PixelRect src{-r.frame.x, -r.frame.y, r.rect.width, r.rect.height};
  page.copyFrom(picture, src, r.rect.x, r.rect.y);
  const int x0 = r.rect.x, y0 = r.rect.y, x1 = r.rect.x + r.rect.width - 1, y1 = r.rect.y + r.rect.height - 1;
  // The repeated edge lies outside r.rect, so it needs a border of at least 1 to stay inside the
  // region's own cell.
  page.copyFrom(page, {x0, y0, r.rect.width, 1}, x0, y0 - 1);
  page.copyFrom(page, {x0, y1, r.rect.width, 1}, x0, y1 + 1);
  // The side columns start one row above and end one row below the region. They pick up the rows
  // just written, which fills the four corners, so they must come after them.
  page.copyFrom(page, {x0, y0 - 1, 1, r.rect.height + 2}, x0 - 1, y0 - 1);
  page.copyFrom(page, {x1, y0 - 1, 1, r.rect.height + 2}, x1 + 1, y0 - 1);
}

}  // namespace

void AtlasBuilder::add(const std::string& name, RgbaImage picture, bool trim) {
  // The later picture replaces the earlier one, but the name stays recorded, so every later build
  // on this object fails.
  if (base_.count(name)) duplicates_.push_back(name);
  base_[name] = Entry{std::move(picture), trim};
}

// Indexing creates an empty picture set when there is none and leaves an existing one alone.
void AtlasBuilder::declareVariant(const std::string& variant) { variants_[variant]; }

void AtlasBuilder::addVariant(const std::string& variant, const std::string& name, RgbaImage picture) {
  auto& pictures = variants_[variant];
  if (pictures.count(name)) duplicates_.push_back(variant + "/" + name);
  pictures[name] = std::move(picture);
}

std::optional<AtlasBuilder::Result> AtlasBuilder::build(const Options& options, std::string* error) const {
  warnings_.clear();
  if (!duplicates_.empty()) {
    if (error) *error = "texture name given twice: " + duplicates_.front();
    return std::nullopt;
  }
  // Every name of every page, with the base picture (or, for a name only a
  // variant has, that variant's picture) as the one the base page shows.
  std::map<std::string, Entry> entries = base_;
  for (const auto& [variant, pictures] : variants_) {
    for (const auto& [name, picture] : pictures) {
      if (!entries.count(name)) {
        warnings_.push_back(variant + ": " + name + " has no base picture; both pages show this one");
        // Once entered, the name counts as known, so the first variant in name order supplies the
        // picture for the base page and for variants lacking their own.
        entries[name] = Entry{picture, true};
      }
    }
  }

  std::vector<AtlasRegion> regions;
  std::vector<SkylinePacker::Size> cells;
  for (const auto& [name, entry] : entries) {
    int fullW = entry.picture.width(), fullH = entry.picture.height();
    PixelRect keep = entry.picture.opaqueBounds();
    for (const auto& [variant, pictures] : variants_) {
      auto it = pictures.find(name);
      if (it == pictures.end()) continue;
      if (it->second.width() != fullW || it->second.height() != fullH) {
        warnings_.push_back(variant + ": " + name + " differs in size from its base picture");
        fullW = std::max(fullW, it->second.width());
        fullH = std::max(fullH, it->second.height());
      }
      // The region must hold the visible pixels of every page, so the kept rectangle grows to
      // cover each variant's picture too.
      keep = unite(keep, it->second.opaqueBounds());
    }
    if (!entry.trim) keep = {0, 0, fullW, fullH};
    if (keep.width <= 0 || keep.height <= 0) keep = {0, 0, 1, 1};  // a blank picture still needs a pixel
    AtlasRegion r;
    r.name = name;
    r.rect = {0, 0, keep.width, keep.height};
    r.trimmed = keep != PixelRect{0, 0, fullW, fullH};
    // A 96 x 42 picture whose visible part is {3, 1, 90, 40} gets the frame {-3, -1, 96, 42} and,
    // with border 2, a cell of 94 x 44.
    r.frame = {-keep.x, -keep.y, fullW, fullH};
    regions.push_back(r);
    // Regions and cells grow in step, and the packer answers in input order, so one index serves
    // both below.
    cells.push_back({keep.width + 2 * options.border, keep.height + 2 * options.border});
  }

  const auto packed = SkylinePacker::pack(cells, options.maxSide);
  if (!packed) {
    if (error) *error = "the pictures do not fit into one page of " + std::to_string(options.maxSide) + " px";
    return std::nullopt;
  }
  for (size_t i = 0; i < regions.size(); ++i) {
    // The packer places whole cells; the region starts one border further in, so a cell at (0, 0)
    // puts its pixels at (2, 2) with border 2.
    regions[i].rect.x = packed->places[i].x + options.border;
    regions[i].rect.y = packed->places[i].y + options.border;
  }

  int pageHeight = packed->pageHeight;
  if (options.cutHeight) {
    int usedHeight = 1;
    for (size_t i = 0; i < cells.size(); ++i)
      usedHeight = std::max(usedHeight, packed->places[i].y + cells[i].height);
    // Rounds up to the step, so 45 used rows become 48, but never beyond the height the packer
    // chose.
    pageHeight = std::min(pageHeight, (usedHeight + kHeightStep - 1) / kHeightStep * kHeightStep);
  }

  Result result;
  result.base = RgbaImage(packed->pageWidth, pageHeight);
  for (const AtlasRegion& r : regions) drawRegion(result.base, entries.at(r.name).picture, r);
  for (const auto& [variant, pictures] : variants_) {
    RgbaImage page(packed->pageWidth, pageHeight);
    for (const AtlasRegion& r : regions) {
      auto it = pictures.find(r.name);
      drawRegion(page, it != pictures.end() ? it->second : entries.at(r.name).picture, r);
    }
    result.variants[variant] = std::move(page);
  }
  // Moved only now, since the drawing loops above still read the regions.
  result.regions = std::move(regions);
  return result;
}

}  // namespace assettools
