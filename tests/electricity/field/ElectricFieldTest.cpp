// The electric field core against its laws: the point charge's field, the
// induced weight, charge sharing among touching charges in whole tenths, and
// a pass over a bench of charges.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "electricity/field/ElecCharged.h"
#include "electricity/field/ElectricField_Update.h"
#include "electricity/support/FieldBench.h"

using namespace electricity;

namespace {

// A point charge that is its own apparatus, with a box outline.
struct Charge : ElecCharged, ElecFieldItem {
  // A non-zero outline does nothing but turn canhit on. charge() leaves it at 0, so its charges
  // never join a touch group however close they lie, while touchable() passes 1.
  Charge(std::string id, double q, double x, double y, int outline = 0) : outline(outline) {
    uid = std::move(id);
    elecNum = q;
    elecPoint = {x, y};
    isYuan = true;
    canhit = outline != 0;
  }
  // The pointer is an outline's identity: two charges that return the same one count as a single
  // outline and do not share. Without sharedOutline each charge returns its own address, which no
  // other living charge can have.
  const void* hitSP() const override { return sharedOutline ? sharedOutline : this; }
  std::optional<FieldRect> hitBounds() const override { return box; }
  void setGanYingElec(double g) override { induced.push_back(g); }
  void setElectricField(const ElectricField& f) override { fields.push_back(f); }
  void caculateOver() override { ++overs; }

  int outline;
  const void* sharedOutline = nullptr;
  std::optional<FieldRect> box;
  // Each call is appended, not overwritten, so a test can check both the value and how often a
  // pass delivered it; an empty vector proves the charge was skipped.
  std::vector<double> induced;
  std::vector<ElectricField> fields;
  int overs = 0;
};

std::shared_ptr<Charge> charge(std::string id, double q, double x, double y) {
  return std::make_shared<Charge>(std::move(id), q, x, y);
}
// A charge whose outline is a 20 px box around its point.
std::shared_ptr<Charge> touchable(std::string id, double q, double x, double y) {
  auto c = std::make_shared<Charge>(std::move(id), q, x, y, 1);
  c->box = FieldRect{x - 10, y - 10, 20, 20};
  return c;
}

// The bench must stay declared before update, since members are initialised in declaration order
// and update is built from it.
struct Pass {
  std::shared_ptr<FieldBench> bench = std::make_shared<FieldBench>();
  ElectricField_Update update{bench};
  void run(std::vector<std::shared_ptr<Charge>> charges) {
    bench->topmostFirst.assign(charges.begin(), charges.end());
    update.checkAllChanged(charges.empty() ? nullptr : static_cast<ElecCharged*>(charges.front().get()));
  }
};

// The error is relative because the fields run into the millions, where a fixed tolerance would
// mean little. A wanted 0 has to be met exactly, as dividing by it is impossible.
void expectRelative(double got, double want, const std::string& what) {
  if (want == 0)
    EXPECT_EQ(got, 0) << what;
  else
    EXPECT_LE(std::abs(got - want) / std::abs(want), 1e-9) << what << ": " << got << " vs " << want;
}

}  // namespace

TEST(ElectricFieldTest, APointChargesFieldIsKqOverDSquaredOutToFourHundredPx) {
  struct Case {
    double q, cx, cy, px, py;
  };
  // The fixed cases pin the edges: the second to last column pair of {2.5, 10, 20, 10, 420} lies
  // exactly 400 px away, and so does the last case (240² + 320² = 400²). The fourth sits on the
  // charge itself and 400.5 is just past the cut.
  std::vector<Case> cases = {
      {1, 0, 0, 100, 0},  {-1, 0, 0, 100, 0},   {2.5, 10, 20, 10, 420},  {-0.3, 5, 5, 5, 5},
      {1, 0, 0, 400, 0},  {1, 0, 0, 400.5, 0},  {3, -50, 70, 190, -250},
  };
  // A fixed seed repeats the same draws on each run. Coordinates within ±300 put points up to
  // about 849 px apart, so distances on both sides of the 400 px cut can be drawn.
  std::mt19937 rng(7);
  std::uniform_real_distribution<double> pos(-300, 300), q(-5, 5);
  for (int i = 0; i < 50; ++i) cases.push_back({q(rng), pos(rng), pos(rng), pos(rng), pos(rng)});
  for (const Case& c : cases) {
    ElectricFieldCore core;
    core.appendOne("a", c.q, c.cx, c.cy);
    const auto v = core.getElecV(c.px, c.py);
    const double dx = c.px - c.cx, dy = c.py - c.cy, d = std::hypot(dx, dy);
    double wantX = 0, wantY = 0;
    // 400 px still counts, and a point on the charge gets a zero field instead of a division by
    // zero.
    if (d > 0 && d <= 400) {
      const double magnitude = 9e9 * std::abs(c.q) / (d * d);
      const double sign = c.q >= 0 ? 1 : -1;  // outwards for a positive charge
      wantX = sign * magnitude * dx / d;
      wantY = sign * magnitude * dy / d;
    }
    const std::string what = "q " + std::to_string(c.q) + " d " + std::to_string(d);
    expectRelative(v.x, wantX, what + " x");
    expectRelative(v.y, wantY, what + " y");
  }
  ElectricFieldCore one;
  one.appendOne("a", 4, 0, 0);
  EXPECT_DOUBLE_EQ(one.getElecV(100, 0).x, 9e5 * 4);
}

