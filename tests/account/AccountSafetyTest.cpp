// The account flows against the loopback account server, for what must not
// happen: a secret in the log, a prompt or an announcement; a request to a
// server that is not trusted; a stored profile left logged in after the
// server refused its key; a guest address that can never register; a merge
// or a platform login that the caller has no right to.

#include <filesystem>

#include "AccountFixture.h"
#include "LoopbackAccountServer.h"
#include "physics/data/AppStr.h"
#include "physics/logging/ILog.h"
#include "physics/logging/Printer.h"
#include "physics/media/SoundChannelProxy.h"
#include "physics/mediator/HeaderMediator.h"
#include "physics/mediator/PopupViewMediator.h"
#include "physics/model/Locale.h"
#include "physics/view/alert/AlertViewCommand.h"
#include "platform/core/JsonUtil.h"
#include "platform/core/Log.h"
#include "support/RunCommand.h"

using namespace physics;
using platform::core::Value;

namespace {
// Given to the guest accounts that the tests add on the server. A test that expects the stored
// guest to log in relies on this being the password the program sends for a guest.
const std::string kGuestPassword = "qmRolvex";

// Keeps every line the Printer is given.
struct LineLog : ILog {
  // One call gives one entry, with its parts joined, so a search sees the whole message and the
  // number of entries is the number of messages.
  void print(const std::vector<std::string>& parts) override { lines.push_back(Printer::join(parts)); }
  // Errors go into the same list, in the order they come, so a check over lines covers both kinds.
  void errorPrint(const std::vector<std::string>& parts) override { print(parts); }
  void clear() override { lines.clear(); }
  std::vector<std::string> lines;
};

// Puts an account server with real state behind the loopback server of the fixture. The usual
// order in a test is: store accounts or guests, call startHeader(), call settle(), then send
// commands and settle again after each.
class AccountSafetyTest : public AccountFixture {
 protected:
  void SetUp() override {
    AccountFixture::SetUp();
    // The fixture calls the responder on the server's thread with its mutex held, so account is
    // guarded by that mutex; a test that changes account while requests may arrive takes the lock
    // too.
    responder = [this](const std::string& path, const Form& form) { return account.answer(path, form); };
    auto& bus = PhysicsFacade::getInstance();
    bus.registerProxy(std::make_shared<SoundChannelProxy>());
    bus.registerMediator(std::make_shared<PopupViewMediator>());
  }
  // Acts as the start of the header in a new run of the program: the login of the stored user or
  // guest begins here, and its replies are handled only once the client is polled. It can be
  // called again within a test, since the old mediator is removed first and label() and
  // markedOffline() then read the new view.
  void startHeader() {
    auto& bus = PhysicsFacade::getInstance();
    bus.removeMediator(HeaderMediator::NAME);
    view = HeaderView::create();
    bus.registerMediator(std::make_shared<HeaderMediator>(view));
  }
  // An undefined value is sent as an empty Body, so a command without arguments arrives with no
  // value at all rather than with a value that is undefined.
  void send(const std::string& name, Value body = Value()) {
    PhysicsFacade::getInstance().sendNotification(name, body.isUndefined() ? platform::mvc::Body() : body);
  }
  // Runs until the flows come to rest (one reply may start the next request).
  void settle() {
    // run() returns at once when nothing is pending, so the spare rounds cost nothing; a round
    // with a hanging request ends after the time limit of run().
    for (int i = 0; i < 6; ++i) run();
  }
  // Builds an object value from name and value pairs; if a name comes twice, the later value
  // stays.
  static Value rec(std::initializer_list<std::pair<const char*, Value>> members) {
    Value v = Value::object();
    for (const auto& [k, m] : members) v[k] = m;
    return v;
  }
  // A stored account logged in on an earlier start with `key`; then a new start.
  void storeAccount(int id, const std::string& email, const std::string& nickname, const std::string& key) {
    // The record is saved through the current proxy before startProxies() replaces it. Dropping
    // the UserData instance as well means that whatever the next login knows must come from
    // storage, not from memory.
    auto r = std::make_shared<UserData>();
    r->userid = id;
    r->email = email;
    r->nickname = nickname;
    r->userkey = key;
    users->setUserData(r);
    UserData::setInstance(nullptr);
    startProxies();
  }
  // The guest of this device, registered on an earlier start.
  int storeGuest(const std::string& address) {
    // The mutex is not recursive, so a caller must not hold it here. Both the address and the id
    // are saved: together they stand for a guest that the server has already registered, so the
    // next quick login logs in instead of registering.
    std::lock_guard<std::mutex> lock(mutex);
    const int id = account.addAccount(address, kGuestPassword);
    users->saveGuestID(address);
    users->saveDBGuestID(std::to_string(id));
    return id;
  }
  // Gives an empty string when there is no prompt or no alert view, so it can be called at any
  // moment of a flow.
  std::string promptText() const {
    auto p = AlertViewCommand::promptsAlertView();
    return p && AlertViewCommand::alertViewAbstract() ? p->bodyTextField()->text() : std::string();
  }
  std::string label() const { return view->headButton->label(); }
  bool markedOffline() const { return view->offlineMark()->visible(); }
  // A notification may carry a UserData record instead of a plain value. The record is turned into
  // a value first, so that its fields, the session key among them, are part of the text that is
  // searched.
  static std::string bodyText(const platform::mvc::Notification& n) {
    const auto& body = n.getBody();
    if (auto record = body.object<UserData>()) return platform::core::jsonutil::stringify(record->toValue());
    return body.hasValue() ? platform::core::jsonutil::stringify(body.value()) : std::string();
  }

