#pragma once
// Context: the home of every process-wide single instance (facade, resource
// manager, world ...). A test calls reset() and starts from a fresh program;
// the running program has one context for its life.

#include <functional>
#include <memory>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace platform::core {

class Context {
 public:
  static Context& current();
  Context() = default;
  // At exit the instances go as reset() takes them, newest first, so that a
  // destructor that still looks up an older instance finds it.
  ~Context() { reset(); }
  Context(const Context&) = delete;
  Context& operator=(const Context&) = delete;

  // The instance of T, created with `make` (or T's default constructor) on
  // first use. Creation may itself reach other instances.
  template <class T>
  T& instance() {
    if (T* t = find<T>()) return *t;
    return put<T>(std::make_shared<T>());
  }
  template <class T, class Make>
  T& instance(Make&& make) {
    if (T* t = find<T>()) return *t;
    return put<T>(make());
  }

  // The instance of T, or null when none was made.
  template <class T>
  T* find() const {
    auto it = slots_.find(std::type_index(typeid(T)));
    return it == slots_.end() ? nullptr : static_cast<T*>(it->second.get());
  }

  // Stores `object` as the instance of T, replacing any earlier one.
  template <class T>
  T& put(std::shared_ptr<T> object) {
    T& ref = *object;
    auto key = std::type_index(typeid(T));
    slots_[key] = object;
    order_.push_back(key);
    return ref;
  }

  // Destroys every instance, the newest first, and runs the reset hooks.
  void reset();

  // Called on every reset, for statics that live outside the slots.
  void onReset(std::function<void()> hook) { resetHooks_.push_back(std::move(hook)); }

 private:
  std::unordered_map<std::type_index, std::shared_ptr<void>> slots_;
  std::vector<std::type_index> order_;
  std::vector<std::function<void()>> resetHooks_;
};

}  // namespace platform::core
