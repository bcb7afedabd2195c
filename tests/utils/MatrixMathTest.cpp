// Dense matrices: layout, in-place operations, copies, and inverses of
// regular, badly scaled and singular matrices.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "utils/MatrixMath.h"

using utils::MatrixMath;

namespace {

// Checks dense matrices of doubles stored row after row in one vector. The helper of fills a
// matrix from such a list, and allNaN recognises the result of a failed inverse. multiply, add and
// substract change their receiver, while clone, transpose and inverse return a new matrix, so the
// tests also look at the operand afterwards.
MatrixMath of(int rows, int columns, std::vector<double> values) {
  MatrixMath m;
  m.setMatrixFromVector(values, rows, columns);
  return m;
}

// NaN compares unequal even to itself, so an equality check could not do this.
bool allNaN(const MatrixMath& m) {
  for (double v : m.m())
    if (!std::isnan(v)) return false;
  return true;
}

}  // namespace

TEST(MatrixMath, NewMatrixIsZerosRowAfterRow) {
  MatrixMath m(3, 2);
  EXPECT_EQ(m.rows(), 3);
  EXPECT_EQ(m.columns(), 2);
  ASSERT_EQ(m.m().size(), 6u);
  for (double v : m.m()) EXPECT_EQ(v, 0);
  m.setElement(2, 1, 7);
  // Row 2, column 1 of a two-column matrix sits at 2 × 2 + 1 = 5.
  EXPECT_EQ(m.m()[5], 7);
  EXPECT_EQ(m.getElement(2, 1), 7);
}

TEST(MatrixMath, MultiplyInPlaceTakesTheRightOperandsColumns) {
  auto a = of(2, 3, {1, 2, 3, 4, 5, 6});
  // The first row gives 1 - 3 = -2 and the second 4 - 6 = -2; the receiver shrinks from three
  // columns to one.
  a.multiply(of(3, 1, {1, 0, -1}));
  EXPECT_EQ(a.rows(), 2);
  EXPECT_EQ(a.columns(), 1);
  EXPECT_EQ(a.m(), (std::vector<double>{-2, -2}));

  // The circuit chain: (nodes − 1) × branches, branches × branches, branches × 1.
  auto incidence = of(2, 3, {1, -1, 0, 0, 1, -1});
  MatrixMath conductance(3, 3);
  for (int i = 0; i < 3; ++i) conductance.setElement(i, i, i + 1);
  // Scaling the columns by 1, 2, 3 gives rows (1, -2, 0) and (0, 2, -3), whose sums are the -1 and
  // -1 below.
  incidence.multiply(conductance);
  incidence.multiply(of(3, 1, {1, 1, 1}));
  EXPECT_EQ(incidence.rows(), 2);
  EXPECT_EQ(incidence.columns(), 1);
  EXPECT_EQ(incidence.m(), (std::vector<double>{-1, -1}));
}

TEST(MatrixMath, AddSubtractTransposeAndCloneAreIndependent) {
  auto a = of(2, 2, {1, 2, 3, 4});
  auto copy = a.clone();
  a.add(of(2, 2, {1, 1, 1, 1}));
  EXPECT_EQ(a.m(), (std::vector<double>{2, 3, 4, 5}));
  EXPECT_EQ(copy.m(), (std::vector<double>{1, 2, 3, 4}));
  a.substract(of(2, 2, {2, 3, 4, 5}));
  EXPECT_EQ(a.m(), (std::vector<double>{0, 0, 0, 0}));

  auto r = of(2, 3, {1, 2, 3, 4, 5, 6});
  auto t = r.transpose();
  EXPECT_EQ(t.rows(), 3);
  EXPECT_EQ(t.m(), (std::vector<double>{1, 4, 2, 5, 3, 6}));
  EXPECT_EQ(r.m(), (std::vector<double>{1, 2, 3, 4, 5, 6}));
}

