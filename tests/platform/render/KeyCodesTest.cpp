/*
 * Checks how key names become numeric key codes and typed characters. The code ignores the case of
 * a letter's name, while the character follows the shift flag.
 */
#include <gtest/gtest.h>

#include "platform/render/KeyCodes.h"

namespace platform::render {
namespace {

TEST(KeyCodesTest, NamesMapToTheLabsNumbering) {
  struct Case {
    const char* name;
    int code;
  };
  // An unknown name gives 0, so 0 means no key.
  for (const Case& c : {Case{"Space", 32}, Case{"D", 68}, Case{"d", 68}, Case{"Q", 81}, Case{"W", 87},
                        Case{"F1", 112}, Case{"F3", 114}, Case{"F9", 120}, Case{"F12", 123}, Case{"0", 48},
                        Case{"Return", 13}, Case{"Escape", 27}, Case{"Left", 37}, Case{"Down", 40},
                        Case{"Delete", 46}, Case{"AC Back", KeyCodes::kBack}, Case{"NoSuchKey", 0}}) {
    EXPECT_EQ(KeyCodes::fromName(c.name), c.code) << c.name;
  }
  EXPECT_EQ(KeyCodes::kBack, 0x1000016);
}

TEST(KeyCodesTest, CharCodesFollowShift) {
  EXPECT_EQ(KeyCodes::charCodeOfName("D", false), 'd');
  EXPECT_EQ(KeyCodes::charCodeOfName("D", true), 'D');
  EXPECT_EQ(KeyCodes::charCodeOfName("Space", false), ' ');
  // A key that types nothing gives 0, whereas Return still gives its control character, 13.
  EXPECT_EQ(KeyCodes::charCodeOfName("F1", false), 0);
  EXPECT_EQ(KeyCodes::charCodeOfName("Return", false), 13);
}

}  // namespace
}  // namespace platform::render
