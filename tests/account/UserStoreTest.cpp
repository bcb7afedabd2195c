/*
 * Tests the stored user records, the guest ids, the merging of a profile and the catalogue lookup,
 * using the fixture's `users` proxy over real files in `storageDir`. Most store tests save through
 * the proxy or put bytes straight into a file, then read back, often after startProxies() has
 * stood in for a new program start. Two views of the current user are compared: the proxy's
 * currentUserId(), which is -1 when nobody is current, and the shared record from
 * UserData::getInstance(), whose userid is then 0.
 */
#include <cmath>
#include <filesystem>

#include "AccountFixture.h"
#include "physics/mediator/HeaderMediator.h"
#include "physics/utils/FileUtil.h"
#include "platform/core/Amf3.h"
#include "platform/runtime/Files.h"

using namespace physics;
using platform::core::Value;

namespace {
class UserStoreTest : public AccountFixture {
 protected:
  // Nickname and key are derived from the id, so a record read back shows whose it is: user(22,
  // ...) carries "n22" and "key22", the texts the tests compare with.
  static std::shared_ptr<UserData> user(int id, const std::string& email) {
    auto r = std::make_shared<UserData>();
    r->userid = id;
    r->email = email;
    r->nickname = "n" + std::to_string(id);
    r->userkey = "key" + std::to_string(id);
    return r;
  }
  std::filesystem::path file(const char* name) const { return storageDir / name; }
};
}  // namespace

// Clearing the shared record with setInstance(nullptr) leaves no null behind: the next
// getInstance() gives a different record, again with userid 0, and repeated calls keep giving that
// same one.
TEST_F(UserStoreTest, TheCurrentRecordIsNeverNull) {
  auto first = UserData::getInstance();
  EXPECT_EQ(first->userid, 0);
  EXPECT_TRUE(first->userkey.empty());
  EXPECT_EQ(UserData::getInstance(), first);
  UserData::setInstance(nullptr);
  auto second = UserData::getInstance();
  EXPECT_NE(second, first);
  EXPECT_EQ(second->userid, 0);
}

TEST_F(UserStoreTest, RecordsAreStoredPerUserAndTheCurrentOneIsRestoredAtStart) {
  EXPECT_EQ(users->currentUserId(), -1);
  EXPECT_TRUE(users->getData().isNull());
  users->setUserData(user(11, "a@x.org"));
  // Each setUserData() makes its user the current one, so after 11 and then 22 the current id is
  // 22 while both records stay.
  users->setUserData(user(22, "b@x.org"));
  EXPECT_EQ(users->currentUserId(), 22);
  EXPECT_EQ(UserData::getInstance()->userid, 22);

  // The store is one object: a record per user under the id written as text, and beside them
  // "currentUserId" as a number.
  const Value data = users->getData();
  EXPECT_TRUE(data["11"].isObject());
  EXPECT_EQ(data["22"].alias(), UserData::kClassName);
  EXPECT_EQ(data["currentUserId"].toNumber(), 22);
  EXPECT_FALSE(data["22"].has("password")) << "no password is ever stored";

  // A new start: the proxy reads the current user, its record comes back whole.
  UserData::setInstance(nullptr);
  startProxies();
  EXPECT_EQ(users->currentUserId(), 22);
  auto restored = users->getUserData(22);
  ASSERT_TRUE(restored);
  EXPECT_EQ(restored->email, "b@x.org");
  EXPECT_EQ(restored->userkey, "key22");
  EXPECT_EQ(users->getUserData(11)->nickname, "n11");
  EXPECT_FALSE(users->getUserData(33));

  // Logout forgets the current user; every record stays on file.
  users->loginOutCurrentUser();
  EXPECT_EQ(users->currentUserId(), -1);
  EXPECT_EQ(UserData::getInstance()->userid, 0);
  // The key is removed, not set to some "nobody" value, which is why the start below finds no
  // current user either.
  EXPECT_FALSE(users->getData().has("currentUserId"));
  EXPECT_TRUE(users->getUserData(22));
  startProxies();
  EXPECT_EQ(users->currentUserId(), -1);
}

