// The ripple filter: its map's size, key and bands, its scroll, and maps
// shared by size.

#include <gtest/gtest.h>

#include "platform/core/Context.h"
#include "platform/display/Quad.h"
#include "platform/display/Sprite.h"
#include "tavra/tooles/Util.h"
#include "tavra/tooles/ZDisplacementMapFilter.h"

namespace {

using platform::core::Value;
using tavra::ZDisplacementMapFilter;

// Runs the ripple filter on displays of known size and checks the displacement map it builds and
// how that map moves. The display's size and the frame's op decide a key, the key finds the map in
// a store shared by filters, and advanceTime shifts the map point. The display helper adds its
// quad to the fixture's parent, since a filter whose display has no parent does not scroll. gtest
// builds the fixture, parent included, before SetUp resets the context.
class ZDisplacementMapFilterTest : public ::testing::Test {
 protected:
  void SetUp() override { platform::core::Context::current().reset(); }
  void TearDown() override { platform::core::Context::current().reset(); }
  // A display of w × h units standing in a parent.
  std::shared_ptr<platform::display::Quad> display(double w, double h) {
    auto q = platform::display::Quad::create(w, h);
    parent->addChild(q);
    return q;
  }
  // An undefined op leaves the key out altogether, so the filter falls back to its defaults.
  static Value frame(Value op = {}) {
    Value o = Value::object();
    o["mcName"] = "水波";
    if (!op.isUndefined()) o["op"] = op;
    return o;
  }
  // Reads after advancing, so the first entry is the offset after one step, not the starting one.
  static std::vector<double> offsets(ZDisplacementMapFilter& f, int n) {
    std::vector<double> out;
    for (int i = 0; i < n; ++i) {
      f.advanceTime(0.016);
      out.push_back(f.filter()->mapPoint().y);
    }
    return out;
  }
  std::shared_ptr<platform::display::Sprite> parent = platform::display::Sprite::create();
};

TEST_F(ZDisplacementMapFilterTest, AMapThreeTimesTheHeightScrollsDownAndWrapsToItsStart) {
  struct Case {
    const char* what;
    Value op;
    std::string key;
    std::vector<double> first, wrap;  // the first advances; the last before the wrap and the wrap
  };
  Value ws2 = Value::object();
  ws2["ws"] = 2;
  Value waves = Value::object();
  waves["wn"] = 3;
  waves["wpx"] = 12;
  // The key is twice the width, three times the height, then the wave count: 100 × 50 gives
  // 200_150. Only wn changes the key here; ws and wpx leave the map shared.
  const Case cases[] = {{"defaults", {}, "200_150_1", {-49, -48}, {-1, -50}},
                        {"ws 2", ws2, "200_150_1", {-48, -46}, {-2, -50}},
                        {"three waves", waves, "200_150_3", {-49, -48}, {-1, -50}}};
  for (const auto& c : cases) {
    auto d = display(100, 50);
    auto f = ZDisplacementMapFilter::create(d, frame(c.op));
    ASSERT_TRUE(f) << c.what;
    EXPECT_EQ(d->filter(), f->filter()) << c.what;
    EXPECT_EQ(f->key(), c.key) << c.what;
    auto map = ZDisplacementMapFilter::mapOf(c.key);
    ASSERT_TRUE(map) << c.what;
    EXPECT_EQ(map->width(), 200);
    EXPECT_EQ(map->height(), 150);
    EXPECT_EQ(f->filter()->mapPoint().y, -50) << c.what;
    EXPECT_EQ(f->filter()->componentX(), platform::display::DisplacementMapFilter::Red);
    EXPECT_EQ(f->filter()->componentY(), platform::display::DisplacementMapFilter::Blue);
    // With no vertical scale the picture is pushed sideways only, whatever the blue channel holds.
    EXPECT_EQ(f->filter()->scaleY(), 0);
    EXPECT_EQ(f->filter()->scaleX(), c.op.has("wpx") ? 12 : -20);
    auto seen = offsets(*f, 2);
    EXPECT_EQ(seen, c.first) << c.what;
    // 50 steps at ws 1, 25 at ws 2. Two are already taken, so rest ends on the wrap; offset 0 is
    // not seen, as -50 takes its place.
    int steps = int(50 / f->ws());
    auto rest = offsets(*f, steps - 2);  // the wrap comes on advance 50 / ws
    EXPECT_EQ((std::vector<double>{rest[rest.size() - 2], rest.back()}), c.wrap) << c.what;
  }
}

TEST_F(ZDisplacementMapFilterTest, DisplaysOfOneSizeShareAMapThatOutlivesOneFilter) {
  auto a = ZDisplacementMapFilter::create(display(100, 50), frame());
  auto b = ZDisplacementMapFilter::create(display(100, 50), frame());
  ASSERT_TRUE(a && b);
  EXPECT_EQ(a->filter()->mapTexture(), b->filter()->mapTexture());
  // Disposing one filter must not free the texture the other still draws with; disposeMaps is what
  // empties the store.
  a->dispose();
  EXPECT_TRUE(ZDisplacementMapFilter::mapOf("200_150_1"));
  EXPECT_TRUE(b->filter()->mapTexture()->gpu());
  ZDisplacementMapFilter::disposeMaps();
  EXPECT_FALSE(ZDisplacementMapFilter::mapOf("200_150_1"));
}

TEST_F(ZDisplacementMapFilterTest, NoAreaNoFilterAndNoParentNoScroll) {
  auto flat = display(100, 0);
  EXPECT_FALSE(ZDisplacementMapFilter::create(flat, frame()));
  EXPECT_FALSE(flat->filter());
  auto loose = platform::display::Quad::create(100, 50);
  auto f = ZDisplacementMapFilter::create(loose, frame());
  ASSERT_TRUE(f);
  f->advanceTime(0.016);
  EXPECT_EQ(f->filter()->mapPoint().y, -50);
}

TEST_F(ZDisplacementMapFilterTest, TheMapRunsRedToBlueAndBackInOpaqueBands) {
  auto map = tavra::Util::getWaterBitmapData(4, 100.9, 2.7);  // cut to 4 × 100, two waves
  ASSERT_EQ(map.width, 4);
  ASSERT_EQ(map.height, 100);
  // One band is 25 px: red to ratio 55 (y < ~5.4), blue from ratio 200 (y > ~19.6).
  struct Row {
    int y;
    std::uint32_t rgba;
  };
  // Bands alternate in direction: rows 0 to 24 run red to blue, 25 to 49 blue to red. Row 27 is 2
  // px into the second band, so still pure blue.
  for (const Row r : {Row{0, 0xFF0000FF}, Row{4, 0xFF0000FF}, Row{22, 0x0000FFFF}, Row{27, 0x0000FFFF},
                      Row{49, 0xFF0000FF}, Row{50, 0xFF0000FF}, Row{72, 0x0000FFFF}, Row{99, 0xFF0000FF}})
    EXPECT_EQ(map.at(1, r.y), r.rgba) << "row " << r.y;
  // Row 12 lies between 5.4 and 19.6, so both red (top byte) and blue (second lowest) are present.
  auto middle = map.at(0, 12);
  EXPECT_GT(middle >> 24, 0u);
  EXPECT_GT((middle >> 8) & 255, 0u);
  for (int y = 0; y < map.height; ++y) EXPECT_EQ(map.at(3, y) & 255, 255u);
  EXPECT_TRUE(tavra::Util::getWaterBitmapData(0.5, 10, 1).empty());
}

}  // namespace
