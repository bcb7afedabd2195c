/*
 * Runs the account commands over the bus against a test server and checks what they post,
 * announce, store and show. A typical test sets the server's replies, starts a recorder for chosen
 * notifications, sends a command or registers the header, and calls run() before it compares the
 * results. Replies and recorders have to be in place before the step that uses them, since some
 * notifications go out while the header is still being registered. The facade, the current
 * UserData, the settings and the logger are shared objects, so tests replace or reset what a later
 * step must not inherit.
 */
#include <filesystem>

#include "AccountFixture.h"
#include "physics/command/url_request_command/AppLoginCommand.h"
#include "physics/command/url_request_command/AutoRegisterCommand.h"
#include "physics/data/AppStr.h"
#include "physics/logging/ILog.h"
#include "physics/logging/Printer.h"
#include "physics/media/SoundChannelProxy.h"
#include "physics/mediator/HeaderMediator.h"
#include "physics/mediator/PopupViewMediator.h"
#include "physics/model/Locale.h"
#include "physics/view/alert/AlertIconAssets.h"
#include "physics/view/popup_view/PersonalCenterPopup.h"
#include "physics/view/alert/AlertViewCommand.h"
#include "platform/core/Random.h"
#include "platform/runtime/SystemInfo.h"

using namespace physics;
using platform::core::Value;

namespace {
// Expected both in the guest's registration and in its later login: the two forms have to agree,
// or a guest registered once could not log in again.
const std::string kGuestPassword = "qmRolvex";

class AccountCommandsTest : public AccountFixture {
 protected:
  void SetUp() override {
    AccountFixture::SetUp();
    auto& bus = PhysicsFacade::getInstance();
    bus.registerProxy(std::make_shared<SoundChannelProxy>());
    bus.registerMediator(std::make_shared<PopupViewMediator>());
  }
  // The header's registration: the start of the login flows.
  void startHeader() {
    auto& bus = PhysicsFacade::getInstance();
    // A test may start the header twice to act out a second program start. The old mediator goes
    // first, and label() then reads the new view.
    bus.removeMediator(HeaderMediator::NAME);
    view = HeaderView::create();
    bus.registerMediator(std::make_shared<HeaderMediator>(view));
  }
  // An omitted body arrives here as an undefined Value and is sent as an empty Body, so a command
  // can be tested without a body at all.
  void send(const std::string& name, Value body = Value()) {
    PhysicsFacade::getInstance().sendNotification(name, body.isUndefined() ? platform::mvc::Body() : body);
  }
  // A stored account, as a login left it; then a new start of the proxies.
  void storeAccount(int id, const std::string& email, const std::string& nickname) {
    // The order matters: the record is stored first, then the instance in memory is dropped, then
    // the proxies start again. What the test sees afterwards has to come from storage.
    auto r = std::make_shared<UserData>();
    r->userid = id;
    r->email = email;
    r->nickname = nickname;
    r->userkey = "key";
    users->setUserData(r);
    UserData::setInstance(nullptr);
    startProxies();
  }
  static Value rec(std::initializer_list<std::pair<const char*, Value>> members) {
    Value v = Value::object();
    for (const auto& [k, m] : members) v[k] = m;
    return v;
  }
  std::string label() const { return view->headButton->label(); }
  // Needs both the prompt view and a current alert. Without one of them the answer is empty, so a
  // hidden prompt compares equal to empty text.
  std::string promptText() const {
    auto p = AlertViewCommand::promptsAlertView();
    return p && AlertViewCommand::alertViewAbstract() ? p->bodyTextField()->text() : std::string();
  }
  std::shared_ptr<HeaderView> view;
};
}  // namespace

