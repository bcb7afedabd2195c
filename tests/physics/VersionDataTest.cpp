/*
 * Checks that the category id is read from an XML file, with spaces around it trimmed, and that a
 * broken or missing file leaves the default "5".
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "physics/data/VersionData.h"

using physics::VersionData;
namespace fs = std::filesystem;

TEST(VersionData, ReadsTheCategoryThroughBomAndComments) {
  fs::path file = fs::temp_directory_path() / ("lb_version_" + std::to_string(::getpid()) + ".xml");
  const std::pair<std::string, std::string> cases[] = {
      {"\xEF\xBB\xBF<?xml version=\"1.0\"?><!-- a --><root><!-- b --><cateid>6</cateid></root>", "6"},
      {"<root>\n  <cateid> 1 </cateid>\n</root>", "1"},
      {"<root><cateid>", "5"},  // broken: the shipped category stays
  };
  for (auto& [text, expected] : cases) {
    std::ofstream(file, std::ios::binary) << text;
    // A new object for each text, so the "5" of the broken one cannot come from an earlier case.
    VersionData v;
    v.readFrom(file.string());
    EXPECT_EQ(v.cateid(), expected) << text;
  }
  VersionData missing;
  missing.readFrom((file.string() + ".none"));
  EXPECT_EQ(missing.cateid(), "5");
  fs::remove(file);
}
