#pragma once
// The set of callback types a body or constraint carries, in the order added.

#include <algorithm>

#include "platform/phys/CbType.h"

namespace platform::phys {

class CbTypeSet {
 public:
  // Adds `t` unless it is there already; false when it was.
  bool add(const CbTypePtr& t) {
    if (!t || has(t)) return false;
    types_.push_back(t);
    return true;
  }
  bool remove(const CbTypePtr& t) {
    auto it = std::find(types_.begin(), types_.end(), t);
    if (it == types_.end()) return false;
    types_.erase(it);
    return true;
  }
  void clear() { types_.clear(); }
  bool has(const CbTypePtr& t) const { return std::find(types_.begin(), types_.end(), t) != types_.end(); }
  bool hasAny(const CbTypeList& list) const {
    return std::any_of(list.begin(), list.end(), [&](const CbTypePtr& t) { return has(t); });
  }
  bool empty() const { return types_.empty(); }
  const CbTypeList& list() const { return types_; }

 private:
  CbTypeList types_;
};

}  // namespace platform::phys
