// The libraries our exporter writes for the demonstrations load from the
// application folder with their pages, and carry the children, frames and
// sounds by the names the apparatus look up.

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <set>

#include "platform/core/Context.h"
#include "platform/runtime/AppFolders.h"
#include "support/TempDir.h"
#include "tavra/tooles/ZAssetManager.h"

namespace {

using tavra::LibPtr;
using tavra::ZAssetManager;

class ShippedLibrariesTest : public ::testing::Test {
 protected:
  // Reads from the built application folder, while the storage folder is the test's own temporary
  // one. The Context is reset first, so the folders are set up in a fresh one.
  void SetUp() override {
    platform::core::Context::current().reset();
    const char* dir = std::getenv("LABBENCH_APP_DIR");
    ASSERT_TRUE(platform::runtime::AppFolders::instance().init(dir ? dir : LB_DEFAULT_APP_DIR, storage.string()));
  }
  void TearDown() override { platform::core::Context::current().reset(); }

  // Loads without callbacks and then asks for the library by name, which works because loadStart()
  // finishes the request before it returns. The name is the file name up to its first dot, "bang"
  // for "bang.zmc", so a library's own name has to match its file. Callers check the result for
  // null.
  LibPtr load(const std::string& file) {
    LibPtr got;
    ZAssetManager::getInstance().addLoad(file, {}, {}, {}, {},
                                         "/assets/equ_assets");
    ZAssetManager::getInstance().loadStart();
    got = ZAssetManager::getInstance().getLibObj(file.substr(0, file.find('.')));
    return got;
  }
  // The instance names a record gives its children → what each shows.
  static std::map<std::string, std::string> children(const LibPtr& lib, const std::string& record) {
    // A child appears in many frames, and each one overwrites the entry, so the last frame that
    // names it decides what it maps to.
    std::map<std::string, std::string> out;
    for (const auto& layer : lib->layerFrames(record))
      for (const auto& f : layer)
        if (!f->mcName.empty()) out[f->mcName] = f->libName;
    return out;
  }
  // Page regions are looked at first: a name that is a region counts as a picture, and only a name
  // that has a record and no region is a clip.
  static bool isClip(const LibPtr& lib, const std::string& name) {
    return !lib->ts->count(name) && lib->clip(name).isObject();
  }
  static int frames(const LibPtr& lib, const std::string& name) { return lib->clip(name)["totalFrame"].toInt(); }

  // Being a member, it is made before SetUp and removed after TearDown, so the folder exists for
  // as long as the Context may use it.
  test_support::TempDir storage;
};

TEST_F(ShippedLibrariesTest, TheCentripetalForceDemonstratorHasItsPartsByName) {
  auto lib = load("centripetalForce1.zmc");
  ASSERT_TRUE(lib && lib->ts);
  // Maps instance names to library names. The library name is itself a record name, so root["gen"]
  // leads one level down, to the children of "gen".
  auto root = children(lib, "root");
  for (auto name : {"gen", "startBtn", "yaoba", "b1", "b2", "b3"}) EXPECT_TRUE(root.count(name)) << name;
  EXPECT_GE(frames(lib, root["gen"]), 3);
  EXPECT_TRUE(isClip(lib, root["yaoba"]));
  for (auto b : {"b1", "b2", "b3"}) {
    EXPECT_TRUE(isClip(lib, root[b])) << b;
    EXPECT_EQ(frames(lib, root[b]), 2) << b;
  }
  auto gen = children(lib, root["gen"]);
  for (auto name : {"lz", "rz"}) {
    // Stops here on a missing part, because gen[name] would otherwise add an entry for it to the
    // map.
    ASSERT_TRUE(gen.count(name)) << name;
    EXPECT_TRUE(isClip(lib, gen[name])) << name;
    EXPECT_GE(frames(lib, gen[name]), 10) << name;
  }
  for (auto name : {"ltuo", "rtuo"}) EXPECT_TRUE(gen.count(name) && isClip(lib, gen[name])) << name;
  // Unlike the parts above, these two must be plain pictures: what they show is looked up among
  // the page regions.
  for (auto name : {"lb", "rb"}) EXPECT_TRUE(gen.count(name) && lib->ts->count(gen[name])) << name;
  // The sleeves rest at y 89 of "gen".
  for (const auto& layer : lib->layerFrames(root["gen"]))
    for (const auto& f : layer)
      if (f->mcName == "lb" || f->mcName == "rb") EXPECT_EQ(f->matrix.ty, 89);
}

TEST_F(ShippedLibrariesTest, TheLoopingDemonstrationsHaveTheirClipsAndSound) {
  auto pendulum = load("RollingPendulum.zmc");
  ASSERT_TRUE(pendulum);
  auto root = children(pendulum, "root");
  ASSERT_TRUE(root.count("gen"));
  // With a single frame the clip could load and still never move.
  EXPECT_GT(frames(pendulum, root["gen"]), 1);

  auto bang = load("bang.zmc");
  ASSERT_TRUE(bang);
  auto bangRoot = children(bang, "root");
  ASSERT_TRUE(bangRoot.count("gen"));
  auto gen = children(bang, bangRoot["gen"]);
  for (auto name : {"left", "right", "feng"}) EXPECT_TRUE(gen.count(name) && isClip(bang, gen[name])) << name;
  // The sound is reached in two steps: key "0" of soundObj gives a name, and sObj holds the bytes
  // under that name. Each step is asserted before the next, since at() throws on a missing name.
  const auto& sounds = bang->clip(bangRoot["gen"])["soundObj"];
  ASSERT_TRUE(sounds.has("0"));
  ASSERT_TRUE(bang->sObj.count(sounds["0"].toString()));
  EXPECT_GT(bang->sObj.at(sounds["0"].toString())->size(), 100u);
}

// Follows the names through every record, not just those reachable from "root". A frame with an
// empty libName shows nothing and is passed over; any other name must be a page region or another
// record, or the clip would have nothing to draw there.
TEST_F(ShippedLibrariesTest, EveryPictureAClipShowsIsARegionOrARecord) {
  for (auto file : {"centripetalForce1.zmc", "RollingPendulum.zmc", "bang.zmc"}) {
    auto lib = load(file);
    ASSERT_TRUE(lib) << file;
    for (const auto& record : lib->data["mcObjs"].keys())
      for (const auto& layer : lib->layerFrames(record))
        for (const auto& f : layer)
          if (!f->libName.empty())
            EXPECT_TRUE(lib->ts->count(f->libName) || lib->clip(f->libName).isObject())
                << file << " " << record << " " << f->libName;
  }
}

}  // namespace
