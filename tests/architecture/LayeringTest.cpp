// The lab's modules are its own CMake targets: the libraries (lb_core,
// lb_mvc, ..., lb_physics, lb_share, lb_stats, lb_eapparatus, lb_mech,
// lb_root, ...) and the program labbench. CMake writes their list when it
// generates the build (cmake/LabbenchHelpers.cmake; its path comes in
// LABBENCH_MODULES): each target with its folder, its sources and its direct
// links. The rules over src/:
// - A file belongs to the target that builds it. Any other file (a header)
//   belongs to the library that builds sources in its folder, else in the
//   nearest folder above it; the sources at the top of src/ (lb_root) claim
//   only the files beside them. A folder of headers only is a header
//   library that lists them (src/interfaces is lb_interfaces) and is placed
//   like any other.
// - A file of module X includes (with "...") only files of X or of the
//   libraries X links, directly or through others.
// - The links among our own targets have no cycle.
// - A file in an apparatus folder (a folder directly under
//   src/mech/apparatus/) includes nothing of another apparatus folder, and
//   a file of the shared homes under src/mech/ (outside apparatus/)
//   includes no apparatus folder: what two apparatus need of each other
//   goes through an interface in a shared home. The roots (the class
//   table) include every apparatus.
// A quoted include that is not under src/ (outside code, generated assets)
// is not the lab's and passes.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

std::vector<std::string> split(const std::string& text, char sep) {
  std::vector<std::string> parts;
  std::string part;
  std::istringstream in(text);
  while (std::getline(in, part, sep)) parts.push_back(part);
  if (!text.empty() && text.back() == sep) parts.emplace_back();
  return parts;
}

