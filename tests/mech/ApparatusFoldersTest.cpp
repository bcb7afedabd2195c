// Each apparatus keeps to its own folder: a file in src/mech/apparatus/<a>/
// includes nothing from another apparatus's folder, and a file under
// src/mech outside src/mech/apparatus/ (the shared homes: base, hook, popup,
// util, …) includes no apparatus folder at all. One apparatus reaches
// another only through an interface in a shared home (src/mech/base/).
// Every `#include "…"` under src/mech is read from the sources; a quoted
// include is found beside the file first, then from src/.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The apparatus folder a path relative to src/ lies in ("springScale" for
// mech/apparatus/springScale/SpringTension.h); empty outside every one.
std::string apparatusOf(const std::string& path) {
  static const std::string root = "mech/apparatus/";
  if (path.rfind(root, 0) != 0) return {};
  const auto slash = path.find('/', root.size());
  return slash == std::string::npos ? std::string() : path.substr(root.size(), slash - root.size());
}

// A file may include what lies outside every apparatus folder, and its own folder's.
bool allowed(const std::string& from, const std::string& to) {
  const std::string target = apparatusOf(to);
  return target.empty() || target == apparatusOf(from);
}

struct Edge {
  std::string from, to;  // relative to src/
  int line = 0;
};

// Every quoted include of a lab file by a file under src/mech.
std::vector<Edge> mechIncludes(const fs::path& src) {
  const std::regex include(R"(^\s*#\s*include\s*\"([^\"]+)\")");
  std::vector<Edge> edges;
  for (auto& e : fs::recursive_directory_iterator(src / "mech")) {
    const auto ext = e.path().extension();
    if (ext != ".h" && ext != ".cpp") continue;
    const std::string from = fs::relative(e.path(), src).generic_string();
    std::ifstream in(e.path());
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
      std::smatch m;
      if (!std::regex_search(line, m, include)) continue;
      const fs::path beside = e.path().parent_path() / m[1].str();
      std::string to;
      if (fs::exists(beside))
        to = fs::relative(beside, src).lexically_normal().generic_string();
      else if (fs::exists(src / m[1].str()))
        to = fs::path(m[1].str()).lexically_normal().generic_string();
      else
        continue;  // not the lab's
      edges.push_back({from, to, number});
    }
  }
  return edges;
}

class ApparatusFoldersTest : public testing::Test {
 protected:
  void SetUp() override {
    const char* dir = std::getenv("LABBENCH_SOURCE_DIR");
    ASSERT_TRUE(dir) << "LABBENCH_SOURCE_DIR";
    src_ = fs::path(dir) / "src";
    ASSERT_TRUE(fs::is_directory(src_ / "mech" / "apparatus")) << src_;
    edges_ = mechIncludes(src_);
    ASSERT_FALSE(edges_.empty());
  }
  // The offending edges among those whose including file lies inside
  // (inside true) or outside the apparatus folders.
  std::string offences(bool inside) const {
    std::string list;
    for (const auto& e : edges_)
      if (!apparatusOf(e.from).empty() == inside && !allowed(e.from, e.to))
        list += "\n  " + e.from + ":" + std::to_string(e.line) + ": \"" + e.to + "\"";
    return list;
  }
  fs::path src_;
  std::vector<Edge> edges_;
};

TEST(ApparatusFoldersRuleTest, OwnFolderAndSharedHomesOnly) {
  struct Case {
    const char* from;
    const char* to;
    bool ok;
  };
  const Case cases[] = {
      {"mech/apparatus/springScale/SpringTension.cpp", "mech/apparatus/springScale/ReadKd.h", true},
      {"mech/apparatus/springScale/SpringTension.cpp", "mech/base/ILongBoard.h", true},
      {"mech/apparatus/springScale/SpringTension.cpp", "platform/phys/Body.h", true},
      {"mech/apparatus/springScale/SpringTension.cpp", "mech/apparatus/longBoard/LongBoard.h", false},
      // A folder whose name begins with another's is another folder.
      {"mech/apparatus/longBoard/LongBoard.cpp", "mech/apparatus/longBoardTM/Thing.h", false},
      {"mech/base/HockBase.cpp", "mech/hook/SpringHook.h", true},
      {"mech/base/HockBase.cpp", "mech/apparatus/hookWood/HookWood.h", false},
      {"mech/MechEngine.cpp", "mech/apparatus/ruler/Ruler.h", false},
      {"mech/apparatus/Loose.h", "mech/apparatus/ruler/Ruler.h", false},  // in no folder
  };
  for (const auto& c : cases) EXPECT_EQ(allowed(c.from, c.to), c.ok) << c.from << " → " << c.to;
}

TEST_F(ApparatusFoldersTest, NoApparatusFolderIncludesAnothers) {
  const std::string list = offences(true);
  EXPECT_TRUE(list.empty()) << "includes of another apparatus's folder:" << list;
}

TEST_F(ApparatusFoldersTest, NothingOutsideTheApparatusFoldersIncludesThem) {
  const std::string list = offences(false);
  EXPECT_TRUE(list.empty()) << "includes of an apparatus folder from a shared home:" << list;
}

}  // namespace