  // Guarded by the fixture's mutex while the server runs, because the responder reads and changes
  // it on the server's thread.
  LoopbackAccountServer account;
  // Empty until startHeader() is called; label() and markedOffline() use it without a check.
  std::shared_ptr<HeaderView> view;
};

// The notifications whose bodies the secrets test records and searches. A new announcement that
// carries user data has to be added here to be covered.
const std::vector<std::string> kAnnouncements = {AppStr::LOGIN_SUCCESSFULLY,
                                                 AppStr::LOGIN_FAILURE,
                                                 AppStr::REGISTER_SUCCESSFULLY,
                                                 AppStr::REGISTER_FAILURE,
                                                 AppStr::GET_USER_DATA_SUCCESSFULLY,
                                                 AppStr::REQUEST_IO_ERROR,
                                                 AppStr::USER_DATA_MERGE_COMMAND,
                                                 AppStr::AUTO_LOGIN_COMMAND,
                                                 AppStr::LOGIN_OUT};
}  // namespace

// Drives a guest login, a failed and a good login, a failed and a good password change and a login
// with the server stopped, collecting log lines, prompts and notifications on the way. Only at the
// end, when all the session keys are known, is every collected text searched for every secret.
TEST_F(AccountSafetyTest, ALoginAFailedLoginAndAPasswordChangeLeaveNoSecretInTheLogOrOnTheBus) {
  auto lines = std::make_shared<LineLog>();
  Printer::setLogger(lines);
  auto sink = std::make_shared<platform::core::MemoryLogSink>();
  platform::core::log::setSink(sink);
  // The destructor takes the sink away even when a failed ASSERT leaves the test early, so later
  // tests do not log into it.
  struct Restore {
    ~Restore() { platform::core::log::setSink(nullptr); }
  } restore;
  // Called before the block below because it takes the same lock itself.
  storeGuest("visit42@g.invalid");
  {
    std::lock_guard<std::mutex> lock(mutex);
    account.addAccount("ann@x.org", "S3cretPass", "Ann");
  }
  auto heard = record(kAnnouncements);
  std::vector<std::string> prompts;
  // The prompt is read twice, right after the command and again once the replies are in, because a
  // reply can replace the prompt that was shown while waiting.
  auto step = [&](const std::string& name, const Value& body) {
    send(name, body);
    prompts.push_back(promptText());
    settle();
    prompts.push_back(promptText());
  };
  startHeader();  // the guest logs in
  settle();
  // The wrong password comes first, so that the failure path runs while the guest is still the
  // current user.
  step(AppStr::LOGIN_COMMAND, rec({{"username", "ann@x.org"}, {"password", "Wr0ngGuess"}}));
  EXPECT_EQ(promptText(), Locale::getInstance().getErrorCode(LoopbackAccountServer::kWrongPassword));
  step(AppStr::LOGIN_COMMAND, rec({{"username", "ann@x.org"}, {"password", "S3cretPass"}}));
  ASSERT_EQ(label(), "Ann");
  // The wrong old password exercises the refusal; the second change then shows that the refusal
  // left the session usable.
  step(AppStr::CHANGE_PASSWORD_COMMAND, rec({{"oldpassword", "Wr0ngOld"}, {"newpassword", "N3wSecret"}}));
  step(AppStr::CHANGE_PASSWORD_COMMAND, rec({{"oldpassword", "S3cretPass"}, {"newpassword", "N3wSecret"}}));
  EXPECT_EQ(promptText(), Locale::getInstance().getProperty("change_password_success"))
      << "the key handed to the header signed the change";
  server.stop();  // and a login that never reaches the server
  step(AppStr::LOGIN_COMMAND, rec({{"username", "ann@x.org"}, {"password", "Unsent9pw"}}));

  std::vector<std::string> secrets = {"S3cretPass", "Wr0ngGuess", "Wr0ngOld",
                                      "N3wSecret",  "Unsent9pw",  kGuestPassword};
  // Session keys are made by the server during the flows, so they can be gathered only now. An
  // empty string is found at position 0 of any text, so each key in these two tables has to be
  // non-empty or the search below would fail for every line.
  for (const auto& [id, a] : account.accounts) secrets.push_back(a.key);
  for (const auto& [key, ids] : account.actsFor) secrets.push_back(key);
  ASSERT_FALSE(lines->lines.empty()) << "the failures were logged";
  // Each text keeps its source beside it, so a failure says whether the printer, the log, a prompt
  // or a named notification carried the secret.
  std::vector<std::pair<std::string, std::string>> seen;  // where, text
  for (const auto& l : lines->lines) seen.emplace_back("printer", l);
  for (const auto& l : sink->lines) seen.emplace_back("log", l);
  for (const auto& p : prompts) seen.emplace_back("prompt", p);
  for (const auto& n : heard->notes) seen.emplace_back(n.getName(), bodyText(n));
  for (const auto& [where, text] : seen)
    for (const auto& secret : secrets)
      EXPECT_EQ(text.find(secret), std::string::npos) << where << ": " << text;
  Printer::setLogger(nullptr);
}

