// Our exporter writes libraries the player reads back as described.

#include <gtest/gtest.h>

#include <cmath>

#include "assettools/ZmcExporter.h"
#include "tavra/tooles/LibObj.h"
#include "tavra/tooles/LibraryFile.h"

namespace {

using assettools::RgbaImage;
using assettools::ZmcExporter;

// Builds a library from an XML description with pictures and sounds held in memory, then decodes
// the bytes with the player's own LibraryFile and LibObj. Checking the decoded objects rather than
// the bytes ties exporter and player to one format. The second test covers descriptions that must
// be refused.
TEST(ZmcExporterTest, ADescriptionBecomesALibraryThePlayerReadsBack) {
  const std::string description = R"(
    <library fileName="demo" scale="2">
      <clip name="root" frameTime="33" totalFrame="4">
        <label name="spin" begin="1" end="4" noLoop="true"/>
        <layer>
          <key libName="dot" mcName="水波" x="5" y="6" al="0.5" frameNum="1"><op wpx="-10" wn="2"/></key>
          <key libName="dot" x="1" y="1" rot="90" s="2"/>
        </layer>
        <layer><turn libName="dot" x="10" y="20" cx="-2" cy="-2" frames="4" degrees="360" fall="8"/></layer>
        <sound frame="2" name="tick"/>
      </clip>
      <clipping name="big"><piece name="dot" x="3" y="4"/></clipping>
    </library>)";
  std::map<std::string, RgbaImage> pictures{{"dot", RgbaImage(4, 4)}};
  std::map<std::string, std::vector<std::uint8_t>> sounds{{"tick", {1, 2, 3}}};
  std::string error;
  auto out = ZmcExporter::build(description, pictures, sounds, &error);
  // A failed build returns nothing and explains itself in error; stopping here keeps the
  // dereferences below valid.
  ASSERT_TRUE(out) << error;
  EXPECT_EQ(out->fileName, "demo");
  EXPECT_EQ(out->pageName, "demo_page0");
  EXPECT_NE(out->pageXml.find("name=\"dot\""), std::string::npos);
  EXPECT_EQ(out->pageXml.find("frameX"), std::string::npos);  // regions are not trimmed

  auto value = tavra::LibraryFile::decode(out->library.data(), out->library.size(), &error);
  ASSERT_TRUE(value) << error;
  auto lib = tavra::LibObj::fromValue(*value);
  EXPECT_EQ(lib->scale, 2);
  ASSERT_EQ(lib->imgArr.size(), 1u);
  EXPECT_EQ(lib->imgArr[0].name, "demo_page0");
  EXPECT_EQ(*lib->sObj.at("tick"), (std::vector<std::uint8_t>{1, 2, 3}));
  const auto& root = lib->clip("root");
  EXPECT_EQ(root["frameTime"].toInt(), 33);
  EXPECT_EQ(root["soundObj"]["2"].toString(), "tick");
  EXPECT_EQ(root["frameLabels"]["spin"]["end"].toInt(), 4);
  EXPECT_TRUE(root["frameLabels"]["spin"]["noLoop"].toBool());
  // The cast selects the index form, as a bare 0 is also a null pointer constant and could match a
  // string key.
  EXPECT_EQ(lib->data["clipping"]["big"][std::size_t(0)]["y"].toNumber(), 4);

  const auto& layers = lib->layerFrames("root");
  ASSERT_EQ(layers.size(), 2u);
  // frameNum 1 puts one frame between the two keys, so the second key lands at index 2.
  ASSERT_EQ(layers[0].size(), 3u);
  EXPECT_EQ(layers[0][0]->mcName, "水波");
  EXPECT_EQ(layers[0][0]->al, 0.5);
  EXPECT_EQ(layers[0][0]->op["wn"].toInt(), 2);
  EXPECT_NEAR(layers[0][2]->matrix.b, 2, 1e-12);  // turned a quarter, twice the size
  EXPECT_NEAR(layers[0][2]->matrix.a, 0, 1e-12);
  ASSERT_EQ(layers[1].size(), 4u);
  // 360 degrees over 4 frames is 90 a frame, so index 1 has cosine 0, within rounding.
  EXPECT_NEAR(layers[1][1]->matrix.a, 0, 1e-12);
  // Index 2 is half way: 20 + 8 = 28.
  EXPECT_EQ(layers[1][2]->matrix.ty, 28);  // half way: the whole fall
  // The description's cx of -2 comes back as 2, with its sign turned.
  EXPECT_EQ(layers[1][2]->cx, 2);
}

TEST(ZmcExporterTest, AMissingSoundOrNameIsAnError) {
  std::string error;
  EXPECT_FALSE(ZmcExporter::build(R"(<library><clip name="root"/></library>)", {}, {}, &error));
  // This one has a name and a picture, leaving the unknown sound as the reason the message must
  // give.
  EXPECT_FALSE(ZmcExporter::build(R"(<library fileName="x"><clip name="root"><sound frame="0" name="no"/></clip></library>)",
                                  {{"p", RgbaImage(2, 2)}}, {}, &error));
  EXPECT_NE(error.find("no sound"), std::string::npos);
}

}  // namespace
