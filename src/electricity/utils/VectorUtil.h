#pragma once
// VectorUtil: empties a typed vector in place, so that everyone who holds
// that same vector sees it empty.

#include <vector>

namespace electricity {

class VectorUtil {
 public:
  template <class T, class A>
  static void clear(std::vector<T, A>& vector) {
    vector.clear();
  }
};

}  // namespace electricity