// Sends four kinds of request with the same full set of fields, once with the server up and once
// with it stopped, and looks for secret fields in what comes back to the program: the obj member
// of a reply, and the body of the failure notification.
TEST_F(AccountSafetyTest, NoEchoOrFailureOfARequestCarriesItsSecretFields) {
  // Every case gets all the fields, also those it has no use for, so that a field copied through
  // by mistake would show up in the echo.
  const Value all = rec({{"username", "u@x.org"},
                         {"email", "u@x.org"},
                         {"password", "p1"},
                         {"oldpassword", "p2"},
                         {"newpassword", "p3"},
                         {"olduid", "9"}});
  // A logged-in user is needed for the session key to be part of a request; the last check finds
  // this key in the posted form.
  UserData::getInstance()->userid = 7;
  UserData::getInstance()->userkey = "k7";
  struct Case {
    const char* name;
    std::function<void(URLRequestProxy::Complete)> send;
  };
  const std::vector<Case> cases = {
      {"login", [&](auto done) { requests->login(all, done); }},
      {"register", [&](auto done) { requests->register_(all, done); }},
      {"merge", [&](auto done) { requests->mergeUser(all, done); }},
      {"password", [&](auto done) { requests->changePassword(all, done); }},
  };
  auto failures = record({AppStr::REQUEST_IO_ERROR});
  // The reachable round has to come first, since the server is not started again after the stop.
  for (bool reachable : {true, false}) {
    if (!reachable) server.stop();
    for (const Case& c : cases) {
      std::vector<Value> echoes;
      // The completion callback is the only place where the echo can be seen, so the echoes are
      // kept and checked after the polling.
      c.send([&](const Value& reply) { echoes.push_back(reply["obj"]); });
      run();
      for (const Value& echo : echoes) {
        EXPECT_EQ(echo["url"].isString(), true) << c.name;
        for (const auto& key : URLRequestProxy::secretKeys())
          EXPECT_FALSE(echo.has(key)) << c.name << " " << key;
      }
      // With the server up each request completes exactly once; with it stopped the callback is
      // not called and the failure is reported by notification instead.
      EXPECT_EQ(echoes.size(), reachable ? 1u : 0u) << c.name;
    }
  }
  // Four cases in two rounds give four failures: one for each request of the stopped round and
  // none from the round that was answered.
  ASSERT_EQ(failures->notes.size(), cases.size());
  for (const auto& n : failures->notes)
    for (const auto& key : URLRequestProxy::secretKeys()) EXPECT_FALSE(n.getBody().value().has(key)) << key;
  const auto sent = posted();
  ASSERT_FALSE(sent.empty());
  // The first post is the login, the first case of the reachable round. This guards against
  // passing the checks above by dropping the secrets before they are sent.
  EXPECT_EQ(sent.front().second.at("password"), "p1") << "the secrets still go to the server itself";
  EXPECT_EQ(sent.front().second.at("userkey"), "k7");
}

