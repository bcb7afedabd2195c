/*
 * Forwards each call to the user proxy, looked up anew every time so that one registered later is
 * used at once, and otherwise falls back to UserData's single instance.
 */
#include "physics/mediator/UserStore.h"

#include "platform/mvc/Facade.h"

namespace physics {

std::shared_ptr<UserDataProxy> UserStore::proxy() {
  return platform::mvc::Facade::current().retrieveProxy<UserDataProxy>(UserDataProxy::NAME);
}

int UserStore::currentUserId() {
  auto p = proxy();
  return p ? p->currentUserId() : -1;
}

std::shared_ptr<UserData> UserStore::getUserData(int userId) {
  auto p = proxy();
  return p ? p->getUserData(userId) : nullptr;
}

void UserStore::setUserData(const std::shared_ptr<UserData>& record) {
  if (auto p = proxy()) return p->setUserData(record);
  UserData::setInstance(record);
}

void UserStore::loginOutCurrentUser() {
  if (auto p = proxy()) return p->loginOutCurrentUser();
  UserData::setInstance(nullptr);
}

bool UserStore::isGuest() {
  if (auto p = proxy()) return p->isGuest();
  // Without a proxy, a record with an empty email counts as the guest.
  return UserData::getInstance()->email.empty();
}

}  // namespace physics
