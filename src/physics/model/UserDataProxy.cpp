#include "physics/model/UserDataProxy.h"

namespace physics {

void UserDataProxy::onRegister() {
  UserData::setInstance(UserData::guest());
  UserData::setLogin(true);
}

int UserDataProxy::currentUserId() const { return UserData::getInstance()->userid; }

std::shared_ptr<UserData> UserDataProxy::getUserData(int userId) const {
  auto record = UserData::getInstance();
  return record->userid == userId ? record : nullptr;
}

}  // namespace physics
