// lb_zmc: writes an animation library from our own description and pictures.
//
//   lb_zmc --description FILE.xml --out-dir DIR [--sound NAME=FILE.mp3 ...] PICTURE.png ...
//
// Each picture's name is its file name without ".png". Writes
// DIR/<fileName>.zmc and its atlas page DIR/<fileName>/<fileName>_page0.xml
// and .png, <fileName> being the description's library name.

#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "assettools/PngCodec.h"
#include "assettools/ZmcExporter.h"

namespace fs = std::filesystem;
using namespace assettools;

namespace {

int fail(const std::string& message) {
  std::cerr << "lb_zmc: " << message << "\n";
  return 1;
}

// An empty file gives an empty vector; nullopt means it could not be opened.
std::optional<std::vector<std::uint8_t>> readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  // The stream buffer iterators take the bytes as they are, whitespace included; `{}` is the end
  // of the stream.
  return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), {});
}

bool writeFile(const fs::path& path, const void* data, std::size_t size) {
  std::ofstream out(path, std::ios::binary);
  out.write(static_cast<const char*>(data), std::streamsize(size));
  return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
  std::string descriptionFile, outDir;
  std::map<std::string, RgbaImage> pictures;
  std::map<std::string, std::vector<std::uint8_t>> sounds;
  std::string error;
  // Sounds and pictures are loaded as they are met, so options and pictures may come in any order,
  // and the required options are checked after the loop.
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    auto next = [&]() -> std::string { return i + 1 < argc ? argv[++i] : std::string(); };
    if (arg == "--description") {
      descriptionFile = next();
    } else if (arg == "--out-dir") {
      outDir = next();
    } else if (arg == "--sound") {
      std::string pair = next();
      // Split at the first '=', so the path may contain one but the name may not: "pop=a=b.mp3" is
      // sound "pop" from file "a=b.mp3".
      auto eq = pair.find('=');
      if (eq == std::string::npos) return fail("--sound takes NAME=FILE");
      auto bytes = readFile(pair.substr(eq + 1));
      if (!bytes) return fail("cannot read " + pair.substr(eq + 1));
      sounds[pair.substr(0, eq)] = std::move(*bytes);
    } else {
      auto picture = PngCodec::read(arg, &error);
      if (!picture) return fail(error);
      // Two pictures with the same file name in different folders share a name, and the later one
      // replaces the earlier.
      pictures[fs::path(arg).stem().string()] = std::move(*picture);
    }
  }
  if (descriptionFile.empty() || outDir.empty()) return fail("--description and --out-dir are required");
  auto description = readFile(descriptionFile);
  if (!description) return fail("cannot read " + descriptionFile);
  // Everything is built in memory first, so a bad description leaves no files behind.
  auto out = ZmcExporter::build(std::string(description->begin(), description->end()), pictures, sounds, &error);
  if (!out) return fail(descriptionFile + ": " + error);

  const std::string& fileName = out->fileName;
  const fs::path dir(outDir), pages = dir / fileName;
  // Creates the output folder as well, since the page folder lies inside it.
  fs::create_directories(pages);
  if (!writeFile(dir / (fileName + ".zmc"), out->library.data(), out->library.size()))
    return fail("cannot write " + fileName + ".zmc");
  // The page goes into the folder named after the library, while the .zmc file sits beside that
  // folder.
  if (!PngCodec::write((pages / (out->pageName + ".png")).string(), out->page, &error)) return fail(error);
  if (!writeFile(pages / (out->pageName + ".xml"), out->pageXml.data(), out->pageXml.size()))
    return fail("cannot write " + out->pageName + ".xml");
  return 0;
}