// The account server is reached over TLS that the program verifies, or over
// plain http on this machine only; every other address is refused unsent.
class AccountTransportTest : public AccountSafetyTest {
 protected:
  // Makes the two self-signed certificates once for the suite. Both name the loopback address and
  // localhost, so the stranger's certificate can be refused only because it is not trusted, not
  // because its host name fails to match.
  static void SetUpTestSuite() {
    dir = std::filesystem::path(::testing::TempDir()) / "account-tls";
    std::filesystem::create_directories(dir);
    auto make = [](const std::string& name) {
      return test_support::runCommand(
                 {"openssl", "req", "-x509", "-newkey", "rsa:2048", "-nodes", "-days", "2", "-subj",
                  "/CN=labbench account test", "-addext", "subjectAltName=IP:127.0.0.1,DNS:localhost",
                  "-keyout", (dir / (name + ".key")).string(), "-out", (dir / (name + ".pem")).string()}) ==
             0;
    };
    made = make("trusted") && make("stranger");
  }
  static inline std::filesystem::path dir;
  // Set only if both openssl runs succeed; the test asserts it before it uses the files.
  static inline bool made = false;
};

TEST_F(AccountTransportTest, AccountRequestsGoOnlyToAVerifiedOrLoopbackServer) {
  ASSERT_TRUE(made);
  // The `caFile` setting trusts one certificate; the other is a stranger's.
  platform::core::Settings::instance().set("caFile", (dir / "trusted.pem").string());
  // The client's options are built from the settings at this point, so caFile must be set before,
  // and the client made earlier has to be replaced for the setting to count.
  platform::core::Context::current().put<platform::runtime::HttpClient>(
      std::make_shared<platform::runtime::HttpClient>(
          platform::runtime::HttpClient::optionsFrom(platform::core::Settings::instance())));
  // Gives the TLS servers the same route as the fixture's own server: they add to the same posts
  // list and answer from the same account, so posted() counts whatever any of the three servers
  // received.
  auto serve = [this](test_support::LoopbackServer& s) {
    s.routes().Post(R"(/.*)", [this](const httplib::Request& q, httplib::Response& a) {
      std::lock_guard<std::mutex> lock(mutex);
      Form form;
      for (const auto& [k, v] : q.params) form[k] = v;
      posts.emplace_back(q.path, form);
      a.set_content(account.answer(q.path, form), "application/json");
    });
    s.routes().set_keep_alive_max_count(1);
    return s.start();
  };
  test_support::LoopbackServer trusted((dir / "trusted.pem").string(),
                                                     (dir / "trusted.key").string());
  test_support::LoopbackServer stranger((dir / "stranger.pem").string(),
                                                      (dir / "stranger.key").string());
  ASSERT_TRUE(serve(trusted) && serve(stranger));
  {
    std::lock_guard<std::mutex> lock(mutex);
    account.addAccount("ann@x.org", "S3cretPass", "Ann");
  }
  struct Case {
    std::string server;
    bool reached;
  };
  // The last two addresses carry the port of the running plain server. For ftp on loopback there
  // is thus a listener, and only the scheme can be the reason for the refusal; for the http
  // address off this machine it is the host.
  const std::vector<Case> cases = {
      {trusted.url(""), true},
      {server.url(""), true},  // plain http on loopback: the tests' own servers
      {stranger.url(""), false},
      {"http://192.0.2.7:" + std::to_string(server.port()), false},
      {"ftp://127.0.0.1:" + std::to_string(server.port()), false},
  };
  for (const Case& c : cases) {
    platform::core::Settings::instance().set("accountServer", c.server);
    // The request addresses are derived from the setting and kept, so they must be reset after
    // each change of accountServer.
    UrlPathStr::reset();
    // Posts pile up over the cases, so each case compares with the count before it. A successful
    // login may be followed by further requests, hence more than before and not exactly one more.
    const std::size_t before = posted().size();
    auto failures = record({AppStr::REQUEST_IO_ERROR, AppStr::LOGIN_SUCCESSFULLY});
    send(AppStr::LOGIN_COMMAND, rec({{"username", "ann@x.org"}, {"password", "S3cretPass"}}));
    run();
    EXPECT_EQ(posted().size() > before, c.reached) << c.server;
    // Both outcomes are recorded, so the comparison also fails if a case announces the two of
    // them, or one of them twice.
    EXPECT_EQ(failures->sentNames(),
              std::vector<std::string>{c.reached ? AppStr::LOGIN_SUCCESSFULLY : AppStr::REQUEST_IO_ERROR})
        << c.server;
    // The recorder is itself a mediator on the bus; it is taken off so that it does not go on
    // listening in the next case.
    PhysicsFacade::getInstance().removeMediator(failures->getMediatorName());
  }
  trusted.stop();
  stranger.stop();
}