TEST_F(AccountCommandsTest, TheFirstStartRegistersTheGuestAndALaterStartLogsInWithTheSameAddress) {
  // The hook looks for the guestID file when the registration is posted. After run() the file
  // would exist in either order, so the final state could not show which came first.
  bool guestIdStoredFirst = false;
  onPost = [&](const std::string& path) {
    if (path == "/userapp/userv1/register")
      guestIdStoredFirst = std::filesystem::exists(storageDir / "guestID");
  };
  // A function rather than a fixed reply, because the answer has to repeat the address that the
  // client has just made up.
  responder = [](const std::string& path, const Form& form) {
    if (path != "/userapp/userv1/register") return std::string();
    return R"({"ret":0,"errcode":0,"data":{"userid":501,"nickname":"srv","userkey":"gk","email":")" +
           form.at("email") + R"("}})";
  };
  reply("/userapp/userv1/getinfo", R"({"ret":0,"errcode":0,"data":{"userid":501,"schoolname":"一中"}})");
  auto sent = record({AppStr::REGISTER_SUCCESSFULLY, AppStr::USER_DATA_MERGE_COMMAND,
                      AppStr::GET_USER_DATA_COMMAND, AppStr::GET_USER_DATA_SUCCESSFULLY});
  // The address is drawn from the program's one random source.
  platform::core::Random::instance().seed(7);
  // A second generator with the same seed repeats the first draw, so the expected address is known
  // without taking a number from the shared source. This holds as long as the address is the first
  // thing drawn after the seeding.
  platform::core::Random same;
  same.seed(7);
  const std::string drawn =
      AutoRegisterCommand::guestAddress(same.uniform01(), platform::runtime::SystemInfo::isDebugger());
  startHeader();
  EXPECT_EQ(promptText(), Locale::getInstance().getProperty("registering"));
  // One round for the registration and one for the profile fetch that its success sets off.
  run();
  run();

  EXPECT_EQ(postedPaths(), (std::vector<std::string>{"/userapp/userv1/register", "/userapp/userv1/getinfo"}));
  EXPECT_TRUE(guestIdStoredFirst) << "the address is stored before the request leaves";
  const auto form = posted()[0].second;
  const std::string address = form.at("email");
  EXPECT_EQ(address.rfind("visit", 0), 0u) << address;
  const auto at = address.find('@');
  ASSERT_NE(at, std::string::npos);
  // The prefix "visit" has 5 characters, so at - 5 is the length of the number after it: at most
  // nine digits.
  EXPECT_LE(at - 5, 9u);
  EXPECT_EQ(address.substr(at + 1), platform::core::Settings::instance().get("guestEmailDomain"));
  EXPECT_EQ(address, drawn);
  EXPECT_EQ(form.at("password"), kGuestPassword);
  EXPECT_EQ(sent->sentNames(),
            (std::vector<std::string>{AppStr::REGISTER_SUCCESSFULLY, AppStr::USER_DATA_MERGE_COMMAND,
                                      AppStr::GET_USER_DATA_COMMAND, AppStr::GET_USER_DATA_SUCCESSFULLY}));

  // The guest is logged in under the server's id, named "visitor", and its id is kept.
  EXPECT_TRUE(UserData::isLogin());
  EXPECT_EQ(*users->getGuestID(), address);
  EXPECT_EQ(*users->getDBGuestID(), "501");
  EXPECT_EQ(users->currentUserId(), 501);
  EXPECT_TRUE(users->isGuest());
  EXPECT_EQ(label(), Locale::getInstance().getProperty("visitor"));
  EXPECT_EQ(UserData::getInstance()->schoolname, "一中");
  // The profile fetch was signed with the new key: md5("1700000000gk501").
  EXPECT_EQ(posted()[1].second.at("checkcode"), "d657d330e00ba9b4d97bcfe613ddb173");

  // Later, with nobody current, the guest logs in with the stored address.
  users->loginOutCurrentUser();
  // Acts out a later start: no current user and no record in memory, but the guest's address and
  // id are still stored, so the header has to choose a login over a new registration.
  UserData::setInstance(nullptr);
  startProxies();
  responder = [](const std::string& path, const Form& form) {
    if (path != "/userapp/userv1/login") return std::string();
    return R"({"ret":0,"errcode":0,"data":{"userid":501,"email":")" + form.at("username") + R"("}})";
  };
  startHeader();
  EXPECT_EQ(promptText(), Locale::getInstance().getProperty("loading"));
  run();
  run();
  run();
  const auto later = posted();
  // posted() still holds the two requests of the first start, which makes the login the third, at
  // index 2. A merge would show up as a fourth.
  ASSERT_EQ(later.size(), 3u) << "the guest's own login merges nothing into itself";
  EXPECT_EQ(later[2].first, "/userapp/userv1/login");
  EXPECT_EQ(later[2].second.at("username"), address);
  EXPECT_EQ(later[2].second.at("password"), kGuestPassword);
  EXPECT_EQ(*users->getGuestID(), address);
  EXPECT_EQ(*users->getDBGuestID(), "501");
  EXPECT_EQ(label(), Locale::getInstance().getProperty("visitor"));
}

