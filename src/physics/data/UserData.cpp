#include "physics/data/UserData.h"

#include "physics/model/Locale.h"
#include "platform/core/Context.h"

namespace physics {

namespace {
struct CurrentUser {
  std::shared_ptr<UserData> record;
  bool isLogin = false;
};
CurrentUser& current() { return platform::core::Context::current().instance<CurrentUser>(); }
}  // namespace

std::shared_ptr<UserData> UserData::getInstance() {
  auto& slot = current().record;
  if (!slot) slot = std::make_shared<UserData>();
  return slot;
}

void UserData::setInstance(std::shared_ptr<UserData> record) { current().record = std::move(record); }

bool UserData::isLogin() { return current().isLogin; }

void UserData::setLogin(bool on) { current().isLogin = on; }

std::shared_ptr<UserData> UserData::guest() {
  auto record = std::make_shared<UserData>();
  record->userid = 0;
  record->nickname = Locale::getInstance().getProperty("visitor");
  return record;
}

std::vector<std::string> UserData::sealedMembers() {
  return {"userid",     "username", "nickname",  "email", "usericon",     "gender",  "platform",
          "schoolname", "zhiwei",   "groupname", "rank",  "groupname_en", "rank_en", "userkey"};
}

platform::core::Value UserData::toValue() const {
  auto v = platform::core::Value::object(kClassName);
  v["userid"] = userid;
  v["username"] = username;
  v["nickname"] = nickname;
  v["email"] = email;
  v["usericon"] = usericon;
  v["gender"] = gender;
  v["platform"] = platform;
  v["schoolname"] = schoolname;
  v["zhiwei"] = zhiwei;
  v["groupname"] = groupname;
  v["rank"] = rank;
  v["groupname_en"] = groupname_en;
  v["rank_en"] = rank_en;
  v["userkey"] = userkey;
  return v;
}

}  // namespace physics
