#pragma once
// UserDataProxy ("UserDataProxy"): the users of this device, in three files
// directly in the storage folder, each one AMF3 value:
//   "userData"  an object: each user's record under its id (as text), and
//               `currentUserId` naming the current user (absent: nobody);
//   "guestID"   the device's guest account's generated e-mail address;
//   "guestDBID" that guest account's server user id, as text.
// No password is ever stored. The files are written atomically and readable
// by this user only; a file that cannot be decoded reads as missing. While no account server is set, the
// device's offline guest (userid 0, no e-mail address) stands for the guest account.

#include <memory>
#include <optional>
#include <string>

#include "physics/data/UserData.h"
#include "platform/core/Value.h"
#include "platform/mvc/Proxy.h"

namespace physics {

class UserDataProxy : public platform::mvc::Proxy {
 public:
  static constexpr const char* NAME = "UserDataProxy";
  static constexpr const char* USER_DATA_FILE = "userData";
  static constexpr const char* GUEST_ID_FILE = "guestID";
  static constexpr const char* GUEST_DB_ID_FILE = "guestDBID";

  // Reads the current user's id from "userData"; 0 or none leaves -1.
  UserDataProxy();

  // The current user's id, -1 when no user is current.
  int currentUserId() const { return currentUserId_; }
  // The whole object of "userData", read anew; null when there is none.
  platform::core::Value getData() const;
  // Writes `data` as the whole of "userData".
  void setData(const platform::core::Value& data);
  // The stored record of that user; null when the file, the key or a
  // record of the user's class is missing.
  std::shared_ptr<UserData> getUserData(int userId) const;
  // Files `record` under its userid, makes it current (here and in the file)
  // and rewrites the file.
  void setUserData(const std::shared_ptr<UserData>& record);
  // The current record is the device's guest: its e-mail address is the
  // stored guest id (offline: the current record has no address).
  bool isGuest() const;
  // Each writes its file only when it does not exist yet.
  void saveGuestID(const std::string& id);
  void saveDBGuestID(const std::string& id);
  std::optional<std::string> getGuestID() const;
  std::optional<std::string> getDBGuestID() const;
  // Forgets the current user and that user's stored key; the records stay on file.
  void loginOutCurrentUser();
  // Deletes "guestID" and "guestDBID" where they exist.
  void removeGuestInfo();

  // The storage path of one of the files above.
  static std::string pathOf(const char* file);

 private:
  static std::optional<std::string> readText(const char* file);
  static void writeTextOnce(const char* file, const std::string& text);

  int currentUserId_ = -1;
};

}  // namespace physics
