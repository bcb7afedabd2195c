/*
 * Checks the bench height worked out from a screen size, and the exact spelling of notification
 * names. The expected heights are 2048 * h / w with the fraction dropped, so 3 by 2 gives 1365.
 */
#include <gtest/gtest.h>

#include "physics/data/AppStr.h"

using physics::AppStr;

TEST(AppStr, HeightIsTruncatedNeverRounded) {
  struct Case {
    int w, h, expected;
  };
  const Case cases[] = {{1024, 768, 1536},  {2000, 1000, 1024},
                        {1000, 2000, 4096}, {1366, 768, 1151},  // 1151.48...
                        {1920, 1081, 1153},                     // 1153.06...
                        {3, 2, 1365}};                          // 1365.33...
  for (const Case& c : cases) EXPECT_EQ(AppStr::heightFor(c.w, c.h), c.expected) << c.w << "x" << c.h;
}

TEST(AppStr, NamesKeepTheirSpelling) {
  // Compared letter by letter, including the leading space; correcting a spelling here would break
  // whoever uses the old text.
  EXPECT_STREQ(AppStr::REGISTER_FAILURE, " registerFailure");
  EXPECT_STREQ(AppStr::DO_SOUND_CHANNEL_COMMAND, "doSoundChanelCommand");
  EXPECT_STREQ(AppStr::SET_BUTTON_CLICK_COMMAND, "setButtonClickComamnd");
  EXPECT_STREQ(AppStr::SHARE_TO_OTHERS, "shareToTthers");
  EXPECT_FALSE(AppStr::threeLoginObj()["isLogin"].toBool());
}
