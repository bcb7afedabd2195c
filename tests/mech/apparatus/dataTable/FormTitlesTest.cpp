// The header picker: its lists per subject category, and what a tap on an
// entry, on a unit, or a scroll of the list reports.

#include <gtest/gtest.h>

#include "mech/apparatus/dataTable/FormTitles.h"
#include "platform/core/Context.h"
#include "platform/core/Settings.h"
#include "platform/runtime/AppFolders.h"
#include "platform/display/Quad.h"
#include "platform/display/Stage.h"
#include "platform/display/TouchProcessor.h"

using mech::FormTitles;
using platform::display::TouchPhase;

namespace {

struct Report {
  std::string label, unit, etext;
  bool operator==(const Report&) const = default;
};

class FormTitlesTest : public ::testing::Test {
 protected:
  // The picker hangs from (kX, kY) on the stage, its pivot at the middle of
  // a 260 × 420 background's top edge.
  static constexpr double kX = 1000, kY = 200, kWidth = 260, kHeight = 420;

  void SetUp() override {
    platform::core::Context::current().reset();
    stage = platform::display::Stage::create(2048, 1536);
    touches = std::make_unique<platform::display::TouchProcessor>(*stage);
  }
  void TearDown() override {
    touches.reset();
    picker.reset();
    stage.reset();
    platform::core::Context::current().reset();
  }
  void make(int cateid) {
    picker = FormTitles::create(platform::display::Quad::create(kWidth, kHeight), cateid);
    picker->setX(kX);
    picker->setY(kY);
    stage->addChild(picker);
    picker->addEventListener(FormTitles::BUTTON_TRIGGERED, [this](platform::display::Event& e) {
      const auto& v = e.data().value();
      reports.push_back({v["label"].toString(), v["unit"].toString(), v["etext"].toString()});
    });
  }
  void touch(TouchPhase phase, double x, double y) {
    touches->enqueue(1, phase, x, y);
    now += 16;
    touches->process(now);
  }
  // A tap at a point in the picker's own units.
  void tapLocal(double x, double y) {
    const double sx = kX - kWidth / 2 + x, sy = kY + y;
    touch(TouchPhase::Began, sx, sy);
    touch(TouchPhase::Ended, sx, sy);
  }
  // The middle of entry i while the list is not scrolled.
  void tapEntry(int i) { tapLocal(kWidth / 2, 15 + 50 * i + 25); }

  std::shared_ptr<platform::display::Stage> stage;
  std::unique_ptr<platform::display::TouchProcessor> touches;
  std::shared_ptr<FormTitles> picker;
  std::vector<Report> reports;
  double now = 1000;
};

}  // namespace

TEST_F(FormTitlesTest, EachCategoryHasItsListTheFirstEntryEmpty) {
  struct Case {
    int cateid;
    std::size_t entries;
  };
  for (const auto& c : std::vector<Case>{{5, 13}, {1, 12}, {2, 8}, {4, 5}, {6, 8}, {3, 0}, {7, 0}, {-1, 0}}) {
    const auto& list = FormTitles::titlesFor(c.cateid);
    EXPECT_EQ(list.size(), c.entries) << c.cateid;
    if (!list.empty()) {
      EXPECT_EQ(list.front().text, "") << c.cateid;
      EXPECT_EQ(list.front().unit, std::vector<std::string>{""}) << c.cateid;
    }
    auto p = FormTitles::create(platform::display::Quad::create(kWidth, kHeight), c.cateid);
    EXPECT_EQ(p->entries().size(), c.entries) << c.cateid;
  }
  make(5);
  ASSERT_EQ(picker->entries().size(), 13u);
  EXPECT_EQ(picker->entries()[1]->label(), "长度L");
  EXPECT_EQ(picker->entries()[0]->label(), "");
  EXPECT_TRUE(picker->hasChevron(1));   // 长度: seven units
  EXPECT_FALSE(picker->hasChevron(7));  // 力: N alone
  EXPECT_EQ(picker->pivotX(), kWidth / 2);
  EXPECT_EQ(FormTitles::titlesFor(5)[12].etext, "ρ");
  EXPECT_EQ(FormTitles::titlesFor(1)[3].unit, (std::vector<std::string>{"kΩ", "Ω"}));
}

