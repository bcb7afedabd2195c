/*
 * Covers text lookup in Locale, on a table built from a string and on the shared instance whose
 * file follows the "lang" setting. For the shared instance the order of calls matters: folders and
 * language have to be set before the first getInstance(), because a loaded table stays until the
 * Context is reset.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "physics/ShellFixture.h"
#include "physics/model/Locale.h"
#include "platform/core/Settings.h"

using physics::Locale;

namespace {
class LocaleTest : public ShellFixture {};

// The multi entry mixes plain text with CDATA, to show that the pieces are joined in document
// order with the markup kept as text.
const char* kTable = R"(<root>
  <ok>确定</ok>
  <empty></empty>
  <number>12.5</number>
  <multi>first<![CDATA[ <b>raw</b> ]]>last</multi>
  <code_4>wrong password</code_4>
</root>)";
}  // namespace

TEST_F(LocaleTest, GetPropertyCases) {
  Locale table(kTable);
  struct Case {
    const char* text;
    const char* expected;
  };
  const Case cases[] = {
      {"ok", "确定"},
      {"${ok}", "确定"},
      {"before ${ok} after", "确定"},          // text around the key is dropped
      {"missing", "missing"},                  // a bare key without an element
      {"${missing}", "${missing}"},            // the wrapper stays
      {"${ok} and ${ok}", "${ok} and ${ok}"},  // one key "ok} and ${ok": no element
      {"empty", "empty"},                      // an empty element gives the key
      {"${ok\n}", "${ok\n}"},                  // the brace must be on the same line
      {"${}", "${}"},
      {"开启图形", "开启图形"},  // plain text comes back
      {"multi", "first <b>raw</b> last"},
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(table.getProperty(c.text), c.expected) << c.text;

  EXPECT_EQ(table.getPropertyAsNumber("number"), 12.5);
  // NaN is unequal even to itself, so isnan is needed here.
  EXPECT_TRUE(std::isnan(table.getPropertyAsNumber("ok")));
  // The number picks the element: 4 reads code_4. An unknown code gives an empty string, unlike
  // getProperty, which gives the key back.
  EXPECT_EQ(table.getErrorCode(4), "wrong password");
  EXPECT_EQ(table.getErrorCode(5), "");
  EXPECT_EQ(table.elementText("missing"), "");
}

TEST_F(LocaleTest, LanguageFileFollowsTheSettingAndLoadsOnce) {
  EXPECT_EQ(Locale::language(), 1);
  platform::core::Settings::instance().set("lang", "zh_CN");
  EXPECT_EQ(Locale::TYPE(), "zh_CN");
  EXPECT_EQ(Locale::getInstance().getProperty("${equipment_basic}"), "器材");
  EXPECT_EQ(Locale::getInstance().getProperty("equipment_basic"), "器材");
  EXPECT_EQ(Locale::language(), 1);
  Locale::setTYPE(Locale::EN_US);  // too late: the table stays
  EXPECT_EQ(Locale::getInstance().getProperty("equipment_basic"), "器材");

  // Resetting the Context drops the loaded table, so the folders and the language are set again
  // before the next lookup.
  platform::core::Context::current().reset();
  platform::runtime::AppFolders::instance().init(appDir, ::testing::TempDir());
  platform::core::Settings::instance().set("lang", "en_US");
  EXPECT_EQ(Locale::TYPE(), "en_US");
  EXPECT_EQ(Locale::getInstance().getProperty("equipment_senior"), "Super");
  EXPECT_EQ(Locale::language(), 2);

  // An unsupported language falls back to zh_CN. No folders are needed here, as no table is read.
  platform::core::Context::current().reset();
  platform::core::Settings::instance().set("lang", "fr_FR");
  EXPECT_EQ(Locale::TYPE(), "zh_CN");
}

TEST_F(LocaleTest, MissingFileGivesKeysBack) {
  // Replaces the application folder before the first getInstance(), so the language file isn't
  // found.
  platform::runtime::AppFolders::instance().init(::testing::TempDir(), ::testing::TempDir());
  EXPECT_EQ(Locale::getInstance().getProperty("ok"), "ok");
  EXPECT_EQ(Locale::getInstance().getErrorCode(1), "");
}