TEST_F(AccountCommandsTest, TheGuestAddressFollowsTheBuildKind) {
  const std::string domain = "@" + platform::core::Settings::instance().get("guestEmailDomain");
  EXPECT_EQ(AutoRegisterCommand::guestAddress(0, false), "visit0" + domain);
  // The number is cut, not rounded: a draw just below 1 gives 999999998, where rounding would give
  // 999999999.
  EXPECT_EQ(AutoRegisterCommand::guestAddress(0.9999999999999, false), "visit999999998" + domain);
  // A draw of 0.25 stands for 2499999999, which is above the 32-bit maximum of 2147483647; less
  // 4294967296 it becomes -1794967297. The draw of 0.1 in the next check gives 999999999, which
  // fits and keeps its sign.
  EXPECT_EQ(AutoRegisterCommand::guestAddress(0.25, true), "QX-1794967297" + domain) << "wraps to 32 bits";
  EXPECT_EQ(AutoRegisterCommand::guestAddress(0.1, true), "QX999999999" + domain);
}

TEST_F(AccountCommandsTest, TheStoredUserIsShownAtOnceAndStaysLoggedInOffline) {
  storeAccount(77, "acc@x.org", "小明");
  auto sent = record({AppStr::LOGIN_SUCCESSFULLY, AppStr::REQUEST_IO_ERROR});
  // Stopped before the header starts, so the auto-login it begins gets no answer.
  server.stop();
  startHeader();
  // Checked before run(): this first announcement rests on the stored record alone, as no reply
  // can have come in yet.
  EXPECT_EQ(sent->sentNames(), (std::vector<std::string>{AppStr::LOGIN_SUCCESSFULLY}));
  EXPECT_EQ(label(), "小明");
  EXPECT_EQ(promptText(), Locale::getInstance().getProperty("loading"));
  run();
  EXPECT_EQ(sent->sentNames(), (std::vector<std::string>{AppStr::LOGIN_SUCCESSFULLY, AppStr::REQUEST_IO_ERROR,
                                                         AppStr::LOGIN_SUCCESSFULLY}));
  EXPECT_TRUE(UserData::isLogin());
  EXPECT_EQ(label(), "小明") << "the stored profile is shown again after the failure";
  EXPECT_EQ(promptText(), "") << "the second announcement hides the failure prompt";
  EXPECT_EQ(users->currentUserId(), 77);
}

