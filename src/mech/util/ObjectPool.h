#pragma once
// ObjectPool: reusable objects of one class, shared by everyone who uses
// that class (the force labels circulate through the text-field pool every
// frame instead of being made anew). The pool lives in the program's
// context, so a fresh program starts with empty pools.

#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "platform/core/Context.h"

namespace mech {

template <class T>
class ObjectPool {
 public:
  using Factory = std::function<std::shared_ptr<T>()>;

  // The pool of T, made on first request.
  static ObjectPool& getPool() { return platform::core::Context::current().instance<ObjectPool<T>>(); }

  // What makes a new object when the pool is empty; the last one set counts.
  void setCreateObjFunc(Factory factory) { factory_ = std::move(factory); }
  // An object given back earlier (the latest first), else a new one from the
  // factory; null when the pool is empty and there is no factory.
  std::shared_ptr<T> getObject() {
    if (!free_.empty()) {
      auto object = std::move(free_.back());
      free_.pop_back();
      return object;
    }
    return factory_ ? factory_() : nullptr;
  }
  // Keeps the object for a later getObject(); null is ignored.
  void returnObject(std::shared_ptr<T> object) {
    if (object) free_.push_back(std::move(object));
  }
  // How many objects wait in the pool.
  std::size_t size() const { return free_.size(); }

 private:
  Factory factory_;
  std::vector<std::shared_ptr<T>> free_;
};

}  // namespace mech