TEST_F(AccountSafetyTest, TheAdvertRequestCarriesNoSessionKey) {
  platform::core::Settings::instance().set("advertServer", server.url("/ad/pic"));
  UrlPathStr::reset();
  // With a user logged in there is a key that could be sent; without one the checks below would
  // prove nothing.
  UserData::getInstance()->userid = 7;
  UserData::getInstance()->userkey = "k7";
  UserData::getInstance()->username = "ann";
  requests->adPicReq(Value::object(), [](const Value&) {});
  run();
  ASSERT_EQ(posted().size(), 1u);
  // Bound by value on purpose: posted() returns a temporary copy, and a reference into it would
  // dangle after this line.
  const auto [path, form] = posted()[0];
  EXPECT_EQ(path, "/ad/pic");
  EXPECT_FALSE(form.count("userkey")) << "the key is for the account server only";
  EXPECT_FALSE(form.count("checkcode"));
  EXPECT_EQ(form.at("username"), "ann");
  EXPECT_EQ(form.at("softid"), "5");
}

// Starts the header with a stored profile under three conditions and looks at it twice: before any
// reply is handled, when the stored name must show with the offline mark, and after the flows
// rest.
TEST_F(AccountSafetyTest, TheStoredProfileIsMarkedOfflineUntilTheServerAnswersForIt) {
  // Makes sure that the mark has a text of its own and does not show the bare name of the
  // property.
  EXPECT_NE(Locale::getInstance().getProperty("offline_mark"), "offline_mark");
  struct Case {
    const char* name;
    bool reachable;
    bool keyValid;
    std::string label;  // shown once the flows rest
    bool marked;
    bool storedUserCurrent;
  };
  const std::string visitor = Locale::getInstance().getProperty("visitor");
  const std::vector<Case> cases = {
      {"no server", false, true, "小明", true, true},
      {"key taken", true, true, "小明", false, true},
      {"key refused", true, false, visitor, false, false},
  };
  for (const Case& c : cases) {
    // The case before may have left the server stopped. A restart can give another port, so the
    // setting is written and the addresses are reset again.
    server.stop();
    ASSERT_TRUE(server.start());
    platform::core::Settings::instance().set("accountServer", server.url(""));
    UrlPathStr::reset();
    // A guest registered by an earlier case would otherwise be found again by this one.
    users->removeGuestInfo();
    int id = 0;
    std::string key;
    {
      std::lock_guard<std::mutex> lock(mutex);
      id = account.addAccount("ming@x.org", "pw123456", "小明");
      key = account.handOutKey(id);
    }
    // The stored nickname differs from the one on the server, so the label tells which of the two
    // sources is being shown. The stale key is one the server did not hand out for this account.
    storeAccount(id, "ming@x.org", "旧名字", c.keyValid ? key : "stale-key");
    if (!c.reachable) server.stop();
    startHeader();
    // Nothing has polled the client since startHeader(), so these checks see the state before any
    // answer, even when the server is up.
    EXPECT_TRUE(UserData::isLogin()) << c.name;
    EXPECT_EQ(label(), "旧名字") << c.name << ": shown at once";
    EXPECT_TRUE(markedOffline()) << c.name << ": before the server answers";
    EXPECT_EQ(view->offlineMark()->text(), Locale::getInstance().getProperty("offline_mark"));
    // The bounds are taken in the header's own coordinates, the same in which the button's x and
    // the header height are given.
    const auto mark = view->offlineMark()->getBounds(view.get());
    EXPECT_LE(mark.x + mark.width, view->headButton->x()) << "beside the account button, not over it";
    EXPECT_GE(mark.y, 0);
    EXPECT_LE(mark.y + mark.height, view->headerHeight());
    settle();
    // Without a server the stored nickname stays, so the label in the table counts only for the
    // reachable cases.
    const std::string expected = c.reachable ? c.label : "旧名字";
    EXPECT_EQ(label(), expected) << c.name;
    EXPECT_EQ(markedOffline(), c.marked) << c.name;
    // True in the refused case as well, because a guest login has taken the place of the stored
    // user.
    EXPECT_TRUE(UserData::isLogin()) << c.name;
    EXPECT_EQ(users->currentUserId() == id, c.storedUserCurrent) << c.name;
    if (!c.storedUserCurrent) {
      EXPECT_TRUE(users->isGuest()) << c.name << ": the guest logged in instead";
      EXPECT_EQ(users->getUserData(id)->userkey, "") << c.name << ": the refused key is forgotten";
    }
  }
}