TEST(ElectricFieldTest, TheInducedWeightIsWholeNearFortyOverDBetweenAndNoneFromTwoHundred) {
  // 40/d runs continuously from the whole weight at 40 px, but it does not fade out: it is still
  // about 0.2 at 199 px and drops straight to 0 at 200.
  for (auto [d, w] : std::vector<std::pair<double, double>>{
           {0, 1}, {40, 1}, {40.5, 40 / 40.5}, {100, 0.4}, {199, 40.0 / 199}, {200, 0}, {1000, 0}})
    EXPECT_DOUBLE_EQ(ElectricFieldCore::inducedWeight(d), w) << d;
}

TEST(ElectricFieldTest, TouchingChargesShareTheirMeanRoundedDownToATenth) {
  struct Case {
    std::vector<double> charges;
    double mean;
  };
  // Down means towards minus infinity, not towards zero: 4/3 becomes 1.3 but −4/3 becomes −1.4.
  // The pair {0.1, 0.7} guards the arithmetic, because its sum in doubles falls just under 0.8 and
  // flooring that directly could give 0.3.
  const std::vector<Case> cases = {
      {{1, 2}, 1.5},       {{1, 1, 2}, 1.3},       {{-1, -1, -2}, -1.4}, {{0.1, 0.7}, 0.4},
      {{-4.9, -4.7}, -4.8}, {{0.1, 0.2}, 0.1},      {{-0.1, -0.2}, -0.2}, {{0, 0}, 0},
      {{3}, 3},
  };
  // Exact equality is intended: the result must be the very double that the decimal literal
  // denotes.
  for (const Case& c : cases) EXPECT_EQ(ElectricField_Update::sharedCharge(c.charges), c.mean) << c.mean;
}

TEST(ElectricFieldTest, SharingKeepsTheTotalWhenTheMeanIsAWholeTenthAndLosesUnderATenthAMemberElse) {
  std::mt19937 rng(11);
  std::uniform_int_distribution<int> tenths(-99, 99), size(2, 6);
  for (int trial = 0; trial < 2000; ++trial) {
    std::vector<double> charges;
    // The total is kept in integer tenths so that the divisibility check below is exact, which a
    // sum of doubles could not promise.
    long long total = 0;
    for (int i = size(rng); i > 0; --i) {
      const int t = tenths(rng);
      total += t;
      charges.push_back(t / 10.0);
    }
    const double mean = ElectricField_Update::sharedCharge(charges);
    const double before = total / 10.0, after = mean * charges.size();
    const double n = static_cast<double>(charges.size());
    // The size is cast to a signed type because total may be negative; with an unsigned operand it
    // would wrap to a huge value and the remainder would be wrong.
    if (total % static_cast<long long>(charges.size()) == 0) {
      EXPECT_NEAR(after, before, 1e-9);
    } else {
      // Rounding down lowers the total for negative charges too: −1, −1, −2 sum to −4 and end as 3
      // × −1.4 = −4.2. The loss is the remainder in tenths, at most n − 1 of them, hence strictly
      // under 0.1 n.
      EXPECT_LT(after, before);
      EXPECT_LT(before - after, 0.1 * n);
    }
  }
}

