// What the asset pipeline puts into build/app and into the program: every
// atlas region shows its SVG's picture exactly, the common atlas's two
// languages share one layout, and the built-in font, descriptors and clips are
// the files the pipeline made.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <pugixml.hpp>
#include <set>
#include <sstream>

#include "assets/EmbeddedAssets.h"
#include "assettools/AtlasDescriptor.h"
#include "assettools/GlyphRasterizer.h"
#include "assettools/PngCodec.h"

namespace fs = std::filesystem;
using namespace assettools;
using assets::EmbeddedAssets;

namespace {

// The environment variable wins over the compiled-in directory, but only if it is set and not
// empty. The pointer is tested before it is dereferenced, as getenv returns null for an unset
// variable.
fs::path appDir() {
  const char* dir = std::getenv("LABBENCH_APP_DIR");
  return dir && *dir ? fs::path(dir) : fs::path(LB_DEFAULT_APP_DIR);
}

// The per-SVG pictures the pipeline rasterised before packing.
fs::path rasterDir() { return appDir().parent_path() / "assets-raster"; }

fs::path artDir() {
  const char* dir = std::getenv("LABBENCH_SOURCE_DIR");
  // The parentheses make the subfolders apply to both choices, so LABBENCH_SOURCE_DIR names the
  // root of the source tree and not the atlas folder.
  return (dir && *dir ? fs::path(dir) : fs::path(LB_DEFAULT_SOURCE_DIR)) / "assets-src" / "atlases";
}

// Reads in binary mode so the bytes can be compared with built-in data. A file that cannot be
// opened gives an empty string and no error, so callers notice it when parsing or comparing.
std::string readText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Accepts either an ID3 tag or an MPEG frame header, which begins with eleven set bits: 0xFF and
// then the top three bits of the next byte, as in 0xFB & 0xE0 == 0xE0. The casts matter where char
// is signed, since 0xFF would then read as -1 and never match.
bool isMp3(std::string_view bytes) {
  if (bytes.size() < 4) return false;
  if (bytes.substr(0, 3) == "ID3") return true;
  return static_cast<unsigned char>(bytes[0]) == 0xFF &&
         (static_cast<unsigned char>(bytes[1]) & 0xE0) == 0xE0;
}

// Every region of the atlas picture equals its source picture: the one of the
// first atlas folder (relative to assets-src/atlases) whose SVG has the name.
void expectRegionsMatchSources(const fs::path& xml, const std::vector<fs::path>& folders) {
  SCOPED_TRACE(xml.string());
  std::string error;
  auto regions = AtlasDescriptor::parse(readText(xml), &error);
  // A failed ASSERT leaves only this helper, so the calling test still goes on to its next atlas.
  ASSERT_TRUE(regions) << error;
  // The picture is expected beside the descriptor, under the same name with .png.
  auto page = PngCodec::read(fs::path(xml).replace_extension(".png").string(), &error);
  ASSERT_TRUE(page) << error;
  EXPECT_FALSE(regions->empty());
  for (const AtlasRegion& r : *regions) {
    SCOPED_TRACE(r.name);
    std::optional<RgbaImage> source;
    // The order of the folders decides: the search stops at the first one that has the SVG, even
    // if its rasterised picture then cannot be read.
    for (const fs::path& folder : folders) {
      if (fs::exists(artDir() / folder / (r.name + ".svg"))) {
        // The SVG is looked up under the full relative folder, but the rasterised pictures lie
        // under its last part only: equ_assets/x is read from x in rasterDir().
        source = PngCodec::read((rasterDir() / folder.filename() / (r.name + ".png")).string(), &error);
        break;
      }
    }
    ASSERT_TRUE(source) << "no rasterised source: " << error;
    const RgbaImage got = AtlasDescriptor::extract(*page, r);
    // The sizes are asserted first, so the byte comparison below is between pictures of equal
    // shape.
    ASSERT_EQ(got.width(), source->width());
    ASSERT_EQ(got.height(), source->height());
    EXPECT_TRUE(got.bytes() == source->bytes());
  }
}

TEST(PipelineOutputTest, EveryAtlasRegionShowsItsSvgExactly) {
  ASSERT_FALSE(appDir().empty());
  const fs::path assetsDir = appDir() / "assets";
  expectRegionsMatchSources(assetsDir / "texture_atlas1.xml", {"texture_atlas1"});
  expectRegionsMatchSources(assetsDir / "common_atlas.xml", {"common_atlas"});
  // The English folder comes first, so its pictures replace the common ones of the same name, and
  // all other names fall back to common_atlas.
  expectRegionsMatchSources(assetsDir / "common_atlas_en.xml", {"common_atlas_en", "common_atlas"});
  // The apparatus atlases are part of every build: their folder missing is a broken build.
  ASSERT_TRUE(fs::is_directory(assetsDir / "equ_assets")) << assetsDir / "equ_assets";
  for (const auto& entry : fs::directory_iterator(assetsDir / "equ_assets")) {
    if (entry.path().extension() == ".xml") {
      // Each apparatus atlas has a source folder named after its descriptor: equ_assets/x.xml is
      // checked against equ_assets/x.
      expectRegionsMatchSources(entry.path(), {fs::path("equ_assets") / entry.path().stem()});
    }
  }
}

TEST(PipelineOutputTest, BothLanguagesOfTheCommonAtlasShareOneLayoutAndTheBuiltInDescriptor) {
  auto zh = AtlasDescriptor::parse(readText(appDir() / "assets/common_atlas.xml"));
  auto en = AtlasDescriptor::parse(readText(appDir() / "assets/common_atlas_en.xml"));
  ASSERT_TRUE(zh && en);
  // Compares names, rectangles and frames in order, so one descriptor can serve both pages.
  EXPECT_EQ(*zh, *en);
  // Every English-only picture is in the Chinese layout too, so either page has every name.
  std::set<std::string> names;
  // The names of the Chinese list are enough here, as the check above has compared it with the
  // English one.
  for (const auto& r : *zh) names.insert(r.name);
  ASSERT_TRUE(fs::is_directory(artDir() / "common_atlas_en")) << artDir() / "common_atlas_en";
  for (const auto& entry : fs::directory_iterator(artDir() / "common_atlas_en")) {
    if (entry.path().extension() != ".svg") continue;
    EXPECT_EQ(names.count(entry.path().stem().string()), 1u) << entry.path();
  }

  auto builtIn = EmbeddedAssets::atlasDescriptor("common_atlas");
  ASSERT_TRUE(builtIn);
  auto parsed = AtlasDescriptor::parse(std::string(*builtIn));
  ASSERT_TRUE(parsed);
  // Compared as parsed regions, so the built-in text may differ from the file in ways that do not
  // change the regions. The texture_atlas1 descriptor below must match its file byte for byte.
  EXPECT_EQ(*parsed, *zh);
  auto first = EmbeddedAssets::atlasDescriptor("texture_atlas1");
  ASSERT_TRUE(first);
  EXPECT_TRUE(std::string(*first) == readText(appDir() / "assets/texture_atlas1.xml"));
}

TEST(PipelineOutputTest, BuiltInAtlasesCarryAPictureForTheirDescriptor) {
  for (std::string_view key : EmbeddedAssets::keys()) {
    const std::string k(key);
    // rfind with position 0 can match only at the start, which makes it a prefix test. The length
    // is checked before substr, because size() - 4 would wrap around for a shorter key.
    if (k.rfind("atlases/", 0) != 0 || k.size() < 4 || k.substr(k.size() - 4) != ".png") continue;
    // Drops the 8 characters of "atlases/" and the 4 of ".png", 12 in all:
    // "atlases/common_atlas.png" has 24 characters, and the 12 from position 8 are "common_atlas".
    const std::string name = k.substr(8, k.size() - 12);
    SCOPED_TRACE(name);
    auto picture = EmbeddedAssets::atlasPicture(name);
    auto descriptor = EmbeddedAssets::atlasDescriptor(name);
    ASSERT_TRUE(picture && descriptor);
    std::string error;
    auto page = PngCodec::decode(picture->data(), picture->size(), &error);
    ASSERT_TRUE(page) << error;
    auto regions = AtlasDescriptor::parse(std::string(*descriptor), &error);
    ASSERT_TRUE(regions) << error;
    for (const AtlasRegion& r : *regions) {
      // A region reaching past the edge would mean that the built-in picture and descriptor come
      // from different layouts.
      EXPECT_LE(r.rect.x + r.rect.width, page->width()) << r.name;
      EXPECT_LE(r.rect.y + r.rect.height, page->height()) << r.name;
    }
  }
}

TEST(PipelineOutputTest, TheSystemFontHasTheLabsCharactersOnItsPage) {
  auto descriptor = EmbeddedAssets::find("fonts/SystemFont.fnt");
  auto picture = EmbeddedAssets::find("fonts/SystemFont_0.png");
  ASSERT_TRUE(descriptor && picture);
  EXPECT_TRUE(std::string(*descriptor) == readText(appDir() / "fonts/SystemFont.fnt"));

  pugi::xml_document doc;
  ASSERT_TRUE(doc.load_buffer(descriptor->data(), descriptor->size()));
  auto font = doc.child("font");
  // The descriptor must name the page under which the picture is built in, next to it in fonts/.
  EXPECT_EQ(std::string(font.child("pages").child("page").attribute("file").as_string()), "SystemFont_0.png");
  std::string error;
  auto page = PngCodec::decode(picture->data(), picture->size(), &error);
  ASSERT_TRUE(page) << error;
  // Glyph positions are given in pixels of a page of this stated size, so the real picture has to
  // agree with it.
  EXPECT_EQ(page->width(), font.child("common").attribute("scaleW").as_int());
  EXPECT_EQ(page->height(), font.child("common").attribute("scaleH").as_int());

  std::set<char32_t> ids;
  for (auto ch : font.child("chars").children("char")) {
    ids.insert(static_cast<char32_t>(ch.attribute("id").as_uint()));
    EXPECT_LE(ch.attribute("x").as_int() + ch.attribute("width").as_int(), page->width());
    EXPECT_LE(ch.attribute("y").as_int() + ch.attribute("height").as_int(), page->height());
  }
  // The sample is decoded to code points because the font's char ids are code points, not UTF-8
  // bytes. Spaces count as characters too, and repeated ones do no harm.
  for (char32_t c : GlyphRasterizer::decodeUtf8(
           "0123456789.-+ N kg m/s² 完成锁定解锁 显示图像 砝码 弹簧测力计 ℃ θ Ω，。")) {
    // The cast makes a failure print the code point as a number.
    EXPECT_EQ(ids.count(c), 1u) << static_cast<unsigned>(c);
  }
}

TEST(PipelineOutputTest, EverySoundIsAShortMp3AndTheMechanicsClipsAreBuiltIn) {
  const char* shell[] = {"bumming",           "burnOut",           "lampBurnOut",  "takePhoto",
                         "an_zhuan_dian_chi", "dao_xian_lian_jie", "delete_sound", "kai_guai_da_kai",
                         "kai_guan_he_xia",   "tuo_chu_dong_xi",   "xiu_fu"};
  const char* mechanics[] = {"ticker_timer_sound", "newtonballsound", "airTracksound", "Com_TimerNew"};
  for (const char* name : shell) {
    const fs::path file = appDir() / "sounds" / (std::string(name) + ".mp3");
    // Checked before reading, since readText() would turn a missing file into an empty string and
    // hide the cause.
    ASSERT_TRUE(fs::exists(file)) << file;
    const std::string bytes = readText(file);
    EXPECT_TRUE(isMp3(bytes)) << name;
    // 40,000 bytes are 320,000 bits, which last five seconds at that rate.
    EXPECT_LT(bytes.size(), 40'000u) << name;  // 64 kbit/s: under five seconds
  }
  for (const char* name : mechanics) {
    auto clip = EmbeddedAssets::sound(name);
    ASSERT_TRUE(clip) << name;
    EXPECT_TRUE(isMp3(*clip)) << name;
    // The built-in clip must equal the file in sounds/ byte for byte. EXPECT_TRUE on the
    // comparison keeps a mismatch from printing both clips.
    EXPECT_TRUE(std::string(*clip) == readText(appDir() / "sounds" / (std::string(name) + ".mp3"))) << name;
  }
  EXPECT_FALSE(EmbeddedAssets::sound("bumming"));  // the shell reads its effects from files
  // An unknown key gives an empty result that callers can test.
  EXPECT_FALSE(EmbeddedAssets::find("no/such/key"));
}

}  // namespace
