#pragma once
// UserStore: the shell's mediators' way to the user store ("UserDataProxy").
// Each call goes to the registered proxy; without one (a bare test bus) the
// current record stands alone in memory and nothing is written.

#include <memory>
#include <string>

#include "physics/data/UserData.h"
#include "physics/model/UserDataProxy.h"
#include "platform/core/Value.h"

namespace physics {

class UserStore {
 public:
  static std::shared_ptr<UserDataProxy> proxy();
  // The stored current user's id, -1 when none.
  static int currentUserId();
  static std::shared_ptr<UserData> getUserData(int userId);
  // Files the record under its id and makes it the current user.
  static void setUserData(const std::shared_ptr<UserData>& record);
  // Forgets the current user; no current record is left.
  static void loginOutCurrentUser();
  // The current user is the device's guest.
  static bool isGuest();
  // Copies one member of a reply into the record; false for keys the record lacks.
  static bool setField(UserData& record, const std::string& key, const platform::core::Value& value) {
    return record.setMember(key, value);
  }
};

}  // namespace physics