TEST_F(FormTitlesTest, TapsReportTheQuantityOrOpenItsUnits) {
  make(5);
  tapEntry(7);  // 力
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_EQ(reports.back(), (Report{"力", "N", "F"}));

  tapEntry(5);  // 速度: three units beside it, nothing reported yet
  EXPECT_EQ(reports.size(), 1u);
  ASSERT_TRUE(picker->unitList()->visible());
  ASSERT_EQ(picker->unitButtons().size(), 3u);
  // The unit list is 10 right of the background, its middle level with the entry's.
  const double entryMiddle = 15 + 50 * 5 + 25;
  EXPECT_EQ(picker->unitList()->x(), kWidth + 10);
  EXPECT_EQ(picker->unitList()->y() + 75, entryMiddle);
  tapLocal(kWidth + 10 + kWidth / 2, entryMiddle);  // the middle unit, km/h
  ASSERT_EQ(reports.size(), 2u);
  EXPECT_EQ(reports.back(), (Report{"速度", "km/h", "V"}));
  EXPECT_FALSE(picker->unitList()->visible());

  tapEntry(0);  // the empty entry clears a header
  ASSERT_EQ(reports.size(), 3u);
  EXPECT_EQ(reports.back(), (Report{"", "", ""}));
}

TEST_F(FormTitlesTest, AnEntryWhoseOnlyUnitIsEmptyReportsTheEmptyUnit) {
  make(2);
  tapEntry(4);  // 折射率
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_EQ(reports.back(), (Report{"折射率", "", "n"}));
}

TEST_F(FormTitlesTest, ADragOfTheListPicksNothingAndClosesTheUnits) {
  make(5);
  tapEntry(5);
  ASSERT_TRUE(picker->unitList()->visible());
  const double sx = kX, startY = kY + 15 + 50 * 6 + 25;
  touch(TouchPhase::Began, sx, startY);
  for (int step = 1; step <= 10; ++step) touch(TouchPhase::Moved, sx, startY - 12 * step);
  touch(TouchPhase::Ended, sx, startY - 120);
  EXPECT_GT(picker->scroller()->verticalScrollPosition(), FormTitles::kScrollSlop);
  EXPECT_FALSE(picker->unitList()->visible());
  EXPECT_TRUE(reports.empty());
  // The next tap picks again.
  const double scrolled = picker->scroller()->verticalScrollPosition();
  tapLocal(kWidth / 2, 15 + 50 * 6 + 25 - scrolled);  // 加速度
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_EQ(reports.back(), (Report{"加速度", "m/s²", "a"}));
}

// In English the quantities are named from the language file, the symbol
// set apart, and a choice reports the shown name; in Chinese the names stay.
TEST_F(FormTitlesTest, QuantityNamesComeFromTheLanguageFile) {
  const char* app = std::getenv("LABBENCH_APP_DIR");
  ASSERT_TRUE(app) << "LABBENCH_APP_DIR is not set";
  struct Case {
    const char* lang;
    const char* entry;
    Report chosen;
  };
  for (const auto& c : std::vector<Case>{{"en_US", "Acceleration a", {"Acceleration", "m/s²", "a"}},
                                         {"zh_CN", "加速度a", {"加速度", "m/s²", "a"}}}) {
    SCOPED_TRACE(c.lang);
    platform::core::Context::current().reset();
    stage = platform::display::Stage::create(2048, 1536);
    touches = std::make_unique<platform::display::TouchProcessor>(*stage);
    reports.clear();
    ASSERT_TRUE(platform::runtime::AppFolders::instance().init(app, ::testing::TempDir()).ok());
    platform::core::Settings::instance().set("lang", c.lang);
    make(5);
    ASSERT_GT(picker->entries().size(), 6u);
    EXPECT_EQ(picker->entries()[6]->label(), c.entry);
    tapEntry(6);
    EXPECT_EQ(reports, std::vector<Report>{c.chosen});
  }
}
