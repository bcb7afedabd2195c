// The personal centre against the loopback account server: what it shows of
// the user record, and that closing it saves only the fields the user changed.

#include "AccountFixture.h"
#include "physics/data/AppStr.h"
#include "physics/model/Locale.h"
#include "physics/view/popup_view/PersonalCenterPopup.h"
#include "platform/display/Texture.h"

using namespace physics;
using platform::core::Value;

namespace {

std::string text(const char* key) { return Locale::getInstance().elementText(key); }

// Keeps one popup for the whole test and opens it repeatedly, so anything left over from an
// earlier user or edit would show. A test logs a user in, opens, edits and closes, then compares
// the posted edits, the notes to the header and the user record.
class PersonalCenterPopupTest : public AccountFixture {
 protected:
  void SetUp() override {
    AccountFixture::SetUp();
    notes = record({AppStr::CHANGE_EDITUSER_COMMAND, PersonalCenterPopup::CHANGE_HEADER});
    popup = PersonalCenterPopup::create();
    // The source reads the member when it is called, so a test can give the user a picture later
    // by assigning `picture`.
    popup->pictureSource = [this] { return picture; };
    run();  // the fresh profile asked for when the popup is built
    std::lock_guard<std::mutex> lock(mutex);
    posts.clear();
  }
  // Puts the user straight into memory without asking the server. The returned object is the live
  // record, so tests can change it before opening and see afterwards what a save has written into
  // it.
  static std::shared_ptr<UserData> logIn(int id, const std::string& username, const std::string& nickname,
                                         int gender) {
    auto user = std::make_shared<UserData>();
    user->userid = id;
    user->userkey = "k" + std::to_string(id);
    user->username = username;
    user->nickname = nickname;
    user->email = username + "@x.org";
    user->gender = gender;
    user->schoolname = "一中";
    user->groupname = "新手";
    user->rank = "1";
    UserData::setInstance(user);
    UserData::setLogin(true);
    return user;
  }
  // Reads whoever is logged in at that moment, so logIn() and changes to the record have to come
  // first.
  void open() {
    popup->knockDoor();
    popup->addToDisplayList();
  }
  // Closes by the title bar's button and waits for the save.
  void closeAndSave() {
    press(*popup->rightButton());
    run();
  }
  // Profile requests land in the same list, so the edits are picked out by their path.
  std::vector<Form> edits() {
    std::vector<Form> out;
    for (const auto& [path, form] : posted())
      if (path == "/userapp/userv1/edituser") out.push_back(form);
    return out;
  }
  // The notes are not cleared between closings, so the list grows over a whole test, one gender
  // per note in the order sent.
  std::vector<int> headerGenders() const {
    std::vector<int> out;
    for (const auto& n : notes->notes)
      if (n.getName() == PersonalCenterPopup::CHANGE_HEADER) out.push_back(n.getBody().value().toInt());
    return out;
  }
  // Compares in both directions: a wanted field that is missing fails, and so does an extra one.
  // With {"gender"} wanted, a form holding gender and nickname gives false. Fields outside these
  // four, such as the signature's, are ignored.
  static bool savedOnly(const Form& form, const std::vector<std::string>& fields) {
    for (const char* key : {"nickname", "gender", "schoolname", "zhiwei"}) {
      const bool sent = form.count(key) != 0;
      const bool wanted = std::find(fields.begin(), fields.end(), key) != fields.end();
      if (sent != wanted) return false;
    }
    return true;
  }