TEST_F(AccountCommandsTest, TheAutoLoginsReplyRefreshesRejectsOrLogsOut) {
  // The sent list also steers the checks below: LOGIN_OUT in second place means the user must be
  // logged out, and the last name decides whether prompt and label are compared.
  struct Case {
    std::string reply;
    std::string label;
    std::vector<std::string> sent;
  };
  // The replies differ in what they refuse: the first brings a new nickname, errcode 7 logs out
  // and prompts the refusal, and ret 3 logs out without a LOGIN_FAILURE.
  const std::vector<Case> cases = {
      {R"({"ret":0,"errcode":0,"data":{"userid":77,"nickname":"新名字"}})",
       "新名字",
       {AppStr::LOGIN_SUCCESSFULLY, AppStr::LOGIN_SUCCESSFULLY}},
      // The server refuses the stored key: logged out, the guest login starts, the refusal is prompted.
      {R"({"ret":0,"errcode":7})",
       Locale::getInstance().getProperty("not_logged"),
       {AppStr::LOGIN_SUCCESSFULLY, AppStr::LOGIN_OUT, AppStr::QUICK_LOGIN_COMMAND, AppStr::LOGIN_FAILURE}},
      {R"({"ret":3})",
       Locale::getInstance().getProperty("visitor"),
       {AppStr::LOGIN_SUCCESSFULLY, AppStr::LOGIN_OUT, AppStr::QUICK_LOGIN_COMMAND}},
  };
  for (const Case& c : cases) {
    // A turn that ends logged out goes on to the guest login, which can leave a guest behind.
    // Removing it gives the next turn the same start.
    users->removeGuestInfo();
    storeAccount(77, "acc@x.org", "小明");
    reply("/userapp/userv1/autologin", c.reply);
    reply("/userapp/userv1/register", R"({"ret":0,"errcode":0})");
    // Recording begins before startHeader(), which already announces the stored user while it
    // registers the mediator.
    auto sent = record(
        {AppStr::LOGIN_SUCCESSFULLY, AppStr::LOGIN_FAILURE, AppStr::LOGIN_OUT, AppStr::QUICK_LOGIN_COMMAND});
    startHeader();
    run();
    EXPECT_EQ(sent->sentNames(), c.sent) << c.reply;
    const bool loggedOut = c.sent[1] == AppStr::LOGIN_OUT;
    EXPECT_EQ(UserData::isLogin(), !loggedOut) << c.reply;
    if (c.sent.back() == AppStr::LOGIN_FAILURE) {
      EXPECT_EQ(promptText(), Locale::getInstance().getErrorCode(7));
    }
    // Where the quick login is the last notification the label is not compared; the other two
    // cases have a settled text.
    if (c.sent.back() != AppStr::QUICK_LOGIN_COMMAND) {
      EXPECT_EQ(label(), c.label) << c.reply;
    }
    if (loggedOut) {
      // -1 is the answer when no user is current.
      EXPECT_EQ(users->currentUserId(), -1) << c.reply;
    }
    // The recorder stays on the bus until it is removed, so it is taken off before the next turn
    // adds its own.
    PhysicsFacade::getInstance().removeMediator(sent->getMediatorName());
  }
}

