/*
 * Checks the identifiers made for objects and the table that leads from an identifier back to its
 * object. createUID mixes random digits with the reading of the context's clock; given an object,
 * it also binds it, which writes the object's ID field and enters it in the table. A lookup
 * answers null once the entry is cleared, the object is gone or the context is reset, so the
 * fixture resets the context around each test.
 */
#include <gtest/gtest.h>

#include <memory>

#include "utils/UIDUtil.h"
#include "platform/core/Clock.h"
#include "platform/core/Context.h"

using utils::IIdentified;
using utils::UIDUtil;
using platform::core::Context;
using platform::core::ManualClock;

namespace {
struct Item : utils::IIdentified {};

class UIDUtilTest : public ::testing::Test {
 protected:
  void SetUp() override { Context::current().reset(); }
  void TearDown() override { Context::current().reset(); }
  // Installs the program's clock at this wall time (ms since 1970).
  void setWallClock(double ms) {
    Context::current().put<platform::core::Clock>(std::make_shared<ManualClock>(ms));
  }
};

bool wellFormed(const std::string& uid) {
  if (uid.size() != 36) return false;
  for (std::size_t i = 0; i < uid.size(); ++i) {
    // The groups are 8-4-4-4-12 long: 32 digits and 4 dashes make 36 characters, with the dashes
    // at these indexes.
    bool dash = i == 8 || i == 13 || i == 18 || i == 23;
    char c = uid[i];
    if (dash ? c != '-' : !((c >= '0' && c <= '9') || (c >= 'A' && c <= 'F'))) return false;
  }
  return true;
}
}  // namespace

TEST_F(UIDUtilTest, IdentifiersAreFiveUpperCaseHexGroups) {
  for (int i = 0; i < 200; ++i) {
    std::string uid = utils::UIDUtil::createUID();
    ASSERT_TRUE(wellFormed(uid)) << uid;
  }
  // Without an installed clock the system clock serves.
  Context::current().reset();
  EXPECT_TRUE(wellFormed(utils::UIDUtil::createUID()));
}

TEST_F(UIDUtilTest, FifthGroupCarriesTheClockModulo2To32Padded) {
  struct Case {
    double wallMs;
    const char* digits;
  };
  const Case cases[] = {
      {0x0ABCDEF1, "0ABCDEF1"},       // below 0x10000000: "0" padding
      {5, "00000005"},                //
      {0x1'2345'6789, "23456789"},    // above 2^32: reduced
      {1766743200123.0, "5A19D17B"},  // a 2025 reading: 0x19B5A19D17B
  };
  for (const Case& c : cases) {
    setWallClock(c.wallMs);
    // The fifth group starts at index 24, after the last dash, and the clock fills the first 8 of
    // its 12 digits. 0x123456789 modulo 2^32 is 0x23456789.
    EXPECT_EQ(utils::UIDUtil::createUID().substr(24, 8), c.digits) << c.wallMs;
  }
}

TEST_F(UIDUtilTest, SameMillisecondSharesTheClockDigitsNotTheRandomOnes) {
  // The manual clock stands still between the two calls, so only digits outside indexes 24 to 31
  // can differ.
  setWallClock(1.7e12);
  std::string a = utils::UIDUtil::createUID(), b = utils::UIDUtil::createUID();
  EXPECT_EQ(a.substr(24, 8), b.substr(24, 8));
  EXPECT_NE(a.substr(0, 24) + a.substr(32), b.substr(0, 24) + b.substr(32));
}

TEST_F(UIDUtilTest, BindWritesTheFieldAndRebindingAnswersTheNewObject) {
  auto first = std::make_shared<Item>(), second = std::make_shared<Item>();
  std::string uid = utils::UIDUtil::createUID();
  EXPECT_EQ(utils::UIDUtil::getObjFromUID(uid), nullptr);  // making one binds nothing

  utils::UIDUtil::bind(uid, first);
  EXPECT_EQ(first->ID, uid);
  EXPECT_EQ(utils::UIDUtil::getObjFromUID(uid), first);

  utils::UIDUtil::bind(uid, second);
  EXPECT_EQ(utils::UIDUtil::getObjFromUID(uid), second);
  EXPECT_EQ(second->ID, uid);

  // An object bound under a second identifier is reached under both.
  std::string other = utils::UIDUtil::createUID(second);
  // The field holds only the latest identifier while the table keeps the earlier entry, so
  // clearing uid below leaves other working.
  EXPECT_EQ(second->ID, other);
  EXPECT_EQ(utils::UIDUtil::getObjFromUID(other), second);
  EXPECT_EQ(utils::UIDUtil::getObjFromUID(uid), second);

  utils::UIDUtil::clearUID(uid);
  EXPECT_EQ(utils::UIDUtil::getObjFromUID(uid), nullptr);
  EXPECT_EQ(utils::UIDUtil::getObjFromUID(other), second);
  utils::UIDUtil::clearUID(uid);  // nothing to clear: no effect
  utils::UIDUtil::clearUID("");
}

TEST_F(UIDUtilTest, TableHoldsObjectsWeaklyAndLivesInTheContext) {
  auto item = std::make_shared<Item>();
  std::string uid = utils::UIDUtil::createUID(item);
  item.reset();
  EXPECT_EQ(utils::UIDUtil::getObjFromUID(uid), nullptr);

  auto kept = std::make_shared<Item>();
  std::string keptUid = utils::UIDUtil::createUID(kept);
  // kept still owns its object here, so the null shows that the table went with the context, not
  // that the object died.
  Context::current().reset();
  EXPECT_EQ(utils::UIDUtil::getObjFromUID(keptUid), nullptr);
}
