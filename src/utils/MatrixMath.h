#pragma once
// MatrixMath: a dense matrix of doubles kept row after row, with the few
// operations the linear systems of the lab need (least-squares fits, nodal
// analysis): multiply, add and subtract in place, transpose, inverse.
// A system N · s = r is solved as N.inverse(), then .multiply(r).

#include <vector>

namespace utils {

class MatrixMath {
 public:
  // A rows × columns matrix of zeros (negative sizes count as 0).
  explicit MatrixMath(int rows = 0, int columns = 0);

  int rows() const { return rows_; }
  int columns() const { return columns_; }
  // The elements, row after row: row i, column j at i × columns() + j.
  const std::vector<double>& m() const { return m_; }

  // An index outside the matrix writes nothing and reads NaN.
  void setElement(int row, int column, double value);
  double getElement(int row, int column) const;
  // Takes the size rows × columns and the values row after row; missing
  // values are 0, extra ones are ignored.
  void setMatrixFromVector(const std::vector<double>& values, int rows, int columns);

  // An independent copy.
  MatrixMath clone() const { return *this; }
  // In place: this becomes this × b (this's rows, b's columns). When b's
  // rows differ from this's columns the result holds NaN and a log line
  // says so.
  void multiply(const MatrixMath& b);
  // In place, element by element (this + b, this − b); a b of another size
  // changes nothing and is logged.
  void add(const MatrixMath& b);
  void substract(const MatrixMath& b);
  // A new columns × rows matrix; this stays as it is.
  MatrixMath transpose() const;
  // A new matrix of this size holding the inverse of this square matrix.
  // A singular, not square or not finite matrix gives every element NaN
  // and sets *singular (when given) to true, so a result read from it is
  // never a number that looks right.
  MatrixMath inverse(bool* singular = nullptr) const;
  // True when every element is a finite number.
  bool isFinite() const;
  // Writes the matrix to the debug log, one line per row.
  void traceMatrix() const;

  // A pivot of the row- and column-scaled matrix (every row and column at
  // most 1 in size) below this counts as zero: the matrix is then singular
  // to within the rounding of its elements (fewer than four good digits
  // would be left in the inverse).
  static constexpr double kSingularPivot = 1e-12;

 private:
  int rows_ = 0, columns_ = 0;
  std::vector<double> m_;
};

}  // namespace utils