TEST_F(AccountCommandsTest, AnAccountLoginMergesTheGuestAndThenForgetsIt) {
  // A stored guest has two parts, the address it logs in with and the id the server gave it. The
  // merge needs the id, and both must be gone at the end.
  users->saveGuestID("visit5@g.invalid");
  users->saveDBGuestID("501");
  startHeader();  // the guest's own login, which the server answers without a profile
  run();
  // Set after the guest's own login has gone through; set any earlier, this reply would have
  // answered that login with the account's data.
  reply("/userapp/userv1/login",
        R"({"ret":0,"errcode":0,"data":{"userid":900,"email":"ann@x.org","userkey":"ak"}})");
  reply("/userapp/userv1/autologin", R"({"ret":0,"errcode":0,"data":{"userid":900,"nickname":"Ann"}})");
  auto sent =
      record({AppStr::LOGIN_SUCCESSFULLY, AppStr::USER_DATA_MERGE_COMMAND, AppStr::AUTO_LOGIN_COMMAND});
  send(AppStr::LOGIN_COMMAND,
       rec({{"url", UrlPathStr::getInstance().LOGIN_URL}, {"username", "ann"}, {"password", "pw"}}));
  // Three rounds, for the login, the merge and the auto-login, which are posted one after the
  // other.
  run();
  run();
  run();
  EXPECT_EQ(sent->sentNames(),
            // The auto-login's command announces the stored profile before the
            // bus's listeners hear the command's own name.
            (std::vector<std::string>{AppStr::LOGIN_SUCCESSFULLY, AppStr::USER_DATA_MERGE_COMMAND,
                                      AppStr::LOGIN_SUCCESSFULLY, AppStr::AUTO_LOGIN_COMMAND,
                                      AppStr::LOGIN_SUCCESSFULLY}));
  const auto paths = postedPaths();
  ASSERT_GE(paths.size(), 3u);
  // The guest's login was posted earlier in this test, so the comparison takes the last three
  // paths.
  EXPECT_EQ(std::vector<std::string>(paths.end() - 3, paths.end()),
            (std::vector<std::string>{"/userapp/userv1/login", "/userapp/autohbuser/autotb",
                                      "/userapp/userv1/autologin"}));
  // The merge lies between the login and the auto-login, hence the last but one. Its olduid is the
  // stored guest id, and its username is the name sent with the login, not the email from the
  // reply.
  const auto merge = posted()[paths.size() - 2].second;
  EXPECT_EQ(merge.at("olduid"), "501");
  EXPECT_EQ(merge.at("username"), "ann");
  EXPECT_EQ(merge.at("password"), "") << "the password never rides the bus to the merge";
  EXPECT_FALSE(users->getGuestID()) << "merged into a real account: the guest files go";
  EXPECT_FALSE(users->getDBGuestID());
  // The login's reply has no nickname; "Ann" arrives with the auto-login's reply, so this label
  // shows that the second reply was taken in.
  EXPECT_EQ(label(), "Ann");
  EXPECT_EQ(users->currentUserId(), 900);
}

// The guest files may go when the server accepts the merge and the current user is no longer the
// guest. Each turn leaves one of these two conditions unmet and expects the files to stay.
TEST_F(AccountCommandsTest, AMergeKeepsTheGuestFilesWhileTheGuestIsCurrentOrTheServerRefuses) {
  users->saveGuestID("visit5@g.invalid");
  users->saveDBGuestID("501");
  startHeader();
  run();
  int merges = 0;
  for (const char* mergeReply : {R"({"ret":0,"errcode":0})", R"({"ret":0,"errcode":3})"}) {
    reply("/userapp/autohbuser/autotb", mergeReply);
    // In the first turn the server accepts, but the current record still has the guest's address.
    // In the second the record has another address, and the refusal with errcode 3 is what keeps
    // the files.
    UserData::getInstance()->email = "visit5@g.invalid";
    if (std::string(mergeReply).find("\"errcode\":3") != std::string::npos)
      UserData::getInstance()->email = "b@x.org";
    send(AppStr::USER_DATA_MERGE_COMMAND, rec({{"email", "b@x.org"}, {"userid", 902}}));
    run();
    EXPECT_TRUE(users->getGuestID()) << mergeReply;
    const auto paths = postedPaths();
    // posted() grows over both turns, so the count has to be 1 and then 2. It shows that the merge
    // was really requested and that the files did not stay merely because nothing was sent.
    EXPECT_EQ(std::count(paths.begin(), paths.end(), "/userapp/autohbuser/autotb"), ++merges);
  }
}

TEST_F(AccountCommandsTest, ALoginWithoutAStoredGuestMergesNothingAndWritesNoGuestFile) {
  reply("/userapp/userv1/login", R"({"ret":0,"errcode":0,"data":{"userid":900,"email":"ann@x.org"}})");
  // This body has no url member, unlike the one in the merge test, and the request still goes to
  // the login path. The header is not started, so no guest is made on the way.
  send(AppStr::LOGIN_COMMAND, rec({{"username", "ann"}, {"password", "pw"}}));
  run();
  EXPECT_EQ(postedPaths(), (std::vector<std::string>{"/userapp/userv1/login"}));
  EXPECT_FALSE(std::filesystem::exists(storageDir / "guestID"));
  EXPECT_FALSE(std::filesystem::exists(storageDir / "guestDBID"));
}

