// lb_bmfont: draws a bitmap font (an XML character descriptor and one page
// picture, white glyphs with coverage in alpha) from a face of a font file.
//
//   lb_bmfont --font FONT [--face N] --size PX --name NAME --out-dir DIR
//             --descriptor FILE.fnt --page FILE.png [--common-chinese]
//             [--chars-from TEXTFILE ...]
//
// The character set: printable ASCII and Latin-1, Greek, the punctuation,
// arrows and signs of a physics lab, full-width forms, the 3755 common
// Chinese characters (GB2312 level 1) with --common-chinese, and every
// character of each --chars-from file (the language files). Characters the
// face lacks are left out.

#include <iconv.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <pugixml.hpp>
#include <set>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "assettools/GlyphRasterizer.h"
#include "assettools/PngCodec.h"
#include "assettools/SkylinePacker.h"

namespace fs = std::filesystem;
using namespace assettools;

namespace {

constexpr int kSpacing = 2;     // px of transparency between glyphs, so filtering never bleeds
constexpr int kMaxSide = 4096;  // px: the largest page the GPUs we aim at take

int fail(const std::string& message) {
  std::cerr << "lb_bmfont: " << message << "\n";
  return 1;
}

void addRange(std::set<char32_t>& set, char32_t first, char32_t last) {
  for (char32_t c = first; c <= last; ++c) set.insert(c);
}

// GB2312 level 1: rows 0xB0–0xD7, columns 0xA1–0xFE (row 0xD7 ends at 0xF9).
bool addCommonChinese(std::set<char32_t>& set) {
  iconv_t cd = iconv_open("UTF-32LE", "GB2312");
  if (cd == reinterpret_cast<iconv_t>(-1)) return false;
  for (int row = 0xB0; row <= 0xD7; ++row) {
    for (int col = 0xA1; col <= (row == 0xD7 ? 0xF9 : 0xFE); ++col) {
      char in[2] = {static_cast<char>(row), static_cast<char>(col)};
      unsigned char out[4] = {0, 0, 0, 0};
      char* inPtr = in;
      char* outPtr = reinterpret_cast<char*>(out);
      size_t inLeft = 2, outLeft = 4;
      if (iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft) != static_cast<size_t>(-1) && outLeft == 0) {
        set.insert(static_cast<char32_t>(out[0] | out[1] << 8 | out[2] << 16 | out[3] << 24));
      }
    }
  }
  iconv_close(cd);
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  std::string font, name, outDir, descriptorFile, pageFile;
  int face = 0, size = 0;
  bool commonChinese = false;
  std::vector<std::string> charFiles;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    auto next = [&]() -> std::string { return i + 1 < argc ? argv[++i] : std::string(); };
    if (arg == "--font")
      font = next();
    else if (arg == "--face")
      face = std::stoi(next());
    else if (arg == "--size")
      size = std::stoi(next());
    else if (arg == "--name")
      name = next();
    else if (arg == "--out-dir")
      outDir = next();
    else if (arg == "--descriptor")
      descriptorFile = next();
    else if (arg == "--page")
      pageFile = next();
    else if (arg == "--common-chinese")
      commonChinese = true;
    else if (arg == "--chars-from")
      charFiles.push_back(next());
    else
      return fail("unknown argument " + arg);
  }
  if (font.empty() || name.empty() || outDir.empty() || descriptorFile.empty() || pageFile.empty() ||
      size <= 0) {
    return fail("--font, --size, --name, --out-dir, --descriptor and --page are required");
  }

  std::set<char32_t> wanted;
  addRange(wanted, 0x20, 0x7E);
  addRange(wanted, 0xA0, 0xFF);
  addRange(wanted, 0x391, 0x3A9);    // Greek capitals (Δ, Ω …)
  addRange(wanted, 0x3B1, 0x3C9);    // Greek small letters (α, θ, μ, ω …)
  addRange(wanted, 0x2010, 0x2027);  // dashes, quotes, bullet, ellipsis
  addRange(wanted, 0x2190, 0x2195);  // arrows
  addRange(wanted, 0x2460, 0x2473);  // circled numbers
  addRange(wanted, 0x3000, 0x3017);  // Chinese punctuation and brackets
  addRange(wanted, 0xFF01, 0xFF5E);  // full-width forms
  for (char32_t c : {U'\u2103', U'\u2212', U'\u221A', U'\u221E', U'\u2248', U'\u2260', U'\u2264',
                     U'\u2265', U'\u00B7', U'\u2032', U'\u2033', U'\u2030', U'\u2116', U'\u25CB',
                     U'\u25CF', U'\u25B2', U'\u25BC', U'\u2605', U'\u2606', U'\u2714', U'\u2716'}) {
    wanted.insert(c);
  }
  if (commonChinese && !addCommonChinese(wanted)) return fail("no GB2312 converter in this C library");
  for (const std::string& file : charFiles) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return fail("cannot read " + file);
    std::stringstream text;
    text << in.rdbuf();
    for (char32_t c : GlyphRasterizer::decodeUtf8(text.str())) {
      if (c >= 0x20 && c != 0xFFFD) wanted.insert(c);
    }
  }

  std::string error;
  auto glyphs = GlyphRasterizer::open(font, face, size, &error);
  if (!glyphs) return fail(error);

  std::vector<char32_t> codes;
  std::vector<GlyphRasterizer::Glyph> rendered;
  std::vector<SkylinePacker::Size> cells;
  for (char32_t c : wanted) {
    auto g = glyphs->render(c);
    if (!g) continue;
    codes.push_back(c);
    cells.push_back({g->picture.width() + kSpacing, g->picture.height() + kSpacing});
    rendered.push_back(std::move(*g));
  }
  auto packed = SkylinePacker::pack(cells, kMaxSide);
  if (!packed) return fail("the glyphs do not fit into one page of " + std::to_string(kMaxSide) + " px");

  RgbaImage page(packed->pageWidth, packed->pageHeight);
  // Transparent pixels stay white so that filtering at glyph edges never darkens the text.
  page.fill({0, 0, page.width(), page.height()}, 255, 255, 255, 0);
  for (size_t i = 0; i < rendered.size(); ++i) {
    const RgbaImage& p = rendered[i].picture;
    page.copyFrom(p, {0, 0, p.width(), p.height()}, packed->places[i].x, packed->places[i].y);
  }

  pugi::xml_document doc;
  auto decl = doc.append_child(pugi::node_declaration);
  decl.append_attribute("version") = "1.0";
  decl.append_attribute("encoding") = "UTF-8";
  auto root = doc.append_child("font");
  auto info = root.append_child("info");
  info.append_attribute("face") = name.c_str();
  info.append_attribute("size") = size;
  info.append_attribute("bold") = 0;
  info.append_attribute("italic") = 0;
  info.append_attribute("charset") = "";
  info.append_attribute("unicode") = 1;
  info.append_attribute("stretchH") = 100;
  info.append_attribute("smooth") = 1;
  info.append_attribute("aa") = 1;
  info.append_attribute("padding") = "0,0,0,0";
  info.append_attribute("spacing") = (std::to_string(kSpacing) + "," + std::to_string(kSpacing)).c_str();
  auto common = root.append_child("common");
  common.append_attribute("lineHeight") = glyphs->lineHeight();
  common.append_attribute("base") = glyphs->ascent();
  common.append_attribute("scaleW") = page.width();
  common.append_attribute("scaleH") = page.height();
  common.append_attribute("pages") = 1;
  common.append_attribute("packed") = 0;
  auto pageNode = root.append_child("pages").append_child("page");
  pageNode.append_attribute("id") = 0;
  pageNode.append_attribute("file") = fs::path(pageFile).filename().string().c_str();
  auto chars = root.append_child("chars");
  chars.append_attribute("count") = static_cast<unsigned>(codes.size());
  for (size_t i = 0; i < codes.size(); ++i) {
    const auto& g = rendered[i];
    auto ch = chars.append_child("char");
    ch.append_attribute("id") = static_cast<unsigned>(codes[i]);
    ch.append_attribute("x") = packed->places[i].x;
    ch.append_attribute("y") = packed->places[i].y;
    ch.append_attribute("width") = g.picture.width();
    ch.append_attribute("height") = g.picture.height();
    ch.append_attribute("xoffset") = g.xOffset;
    ch.append_attribute("yoffset") = g.yOffset;
    ch.append_attribute("xadvance") = g.xAdvance;
    ch.append_attribute("page") = 0;
    ch.append_attribute("chnl") = 15;
  }
  // Kerning matters only between Latin letters and digits at these sizes.
  std::vector<std::tuple<char32_t, char32_t, int>> pairs;
  for (char32_t a = 0x21; a <= 0x7E; ++a) {
    for (char32_t b = 0x21; b <= 0x7E; ++b) {
      if (const int k = glyphs->kerning(a, b); k != 0) pairs.emplace_back(a, b, k);
    }
  }
  auto kernings = root.append_child("kernings");
  kernings.append_attribute("count") = static_cast<unsigned>(pairs.size());
  for (const auto& [a, b, k] : pairs) {
    auto node = kernings.append_child("kerning");
    node.append_attribute("first") = static_cast<unsigned>(a);
    node.append_attribute("second") = static_cast<unsigned>(b);
    node.append_attribute("amount") = k;
  }

  fs::create_directories(outDir);
  if (!PngCodec::write((fs::path(outDir) / pageFile).string(), page, &error)) return fail(error);
  if (!doc.save_file((fs::path(outDir) / descriptorFile).c_str(), "  "))
    return fail("cannot write " + descriptorFile);
  return 0;
}
