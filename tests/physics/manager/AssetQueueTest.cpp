#include "physics/manager/AssetQueue.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "platform/render/ImageCodec.h"
#include "platform/render/Pixels.h"
#include "support/TempDir.h"

using physics::AssetQueue;
namespace fs = std::filesystem;

namespace {

void writePicture(const fs::path& file, int width, int height) {
  platform::render::Pixels p(width, height);
  for (std::size_t i = 0; i < p.rgba.size(); ++i) p.rgba[i] = std::uint8_t(i * 7);
  ASSERT_TRUE(platform::render::ImageCodec::writePng(file.string(), p));
}

// Pictures of their own sizes among a broken picture, a descriptor and a stray file.
class AssetQueueTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (int i = 0; i < 9; ++i) writePicture(dir.path() / ("p" + std::to_string(i) + ".png"), 3 + i, 2 + i);
    std::ofstream(dir.path() / "p4b.png") << "not a picture";
    std::ofstream(dir.path() / "p5.xml") << "<TextureAtlas/>";
    std::ofstream(dir.path() / "p6.txt") << "notes";
  }
  test_support::TempDir dir;
};

}  // namespace

// Pictures decoded ahead come out in path order, each the file's own, and a
// broken one gives no texture, as when each file is read on its turn.
TEST_F(AssetQueueTest, PicturesDecodedAheadComeInOrderAsReadAlone) {
  AssetQueue queue;
  queue.enqueueDirectory(dir.path());
  queue.enqueue(dir.path() / "missing.png");
  std::vector<std::string> names;
  while (!queue.finished()) {
    AssetQueue::Loaded loaded = queue.loadNext();
    names.push_back(loaded.name);
    if (loaded.kind != AssetQueue::Loaded::Kind::Picture) continue;
    const std::string& n = loaded.name;
    if (n == "p4b" || n == "missing") {
      EXPECT_FALSE(loaded.texture) << n;
      continue;
    }
    ASSERT_TRUE(loaded.texture) << n;
    const int i = n[1] - '0';
    EXPECT_EQ(loaded.texture->width(), 3 + i) << n;
    EXPECT_EQ(loaded.texture->height(), 2 + i) << n;
    // Its pixels, waited for when first needed, are the file's own.
    auto file = platform::render::ImageCodec::decodeFile(loaded.path.string());
    ASSERT_TRUE(file) << n;
    file->premultiply();
    EXPECT_EQ(loaded.texture->gpu()->sourcePixels().rgba, file->rgba) << n;
  }
  const std::vector<std::string> expected = {"p0", "p1", "p2", "p3", "p4", "p4b", "p5",
                                             "p5", "p6", "p6", "p7", "p8", "missing"};
  EXPECT_EQ(names, expected);
}

// A queue given up half-way stops its workers: nothing hangs or outlives
// it, and a picture it gave out still gets the file's pixels.
TEST_F(AssetQueueTest, AQueueLeftHalfWayStopsItsWorkers) {
  for (int round = 0; round < 3; ++round) {
    std::shared_ptr<platform::display::Texture> first;
    {
      AssetQueue queue;
      queue.enqueueDirectory(dir.path());
      first = queue.loadNext().texture;
      EXPECT_TRUE(first);
    }
    ASSERT_TRUE(first);
    auto file = platform::render::ImageCodec::decodeFile((dir.path() / "p0.png").string());
    ASSERT_TRUE(file);
    file->premultiply();
    EXPECT_EQ(first->gpu()->sourcePixels().rgba, file->rgba);
  }
}

// Deferred pictures come out at their size undecoded; each decodes to the
// file's own pixels when first needed, whether the later thread got to it
// first or not; a file whose header is no PNG's is read at once (here: none).
TEST_F(AssetQueueTest, DeferredPicturesHaveTheirSizeAtOnceAndTheirPixelsWhenNeeded) {
  for (bool later : {false, true}) {
    AssetQueue queue;
    queue.enqueueDirectory(dir.path(), true);
    std::vector<AssetQueue::Loaded> pictures;
    while (!queue.finished()) {
      const bool light = queue.nextIsLight();
      AssetQueue::Loaded loaded = queue.loadNext();
      if (loaded.name == "p4b") {
        EXPECT_FALSE(light) << "a broken header is read at once";
        EXPECT_FALSE(loaded.texture);
      } else if (loaded.kind == AssetQueue::Loaded::Kind::Picture) {
        EXPECT_TRUE(light) << loaded.name;
        pictures.push_back(std::move(loaded));
      }
    }
    ASSERT_EQ(pictures.size(), 9u);
    EXPECT_EQ(queue.deferredMade(), 9u);
    EXPECT_EQ(queue.deferredDecoded(), 0u) << "nothing decoded by the preload";
    if (later) {
      queue.decodeDeferredLater();
      for (int i = 0; i < 500 && queue.deferredDecoded() < 9; ++i) usleep(2000);
      EXPECT_EQ(queue.deferredDecoded(), 9u);
    }
    for (auto& p : pictures) {
      const int i = p.name[1] - '0';
      ASSERT_TRUE(p.texture) << p.name;
      EXPECT_EQ(p.texture->width(), 3 + i);
      EXPECT_EQ(p.texture->height(), 2 + i);
      auto file = platform::render::ImageCodec::decodeFile(p.path.string());
      ASSERT_TRUE(file);
      file->premultiply();
      EXPECT_EQ(p.texture->gpu()->sourcePixels().rgba, file->rgba) << p.name;
    }
    EXPECT_EQ(queue.deferredDecoded(), 9u);
  }
}