TEST_F(AccountCommandsTest, RefusalsAndNetworkFailuresArePrompted) {
  // The guest's start runs to its end before recording begins, so the notifications below belong
  // to the refused registration.
  startHeader();
  run();
  // A refused registration.
  auto sent = record({AppStr::REGISTER_FAILURE, AppStr::REGISTER_SUCCESSFULLY});
  reply("/userapp/userv1/register", R"({"ret":0,"errcode":12})");
  send(AppStr::REGISTER_COMMAND, rec({{"email", "a@b.c"}, {"password", "x"}}));
  run();
  EXPECT_EQ(sent->sentNames(), (std::vector<std::string>{AppStr::REGISTER_FAILURE}));
  EXPECT_EQ(promptText(), Locale::getInstance().getErrorCode(12));

  // A login without network: the layer's failure, then the login's own prompt.
  server.stop();
  send(AppStr::LOGIN_COMMAND, rec({{"username", "ann"}, {"password", "pw"}}));
  run();
  EXPECT_EQ(promptText(), Locale::getInstance().getProperty("net_error"));
  // A picture object may remain from an earlier prompt; a missing parent is what shows that it is
  // not on display.
  auto picture = AlertViewCommand::promptsAlertView()->bodyDisplayObject();
  EXPECT_FALSE(picture && picture->parent()) << "the login's prompt has no picture";
}

TEST_F(AccountCommandsTest, ThePasswordChangePromptsItsOutcome) {
  reply("/userapp/userv1/changepwd", R"({"ret":0,"errcode":0})");
  send(AppStr::CHANGE_PASSWORD_COMMAND, rec({{"oldpassword", "a"}, {"newpassword", "b"}}));
  run();
  // The latest form is the password change just sent, and it has to carry the new password rather
  // than the old one.
  EXPECT_EQ(posted().back().second.at("newpassword"), "b");
  EXPECT_EQ(promptText(), Locale::getInstance().getProperty("change_password_success"));
  reply("/userapp/userv1/changepwd", R"({"ret":0,"errcode":13})");
  send(AppStr::CHANGE_PASSWORD_COMMAND, rec({{"oldpassword", "a"}, {"newpassword", "b"}}));
  run();
  EXPECT_EQ(promptText(), Locale::getInstance().getErrorCode(13));
  // The refusal comes with the failure picture besides its error text, unlike the net_error prompt
  // of a login, which has none.
  EXPECT_EQ(AlertViewCommand::promptsAlertView()->bodyDisplayObject(), AlertIconAssets::failureFace());
}

TEST_F(AccountCommandsTest, AnAcceptedProfileEditShowsAtOnceARefusedOneChangesNothing) {
  storeAccount(77, "acc@x.org", "小明");
  // Accepts the auto-login without any data, so the stored profile stays as it was and the edits
  // start from a known nickname.
  reply("/userapp/userv1/autologin", R"({"ret":0,"errcode":0})");
  startHeader();
  run();
  // The same edit is sent twice and only the server's answer differs. The refusal has to come
  // first: after an accepted edit the old nickname would be gone and nothing could show that a
  // refusal changes nothing.
  const Value edit = rec({{"nickname", "小红"}, {"gender", 2}, {"schoolname", "二中"}, {"zhiwei", "教师"}});
  reply("/userapp/userv1/edituser", R"({"ret":0,"errcode":5})");
  send(AppStr::CHANGE_EDITUSER_COMMAND, edit);
  run();
  EXPECT_EQ(UserData::getInstance()->nickname, "小明");
  reply("/userapp/userv1/edituser", R"({"ret":0,"errcode":0})");
  send(AppStr::CHANGE_EDITUSER_COMMAND, edit);
  run();
  // This local hides the fixture's record() for the rest of the test.
  auto record = UserData::getInstance();
  EXPECT_EQ(record->nickname, "小红");
  EXPECT_EQ(record->gender, 2);
  EXPECT_EQ(record->schoolname, "二中");
  EXPECT_EQ(record->zhiwei, "教师");
  EXPECT_EQ(label(), "小红");
}

