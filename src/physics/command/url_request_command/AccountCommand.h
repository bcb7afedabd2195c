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
  // The reply carries a profile (a record).
  static bool hasData(const platform::core::Value& reply) { return reply["data"].isObject(); }
  // Ends a waiting prompt for a request that failed: a reply that cannot be
  // read (`why` from the error callback, or none) shows the unreadable-reply
  // text with the failure face, a network failure the "net_error" text.
  static void promptFailure(const std::string& why = URLRequestProxy::kUnreadableReply);
  // The waiting prompt (the spinner) is what shows.
  static bool waiting();

  platform::core::Value body_;
};

}  // namespace physics
