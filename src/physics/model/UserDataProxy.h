#pragma once
// UserDataProxy ("UserDataProxy"): the user store. Until the account
// services are part of the build it stands for an offline guest: on
// registration the current record becomes the guest (userid 0) and the
// guest is logged in. Nothing is read or written.

#include <memory>

#include "physics/data/UserData.h"
#include "platform/mvc/Proxy.h"

namespace physics {

class UserDataProxy : public platform::mvc::Proxy {
 public:
  static constexpr const char* NAME = "UserDataProxy";
  UserDataProxy() : Proxy(NAME) {}
  void onRegister() override;
  // The current user's id (the guest's 0).
  int currentUserId() const;
  // The stored record of that user: only the guest is known.
  std::shared_ptr<UserData> getUserData(int userId) const;
};

}  // namespace physics
