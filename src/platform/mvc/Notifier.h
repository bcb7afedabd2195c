#pragma once
// Base of commands, mediators and proxies: sends notifications through the
// facade of the current context.

#include <string>

#include "platform/mvc/Notification.h"

namespace platform::mvc {

class Facade;

class Notifier {
 public:
  virtual ~Notifier() = default;
  void sendNotification(const std::string& name, Body body = {}, const std::string& type = {});
  // The facade of the current context.
  Facade& facade() const;
};

}  // namespace platform::mvc
