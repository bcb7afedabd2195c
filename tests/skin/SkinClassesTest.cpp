/*
 * Checks that a skin converts attribute text to the type of the field it names, and that each
 * factory in the class table builds an object reporting the name it is listed under. The two tests
 * share no state.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "skin/ItemToggleSkin.h"
#include "skin/SkinClasses.h"

using namespace skin;

TEST(SkinFields, ValuesConvertToTheFieldTypes) {
  struct Case {
    const char* attribute;
    const char* text;
    double expected;
  };
  // ItemToggleSkin: labelColor and laygap are ints, labelAlpha and toggleW Numbers.
  const Case cases[] = {
      {"labelColor", "0xffffff", 16777215},
      {"labelColor", "-8", -8},
      {"laygap", "12.9", 12},
      {"laygap", "-3.5", -3},
      {"labelAlpha", "0.25", 0.25},
      {"toggleW", "0x10", 16},
      {"toggleH", "-8", -8},
  };
  // Fractions cut toward zero for an int field: "-3.5" must give -3, where rounding down would
  // give -4.
  for (const Case& c : cases) {
    ItemToggleSkin s;
    ASSERT_TRUE(s.setField(c.attribute, c.text)) << c.attribute;
    // An attribute not named here is read from toggleH, so a case for another field needs its own
    // branch.
    double got = std::string(c.attribute) == "labelColor"   ? s.labelColor
                 : std::string(c.attribute) == "laygap"     ? s.laygap
                 : std::string(c.attribute) == "labelAlpha" ? s.labelAlpha
                 : std::string(c.attribute) == "toggleW"    ? s.toggleW
                                                            : s.toggleH;
    EXPECT_EQ(got, c.expected) << c.attribute << " = " << c.text;
  }
  ItemToggleSkin s;
  EXPECT_TRUE(s.setField("thumbUp", "0x12"));
  EXPECT_EQ(s.thumbUp, "0x12");  // text stays text
  EXPECT_FALSE(s.setField("noSuchField", "1"));
}

TEST(SkinClasses, TheElevenClassesHaveUniqueNames) {
  const auto& all = SkinClasses::all();
  EXPECT_EQ(all.size(), 11u);
  std::set<std::string> names;
  for (const auto& [name, make] : all) {
    names.insert(name);
    auto made = make();
    ASSERT_TRUE(made) << name;
    EXPECT_EQ(made->qualifiedClassName(), name);
  }
  // The set drops duplicates, so a repeated name would leave it smaller than the table.
  EXPECT_EQ(names.size(), all.size());
}