TEST_F(AccountCommandsTest, APlatformLoginPostsThePlatformsNameAndCountsAsAPlatformLogin) {
  EXPECT_EQ(AppLoginCommand::platformName(23), "weixin");
  EXPECT_EQ(AppLoginCommand::platformName(0), "qq");
  for (auto [id, name] : std::vector<std::pair<int, std::string>>{{23, "weixin"}, {0, "qq"}, {1, "weibo"}}) {
    // The init-capture makes a copy of the structured binding, which a plain capture may not name
    // before C++20; the source therefore keeps its number after the loop variable is gone.
    AppLoginCommand::setPlatformSource([id = id] { return id; });
    reply("/userapp/api/applogin", R"({"ret":0,"errcode":0,"data":{"userid":300,"email":"p@x.org"}})");
    auto sent = record({AppStr::LOGIN_SUCCESSFULLY, AppStr::USER_DATA_MERGE_COMMAND});
    send(AppStr::APP_LOGIN_COMMAND, rec({{"uinfo", R"({"openid":"o"})"}}));
    // Read before run(), so the prompt has to appear when the command executes and not when the
    // reply arrives.
    EXPECT_EQ(promptText(), "正在读取信息，请勿操作...");
    run();
    const auto form = posted().back().second;
    EXPECT_EQ(form.at("platform"), name);
    // The user information is posted as the same text it came in, not parsed and written again.
    EXPECT_EQ(form.at("uinfo"), R"({"openid":"o"})");
    EXPECT_EQ(form.at("softid"), "5");
    EXPECT_TRUE(AppStr::IS_LOGIN_BY_OTHER());
    // A hard stop, because the next lines index the second note. That one is the merge command,
    // whose body has to carry the address and the id from the server's reply.
    ASSERT_EQ(sent->notes.size(), 2u);
    EXPECT_EQ(sent->notes[1].getBody().value()["email"].asString(), "p@x.org");
    EXPECT_EQ(sent->notes[1].getBody().value()["userid"].toNumber(), 300);
    PhysicsFacade::getInstance().removeMediator(sent->getMediatorName());
    // The flag is shared state reached by reference. Clearing it makes the next turn prove that
    // its own login sets it.
    AppStr::IS_LOGIN_BY_OTHER() = false;
  }
}

TEST_F(AccountCommandsTest, WithoutAnAccountServerTheOfflineGuestLogsInWithoutARequest) {
  platform::core::Settings::instance().set("accountServer", "");
  // Comes after the setting has changed, so that the addresses are made again without an account
  // server.
  UrlPathStr::reset();
  startHeader();
  // Checked without a run() in between: the offline guest is logged in while the header registers,
  // under the id 0.
  EXPECT_TRUE(UserData::isLogin());
  EXPECT_EQ(UserData::getInstance()->userid, 0);
  EXPECT_TRUE(users->isGuest());
  EXPECT_EQ(label(), Locale::getInstance().getProperty("visitor"));
  EXPECT_FALSE(users->getGuestID()) << "no guest address is made for a server that is not there";
  // A round is still given before the check, so a request that was merely delayed would be seen.
  run();
  EXPECT_TRUE(posted().empty());
  // The offline guest is no stored current user at the next start.
  startProxies();
  EXPECT_EQ(users->currentUserId(), -1);
}

// Keeps every line the log is given.
struct SyncLog : ILog {
  void print(const std::vector<std::string>& parts) override { lines.push_back(Printer::join(parts)); }
  // Errors go into the same list as ordinary lines, so back() is the latest outcome of either
  // kind.
  void errorPrint(const std::vector<std::string>& parts) override { print(parts); }
  void clear() override { lines.clear(); }
  std::vector<std::string> lines;
};