TEST(ElectricFieldTest, APassGivesInducedValuesFieldsAndTheNearestCharge) {
  Pass p;
  auto a = charge("a", 2, 0, 0), b = charge("b", -3, 100, 0);
  p.run({a, b});
  ASSERT_EQ(a->induced.size(), 1u);
  // At 100 px the weight is 0.4, so a gets 3 × 0.4 and b gets 2 × 0.4. Both are positive although
  // the charges differ in sign: magnitudes are what count here.
  EXPECT_DOUBLE_EQ(a->induced[0], 1.2);
  EXPECT_DOUBLE_EQ(b->induced[0], 0.8);
  EXPECT_DOUBLE_EQ(a->ganNum, 1.2);
  ASSERT_EQ(a->fields.size(), 1u);
  // At a: b's field only (a's own adds nothing on itself), pointing at b.
  EXPECT_DOUBLE_EQ(a->fields[0].x, 9e9 * 3 / 1e4);
  EXPECT_EQ(a->fields[0].nearNum, -3);
  EXPECT_EQ(b->fields[0].nearNum, 2);
  EXPECT_EQ(a->overs, 1);
  // The field function leaves out the excluded uids and reads the last pass.
  std::vector<std::string> withoutA = {"a"};
  // Halfway between them, a's field pushes towards b and b's pulls the same way, so the magnitudes
  // add: 3 with a left out, 2 + 3 with nobody excluded.
  EXPECT_DOUBLE_EQ(a->getElecVFunc({50, 0}, &withoutA).x, 9e9 * 3 / 2500);
  EXPECT_DOUBLE_EQ(a->getElecVFunc({50, 0}, nullptr).x, 9e9 * 5 / 2500);
  EXPECT_EQ(a->staCompArr.lock()->size(), 2u);
  // The charge holds a weak reference to the pass's own array, not a copy, so it sees what later
  // passes put there.
  EXPECT_EQ(a->allCompArr.lock().get(), p.update.allCompArr.get());
}

TEST(ElectricFieldTest, AChainOfTouchesIsOneGroupWhoseMembersShareAndKnowEachOther) {
  Pass p;
  // a touches b, b touches c, a does not touch c; d touches nothing.
  auto a = touchable("a", 1, 0, 0), b = touchable("b", 1, 15, 0), c = touchable("c", 2, 30, 0),
       d = touchable("d", 5, 300, 0);
  // The boxes span −10 to 10, 5 to 25 and 20 to 40, so a and c are linked only through b. The sum
  // 1 + 1 + 2 over three gives 1.3 after rounding down.
  p.run({a, b, c, d});
  ASSERT_EQ(p.update.huiArr.size(), 1u);
  EXPECT_EQ(p.update.huiArr[0].size(), 3u);
  for (const auto& m : {a, b, c}) {
    EXPECT_DOUBLE_EQ(m->elecNum, 1.3);
    // A friend list leaves out its owner but holds the whole rest of the group, so a lists c
    // without touching it.
    EXPECT_EQ(m->friendArr.size(), 2u);
  }
  EXPECT_TRUE(d->friendArr.empty());
  EXPECT_EQ(d->elecNum, 5);
}

TEST(ElectricFieldTest, ChargesOnOneOutlineOrWithoutTouchTestDoNotShare) {
  Pass p;
  auto a = touchable("a", 1, 0, 0), b = touchable("b", 2, 5, 0);
  // Only equality of the two pointers matters; a's address is simply a convenient common value.
  b->sharedOutline = a->sharedOutline = a.get();
  auto c = touchable("c", 1, 200, 0), e = touchable("e", 3, 205, 0);
  // The boxes of c and e overlap, so canhit alone keeps them apart. One charge without it is
  // enough to prevent the pair.
  e->canhit = false;
  p.run({a, b, c, e});
  EXPECT_TRUE(p.update.huiArr.empty());
  EXPECT_EQ(a->elecNum, 1);
  EXPECT_EQ(b->elecNum, 2);
  EXPECT_EQ(e->elecNum, 3);
}

