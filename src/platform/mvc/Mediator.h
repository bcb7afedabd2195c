#pragma once
// A mediator: stands between one view and the bus. It names the
// notifications it handles; the facade calls handleNotification for each.

#include <memory>
#include <string>
#include <vector>

#include "platform/mvc/Notifier.h"

namespace platform::mvc {

class Mediator : public Notifier, public std::enable_shared_from_this<Mediator> {
 public:
  explicit Mediator(std::string name) : name_(std::move(name)) {}
  const std::string& getMediatorName() const { return name_; }

  virtual std::vector<std::string> listNotificationInterests() const { return {}; }
  virtual void handleNotification(const Notification&) {}
  virtual void onRegister() {}
  virtual void onRemove() {}

 private:
  std::string name_;
};

}  // namespace platform::mvc
