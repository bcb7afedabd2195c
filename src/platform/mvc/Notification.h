#pragma once
// A notification: a name (the only routing key), an optional body and an
// optional type (a sub-kind of the same name; empty means none).

#include <string>

#include "platform/core/Body.h"

namespace platform::mvc {

using core::Body;

class Notification {
 public:
  Notification(std::string name, Body body = {}, std::string type = {})
      : name_(std::move(name)), body_(std::move(body)), type_(std::move(type)) {}
  const std::string& getName() const { return name_; }
  const Body& getBody() const { return body_; }
  const std::string& getType() const { return type_; }
  bool hasType() const { return !type_.empty(); }

 private:
  std::string name_;
  Body body_;
  std::string type_;
};

}  // namespace platform::mvc