// The data synchronisation posts a signed form with its data and only writes
// the outcome to the log: no prompt, nothing on the bus; a reply that is no
// JSON is logged as a failure, and a missing body posts no data.
TEST_F(AccountCommandsTest, TheDataSynchronisationPostsSignedAndOnlyLogsItsOutcome) {
  auto log = std::make_shared<SyncLog>();
  Printer::setLogger(log);
  reply("/userapp/userv1/syncdata", R"({"ret":0,"errcode":0,"data":{"synced":3}})");
  send(AppStr::SYNCHRONOUS_DATA_COMMAND, rec({{"data", rec({{"notes", 3}})}}));
  run();
  auto forms = posted();
  ASSERT_EQ(forms.size(), 1u);
  EXPECT_EQ(forms[0].first, "/userapp/userv1/syncdata");
  Form form = forms[0].second;
  EXPECT_EQ(form["data"], R"({"notes":3})");
  // Nobody is logged in here, so the form carries the id 0 and the text "null" as key. The
  // signature is computed from these same two values, not from empty ones.
  EXPECT_EQ(form["userid"], "0");
  EXPECT_EQ(form["userkey"], "null");
  EXPECT_EQ(form["checkcode"], URLRequestProxy::checkcode(1700000000, "null", 0));
  EXPECT_EQ(form["softid"], form["cat"]);
  // A hard stop, because back() on an empty list is undefined.
  ASSERT_FALSE(log->lines.empty());
  EXPECT_NE(log->lines.back().find("SynchronousDataCommand - reply"), std::string::npos) << log->lines.back();
  EXPECT_NE(log->lines.back().find("synced"), std::string::npos);
  EXPECT_TRUE(promptText().empty());

  reply("/userapp/userv1/syncdata", "not json");
  // Sent without a body, so this one request covers both the absent data field and the reply that
  // cannot be parsed.
  send(AppStr::SYNCHRONOUS_DATA_COMMAND);
  run();
  forms = posted();
  ASSERT_EQ(forms.size(), 2u);
  EXPECT_EQ(forms[1].second.count("data"), 0u);
  EXPECT_NE(log->lines.back().find("SynchronousDataCommand - failed"), std::string::npos) << log->lines.back();
  EXPECT_TRUE(promptText().empty());
  // Takes the test's log off the shared printer, so later tests do not write into it.
  Printer::setLogger(nullptr);
}

// An account registered by its address, whose replies carry neither a
// nickname nor an account name, is shown by its address in the header and
// in the personal centre; a nickname, once set, wins.
TEST_F(AccountCommandsTest, AnAccountWithoutANicknameIsShownByItsAccountName) {
  startHeader();
  // Lets the guest's own start finish before the responder is set, so the registration answered
  // below is the one with the given address.
  run();
  responder = [](const std::string& path, const Form& form) {
    if (path != "/userapp/userv1/register") return std::string();
    return R"({"ret":0,"errcode":0,"data":{"userid":640,"userkey":"rk","email":")" + form.at("email") + R"("}})";
  };
  // The profile fetch after the registration brings no nickname either, which leaves the address
  // as the one name to show.
  reply("/userapp/userv1/getinfo", R"({"ret":0,"errcode":0,"data":{"userid":640}})");
  send(AppStr::REGISTER_COMMAND, rec({{"email", "lin@school.example"}, {"password", "pass-word-1"}}));
  run();
  run();
  EXPECT_EQ(label(), "lin@school.example");
  auto popup = PersonalCenterPopup::create();
  run();
  popup->knockDoor();
  EXPECT_EQ(popup->nicknameInput()->text(), "lin@school.example");

  reply("/userapp/userv1/getinfo", R"({"ret":0,"errcode":0,"data":{"userid":640,"nickname":"Lin"}})");
  // The registration is not repeated: a new profile fetch that brings a nickname is enough to
  // replace the address in the header.
  send(AppStr::GET_USER_DATA_COMMAND);
  run();
  EXPECT_EQ(label(), "Lin");
}
