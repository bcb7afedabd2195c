/*
 * Composes, inverts and applies affine transforms; scale and rotate act after what the matrix
 * already does, so they change its translation too.
 */
#include "platform/display/Matrix.h"

#include <algorithm>
#include <cmath>

namespace platform::display {

Matrix Matrix::concat(const Matrix& m) const {
  return {a * m.a + b * m.c, a * m.b + b * m.d,          c * m.a + d * m.c,
          c * m.b + d * m.d, tx * m.a + ty * m.c + m.tx, tx * m.b + ty * m.d + m.ty};
}

Matrix Matrix::inverted() const {
  double det = a * d - b * c;
  // A flattened matrix has no inverse; undoing just the translation avoids dividing by zero.
  if (det == 0) return {1, 0, 0, 1, -tx, -ty};
  Matrix r;
  r.a = d / det;
  r.b = -b / det;
  r.c = -c / det;
  r.d = a / det;
  // The inverse offset goes through the inverted linear part: doubling plus 10 inverts to halving
  // minus 5, so 10 becomes 30 and then 10 again.
  r.tx = -(r.a * tx + r.c * ty);
  r.ty = -(r.b * tx + r.d * ty);
  return r;
}

Rectangle Matrix::transformBounds(const Rectangle& r) const {
  Point p[4] = {transform(r.x, r.y), transform(r.right(), r.y), transform(r.x, r.bottom()),
                transform(r.right(), r.bottom())};
  double l = p[0].x, t = p[0].y, rt = p[0].x, bt = p[0].y;
  // A rotation can make any corner the outermost.
  for (auto& q : p) {
    l = std::min(l, q.x);
    t = std::min(t, q.y);
    rt = std::max(rt, q.x);
    bt = std::max(bt, q.y);
  }
  return {l, t, rt - l, bt - t};
}

void Matrix::scale(double sx, double sy) {
  a *= sx;
  b *= sy;
  c *= sx;
  d *= sy;
  tx *= sx;
  ty *= sy;
}

void Matrix::rotate(double angle) {
  double cs = std::cos(angle), sn = std::sin(angle);
  *this = concat({cs, sn, -sn, cs, 0, 0});
}

}  // namespace platform::display
