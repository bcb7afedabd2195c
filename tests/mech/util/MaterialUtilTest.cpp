/*
 * Checks the material lookup by name: physical values are handed out as separate copies, while a
 * surface texture is made once and shared. The fixture gives each test a reset context, the app
 * folder that holds the pictures and a temporary storage folder. Pictures are compared by their
 * pixels, since two textures can show the same image without being the same object.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "mech/util/MaterialUtil.h"
#include "platform/core/Context.h"
#include "platform/display/Texture.h"
#include "platform/runtime/AppFolders.h"

using mech::MaterialUtil;
using platform::core::Context;
using platform::display::Texture;

namespace {
class MaterialUtilTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Context::current().reset();
    const char* app = std::getenv("LABBENCH_APP_DIR");
    // Assigning a null pointer to a std::string is undefined, so an unset variable has to stop the
    // test here; the test body is then not run.
    ASSERT_NE(app, nullptr);
    appDir = app;
    // The process id keeps test processes running side by side out of each other's folder, which
    // TearDown deletes.
    storage = std::filesystem::temp_directory_path() / ("lb_material_" + std::to_string(::getpid()));
    ASSERT_TRUE(platform::runtime::AppFolders::instance().init(appDir, storage.string()).ok());
  }
  void TearDown() override {
    Context::current().reset();
    std::filesystem::remove_all(storage);
  }
  // The pixels a texture will upload.
  static const std::vector<std::uint8_t>& pixels(const std::shared_ptr<Texture>& t) {
    return t->gpu()->pendingPixels().rgba;
  }
  std::string appDir;
  std::filesystem::path storage;
};
}  // namespace

TEST_F(MaterialUtilTest, MaterialsAreCopiesOfTheTable) {
  auto a = MaterialUtil::getMaterial(MaterialUtil::AL), b = MaterialUtil::getMaterial("alMaterial");
  EXPECT_EQ(a.density, 2.7);
  a.density = 9;
  EXPECT_EQ(b.density, 2.7);
  EXPECT_EQ(MaterialUtil::getMaterial(MaterialUtil::AL).density, 2.7);

  auto rope = MaterialUtil::getMaterial(MaterialUtil::ROPE);
  EXPECT_EQ(rope, (platform::phys::Material{0, 0.1, 0.2, 10, 0.02}));
  EXPECT_EQ(MaterialUtil::getMaterial(MaterialUtil::AL),
            (platform::phys::Material{0.3, 0.5, 0.6, 2.7, 0.001}));
  EXPECT_EQ(MaterialUtil::getMaterial(MaterialUtil::GLASS), platform::phys::Material::glass());
  // An unknown name falls back to aluminium's values, whereas getTexture answers null for one.
  EXPECT_EQ(MaterialUtil::getMaterial("noSuchMaterial"), MaterialUtil::getMaterial(MaterialUtil::AL));
}

TEST_F(MaterialUtilTest, SurfaceTexturesAreMadeOnceAndSandShowsStone) {
  auto sand = MaterialUtil::getTexture(MaterialUtil::SAND);
  ASSERT_NE(sand, nullptr);
  EXPECT_EQ(MaterialUtil::getTexture(MaterialUtil::SAND), sand);
  EXPECT_EQ(sand->width(), 128);
  EXPECT_EQ(sand->height(), 128);

  auto stone = Texture::fromFile(appDir + "/assets/materials/stone.png");
  ASSERT_NE(stone, nullptr);
  EXPECT_EQ(pixels(sand), pixels(stone));

  const char* named[] = {MaterialUtil::GLASS, MaterialUtil::ICE,  MaterialUtil::RUBBER,
                         MaterialUtil::STEEL, MaterialUtil::WOOD, MaterialUtil::AL};
  for (const char* name : named) {
    auto t = MaterialUtil::getTexture(name);
    // Has to be fatal, because pixels() below dereferences the texture.
    ASSERT_NE(t, nullptr) << name;
    EXPECT_NE(t, sand) << name;
    EXPECT_NE(pixels(t), pixels(sand)) << name;
  }
  // Rope has physical values but no surface texture.
  EXPECT_EQ(MaterialUtil::getTexture(MaterialUtil::ROPE), nullptr);
  EXPECT_EQ(MaterialUtil::getTexture("noSuchMaterial"), nullptr);
  EXPECT_EQ(MaterialUtil::picturePath(MaterialUtil::AL), "assets/materials/aluminium.png");
}