TEST_F(UserStoreTest, AStoredUserIdOfZeroOrABrokenFileMeansNobodyIsCurrent) {
  Value data = Value::object();
  // Even with a matching record under "0", an id of 0 counts as nobody, so the proxy must answer
  // -1 and not 0.
  data["0"] = UserData::guest()->toValue();
  data["currentUserId"] = 0;
  users->setData(data);
  startProxies();
  EXPECT_EQ(users->currentUserId(), -1);

  // A file that is no record, or names a user by a text or a huge number.
  for (const std::string& bytes : {std::string("\x0a\x0b\x01garbage"), std::string(100000, '\xff')}) {
    // Writing past the proxy puts the bytes on disk unencoded; they also replace the record stored
    // under "0" above, so getUserData(0) finds nothing.
    platform::runtime::Files::write(file("userData"), bytes);
    startProxies();
    EXPECT_EQ(users->currentUserId(), -1);
    EXPECT_FALSE(users->getUserData(0));
  }
  // Each value fails to be an int in its own way: a text, a fraction, numbers too large (1e12
  // exceeds 32 bits, 1e20 even 64), NaN and infinity. Casting an out-of-range double to int is
  // undefined in C++, so the range has to be checked before the conversion.
  for (const Value& id : {Value("../7"), Value(1e12), Value(7.5), Value(1e20), Value(-1e20),
                          Value(std::nan("")), Value(INFINITY)}) {
    data["currentUserId"] = id;
    users->setData(data);
    startProxies();
    EXPECT_EQ(users->currentUserId(), -1) << id.toString();
  }
  // A stored record of another class is no user record.
  data["5"] = Value::object();
  // The userid agrees with the key, so only the missing class alias can make the lookup refuse
  // this record.
  data["5"]["userid"] = 5;
  users->setData(data);
  EXPECT_FALSE(users->getUserData(5));
}

TEST_F(UserStoreTest, LogoutWithoutAFileWritesNothing) {
  users->loginOutCurrentUser();
  EXPECT_FALSE(std::filesystem::exists(file("userData")));
}

TEST_F(UserStoreTest, TheFirstGuestIdsStayAndTheGuestIsRecognisedByItsAddress) {
  EXPECT_FALSE(users->getGuestID());
  UserData::getInstance()->email = "";
  EXPECT_FALSE(users->isGuest()) << "no guest id stored, whatever the e-mail";
  users->saveGuestID("visit1@g");
  // The first id saved wins: a second save is ignored until removeGuestInfo() deletes the stored
  // ones.
  users->saveGuestID("visit2@g");
  users->saveDBGuestID("501");
  users->saveDBGuestID("502");
  EXPECT_EQ(*users->getGuestID(), "visit1@g");
  EXPECT_EQ(*users->getDBGuestID(), "501");
  EXPECT_FALSE(users->isGuest());
  UserData::getInstance()->email = "visit1@g";
  EXPECT_TRUE(users->isGuest());
  users->removeGuestInfo();
  EXPECT_FALSE(users->getGuestID());
  EXPECT_FALSE(users->getDBGuestID());
  EXPECT_FALSE(std::filesystem::exists(file("guestID")));
  users->removeGuestInfo();  // harmless when they are gone
}

TEST_F(UserStoreTest, AHostileProfileCannotNameAFolderOrBreakTheRecord) {
  UserData::setLogin(true);
  users->setUserData(user(42, "a@x.org"));
  Value profile = Value::object();
  profile["userid"] = "../../etc";
  profile["gender"] = Value::array({Value(1)});
  profile["nickname"] = std::string(5000, 'n');
  HeaderMediator::mergeUserData(profile);
  auto record = UserData::getInstance();
  EXPECT_EQ(record->userid, 42) << "a userid that is no number is not taken";
  EXPECT_EQ(record->gender, 0);
  // These would slip through a careless conversion: reading digits up to the first other character
  // turns "7; rm -rf" into 7 and "1e3" into 1, and cutting 4294967297 (2^32 + 1) to 32 bits gives
  // 1.
  for (const Value& id : {Value("7; rm -rf"), Value("1e3"), Value(4294967297.0), Value("")}) {
    // A fresh object for each pass keeps the gender and nickname of the first profile out of these
    // merges.
    profile = Value::object();
    profile["userid"] = id;
    HeaderMediator::mergeUserData(profile);
    EXPECT_EQ(UserData::getInstance()->userid, 42) << id.toString();
  }
  profile["userid"] = "43";
  HeaderMediator::mergeUserData(profile);
  EXPECT_EQ(UserData::getInstance()->userid, 43) << "a numeric text is a number";
  // No id, refused or accepted, may have become a path: the folder holds the one store file and
  // nothing else.
  for (const auto& entry : std::filesystem::directory_iterator(storageDir))
    EXPECT_TRUE(entry.path().filename() == "userData") << entry.path();
}

TEST_F(UserStoreTest, TheCatalogueIndexGivesEveryAttributeOfAnItem) {
  // Must come before any lookup: the index is absent until the first getXmlDataFromClassType()
  // call, and even a call that finds nothing leaves it built.
  EXPECT_FALSE(UserData::classHash());
  EXPECT_TRUE(UserData::getXmlDataFromClassType("cn.com.mirelo.mech.view::NoSuchThing").isNull());
  ASSERT_TRUE(UserData::classHash());
  const Value entry = UserData::getXmlDataFromClassType("cn.com.mirelo.mech.view.weight::WeightBox");
  ASSERT_TRUE(entry.isObject());
  EXPECT_EQ(entry["name"].asString(), "砝码盒");
  EXPECT_EQ(entry["id"].asString(), "2") << "attributes stay texts";
  EXPECT_EQ(entry["isbasic"].asString(), "1");
  EXPECT_EQ(entry["nodeName"].asString(), "free");
  EXPECT_EQ(entry["definitionName"].asString(), "cn.com.mirelo.mech.view.weight::WeightBox");
}

