// The lab's layers, bottom to top: platform (src/platform), base
// (src/utils, src/interfaces, src/skin, src/electricity), shell (src/physics,
// the social-login and analytics bridges src/share and src/stats,
// the animation player src/tavra, which plays through the shell's sound
// switch, and the GPU root, the native root and the smoke scene at the top of src/),
// apparatus base (src/experimentalApparatus), mechanics (src/mech), roots
// (the rest of the top of src/: the class table, main.cpp). A file includes
// only from its own layer and the layers below, with two edges up:
// - shell → apparatus base: the bench wraps apparatus (EABase), and EABase
//   is a shell sprite, so the two are built as one cycle;
// - shell → ClassTable.h: it declares one function and no lab type, which
//   the GPU root calls before "START_UP".
// Every `#include "…"` under src/ is read from the sources; a header that is
// not in src/ (outside code, generated assets) is not the lab's and passes.

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <regex>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

enum class Layer { Platform, Base, Shell, ApparatusBase, Mechanics, Roots };

const char* nameOf(Layer layer) {
  constexpr std::array names{"platform", "base", "shell", "apparatus base", "mechanics", "roots"};
  return names[static_cast<int>(layer)];
}

// The layer of a path relative to src/; none: a folder the table does not place.
std::optional<Layer> layerOf(const std::string& path) {
  const auto slash = path.find('/');
  if (slash == std::string::npos) {
    const std::string stem = fs::path(path).stem().string();
    if (stem == "GpuMain" || stem == "PhysicsMain" || stem == "SmokeScene") return Layer::Shell;
    return Layer::Roots;
  }
  const std::string folder = path.substr(0, slash);
  if (folder == "platform") return Layer::Platform;
  if (folder == "utils" || folder == "interfaces" || folder == "skin" || folder == "electricity")
    return Layer::Base;
  if (folder == "physics" || folder == "tavra" || folder == "share" || folder == "stats") return Layer::Shell;
  if (folder == "experimentalApparatus") return Layer::ApparatusBase;
  if (folder == "mech") return Layer::Mechanics;
  return std::nullopt;
}

bool allowed(const std::string& from, const std::string& to) {
  const auto a = layerOf(from), b = layerOf(to);
  if (!a || !b) return false;
  if (*b <= *a) return true;
  return *a == Layer::Shell && (*b == Layer::ApparatusBase || to == "ClassTable.h");
}

TEST(LayeringTest, TheRuleAllowsDownAndTheTwoNamedEdgesOnly) {
  struct Case {
    const char* from;
    const char* to;
    bool ok;
  };
  const Case cases[] = {
      {"mech/view/Box.cpp", "physics/data/AppStr.h", true},
      {"mech/view/Box.cpp", "experimentalApparatus/EABase.h", true},
      {"ClassTable.cpp", "mech/view/Circle.h", true},
      {"physics/view/equipment/BenchScene.cpp", "experimentalApparatus/EABase.h", true},
      {"GpuMain.cpp", "ClassTable.h", true},
      {"physics/data/AppStr.cpp", "platform/core/Body.h", true},
      {"mech/util/BodyUtil.cpp", "tavra/tooles/ZAssetManager.h", true},
      {"tavra/tooles/PlaySound.cpp", "physics/media/QXSound.h", true},
      {"tavra/tooles/ZAssetManager.cpp", "mech/util/BodyUtil.h", false},
      {"physics/mediator/BodyMediator.cpp", "mech/base/MechanicsBase.h", false},
      {"GpuMain.cpp", "mech/MechEngine.h", false},
      {"physics/view/HeaderView.cpp", "main.h", false},
      {"experimentalApparatus/EABase.h", "mech/base/MechanicsBase.h", false},
      {"interfaces/IMechanics.h", "physics/base/BaseSprite.h", false},
      {"utils/UIDUtil.cpp", "experimentalApparatus/EABase.h", false},
      {"platform/core/Context.cpp", "utils/UIDUtil.h", false},
      {"platform/display/Stage.cpp", "GpuMain.h", false},
      {"newFolder/Thing.cpp", "platform/core/Body.h", false},  // every folder needs a layer
  };
  for (const auto& c : cases) EXPECT_EQ(allowed(c.from, c.to), c.ok) << c.from << " → " << c.to;
}

TEST(LayeringTest, NoIncludeUnderSrcRunsUpALayer) {
  const char* dir = std::getenv("LABBENCH_SOURCE_DIR");
  ASSERT_TRUE(dir) << "LABBENCH_SOURCE_DIR";
  const fs::path src = fs::path(dir) / "src";
  ASSERT_TRUE(fs::is_directory(src / "platform")) << src;
  const std::regex include(R"(^\s*#\s*include\s*\"([^\"]+)\")");
  std::vector<std::string> offences;
  for (auto& e : fs::recursive_directory_iterator(src)) {
    const auto ext = e.path().extension();
    if (ext != ".h" && ext != ".cpp" && ext != ".in") continue;
    const std::string from = fs::relative(e.path(), src).generic_string();
    std::ifstream in(e.path());
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
      std::smatch m;
      if (!std::regex_search(line, m, include)) continue;
      // A quoted include is found beside the file first, then from src/.
      const fs::path beside = e.path().parent_path() / m[1].str();
      std::string to;
      if (fs::exists(beside))
        to = fs::relative(beside, src).lexically_normal().generic_string();
      else if (fs::exists(src / m[1].str()))
        to = m[1].str();
      else
        continue;  // not the lab's
      if (allowed(from, to)) continue;
      const auto a = layerOf(from), b = layerOf(to);
      offences.push_back(from + ":" + std::to_string(number) + ": \"" + to + "\" (" +
                         (a ? nameOf(*a) : "no layer") + " → " + (b ? nameOf(*b) : "no layer") + ")");
    }
  }
  std::string list;
  for (const auto& o : offences) list += "\n  " + o;
  EXPECT_TRUE(offences.empty()) << "includes that run up a layer:" << list;
}

}  // namespace