// Tries a quick login that fails, then one against a working server. A refusal makes the program
// forget the address, while a missing reply keeps it, since the same address can still be
// registered.
TEST_F(AccountSafetyTest, ARefusedGuestRegistrationMakesANewAddressNextTime) {
  struct Case {
    const char* name;
    bool taken;  // the server refuses the address; else the reply never came
    bool sameAddressNextTime;
  };
  const std::vector<Case> cases = {{"refused", true, false}, {"unanswered", false, true}};
  for (const Case& c : cases) {
    users->removeGuestInfo();
    const std::size_t before = posted().size();
    if (c.taken) {
      // Whatever address comes, the server says it is taken.
      responder = [](const std::string& path, const Form&) {
        // For the other paths the empty answer makes the fixture fall back to its default success,
        // so only the registration is refused.
        return path == "/userapp/userv1/register" ? std::string(R"({"ret":0,"errcode":5})") : std::string();
      };
    } else {
      server.stop();
    }
    send(AppStr::QUICK_LOGIN_COMMAND);
    settle();
    const auto first = users->getGuestID();
    // A refused address is no longer stored; an unanswered one is.
    EXPECT_EQ(first.has_value(), !c.taken) << c.name;

    if (!c.taken) ASSERT_TRUE(server.start());
    platform::core::Settings::instance().set("accountServer", server.url(""));
    UrlPathStr::reset();
    responder = [this](const std::string& path, const Form& form) { return account.answer(path, form); };
    send(AppStr::QUICK_LOGIN_COMMAND);
    settle();
    const auto sent = posted();
    ASSERT_GT(sent.size(), before) << c.name;
    // A successful registration can be followed by a getinfo request, in which case the
    // registration is the post before the last. The references point into sent, which lives to the
    // end of the loop body.
    const auto& [path, form] =
        sent.back().first == "/userapp/userv1/getinfo" ? sent[sent.size() - 2] : sent.back();
    EXPECT_EQ(path, "/userapp/userv1/register") << c.name << ": a new registration, no login that must fail";
    // In the refused case first is empty, so the left side is false without reading it.
    EXPECT_EQ(first && form.at("email") == *first, c.sameAddressNextTime) << c.name;
    EXPECT_TRUE(users->getDBGuestID()) << c.name << ": registered now";
  }
}

