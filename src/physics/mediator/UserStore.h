#pragma once
// UserStore: what the shell's mediators need of the user store
// ("UserDataProxy"), in one place. Each call uses the proxy's own operation
// when it offers it; the offline stand-in of this build offers only the
// current user and its record, and the rest is then done in memory: the
// record is the current one, the guest is the user without an email
// address (no guest address is stored), and nothing is written.

#include <memory>
#include <string>

#include "physics/data/UserData.h"
#include "physics/model/UserDataProxy.h"
#include "platform/core/Value.h"
#include "platform/mvc/Facade.h"

namespace physics {

class UserStore {
 public:
  template <class P = UserDataProxy>
  static std::shared_ptr<P> proxy() {
    return platform::mvc::Facade::current().retrieveProxy<P>(UserDataProxy::NAME);
  }
  // The stored current user's id, -1 when none.
  static int currentUserId() {
    auto p = proxy();
    return p ? p->currentUserId() : -1;
  }
  static std::shared_ptr<UserData> getUserData(int userId) {
    auto p = proxy();
    return p ? p->getUserData(userId) : nullptr;
  }
  // Files the record under its id and makes it the current user.
  template <class P = UserDataProxy>
  static void setUserData(const std::shared_ptr<UserData>& record) {
    auto p = proxy<P>();
    if constexpr (requires(P& q) { q.setUserData(record); }) {
      if (p) return p->setUserData(record);
    }
    UserData::setInstance(record);
  }
  // Forgets the current user; no current record is left.
  template <class P = UserDataProxy>
  static void loginOutCurrentUser() {
    auto p = proxy<P>();
    if constexpr (requires(P& q) { q.loginOutCurrentUser(); }) {
      if (p) return p->loginOutCurrentUser();
    }
    UserData::setInstance(nullptr);
  }
  // The current user is the guest.
  template <class P = UserDataProxy>
  static bool isGuest() {
    auto p = proxy<P>();
    if constexpr (requires(P& q) { q.isGuest(); }) {
      if (p) return p->isGuest();
    }
    return UserData::getInstance()->email.empty();
  }
  // Copies every member of `data` that the record has into it; false for other keys.
  static bool setField(UserData& record, const std::string& key, const platform::core::Value& value);
};

}  // namespace physics
