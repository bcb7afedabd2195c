#pragma once
// Body: what a notification carries. Plain data (tool names, flags, numbers,
// paths, records) is a Value, so that tools can send it as JSON; records that
// hold live objects travel as a shared_ptr to a small struct.

#include <any>
#include <memory>
#include <type_traits>

#include "platform/core/Value.h"

namespace platform::core {

class Body {
 public:
  Body() = default;  // none
  Body(Value v) : value_(std::move(v)), hasValue_(true) {}
  Body(const char* s) : Body(Value(s)) {}
  Body(std::string s) : Body(Value(std::move(s))) {}
  Body(bool b) : Body(Value(b)) {}
  Body(int i) : Body(Value(i)) {}
  Body(double d) : Body(Value(d)) {}
  template <class T>
  Body(std::shared_ptr<T> object) : object_(std::move(object)) {}

  // Neither a value nor an object.
  bool empty() const { return !hasValue_ && !object_.has_value(); }
  bool hasValue() const { return hasValue_; }
  bool hasObject() const { return object_.has_value(); }

  // The value; undefined when the body holds an object or nothing.
  const Value& value() const { return value_; }

  // The object as the type the sender gave it; null when the body holds
  // something else (another type, a value or nothing).
  template <class T>
  std::shared_ptr<T> object() const {
    if (auto* p = std::any_cast<std::shared_ptr<T>>(&object_)) return *p;
    return nullptr;
  }

 private:
  Value value_;
  bool hasValue_ = false;
  std::any object_;
};

}  // namespace platform::core