std::string parentOf(const std::string& path) {
  const auto slash = path.rfind('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

// The apparatus folder a path (relative to src/) lies in, or none.
std::optional<std::string> apparatusOf(const std::string& path) {
  static const std::string home = "mech/apparatus/";
  if (path.rfind(home, 0) != 0) return std::nullopt;
  const auto slash = path.find('/', home.size());
  if (slash == std::string::npos) return std::nullopt;  // a file directly in apparatus/
  return path.substr(home.size(), slash - home.size());
}

// Why `from` may not include `to` as apparatus folders go, or nothing.
std::optional<std::string> apparatusOffence(const std::string& from, const std::string& to) {
  const auto a = apparatusOf(from), b = apparatusOf(to);
  if (a && b && *a != *b) return "apparatus " + *a + " → apparatus " + *b;
  if (!a && b && from.rfind("mech/", 0) == 0) return "shared home → apparatus " + *b;
  return std::nullopt;
}

class Modules {
 public:
  // Reads the module list; paths are kept relative to `src`, and sources
  // outside it (generated files) are dropped.
  static Modules read(std::istream& in, const fs::path& src) {
    Modules m;
    std::string line;
    while (std::getline(in, line)) {
      if (line.empty()) continue;
      const auto fields = split(line, '\t');
      if (fields.size() != 5) {
        m.problems.push_back("a line of the module list that is not five fields: " + line);
        continue;
      }
      const std::string& name = fields[0];
      const bool library = fields[1] != "EXECUTABLE";
      m.links_[name] = split(fields[4], ';');
      for (const auto& source : split(fields[3], ';')) {
        if (source.empty()) continue;
        const fs::path full = (fs::path(fields[2]) / source).lexically_normal();
        const std::string rel = full.lexically_relative(src).generic_string();
        if (rel.empty() || rel.rfind("..", 0) == 0) continue;
        auto [it, added] = m.sourceOwner_.emplace(rel, name);
        if (!added && it->second != name)
          m.problems.push_back(rel + " is built by both " + it->second + " and " + name);
        if (library) m.folderOwners_[parentOf(rel)].insert(name);
      }
    }
    for (const auto& [folder, owners] : m.folderOwners_)
      if (owners.size() > 1)
        m.problems.push_back("src/" + folder + " holds sources of " + *owners.begin() + " and " +
                             *owners.rbegin() + "; its headers would have no one module");
    return m;
  }

  bool has(const std::string& name) const { return links_.count(name) != 0; }

  // The module a path (relative to src/) belongs to, or none.
  std::optional<std::string> ownerOf(const std::string& path) const {
    if (auto it = sourceOwner_.find(path); it != sourceOwner_.end()) return it->second;
    std::string folder = parentOf(path);
    if (folder.empty()) return ownerOfFolder("");
    for (; !folder.empty(); folder = parentOf(folder))
      if (auto owner = ownerOfFolder(folder)) return owner;
    return std::nullopt;
  }

  // True when `from` is `to` or links it, directly or through others.
  bool reaches(const std::string& from, const std::string& to) const {
    std::set<std::string> seen;
    std::vector<std::string> todo{from};
    while (!todo.empty()) {
      const std::string m = todo.back();
      todo.pop_back();
      if (m == to) return true;
      if (!seen.insert(m).second) continue;
      for (const auto& next : ownLinks(m)) todo.push_back(next);
    }
    return false;
  }

  // One cycle of links among our targets (its first module repeated at the
  // end), or nothing.
  std::vector<std::string> cycle() const {
    std::map<std::string, int> state;  // 1: on the path, 2: done
    std::vector<std::string> path, found;
    std::function<bool(const std::string&)> visit = [&](const std::string& m) {
      state[m] = 1;
      path.push_back(m);
      for (const auto& next : ownLinks(m)) {
        if (state[next] == 1) {
          found.assign(std::find(path.begin(), path.end(), next), path.end());
          found.push_back(next);
          return true;
        }
        if (state[next] == 0 && visit(next)) return true;
      }
      path.pop_back();
      state[m] = 2;
      return false;
    };
    for (const auto& [m, links] : links_)
      if (state[m] == 0 && visit(m)) return found;
    return {};
  }

  // Why `from` may not include `to` (both relative to src/), or nothing.
  std::optional<std::string> offence(const std::string& from, const std::string& to) const {
    const auto a = ownerOf(from), b = ownerOf(to);
    if (!a) return "no module builds or holds " + from;
    if (!b) return "no module builds or holds " + to;
    if (!reaches(*a, *b)) return *a + " → " + *b + ", which " + *a + " does not link";
    return std::nullopt;
  }

  std::vector<std::string> problems;

 private:
  std::optional<std::string> ownerOfFolder(const std::string& folder) const {
    auto it = folderOwners_.find(folder);
    if (it == folderOwners_.end() || it->second.size() != 1) return std::nullopt;
    return *it->second.begin();
  }
  // The direct links of a module that are modules of ours.
  std::vector<std::string> ownLinks(const std::string& m) const {
    std::vector<std::string> out;
    auto it = links_.find(m);
    if (it == links_.end()) return out;
    for (const auto& l : it->second)
      if (l != m && has(l)) out.push_back(l);
    return out;
  }

  std::map<std::string, std::vector<std::string>> links_;
  std::map<std::string, std::string> sourceOwner_;
  std::map<std::string, std::set<std::string>> folderOwners_;
};

// A small lab in the module list's own form.
Modules sample(const std::string& extraLines = {}) {
  std::istringstream in(
      "lb_core\tSTATIC_LIBRARY\t/s/src/platform/core\tContext.cpp;Log.cpp\tnlohmann_json::nlohmann_json\n"
      "lb_display\tSTATIC_LIBRARY\t/s/src/platform/display\tStage.cpp\tlb_core;::@(0x1)\n"
      "lb_interfaces\tINTERFACE_LIBRARY\t/s/src/interfaces\t/s/src/interfaces/IMechanics.h\tlb_core\n"
      "lb_physics\tSTATIC_LIBRARY\t/s/src/physics\t/s/src/physics/PhysicsFacade.cpp;/s/src/physics/base/BaseSprite.cpp;"
      "/s/src/physics/view/HeaderView.cpp;/s/build/src/physics/Version.cpp\tlb_display;lb_interfaces\n"
      "lb_stats\tSTATIC_LIBRARY\t/s/src/stats\t/s/src/stats/StatsMediator.cpp\tlb_physics\n"
      "lb_mech\tSTATIC_LIBRARY\t/s/src/mech\t/s/src/mech/MechEngine.cpp;"
      "/s/src/mech/apparatus/lever/Lever.cpp;/s/src/mech/apparatus/beaker/Beaker.cpp\tlb_physics\n"
      "lb_root\tSTATIC_LIBRARY\t/s/src\t/s/src/GpuMain.cpp;/s/src/ClassTable.cpp\tlb_mech;lb_stats\n"
      "labbench\tEXECUTABLE\t/s/src\tmain.cpp\tlb_root\n" +
      extraLines);
  return Modules::read(in, "/s/src");
}

TEST(LayeringTest, TheRulePlacesFilesAndAllowsOnlyWhatTheLinksReach) {
  const Modules m = sample();
  EXPECT_TRUE(m.problems.empty());
  struct Case {
    const char* from;
    const char* to;
    bool ok;
  };
  const Case cases[] = {
      {"physics/view/HeaderView.cpp", "platform/core/Log.h", true},          // through lb_display
      {"physics/view/popup/Popup.h", "physics/base/BaseSprite.h", true},     // one module, folders above
      {"physics/PhysicsBridge.h", "interfaces/IExtraData.h", true},          // a header library it links
      {"stats/StatsMediator.cpp", "physics/data/AppStr.h", true},            // down
      {"physics/view/HeaderView.cpp", "stats/Stats.h", false},               // up
      {"physics/mediator/Body.cpp", "GpuMain.h", false},                     // a root header
      {"interfaces/IMechanics.h", "physics/base/BaseSprite.h", false},       // a header library links down only
      {"platform/display/Stage.cpp", "platform/core/Context.h", true},
      {"platform/core/Context.cpp", "platform/display/Stage.h", false},
      {"main.cpp", "stats/StatsMediator.h", true},                           // the program links the root
      {"main.h", "platform/core/Log.h", true},                               // a header beside the root's sources
      {"GpuMain.cpp", "main.h", true},                                       // beside them too: lb_root's
      {"newFolder/Thing.cpp", "platform/core/Log.h", false},                 // src/ claims only its top
      {"GpuMain.cpp", "newFolder/Thing.h", false},
      {"mech/apparatus/lever/Lever.cpp", "mech/apparatus/lever/LeverArm.h", true},
      {"mech/apparatus/lever/Lever.cpp", "mech/base/MechanicsBase.h", true},  // a shared home
      {"mech/apparatus/lever/Lever.cpp", "mech/apparatus/Catalogue.h", true},  // not an apparatus folder
      {"mech/apparatus/lever/Lever.cpp", "mech/apparatus/beaker/Beaker.h", false},
      {"mech/apparatus/beaker/parts/Tap.h", "mech/apparatus/lever/Lever.h", false},
      {"mech/MechEngine.cpp", "mech/apparatus/beaker/Beaker.h", false},       // a shared home
      {"mech/apparatus/Catalogue.cpp", "mech/apparatus/beaker/Beaker.h", false},
      {"mech/apparatus/lever/Lever.cpp", "mech/hook/PictureHook.h", true},
      {"ClassTable.cpp", "mech/apparatus/beaker/Beaker.h", true},              // the roots register them
  };
  for (const auto& c : cases) {
    auto why = m.offence(c.from, c.to);
    if (!why) why = apparatusOffence(c.from, c.to);
    EXPECT_EQ(!why, c.ok) << c.from << " → " << c.to << (why ? ": " + *why : std::string());
  }
  EXPECT_EQ(m.ownerOf("main.cpp"), "labbench");
  EXPECT_EQ(m.ownerOf("interfaces/ITree.h"), "lb_interfaces");
}

TEST(LayeringTest, TheRuleFindsCyclesAndFoldersWithTwoOwners) {
  EXPECT_TRUE(sample().cycle().empty());
  const auto looped = sample("lb_eapparatus\tSTATIC_LIBRARY\t/s/src/experimentalApparatus\t"
                             "/s/src/experimentalApparatus/EABase.cpp\tlb_stats\n"
                             "lb_share\tSTATIC_LIBRARY\t/s/src/share\t/s/src/share/ShareMediator.cpp\t"
                             "lb_display;lb_eapparatus\n"
                             "lb_physics\tSTATIC_LIBRARY\t/s/src/physics\t\tlb_share\n");
  // lb_physics is listed twice: the later line's links stand.
  EXPECT_EQ(looped.cycle(), (std::vector<std::string>{"lb_physics", "lb_share", "lb_eapparatus", "lb_stats",
                                                      "lb_physics"}));
  const auto shared = sample("lb_share\tSTATIC_LIBRARY\t/s/src/share\t/s/src/stats/Share.cpp\tlb_physics\n");
  ASSERT_EQ(shared.problems.size(), 1u);
  EXPECT_EQ(shared.ownerOf("stats/Stats.h"), std::nullopt);
}

class LayeringOfSrc : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* dir = std::getenv("LABBENCH_SOURCE_DIR");
    const char* list = std::getenv("LABBENCH_MODULES");
    ASSERT_TRUE(dir && list) << "LABBENCH_SOURCE_DIR and LABBENCH_MODULES";
    src = fs::path(dir) / "src";
    std::ifstream in(list);
    ASSERT_TRUE(in) << list;
    modules = Modules::read(in, src);
    ASSERT_TRUE(modules.has("lb_core") && modules.has("lb_physics") && modules.has("lb_root")) << list;
  }
  fs::path src;
  Modules modules;
};

