/*
 * Checks how a system description or the "os" setting becomes the id that the desktop and mobile
 * questions are answered from.
 */
#include <gtest/gtest.h>

#include "physics/utils/OS.h"
#include "platform/core/Context.h"
#include "platform/core/Settings.h"

using physics::OS;

// "Windows 8" must give its own id rather than the general "windows", and an unknown system gives
// an empty id.
TEST(OS, DescriptionMappingFirstHitWins) {
  const std::pair<const char*, const char*> cases[] = {
      {"iPhone OS 9.0", "ISO"}, {"Windows 8", "windows8"}, {"Windows 7", "windows"},
      {"Linux 6.1.0", "linux"}, {"Mac OS 10.9", "mac"},    {"BeOS", ""},
  };
  for (auto& [description, id] : cases) EXPECT_EQ(OS::fromDescription(description), id) << description;
}

TEST(OS, SettingGivesTheIdAndLinuxIsADesktop) {
  platform::core::Context::current().reset();
  OS::reset();
  EXPECT_EQ(OS::osType(), "linux");  // the default setting on this machine
  EXPECT_TRUE(OS::isDesktop());
  platform::core::Settings::instance().set("os", "android");
  // The id is kept once found, so a changed setting shows only after this.
  OS::reset();
  EXPECT_EQ(OS::osType(), "android");
  EXPECT_TRUE(OS::isMobile());
  EXPECT_FALSE(OS::isDesktop());
  platform::core::Context::current().reset();
  OS::reset();
}