// Logs in to a full account while a guest is logged in, once with the guest files naming a guest
// of another device and once with this device's own, and compares what the server merged and what
// is left of the files.
TEST_F(AccountSafetyTest, TheServerMergesOnlyAGuestThatTheCallerOwnsAndAGuestNeverIntoItself) {
  const int guest = storeGuest("visit42@g.invalid");
  int other = 0;
  {
    std::lock_guard<std::mutex> lock(mutex);
    other = account.addAccount("visit43@g.invalid", kGuestPassword);
    account.addAccount("ann@x.org", "S3cretPass", "Ann");
  }
  startHeader();  // the guest's own login
  settle();
  ASSERT_EQ(users->currentUserId(), guest);
  auto paths = postedPaths();
  EXPECT_EQ(std::count(paths.begin(), paths.end(), "/userapp/autohbuser/autotb"), 0)
      << "the guest's own login merges nothing";

  struct Case {
    const char* name;
    std::function<int()> olduid;
    bool merged;
  };
  const std::vector<Case> cases = {
      {"another device's guest", [&] { return other; }, false},
      {"this device's guest", [&] { return guest; }, true},
  };
  for (const Case& c : cases) {
    // The guest files name the guest to merge; the login is made while the guest is logged in.
    users->removeGuestInfo();
    // The address is this device's guest in both cases; only the id in the second file changes,
    // and that id says which guest is to be merged.
    users->saveGuestID("visit42@g.invalid");
    users->saveDBGuestID(std::to_string(c.olduid()));
    send(AppStr::LOGIN_COMMAND, rec({{"username", "ann@x.org"}, {"password", "S3cretPass"}}));
    settle();
    paths = postedPaths();
    // The posts are not cleared between cases, so this count is only a lower bound; the next check
    // tells which guest was really merged.
    EXPECT_EQ(std::count(paths.begin(), paths.end(), "/userapp/autohbuser/autotb") >= 1, true) << c.name;
    EXPECT_EQ(account.merged.count(std::to_string(c.olduid())), c.merged ? 1u : 0u) << c.name;
    EXPECT_EQ(users->getGuestID().has_value(), !c.merged) << c.name << ": a refused merge keeps the files";
    EXPECT_EQ(label(), "Ann") << c.name;
    // Back to the guest for the next case: the logout starts the guest login.
    users->removeGuestInfo();
    users->saveGuestID("visit42@g.invalid");
    users->saveDBGuestID(std::to_string(guest));
    send(AppStr::LOGIN_OUT);
    settle();
    ASSERT_EQ(users->currentUserId(), guest) << c.name;
  }
}

// The server knows one platform user with one token. Of the five records only the one with that
// token in accessToken logs in; the same token in the token field, a guessed one or none at all
// does not.
TEST_F(AccountSafetyTest, APlatformLoginNeedsThePlatformsOwnToken) {
  {
    std::lock_guard<std::mutex> lock(mutex);
    account.addPlatformUser("p-77", "tok-from-platform");
  }
  struct Case {
    std::string uinfo;
    bool loggedIn;
  };
  const std::vector<Case> cases = {
      {R"({"userId":"p-77","userName":"P","nickname":"P","token":"p-77"})", false},
      {R"({"userId":"p-77","userName":"P","nickname":"P"})", false},
      {R"({"userId":"p-77","userName":"P","nickname":"P","token":"p-77","accessToken":"guessed"})", false},
      {R"({"userId":"p-77","userName":"P","nickname":"P","token":"tok-from-platform"})", false},
      {R"({"userId":"p-77","userName":"P","nickname":"P","token":"p-77","accessToken":"tok-from-platform"})",
       true},
  };
  startHeader();
  // Lets the start-up login finish first, so that its success is not counted by the recorder of
  // the first case.
  settle();
  for (const Case& c : cases) {
    auto sent = record({AppStr::LOGIN_SUCCESSFULLY});
    send(AppStr::APP_LOGIN_COMMAND, rec({{"uinfo", c.uinfo}}));
    settle();
    EXPECT_EQ(sent->notes.size(), c.loggedIn ? 1u : 0u) << c.uinfo;
    PhysicsFacade::getInstance().removeMediator(sent->getMediatorName());
    // The flag is global and outlives the case, so it is cleared for the next case and for other
    // tests.
    AppStr::IS_LOGIN_BY_OTHER() = false;
  }
}

// Sends three replies that are not valid JSON, each broken in another way: cut off inside a
// string, text before the object, and a bare word as a value. The marker word sits at or near the
// break, where an error message that quotes its input would show it.
TEST_F(AccountSafetyTest, ABrokenReplyIsLoggedWithoutItsText) {
  auto lines = std::make_shared<LineLog>();
  Printer::setLogger(lines);
  for (const std::string& body : {std::string(R"({"ret":0,"data":{"userkey":"Kx9secret)"),
                                  std::string(R"(Kx9secret{"ret":0})"), std::string(R"({"a":Kx9secret})")}) {
    // The body is captured by value, because the responder stays set after the list of this loop
    // is gone.
    responder = [body](const std::string&, const Form&) { return body; };
    send(AppStr::LOGIN_COMMAND, rec({{"username", "ann@x.org"}, {"password", "S3cretPass"}}));
    run();
  }
  // One line for each broken reply, so the search below cannot pass just because nothing was
  // logged.
  ASSERT_EQ(lines->lines.size(), 3u);
  for (const auto& l : lines->lines) EXPECT_EQ(l.find("Kx9secret"), std::string::npos) << l;
  Printer::setLogger(nullptr);
}