TEST(MatrixMath, InverseSolvesTheNormalEquationsAndLeavesItsReceiver) {
  // Sums for a line through (1, 3), (2, 5), (3, 7): count 3, x 6, x squared 14, y 15, xy 34. The
  // solution is intercept 1, slope 2.
  auto n = of(2, 2, {3, 6, 6, 14});
  // Starts at the wrong answer, so inverse has to write the flag even on success.
  bool singular = true;
  auto s = n.inverse(&singular);
  EXPECT_FALSE(singular);
  EXPECT_EQ(n.m(), (std::vector<double>{3, 6, 6, 14}));
  s.multiply(of(2, 1, {15, 34}));
  EXPECT_NEAR(s.getElement(0, 0), 1, 1e-12);
  EXPECT_NEAR(s.getElement(1, 0), 2, 1e-12);
}

TEST(MatrixMath, InverseTimesMatrixIsIdentity) {
  struct Case {
    const char* name;
    int n;
    std::vector<double> values;
    double tolerance;
  };
  // The first matrix has 0 in its top left, so elimination cannot start there. The second has
  // determinant 1 although one pivot is 1e-8, so a fixed cutoff on pivot size could reject it.
  // Hilbert matrices magnify rounding, hence the looser tolerance.
  const std::vector<Case> cases{
      {"needs a row swap", 3, {0, 2, 1, 1, 0, 0, 3, 1, 4}, 1e-14},
      {"scaled far apart", 2, {1e-8, 0, 0, 1e8}, 1e-14},
      {"Hilbert 5", 5, {}, 1e-9},
  };
  // Taken by copy because the Hilbert values are filled in here.
  for (auto c : cases) {
    if (std::string(c.name) == "Hilbert 5")
      for (int i = 0; i < 5; ++i)
        for (int j = 0; j < 5; ++j) c.values.push_back(1.0 / (i + j + 1));
    auto a = of(c.n, c.n, c.values);
    bool singular = true;
    auto product = a.inverse(&singular);
    EXPECT_FALSE(singular) << c.name;
    product.multiply(a);
    for (int i = 0; i < c.n; ++i)
      for (int j = 0; j < c.n; ++j)
        EXPECT_NEAR(product.getElement(i, j), i == j ? 1 : 0, c.tolerance) << c.name << " " << i << "," << j;
  }
}

TEST(MatrixMath, SingularOrNotFiniteInverseIsReportedAndHoldsNoNumber) {
  const double inf = std::numeric_limits<double>::infinity();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  struct Case {
    const char* name;
    int rows, columns;
    std::vector<double> values;
  };
  // Equal x values make the columns proportional: 3 × 12 - 6 × 6 = 0. With x 0.1 rounding may
  // leave a tiny remainder, so testing for exactly zero is not enough. In the rank 2 case, row
  // three is twice row two minus row one.
  const std::vector<Case> cases{
      {"zeros", 2, 2, {0, 0, 0, 0}},
      {"equal x line fit", 2, 2, {3, 6, 6, 12}},
      {"equal x 0.1 line fit", 2, 2, {3, 0.1 + 0.1 + 0.1, 0.1 + 0.1 + 0.1, 0.01 + 0.01 + 0.01}},
      {"rank 2 of 3", 3, 3, {1, 2, 3, 4, 5, 6, 7, 8, 9}},
      {"zero column", 2, 2, {1, 0, 2, 0}},
      {"not square", 2, 3, {1, 0, 0, 0, 1, 0}},
      {"infinite", 2, 2, {1, inf, inf, inf}},
      {"not a number", 2, 2, {1, nan, 0, 1}},
  };
  for (const auto& c : cases) {
    auto a = of(c.rows, c.columns, c.values);
    bool singular = false;
    auto inv = a.inverse(&singular);
    EXPECT_TRUE(singular) << c.name;
    // Even a failed inverse keeps its receiver's shape, 2 × 3 included, and the NaN filling
    // carries into later arithmetic if a caller ignores the flag.
    EXPECT_EQ(inv.rows(), c.rows) << c.name;
    EXPECT_EQ(inv.columns(), c.columns) << c.name;
    EXPECT_TRUE(allNaN(inv)) << c.name;
  }
}