  std::shared_ptr<Recorder> notes;
  std::shared_ptr<PersonalCenterPopup> popup;
  // Null means that the user has no picture and the avatar follows the gender.
  std::shared_ptr<platform::display::Texture> picture;
};

TEST_F(PersonalCenterPopupTest, ShowsTheRecord) {
  logIn(7, "ada", "阿达", 1);
  open();
  EXPECT_EQ(popup->nicknameInput()->text(), "阿达");
  EXPECT_EQ(popup->accountText()->text(), "ada@x.org");
  // The grade joins group name and rank, "新手" and "1"; in English it is left blank.
  EXPECT_EQ(popup->gradeText()->text(), Locale::language() == 2 ? " " : "新手 1");
  EXPECT_EQ(popup->schoolInput()->text(), "一中");
  // The tabs count from 0 and the record's genders from 1, so gender 1 is index 0 and gender 2 is
  // index 1.
  EXPECT_EQ(popup->genderGroup()->selectedIndex(), 0);
  EXPECT_EQ(popup->avatarTexture(), manager->getTexture("textureAtlas1", "header_man"));
  EXPECT_EQ(popup->nicknameInput()->maxChars(), 20);
  EXPECT_EQ(popup->schoolInput()->maxChars(), 40);

  // Closed, then opened for another user: the second user's profile.
  closeAndSave();
  EXPECT_EQ(popup->nicknameInput()->text(), "");
  logIn(8, "bob", "", 2);
  // logIn() gives the same school to everyone, so it is changed here to tell the second user's
  // profile from the first.
  UserData::getInstance()->schoolname = "二中";
  open();
  EXPECT_EQ(popup->nicknameInput()->text(), "bob");  // no nickname: the account name
  EXPECT_EQ(popup->accountText()->text(), "bob@x.org");
  EXPECT_EQ(popup->schoolInput()->text(), "二中");
  EXPECT_EQ(popup->genderGroup()->selectedIndex(), 1);
  EXPECT_EQ(popup->avatarTexture(), manager->getTexture("textureAtlas1", "header_lady"));
}

// The risk is in fields that show something other than the record holds: the account name for a
// missing nickname, lady for gender 0 or 5, no matching tab for an unknown profession. Comparing
// the display with the record at closing would save these as edits though nobody touched them.
TEST_F(PersonalCenterPopupTest, ClosingSavesOnlyWhatTheUserChanged) {
  struct Case {
    const char* what;
    std::string nickname;
    int gender;
    std::function<void(PersonalCenterPopup&)> edit;
    std::vector<std::string> saved;
  };
  const std::vector<Case> cases = {
      {"nothing touched", "阿达", 1, [](PersonalCenterPopup&) {}, {}},
      {"no nickname, nothing touched", "", 1, [](PersonalCenterPopup&) {}, {}},
      {"gender 0 shows lady, untouched", "阿达", 0, [](PersonalCenterPopup&) {}, {}},
      {"school typed", "阿达", 1, [](PersonalCenterPopup& p) { p.schoolInput()->insertText("x"); }, {"schoolname"}},
      {"nickname typed", "阿达", 1, [](PersonalCenterPopup& p) { p.nicknameInput()->insertText("!"); }, {"nickname"}},
      {"gender picked", "阿达", 1, [](PersonalCenterPopup& p) { p.genderGroup()->setSelectedIndex(1); }, {"gender"}},
      {"gender 5 shows lady, man picked", "阿达", 5,
       [](PersonalCenterPopup& p) { p.genderGroup()->setSelectedIndex(0); }, {"gender"}},
      {"profession picked", "阿达", 1, [](PersonalCenterPopup& p) { p.professionBar()->setSelectedIndex(1); },
       {"zhiwei"}},
  };
  for (const auto& c : cases) {
    {
      // The list is emptied per case, so that the count below covers a single closing.
      std::lock_guard<std::mutex> lock(mutex);
      posts.clear();
    }
    auto user = logIn(9, "ada", c.nickname, c.gender);
    // Unknown to the tabs, so an opening and closing that wrote the selected tab back would lose
    // this text.
    user->zhiwei = "工程师";  // matches no tab
    open();
    c.edit(*popup);
    closeAndSave();
    const auto sent = edits();
    if (c.saved.empty()) {
      EXPECT_TRUE(sent.empty()) << c.what;
      EXPECT_EQ(user->nickname, c.nickname) << c.what;
      EXPECT_EQ(user->gender, c.gender) << c.what;
      continue;
    }
    // Stops here when nothing was sent, because sent[0] is read next.
    ASSERT_EQ(sent.size(), 1u) << c.what;
    EXPECT_TRUE(savedOnly(sent[0], c.saved)) << c.what;
    // The accepted save copies what was sent, and only that, into the record.
    EXPECT_EQ(user->schoolname, sent[0].count("schoolname") ? "一中x" : "一中") << c.what;
    // Tab 1 is the teacher, the one picked in the last case; in the others the unknown profession
    // survives.
    EXPECT_EQ(user->zhiwei, sent[0].count("zhiwei") ? text("teacher") : "工程师") << c.what;
    // From gender 1 the case picks index 1, sent as "2"; from gender 5 it picks index 0, sent as
    // "1".
    if (sent[0].count("gender")) EXPECT_EQ(sent[0].at("gender"), c.gender == 1 ? "2" : "1") << c.what;
  }
}

TEST_F(PersonalCenterPopupTest, TheHeaderFollowsTheGenderOnlyWithoutAPicture) {
  logIn(3, "cy", "cy", 7);
  open();
  EXPECT_EQ(popup->genderGroup()->selectedIndex(), 1);
  closeAndSave();
  // The header gets 2, the gender that is displayed, and not the 7 of the record.
  EXPECT_EQ(headerGenders(), std::vector<int>{2});

  picture = platform::display::Texture::fromColor(160, 160, 0xFF3366AA);
  open();
  EXPECT_EQ(popup->avatarTexture(), picture);
  popup->genderGroup()->setSelectedIndex(0);
  // With a picture the avatar stays as it is, while genderType still moves to 1 for the save.
  EXPECT_EQ(popup->avatarTexture(), picture);
  EXPECT_EQ(popup->genderType, 1);
  closeAndSave();
  // The 2 is from the first closing; the second one, with a picture, has added nothing.
  EXPECT_EQ(headerGenders(), std::vector<int>{2});
  // One edit in total also shows that the first closing, with the odd gender 7 untouched, saved
  // nothing.
  ASSERT_EQ(edits().size(), 1u);
  EXPECT_TRUE(savedOnly(edits()[0], {"gender"}));
}

// The counterpart to the unknown profession: a text that matches a tab selects it, and that
// selection made by opening doesn't count as the user's change.
TEST_F(PersonalCenterPopupTest, AProfessionOfTheRecordSelectsItsTab) {
  auto user = logIn(4, "dd", "dd", 1);
  user->zhiwei = text("parents");
  open();
  EXPECT_EQ(popup->professionBar()->selectedIndex(), 2);
  EXPECT_EQ(popup->zhiwei, text("parents"));
  closeAndSave();
  EXPECT_TRUE(edits().empty());
}

}  // namespace
