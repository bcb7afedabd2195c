#pragma once
// ArrayUtil: membership and in-place removal on the lab's lists. An element
// occurs in a list when the list holds that very object (shared pointers
// compare by identity) or, for numbers and texts, an equal value.

#include <algorithm>
#include <vector>

namespace mech {

class ArrayUtil {
 public:
  // `value` occurs in arr.
  template <class T, class V>
  static bool arrayContainsValue(const std::vector<T>& arr, const V& value) {
    return std::find(arr.begin(), arr.end(), value) != arr.end();
  }
  // Every element of items occurs in arr, in any order and wherever.
  template <class T, class U>
  static bool arrayContainsArray(const std::vector<T>& arr, const std::vector<U>& items) {
    return std::all_of(items.begin(), items.end(), [&](const U& v) { return arrayContainsValue(arr, v); });
  }
  // A shallow copy: the same elements in the same order.
  template <class T>
  static std::vector<T> copyArray(const std::vector<T>& arr) {
    return arr;
  }
  // Empties arr in place: every holder of this list sees it empty.
  template <class T>
  static void clear(std::vector<T>& arr) {
    arr.clear();
  }
  // Removes, in place, every element of arr that is `value`.
  template <class T, class V>
  static void removeValueFromArray(std::vector<T>& arr, const V& value) {
    std::erase_if(arr, [&](const T& e) { return e == value; });
  }
  // Removes, in place, every element of arr that occurs in items.
  template <class T, class U>
  static void removeArrayFromArray(std::vector<T>& arr, const std::vector<U>& items) {
    std::erase_if(arr, [&](const T& e) { return arrayContainsValue(items, e); });
  }
};

}  // namespace mech
