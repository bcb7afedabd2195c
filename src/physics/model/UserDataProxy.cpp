/*
 * Keeps the users of the device on disk and tracks which one is current. Nothing is cached: each
 * read decodes the file again, and each change reads the whole user object, alters it and writes
 * it back, so the other users' records survive. The current user is held in three places, the
 * file, `currentUserId_` and the shared `UserData` instance, and signing in or out moves them
 * together. The guest's two text files are apart from this: once written they stay as they are
 * until both are removed.
 */
#include "physics/model/UserDataProxy.h"

#include "physics/logging/Printer.h"
#include "physics/utils/FileUtil.h"
#include "platform/core/CheckedInt.h"
#include "platform/core/Settings.h"
#include "platform/runtime/AppFolders.h"

namespace physics {

using platform::core::Value;

namespace {
// This key lies in the same object as the records; it cannot clash with one, because record keys
// are ids in decimal, such as "42".
constexpr const char* kCurrentUserId = "currentUserId";

// A stored id: a whole number that fits 32 bits, else none (0).
int storedId(const Value& v) {
  // Text is not converted: a stored "42" counts as no id, the number 42 as user 42.
  if (!v.isNumber()) return 0;
  // 12.5 is not whole and 3000000000 exceeds 32 bits, so both give 0.
  return platform::core::CheckedInt::whole(v.toNumber()).value_or(0);
}

// The files hold login keys and the guest's address: for this user's eyes only.
constexpr platform::runtime::WriteOptions kOwnerOnly{.createParents = true, .mode = 0600};

bool offline() { return platform::core::Settings::instance().get("accountServer").empty(); }
}  // namespace

// Restores only the id. The shared `UserData` instance is not set here; a caller that wants the
// record fetches it with getUserData.
UserDataProxy::UserDataProxy() : Proxy(NAME) {
  const Value data = getData();
  const int id = storedId(data[kCurrentUserId]);
  if (id != 0) currentUserId_ = id;
}

std::string UserDataProxy::pathOf(const char* file) {
  return platform::runtime::AppFolders::instance().storage().nativePath() + "/" + file;
}

// A file that decodes to something other than an object, a plain text for example, is treated like
// a missing one. The result is the caller's to change, but a change reaches the disk only through
// setData.
Value UserDataProxy::getData() const {
  Value data = FileUtil::readObj(pathOf(USER_DATA_FILE));
  return data.isObject() ? data : Value::null();
}

void UserDataProxy::setData(const Value& data) {
  FileUtil::writeObj(pathOf(USER_DATA_FILE), data, kOwnerOnly);
}

// Looks in the file, not at the shared instance, so edits to the current record show here only
// after setUserData has filed them.
std::shared_ptr<UserData> UserDataProxy::getUserData(int userId) const {
  const Value data = getData();
  return UserData::fromValue(data[std::to_string(userId)]);
}

// A null record is ignored and leaves file and memory as they were. Otherwise the record replaces
// the one filed under the same id.
void UserDataProxy::setUserData(const std::shared_ptr<UserData>& record) {
  if (!record) return;
  Value data = getData();
  // With no usable file the first record starts a new object.
  if (!data.isObject()) data = Value::object();
  data[std::to_string(record->userid)] = record->toValue();
  currentUserId_ = record->userid;
  // The current user is named after the records, wherever it stood before.
  data.erase(kCurrentUserId);
  data[kCurrentUserId] = record->userid;
  UserData::setInstance(record);
  setData(data);
}

// Judges the shared `UserData` instance, not the file's current user, so it follows the last
// setUserData or logout.
bool UserDataProxy::isGuest() const {
  const std::string& email = UserData::getInstance()->email;
  // A stored guest id decides alone, even offline; the rule for the empty address applies only
  // when there is none.
  if (auto guest = getGuestID()) return *guest == email;
  return offline() && email.empty();
}

// A value that is not text reads as none, while an empty text is returned as a value, so callers
// can tell the two apart.
std::optional<std::string> UserDataProxy::readText(const char* file) {
  const Value v = FileUtil::readObj(pathOf(file));
  if (v.isString()) return v.asString();
  return std::nullopt;
}

// The first text wins: saving "b" after "a" leaves "a" on file. To store another, removeGuestInfo
// has to come first.
void UserDataProxy::writeTextOnce(const char* file, const std::string& text) {
  if (FileUtil::exists(pathOf(file))) return;
  FileUtil::writeObj(pathOf(file), Value(text), kOwnerOnly);
}

void UserDataProxy::saveGuestID(const std::string& id) { writeTextOnce(GUEST_ID_FILE, id); }

void UserDataProxy::saveDBGuestID(const std::string& id) { writeTextOnce(GUEST_DB_ID_FILE, id); }

std::optional<std::string> UserDataProxy::getGuestID() const { return readText(GUEST_ID_FILE); }

std::optional<std::string> UserDataProxy::getDBGuestID() const { return readText(GUEST_DB_ID_FILE); }

// Takes the user from the file rather than from `currentUserId_`. With user 42 current, record
// "42" stays with a null `userkey`, `currentUserId` leaves the object and the member goes back to
// -1.
void UserDataProxy::loginOutCurrentUser() {
  Value data = getData();
  if (!data.isObject()) return;
  if (const int id = storedId(data[kCurrentUserId]); id != 0) {
    // The key of a user who logged out must not sign anything again.
    Value& record = data[std::to_string(id)];
    if (record.isObject() && record.has("userkey")) record["userkey"] = Value::null();
    // `record` refers into `data`, so it must not be used after this erase, which may move the
    // entries.
    data.erase(kCurrentUserId);
    currentUserId_ = -1;
    UserData::setInstance(nullptr);
  }
  setData(data);
}

// The two files describe one account and go together, which lets the write-once saves take a new
// guest. The user records in "userData" are not touched.
void UserDataProxy::removeGuestInfo() {
  FileUtil::remove(pathOf(GUEST_ID_FILE));
  FileUtil::remove(pathOf(GUEST_DB_ID_FILE));
}

}  // namespace physics
