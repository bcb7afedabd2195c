/*
 * Implements a dense matrix over one row-major vector, so the two sizes and the vector have to
 * change together. Size mismatches and failed inversions are logged, not thrown: multiply and
 * inverse then hand back NaN elements, while add and substract leave the matrix alone. The inverse
 * rejects a bad input, balances rows and columns on a copy, eliminates beside an identity matrix
 * and undoes the balancing at the end, so the matrix it is called on stays as it was.
 */
#include "utils/MatrixMath.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <sstream>

#include "platform/core/Log.h"

namespace utils {

namespace {
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

void logLine(const std::string& line) { platform::core::log::write("MatrixMath - " + line); }

std::string sizeText(int rows, int columns) { return std::to_string(rows) + " x " + std::to_string(columns); }
}  // namespace

// m_ is sized from rows_ and columns_, so it has to stay declared after them. The cast to size_t
// comes before the product, which keeps the product out of int overflow.
MatrixMath::MatrixMath(int rows, int columns)
    : rows_(std::max(rows, 0)), columns_(std::max(columns, 0)), m_(std::size_t(rows_) * columns_, 0.0) {}

void MatrixMath::setElement(int row, int column, double value) {
  if (row < 0 || row >= rows_ || column < 0 || column >= columns_) return;
  m_[std::size_t(row) * columns_ + column] = value;
}

double MatrixMath::getElement(int row, int column) const {
  if (row < 0 || row >= rows_ || column < 0 || column >= columns_) return kNaN;
  return m_[std::size_t(row) * columns_ + column];
}

void MatrixMath::setMatrixFromVector(const std::vector<double>& values, int rows, int columns) {
  rows_ = std::max(rows, 0);
  columns_ = std::max(columns, 0);
  m_.assign(std::size_t(rows_) * columns_, 0.0);
  // The shorter length bounds the copy: of 5 values for a 2 x 2 matrix 4 are taken, and 3 values
  // leave the last element at the 0 set above.
  std::copy_n(values.begin(), std::min(values.size(), m_.size()), m_.begin());
}

void MatrixMath::multiply(const MatrixMath& b) {
  // The product is built apart from m_, whose rows are still being read while their results add
  // up; this also lets a matrix be multiplied by itself.
  std::vector<double> out(std::size_t(rows_) * b.columns_, 0.0);
  if (b.rows_ != columns_) {
    logLine("multiply of " + sizeText(rows_, columns_) + " by " + sizeText(b.rows_, b.columns_));
    std::fill(out.begin(), out.end(), kNaN);
  } else {
    for (int i = 0; i < rows_; ++i)
      for (int k = 0; k < columns_; ++k) {
        const double a = m_[std::size_t(i) * columns_ + k];
        for (int j = 0; j < b.columns_; ++j)
          out[std::size_t(i) * b.columns_ + j] += a * b.m_[std::size_t(k) * b.columns_ + j];
      }
  }
  // Changed last, because the loops above index m_ with the old width.
  columns_ = b.columns_;
  m_ = std::move(out);
}

void MatrixMath::add(const MatrixMath& b) {
  if (b.rows_ != rows_ || b.columns_ != columns_) {
    logLine("add of " + sizeText(b.rows_, b.columns_) + " to " + sizeText(rows_, columns_));
    return;
  }
  for (std::size_t i = 0; i < m_.size(); ++i) m_[i] += b.m_[i];
}

void MatrixMath::substract(const MatrixMath& b) {
  if (b.rows_ != rows_ || b.columns_ != columns_) {
    logLine("substract of " + sizeText(b.rows_, b.columns_) + " from " + sizeText(rows_, columns_));
    return;
  }
  for (std::size_t i = 0; i < m_.size(); ++i) m_[i] -= b.m_[i];
}

MatrixMath MatrixMath::transpose() const {
  MatrixMath t(columns_, rows_);
  for (int i = 0; i < rows_; ++i)
    for (int j = 0; j < columns_; ++j) t.m_[std::size_t(j) * rows_ + i] = m_[std::size_t(i) * columns_ + j];
  return t;
}

bool MatrixMath::isFinite() const {
  return std::all_of(m_.begin(), m_.end(), [](double v) { return std::isfinite(v); });
}

MatrixMath MatrixMath::inverse(bool* singular) const {
  MatrixMath failed(rows_, columns_);
  std::fill(failed.m_.begin(), failed.m_.end(), kNaN);
  // Sets the flag, logs the reason and returns a copy of the NaN matrix, so a caller that passed
  // no flag still sees the failure in the elements.
  auto fail = [&](const char* why) {
    if (singular) *singular = true;
    logLine(std::string("inverse of a ") + why + " " + sizeText(rows_, columns_) + " matrix");
    return failed;
  };
  if (singular) *singular = false;
  if (rows_ != columns_) return fail("not square");
  // Has to come before the scaling: std::max(big, NaN) keeps big, so the scans below would pass
  // over a NaN.
  if (!isFinite()) return fail("not finite");
  const int n = rows_;
  // Scale rows, then columns, so that every row and column has its largest
  // element 1 in size: the pivots can then be judged against one threshold
  // whatever the units of the sums (a fit's Σx⁴ beside its n).
  std::vector<double> a = m_, rowScale(n), colScale(n);
  auto at = [&](std::vector<double>& v, int i, int j) -> double& { return v[std::size_t(i) * n + j]; };
  for (int i = 0; i < n; ++i) {
    double big = 0;
    for (int j = 0; j < n; ++j) big = std::max(big, std::abs(at(a, i, j)));
    if (big == 0) return fail("singular");
    rowScale[i] = 1 / big;
    for (int j = 0; j < n; ++j) at(a, i, j) *= rowScale[i];
  }
  // Rows (2, 4) and (1, 10) leave the row step as (0.5, 1) and (0.1, 1). Column 0 then has 0.5 as
  // its largest element and is doubled, which gives (1, 1) and (0.2, 1).
  for (int j = 0; j < n; ++j) {
    double big = 0;
    for (int i = 0; i < n; ++i) big = std::max(big, std::abs(at(a, i, j)));
    if (big == 0) return fail("singular");
    colScale[j] = 1 / big;
    for (int i = 0; i < n; ++i) at(a, i, j) *= colScale[j];
  }
  // Gauss–Jordan elimination with partial pivoting on [a | inv].
  std::vector<double> inv(std::size_t(n) * n, 0.0);
  for (int i = 0; i < n; ++i) at(inv, i, i) = 1;
  for (int col = 0; col < n; ++col) {
    int pivot = col;
    for (int i = col + 1; i < n; ++i)
      if (std::abs(at(a, i, col)) > std::abs(at(a, pivot, col))) pivot = i;
    const double p = at(a, pivot, col);
    // Written as a negation so that a NaN pivot fails as well.
    if (!(std::abs(p) > kSingularPivot)) return fail("singular");
    if (pivot != col)
      for (int j = 0; j < n; ++j) {
        std::swap(at(a, pivot, j), at(a, col, j));
        std::swap(at(inv, pivot, j), at(inv, col, j));
      }
    // p, and f below, are copies because at j == col the loops overwrite the elements they came
    // from, while later columns still need the old values.
    for (int j = 0; j < n; ++j) {
      at(a, col, j) /= p;
      at(inv, col, j) /= p;
    }
    for (int i = 0; i < n; ++i) {
      if (i == col) continue;
      const double f = at(a, i, col);
      if (f == 0) continue;
      for (int j = 0; j < n; ++j) {
        at(a, i, j) -= f * at(a, col, j);
        at(inv, i, j) -= f * at(inv, col, j);
      }
    }
  }
  // (R·A·C)⁻¹ = C⁻¹·A⁻¹·R⁻¹, so A⁻¹ = C·(R·A·C)⁻¹·R.
  MatrixMath out(n, n);
  // For a 1 x 1 matrix holding 4 the row scale is 0.25, the column scale 1 and the scaled inverse
  // 1, so the element is 1 × 1 × 0.25 = 0.25.
  for (int i = 0; i < n; ++i)
    for (int j = 0; j < n; ++j) out.m_[std::size_t(i) * n + j] = colScale[i] * at(inv, i, j) * rowScale[j];
  // Two large scales can overflow here although the pivots passed. An empty matrix also reaches
  // this point and returns as 0 x 0 with the flag false.
  if (!out.isFinite()) return fail("badly scaled");
  return out;
}

void MatrixMath::traceMatrix() const {
  logLine(sizeText(rows_, columns_));
  for (int i = 0; i < rows_; ++i) {
    std::ostringstream line;
    // 17 significant digits are enough to read the same double back from the log.
    line.precision(17);
    line << "[";
    for (int j = 0; j < columns_; ++j) line << (j ? ", " : "") << m_[std::size_t(i) * columns_ + j];
    line << "]";
    logLine(line.str());
  }
}

}  // namespace utils
