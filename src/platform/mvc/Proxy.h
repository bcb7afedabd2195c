#pragma once
// A proxy: holds a piece of the model under a registry name.

#include <memory>
#include <string>

#include "platform/mvc/Notifier.h"

namespace platform::mvc {

class Proxy : public Notifier, public std::enable_shared_from_this<Proxy> {
 public:
  explicit Proxy(std::string name) : name_(std::move(name)) {}
  const std::string& getProxyName() const { return name_; }
  virtual void onRegister() {}
  virtual void onRemove() {}

 private:
  std::string name_;
};

}  // namespace platform::mvc
