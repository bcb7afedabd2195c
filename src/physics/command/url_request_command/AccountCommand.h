#pragma once
// AccountCommand: the base of the account commands. Each is made for one
// notification, keeps the notification's body, and stays alive through the
// callbacks it hands to the request layer until its reply arrives.

#include <memory>

#include "physics/model/URLRequestProxy.h"
#include "physics/model/UserDataProxy.h"
#include "platform/core/Value.h"
#include "platform/mvc/Command.h"

namespace physics {

class AccountCommand : public platform::mvc::SimpleCommand {
 protected:
  std::shared_ptr<URLRequestProxy> requests() const;
  std::shared_ptr<UserDataProxy> users() const;
  // This command, held by a callback until it runs.
  template <class T>
  std::shared_ptr<T> self() {
    return std::static_pointer_cast<T>(shared_from_this());
  }
  // Judges the reply's `ret` and calls `then` for 0.
  int judge(const platform::core::Value& reply, const URLRequestProxy::Complete& then);
  static bool hasData(const platform::core::Value& reply) { return reply["data"].toBool(); }

  platform::core::Value body_;
};

}  // namespace physics