TEST_F(LayeringOfSrc, OurLinksHaveNoCycle) {
  std::string problems;
  for (const auto& p : modules.problems) problems += "\n  " + p;
  EXPECT_TRUE(problems.empty()) << problems;
  std::string loop;
  for (const auto& m : modules.cycle()) loop += (loop.empty() ? "" : " → ") + m;
  EXPECT_TRUE(loop.empty()) << "the links run in a cycle: " << loop;
}

// Every quoted include under src/ that names a file under src/: the
// including file (relative to src/), its line, and the included file.
struct Include {
  std::string from;
  int line;
  std::string to;
};
std::vector<Include> includesUnder(const fs::path& src) {
  const std::regex include(R"(^\s*#\s*include\s*\"([^\"]+)\")");
  std::vector<Include> out;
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
      if (to.rfind("..", 0) != 0) out.push_back({from, number, to});
    }
  }
  return out;
}

std::string listed(const std::vector<std::string>& offences) {
  std::string list;
  for (const auto& o : offences) list += "\n  " + o;
  return list;
}

TEST_F(LayeringOfSrc, EveryIncludeStaysInItsModuleOrRunsDownItsLinks) {
  std::vector<std::string> offences;
  for (auto& e : fs::recursive_directory_iterator(src)) {
    const auto ext = e.path().extension();
    if (ext != ".h" && ext != ".cpp" && ext != ".in") continue;
    const std::string file = fs::relative(e.path(), src).generic_string();
    if (!modules.ownerOf(file)) offences.push_back(file + ": no module builds or holds it");
  }
  for (const auto& i : includesUnder(src))
    if (auto why = modules.offence(i.from, i.to))
      offences.push_back(i.from + ":" + std::to_string(i.line) + ": \"" + i.to + "\" (" + *why + ")");
  EXPECT_TRUE(offences.empty()) << offences.size() << " includes break the layering:" << listed(offences);
}

TEST_F(LayeringOfSrc, NoApparatusFolderIncludesAnother) {
  std::vector<std::string> offences;
  for (const auto& i : includesUnder(src))
    if (auto why = apparatusOffence(i.from, i.to))
      offences.push_back(i.from + ":" + std::to_string(i.line) + ": \"" + i.to + "\" (" + *why + ")");
  EXPECT_TRUE(offences.empty()) << offences.size() << " includes reach into another apparatus folder:"
                                << listed(offences);
}

}  // namespace