TEST(ElectricFieldTest, ALockedMemberKeepsItsChargeButIsAFriendAndCanBeNearest) {
  Pass p;
  auto locked = touchable("l", 4, 0, 0), a = touchable("a", 1, 15, 0), b = touchable("b", 2, 30, 0);
  locked->isLock = true;
  // The locked charge links into the group but stays out of the mean: (1 + 2) / 2 = 1.5. Counting
  // its 4 would have given 7/3, rounded down to 2.3.
  p.run({locked, a, b});
  EXPECT_EQ(locked->elecNum, 4);
  EXPECT_DOUBLE_EQ(a->elecNum, 1.5);
  EXPECT_DOUBLE_EQ(b->elecNum, 1.5);
  EXPECT_EQ(a->friendArr.size(), 2u);
  EXPECT_TRUE(locked->induced.empty());
  EXPECT_TRUE(locked->fields.empty());
  EXPECT_EQ(locked->overs, 0);
  // Out of the core: a's induced value comes from b alone (15 px: weight 1).
  ASSERT_EQ(a->induced.size(), 1u);
  EXPECT_DOUBLE_EQ(a->induced[0], 1.5);
  EXPECT_DOUBLE_EQ(b->induced[0], 1.5);
  // The locked charge and b are both 15 px from a, so this also fixes how a tie goes: to the one
  // that comes first on the bench.
  EXPECT_EQ(a->fields[0].nearNum, 4) << "the locked charge is a's nearest";
  EXPECT_EQ(p.update.core_->elecArr().size(), 2u);
}

TEST(ElectricFieldTest, EachUnlockedChargeAfterALockedOneGetsItsOwnInducedValue) {
  Pass p;
  auto locked = charge("l", 9, 0, 0), a = charge("a", 1, 500, 0), b = charge("b", 5, 600, 0);
  locked->isLock = true;
  // With a locked charge first, positions in the core and on the bench differ by one. The distinct
  // charges 1 and 5 make a value delivered by the wrong index show up.
  p.run({locked, a, b});
  EXPECT_DOUBLE_EQ(a->induced.at(0), 5 * 0.4);
  EXPECT_DOUBLE_EQ(b->induced.at(0), 1 * 0.4);
}

TEST(ElectricFieldTest, ALoneChargeGetsNoFieldCallAndNoBenchMeansNothing) {
  Pass p;
  auto a = charge("a", 1, 0, 0);
  p.run({a});
  // The induced value is still delivered, as 0, but with no other charge there is no nearest one
  // and setElectricField is not called.
  EXPECT_EQ(a->induced, std::vector<double>{0});
  EXPECT_TRUE(a->fields.empty());
  // A charge on no bench: the pass finds nothing and the field is gone.
  auto stray = charge("s", 1, 1000, 0);
  p.update.checkAllChanged(static_cast<ElecCharged*>(stray.get()));
  EXPECT_TRUE(p.update.allCompArr->empty());
  // The function a received in the earlier pass reads the present state, which the empty pass has
  // cleared, so even a's own field is gone.
  EXPECT_EQ(a->getElecVFunc({100, 0}, nullptr).x, 0);
  EXPECT_EQ(a->induced.size(), 1u);
  p.update.checkAllChanged(nullptr);
  EXPECT_TRUE(p.update.staCompArr->empty());
}

TEST(ElectricFieldTest, ACompositesChargesJoinInItsOwnOrderAndTheBenchTopmostFirst) {
  struct Rod : ElecCharged {
    int begins = 0;
    void caculateBegin() override { ++begins; }
  };
  auto rod = std::make_shared<Rod>();
  rod->isZuHe = true;
  auto r1 = charge("r1", 1, 0, 0), r2 = charge("r2", -1, 60, 0);
  rod->zuheCompArr = {r1, r2};
  auto top = charge("top", 2, 300, 0);
  auto bench = std::make_shared<FieldBench>();
  bench->topmostFirst = {top, rod};
  ElectricField_Update update(bench);
  // The composite is replaced in place by its charges and is not listed itself: bench order {top,
  // rod} becomes top, r1, r2.
  update.checkAllChanged(rod.get());
  ASSERT_EQ(update.allCompArr->size(), 3u);
  EXPECT_EQ((*update.allCompArr)[0]->uid, "top");
  EXPECT_EQ((*update.allCompArr)[1]->uid, "r1");
  EXPECT_EQ((*update.allCompArr)[2]->uid, "r2");
  EXPECT_EQ(update.staCompArr->size(), 2u);
  // The composite hears the start once, not once for each of its charges.
  EXPECT_EQ(rod->begins, 1);
  EXPECT_EQ(r1->fields.at(0).nearNum, -1);
}
