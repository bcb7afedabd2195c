#pragma once
// UserData: the record of the user who is logged in (an account, a social
// platform's login or the device's guest), and the one current instance of
// it. Server replies use the member names as their keys. The record is
// stored under kClassName (see UserDataProxy).

#include <memory>
#include <string>
#include <vector>

#include "electricity/utils/HashMap.h"
#include "platform/core/Value.h"

namespace pugi {
class xml_document;
}

namespace physics {

class UserData {
 public:
  // Also the record's serialisation alias.
  static constexpr const char* kClassName = "cn.com.mirelo.physics.data::UserData";

  // The current record; an empty one is made current when there is none.
  static std::shared_ptr<UserData> getInstance();
  // Makes `record` current; null forgets it.
  static void setInstance(std::shared_ptr<UserData> record);
  // Someone (an account, a platform login or the guest) is logged in.
  static bool isLogin();
  static void setLogin(bool on);
  // The device's offline guest (userid 0, named by the language text of
  // "visitor"): who is logged in while no account server is set.
  static std::shared_ptr<UserData> guest();
  // The record's members in the order the serialised record lists them.
  static std::vector<std::string> sealedMembers();

  // The equipment catalogue of the experiment store (a copy).
  static std::shared_ptr<pugi::xml_document> EXPERIMENT_XML();
  // The catalogue entry (every attribute as text, plus `nodeName`) of the
  // apparatus class `classType`; null for a class the catalogue lacks. The
  // index is built on the first query and kept.
  static platform::core::Value getXmlDataFromClassType(const std::string& classType);
  // The index behind that query; null until first used.
  static const electricity::HashMap<platform::core::Value>* classHash();

  int userid = 0;  // the account server's id, 0 in an empty record
  // The login key the server hands out; empty while there is none.
  std::string userkey;
  std::string username, nickname, email, usericon;
  int gender = 0;    // 1 man, 2 lady, 0 not set
  int platform = 0;  // social platform of the login, 0 for any other login
  std::string schoolname, zhiwei, groupname, rank, groupname_en, rank_en;

  // The name the program shows for the user: the nickname; without one the
  // account name; for an account registered by its address alone (whose
  // replies carry no account name) the address.
  const std::string& shownName() const {
    return !nickname.empty() ? nickname : !username.empty() ? username : email;
  }

  // Sets the member `key` from a reply's or a file's value (numbers from
  // numeric texts); false when the record has no such member. A value that
  // does not fit the member leaves it unchanged.
  bool setMember(const std::string& key, const platform::core::Value& value);
  // The record as a typed object under kClassName.
  platform::core::Value toValue() const;
  // A record from a stored object of kClassName; null for anything else.
  static std::shared_ptr<UserData> fromValue(const platform::core::Value& value);
};

}  // namespace physics
