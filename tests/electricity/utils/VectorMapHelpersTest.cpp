/*
 * Checks three small helpers on their own: vector sums and distances, a map that takes numbers or
 * texts as keys, and a clear that acts on the caller's vector.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "electricity/utils/HashMap.h"
#include "electricity/utils/Vector2DMath.h"
#include "electricity/utils/VectorUtil.h"

using namespace electricity;

TEST(Vector2DMath, DistancesToItselfAreExactlyZeroAndAddWorksInPlace) {
  Vector2DMath p(123.456, -7.89);
  // Compared exactly, not within a tolerance: 123.456 has no exact binary form, but a number minus
  // itself is still 0.
  EXPECT_EQ(p.dist(p), 0.0);
  EXPECT_EQ(p.dist_XY(p.x, p.y), 0.0);
  EXPECT_EQ(p.distSquared_XY(p.x, p.y), 0.0);

  Vector2DMath a(3, 4);
  EXPECT_DOUBLE_EQ(a.length(), 5);
  EXPECT_DOUBLE_EQ(a.dist(Vector2DMath()), 5);
  // From (3, 4) to (0, 8) the differences are 3 and 4 in size, so the square is 25.
  EXPECT_DOUBLE_EQ(a.distSquared_XY(0, 8), 9 + 16);
  a.add(Vector2DMath());
  EXPECT_EQ(a.x, 3);
  EXPECT_EQ(a.y, 4);
  Vector2DMath sum;
  sum.add(a);
  sum.add(Vector2DMath(-1, 0.5));
  EXPECT_EQ(sum.x, 2);
  EXPECT_EQ(sum.y, 4.5);
}

TEST(HashMap, OneValuePerKeyAndNullForAMissingKey) {
  HashMap<int> nodes;
  EXPECT_TRUE(nodes.get_ValyeArray().empty());
  nodes.put(3, 3);
  nodes.put(3, 3);
  nodes.put(5, 5);
  auto values = nodes.get_ValyeArray();
  // Sorted first, so the test doesn't depend on the order in which the map lists its values.
  std::sort(values.begin(), values.end());
  EXPECT_EQ(values, (std::vector<int>{3, 5}));
  EXPECT_EQ(nodes.get(4), nullptr);

  // Texts are keys of their own; a later put replaces the earlier value.
  auto first = std::make_shared<std::string>("first");
  auto later = std::make_shared<std::string>("later");
  HashMap<std::shared_ptr<std::string>> classes;
  classes.put("cn.com.mirelo.mech.view::Box", first);
  classes.put("cn.com.mirelo.mech.view::Box", later);
  ASSERT_TRUE(classes.get("cn.com.mirelo.mech.view::Box"));
  // Compares the shared pointers, not the texts they hold.
  EXPECT_EQ(*classes.get("cn.com.mirelo.mech.view::Box"), later);
  EXPECT_EQ(classes.get("3"), nullptr);
  EXPECT_EQ(classes.size(), 1u);
}

TEST(VectorUtil, ClearEmptiesTheVectorEveryHolderSees) {
  auto rows = std::make_shared<std::vector<int>>(std::vector<int>{1, 2, 3});
  // A second owner of the same vector would still see three numbers if clearing swapped in a new
  // one.
  auto alsoHeld = rows;
  VectorUtil::clear(*rows);
  EXPECT_TRUE(alsoHeld->empty());
  VectorUtil::clear(*rows);  // an empty vector stays empty
  EXPECT_TRUE(rows->empty());
}
