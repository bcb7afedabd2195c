#pragma once
// UserData: the current user's record. Until the account services are part
// of the build, start-up makes it the offline guest (userid 0, logged in,
// named by the language text of "visitor"), so saves go to <storage>/0/.

#include <memory>
#include <string>
#include <vector>

#include "platform/core/Value.h"

namespace physics {

class UserData {
 public:
  // Also the record's serialisation alias.
  static constexpr const char* kClassName = "cn.com.mirelo.physics.data::UserData";

  // The current record; an empty one is made when there is none.
  static std::shared_ptr<UserData> getInstance();
  // Replaces the current record (null allowed).
  static void setInstance(std::shared_ptr<UserData> record);
  // Someone (an account or the guest) is logged in.
  static bool isLogin();
  static void setLogin(bool on);
  // The offline guest record.
  static std::shared_ptr<UserData> guest();
  // The record's members in the order the serialised record lists them.
  static std::vector<std::string> sealedMembers();

  int userid = 0;  // the account server's id, 0 in an empty record
  std::string username, nickname, email, usericon;
  int gender = 0;    // 1 man, 2 lady, 0 not set
  int platform = 0;  // social platform of the login, 0 for an account login
  std::string schoolname, zhiwei, groupname, rank, groupname_en, rank_en, userkey;

  // The record as a typed object under kClassName.
  platform::core::Value toValue() const;
};

}  // namespace physics
