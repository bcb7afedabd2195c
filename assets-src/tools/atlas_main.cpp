// lb_atlas: packs rasterised pictures into one atlas picture and its descriptor.
//
//   lb_atlas --out-dir DIR --name NAME [--untrimmed-list FILE] [--max-side PX] [--cut-height]
//            PICTURE.png ... [--variant VARIANT PICTURE.png ...]
//
// Each picture's texture name is its file name without ".png". Writes
// DIR/NAME.png and DIR/NAME.xml, and for each variant DIR/VARIANT.png and
// DIR/VARIANT.xml, whose regions are the base atlas's regions.

#include <filesystem>
#include <fstream>
#include <iostream>
#include <set>
#include <string>
#include <vector>

#include "assettools/AtlasBuilder.h"
#include "assettools/AtlasDescriptor.h"
#include "assettools/PngCodec.h"

namespace fs = std::filesystem;
using namespace assettools;

namespace {

// Returns the exit status, so main can print the reason and stop in one statement.
int fail(const std::string& message) {
  std::cerr << "lb_atlas: " << message << "\n";
  return 1;
}

// Reads one texture name per line. Carriage returns and spaces at the end are stripped, so a list
// with Windows line endings still matches; blank lines and those starting with # are skipped.
std::set<std::string> readNameList(const std::string& path) {
  std::set<std::string> names;
  std::ifstream in(path);
  std::string line;
  while (std::getline(in, line)) {
    while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.pop_back();
    if (!line.empty() && line[0] != '#') names.insert(line);
  }
  return names;
}

bool writeText(const fs::path& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary);
  out << text;
  return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
  std::string outDir, name, untrimmedList;
  // The default comes from the builder's own options, so the two can't drift apart.
  int maxSide = AtlasBuilder::Options{}.maxSide;
  bool cutHeight = false;
  std::vector<std::string> basePictures;
  std::vector<std::pair<std::string, std::vector<std::string>>> variants;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    // Takes the option's value and moves `i` past it. With nothing left it gives an empty string,
    // which the check after the loop catches for --out-dir and --name.
    auto next = [&]() -> std::string { return i + 1 < argc ? argv[++i] : std::string(); };
    if (arg == "--out-dir") {
      outDir = next();
    } else if (arg == "--name") {
      name = next();
    } else if (arg == "--untrimmed-list") {
      untrimmedList = next();
    } else if (arg == "--max-side") {
      maxSide = std::stoi(next());
    } else if (arg == "--cut-height") {
      cutHeight = true;
    } else if (arg == "--variant") {
      // Opens a new group: the pictures that follow belong to this variant until the next
      // --variant. Base pictures therefore have to come before the first one.
      variants.push_back({next(), {}});
    } else if (variants.empty()) {
      basePictures.push_back(arg);
    } else {
      variants.back().second.push_back(arg);
    }
  }
  if (outDir.empty() || name.empty()) return fail("--out-dir and --name are required");

  const std::set<std::string> untrimmed =
      untrimmedList.empty() ? std::set<std::string>{} : readNameList(untrimmedList);
  AtlasBuilder builder;
  std::string error;
  for (const std::string& file : basePictures) {
    auto picture = PngCodec::read(file, &error);
    if (!picture) return fail(error);
    const std::string texture = fs::path(file).stem().string();
    // The last argument asks for trimming, so a name on the untrimmed list passes false.
    builder.add(texture, std::move(*picture), untrimmed.count(texture) == 0);
  }
  for (const auto& [variant, files] : variants) {
    // Declared before its pictures, and so even when none are listed.
    builder.declareVariant(variant);
    for (const std::string& file : files) {
      auto picture = PngCodec::read(file, &error);
      if (!picture) return fail(error);
      // The file name is what ties a variant's picture to a base texture, so both files must have
      // the same stem.
      builder.addVariant(variant, fs::path(file).stem().string(), std::move(*picture));
    }
  }

  AtlasBuilder::Options options;
  options.maxSide = maxSide;
  options.cutHeight = cutHeight;
  auto result = builder.build(options, &error);
  if (!result) return fail(name + ": " + error);
  // Warnings go to stderr without changing the exit status.
  for (const std::string& w : builder.warnings())
    std::cerr << "lb_atlas: " << name << ": warning: " << w << "\n";

  fs::create_directories(outDir);
  // Writes a page's picture, then its descriptor. The regions are the same for the base and the
  // variants; the descriptors differ in the picture file they name.
  auto writePage = [&](const std::string& pageName, const RgbaImage& page) {
    const fs::path dir(outDir);
    if (!PngCodec::write((dir / (pageName + ".png")).string(), page, &error)) return false;
    return writeText(dir / (pageName + ".xml"), AtlasDescriptor::toXml(pageName + ".png", result->regions));
  };
  // writeText doesn't set `error`, so an empty one means the descriptor failed and a message is
  // made up here.
  if (!writePage(name, result->base)) return fail(error.empty() ? "cannot write " + name : error);
  for (const auto& [variant, page] : result->variants) {
    if (!writePage(variant, page)) return fail(error.empty() ? "cannot write " + variant : error);
  }
  return 0;
}