TEST_F(UserStoreTest, TheUserFilesAreReplacedWholeAndReadableByTheirOwnerOnly) {
  // A "userData" of an older program, readable by all, and a second name for
  // its bytes: a rewrite in place would change what that name reads too.
  users->setUserData(user(21, "a@x.org"));
  // Widened on purpose, so the check below shows that a save does not carry over the mode of the
  // file it replaces.
  std::filesystem::permissions(file("userData"), std::filesystem::perms(0644));
  std::filesystem::create_hard_link(file("userData"), storageDir / "old-userData");
  const auto before = platform::runtime::Files::read(storageDir / "old-userData");

  users->setUserData(user(22, "b@x.org"));
  users->saveGuestID("visit1@g");
  users->saveDBGuestID("501");
  EXPECT_EQ(platform::runtime::Files::read(storageDir / "old-userData"), before)
      << "the new file replaced the old one by a rename";
  EXPECT_TRUE(users->getUserData(21) && users->getUserData(22));
  for (const char* name : {"userData", "guestID", "guestDBID"}) {
    const auto perms = std::filesystem::status(file(name)).permissions();
    // The mask leaves only the nine read, write and execute bits, which must come to 0600.
    EXPECT_EQ(perms & std::filesystem::perms::all,
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write)
        << name;
  }
  for (const auto& entry : std::filesystem::directory_iterator(storageDir))
    EXPECT_EQ(entry.path().filename().string().find(".tmp"), std::string::npos) << entry.path();
}

// Logging out blanks the stored key of user 22, who is current, and keeps the rest of that record;
// user 21, saved earlier, keeps the key.
TEST_F(UserStoreTest, LogoutForgetsTheKeyOfTheUserWhoLoggedOutOnly) {
  users->setUserData(user(21, "a@x.org"));
  users->setUserData(user(22, "b@x.org"));
  users->loginOutCurrentUser();
  ASSERT_TRUE(users->getUserData(22));
  EXPECT_EQ(users->getUserData(22)->userkey, "");
  EXPECT_EQ(users->getUserData(22)->email, "b@x.org") << "the record stays";
  EXPECT_EQ(users->getUserData(21)->userkey, "key21");
}

TEST_F(UserStoreTest, ACorruptFileReadsAsMissing) {
  users->setUserData(user(21, "a@x.org"));
  const auto whole = *platform::runtime::Files::read(file("userData"));
  // The first half of a valid file, so decoding starts well and then runs out of bytes; 101 bytes
  // would leave 50.
  const std::string cut(whole.begin(), whole.begin() + long(whole.size() / 2));
  // `text` and `record` are properly encoded but of the wrong kind for the file they go into: a
  // text where the user store expects an object, an object where a guest id expects a text.
  const auto text = *platform::core::amf3::encode(Value("visit1@g"));
  const auto record = *platform::core::amf3::encode(Value::object());
  struct Case {
    const char* file;
    std::string bytes;
  };
  const std::vector<Case> cases = {
      {"userData", ""},
      {"userData", cut},
      {"userData", std::string(text.begin(), text.end())},
      {"guestID", ""},
      {"guestID", "\x0a\x0b\x01\xff\xff\xff\xff"},
      {"guestID", std::string(record.begin(), record.end())},
      {"guestDBID", std::string(40000, '\x09')},
      {"guestDBID", std::string(record.begin(), record.end())},
  };
  for (const Case& c : cases) {
    // Clearing all three files leaves just the damaged one in each pass, so a failure points to
    // that case; remove() returns false for a file that is not there.
    for (const char* name : {"userData", "guestID", "guestDBID"}) std::filesystem::remove(file(name));
    platform::runtime::Files::write(file(c.file), c.bytes);
    ASSERT_NO_THROW(startProxies()) << c.file << " " << c.bytes.size();
    EXPECT_EQ(users->currentUserId(), -1) << c.file;
    // Damage must look exactly like a first start: no data, no current user, no guest ids, and no
    // exception from startProxies().
    EXPECT_TRUE(users->getData().isNull()) << c.file;
    EXPECT_FALSE(users->getUserData(21)) << c.file;
    EXPECT_FALSE(users->getGuestID()) << c.file;
    EXPECT_FALSE(users->getDBGuestID()) << c.file;
    EXPECT_FALSE(users->isGuest()) << c.file;
  }
}
