// Every creatable class's qualified name (kClassName) is unique, and a name
// of the form "cn.com.mirelo.<folder>::<Class>" names the header that
// declares it: src/<folder with slashes>/<Class>.h. The list is read from
// the sources, so every later class is checked too.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>

#include "experimentalApparatus/EABase.h"
#include "mech/base/MechBaseClasses.h"
#include "mech/base/MechanicsBase.h"
#include "physics/utils/ClassRegister.h"
#include "platform/core/Context.h"

namespace {

namespace fs = std::filesystem;

// Searches each header's whole text, not line by line, so a declaration broken around the equals
// sign is still found. A name declared twice in one header is listed twice, which the uniqueness
// check then reports.
std::map<std::string, std::vector<std::string>> namesInSources(const fs::path& src) {
  std::map<std::string, std::vector<std::string>> found;  // name -> headers
  const std::regex decl(R"(kClassName\s*=\s*\"([^\"]+)\")");
  for (auto& e : fs::recursive_directory_iterator(src)) {
    if (e.path().extension() != ".h") continue;
    std::ifstream in(e.path());
    std::stringstream text;
    text << in.rdbuf();
    // Must be a named string that outlives the loop, because the regex iterators point into it.
    const std::string s = text.str();
    for (std::sregex_iterator it(s.begin(), s.end(), decl), end; it != end; ++it)
      found[(*it)[1]].push_back(fs::relative(e.path(), src).generic_string());
  }
  return found;
}

TEST(QualifiedClassNamesTest, UniqueAndNamedAfterTheirFolder) {
  const char* dir = std::getenv("LABBENCH_SOURCE_DIR");
  ASSERT_TRUE(dir) << "LABBENCH_SOURCE_DIR";
  const auto names = namesInSources(fs::path(dir) / "src");
  // Without this, a scan that found nothing would pass, as the loop below would have no names to
  // check.
  ASSERT_GT(names.size(), 5u);
  const std::string prefix = "cn.com.mirelo.";
  for (const auto& [name, headers] : names) {
    SCOPED_TRACE(name);
    EXPECT_EQ(headers.size(), 1u) << "declared in " << headers.size() << " headers";
    if (name.rfind(prefix, 0) != 0) continue;  // a name the lab's files give as it stands
    auto sep = name.find("::");
    ASSERT_NE(sep, std::string::npos);
    // For example, "cn.com.mirelo.mech.base::Foo" gives the folder "mech.base", then "mech/base",
    // and so the expected header "mech/base/Foo.h".
    std::string folder = name.substr(prefix.size(), sep - prefix.size());
    std::replace(folder.begin(), folder.end(), '.', '/');
    EXPECT_EQ(headers.front(), folder + "/" + name.substr(sep + 2) + ".h");
  }
  // Confirms that the pattern picks up a class known to exist.
  EXPECT_TRUE(names.count(mech::MechanicsBase::kClassName));
}

TEST(QualifiedClassNamesTest, ApparatusBasesAreMadeByName) {
  platform::core::Context::current().reset();
  mech::MechBaseClasses::registerAll();
  // Registering twice on purpose: a repeated call must leave creation by name working.
  mech::MechBaseClasses::registerAll();
  auto& reg = physics::ClassRegister::getInstance();
  auto item = reg.create<experimentalApparatus::EABase>(physics::ClassRole::Apparatus,
                                                        mech::MechanicsBase::kClassName);
  ASSERT_TRUE(item);
  // The object is asked for as the base type, so its name and a cast confirm that the derived
  // class was really made.
  EXPECT_EQ(item->qualifiedClassName(), mech::MechanicsBase::kClassName);
  EXPECT_TRUE(std::dynamic_pointer_cast<mech::MechanicsBase>(item));
  // The role is part of the lookup: the same name asked for as a skin makes nothing.
  EXPECT_FALSE(
      reg.create<experimentalApparatus::EABase>(physics::ClassRole::Skin, mech::MechanicsBase::kClassName));
  platform::core::Context::current().reset();
}

}  // namespace
