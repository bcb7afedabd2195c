// Replies that no account server should send, to each request that shows a
// waiting prompt: the guest's registration ("registering"), the guest's
// login and the stored user's login at start ("loading"). Whatever the body,
// the request ends, its prompt comes down and the user learns that it failed.

#include "AccountFixture.h"
#include "physics/data/AppStr.h"
#include "physics/media/SoundChannelProxy.h"
#include "physics/mediator/HeaderMediator.h"
#include "physics/mediator/PopupViewMediator.h"
#include "physics/model/Locale.h"
#include "physics/view/alert/AlertIconAssets.h"
#include "physics/view/alert/AlertViewCommand.h"

using namespace physics;

namespace {

// The header is not built in SetUp, because its start decides which request goes out: a round
// first arranges the stored guest or user and then calls startHeader(). SetUp only adds the sound
// proxy and the popup mediator to what the account fixture registers.
class BrokenReplyTest : public AccountFixture {
 protected:
  void SetUp() override {
    AccountFixture::SetUp();
    auto& bus = PhysicsFacade::getInstance();
    bus.registerProxy(std::make_shared<SoundChannelProxy>());
    bus.registerMediator(std::make_shared<PopupViewMediator>());
  }
  // Replays the header's start with a fresh view. The mediator of the previous round sits on the
  // bus under the same NAME, so it is removed first.
  void startHeader() {
    auto& bus = PhysicsFacade::getInstance();
    bus.removeMediator(HeaderMediator::NAME);
    view = HeaderView::create();
    bus.registerMediator(std::make_shared<HeaderMediator>(view));
  }
  // True only while the prompts view is the current alert and hangs on a parent. The leading null
  // check matters: with both pointers null the comparison would hold and parent() would be called
  // on nothing.
  static bool promptUp() {
    return AlertViewCommand::alertViewAbstract() &&
           AlertViewCommand::alertViewAbstract() == AlertViewCommand::promptsAlertView() &&
           AlertViewCommand::promptsAlertView()->parent();
  }
  // An empty string stands for "no prompt", so a comparison with the waiting text differs both
  // when the prompt is gone and when another text has replaced it.
  static std::string promptText() {
    return promptUp() ? AlertViewCommand::promptsAlertView()->bodyTextField()->text() : std::string();
  }
  static bool promptShows(const std::shared_ptr<platform::display::DisplayObject>& picture) {
    return promptUp() && AlertViewCommand::promptsAlertView()->bodyDisplayObject() == picture &&
           picture->parent();
  }
  std::shared_ptr<HeaderView> view;
};

// nested(2) gives "[[]]": the brackets balance, so depth is the only thing unusual about the body.
std::string nested(std::size_t n) { return std::string(n, '[') + std::string(n, ']'); }

}  // namespace

TEST_F(BrokenReplyTest, EveryMalformedReplyTakesTheWaitingPromptDownAndSaysSo) {
  // A sound profile for the bodies whose fault lies elsewhere, in the byte-order mark or in the
  // codes.
  const std::string profile = R"({"userid":9,"nickname":"n","email":"e@x.org"})";
  const std::vector<std::pair<std::string, std::string>> bodies = {
      {"cut record", "{"},
      {"list", "[]"},
      {"null", "null"},
      {"string", R"("ok")"},
      {"NaN in data", R"({"ret":0,"errcode":0,"data":{"userid":NaN}})"},
      {"byte-order mark",
       "\xEF\xBB\xBF"
       R"({"ret":0,"errcode":0,"data":)" +
           profile + "}"},
      {"100,000 nested brackets", nested(100000)},
      {"empty body", ""},
      {"empty record", "{}"},
      {"accepted without verdict or profile", R"({"errcode":0})"},
      {"profile as text", R"({"ret":0,"errcode":0,"data":"visitor"})"},
      {"numbers beyond range", R"({"ret":1e999,"errcode":1e999,"data":)" + profile + "}"},
  };
  // `arrange` puts the stored accounts into the state that makes the header's start send to
  // `path`; `waiting` is the prompt expected right after that start.
  struct Flow {
    const char* name;
    const char* path;
    std::string waiting;
    std::function<void()> arrange;
  };
  auto& locale = Locale::getInstance();
  const std::vector<Flow> flows = {
      {"guest registration", "/userapp/userv1/register", locale.getProperty("registering"),
       [this] { users->removeGuestInfo(); }},
      {"guest login", "/userapp/userv1/login", locale.getProperty("loading"),
       [this] {
         // With a guest's ids stored the header logs that guest in; with none, as in the flow
         // above, it registers a new one.
         users->saveGuestID("visit5@g.invalid");
         users->saveDBGuestID("501");
       }},
      {"stored user's login", "/userapp/userv1/autologin", locale.getProperty("loading"),
       [this] {
         // The user is saved, the instance in memory dropped and the proxies started again, so the
         // header's start has to work from the stored record.
         auto r = std::make_shared<UserData>();
         r->userid = 77;
         r->email = "acc@x.org";
         r->nickname = "小明";
         r->userkey = "key";
         users->setUserData(r);
         UserData::setInstance(nullptr);
         startProxies();
       }},
  };
  for (const Flow& flow : flows) {
    for (const auto& [what, body] : bodies) {
      const std::string at = std::string(flow.name) + ", " + what;
      {
        // The loopback server answers on its own thread, so `replies` is touched under the lock.
        // Clearing it leaves the broken body of this round as the only prepared reply.
        std::lock_guard<std::mutex> lock(mutex);
        replies.clear();
      }
      reply(flow.path, body);
      // The prompt, the login flag and the user instance are static and survive a round. They are
      // reset before arrange(), which may store a user that a later reset would wipe out.
      AlertViewCommand::hide();
      UserData::setLogin(false);
      users->loginOutCurrentUser();
      UserData::setInstance(nullptr);
      flow.arrange();
      auto sent = record({AppStr::LOGIN_SUCCESSFULLY, AppStr::REGISTER_SUCCESSFULLY});
      startHeader();
      // Without this check the later "prompt is down" test would also pass if the prompt had never
      // been up.
      ASSERT_EQ(promptText(), flow.waiting) << at;
      // Notes sent during the header's start don't count; from here on the recorder holds what the
      // reply causes.
      sent->notes.clear();
      run();
      EXPECT_EQ(platform::runtime::HttpClient::instance().pending(), 0u) << at;
      EXPECT_NE(promptText(), flow.waiting) << at << ": the waiting prompt is down";
      // This flow differs from the guest flows: the user is already known from storage, so a
      // broken reply costs the confirmation but not the login.
      if (std::string(flow.path) == "/userapp/userv1/autologin") {
        // The stored profile stands, marked as not confirmed by the server.
        EXPECT_TRUE(UserData::isLogin()) << at;
        EXPECT_EQ(users->currentUserId(), 77) << at;
        EXPECT_TRUE(view->offlineMark()->visible()) << at << ": the header says the server did not confirm";
      } else {
        EXPECT_TRUE(sent->notes.empty()) << at << ": nobody is logged in by a broken reply";
        EXPECT_FALSE(promptText().empty()) << at << ": a failure is prompted";
        EXPECT_TRUE(promptShows(AlertIconAssets::failureFace())) << at;
      }
      // A new recorder is registered in each of the 36 rounds (3 flows with 12 bodies), so it
      // leaves the bus before the next one comes.
      PhysicsFacade::getInstance().removeMediator(sent->getMediatorName());
    }
  }
}

// Three different faults end in the same text, that of code -1: a body that can't be parsed, an
// accepted login without a profile, and a refusal whose code 4242 has no text of its own.
TEST_F(BrokenReplyTest, AnUnreadableReplyToALoginIsPromptedAsSuchAndARefusalWithoutTextToo) {
  auto& locale = Locale::getInstance();
  startHeader();
  // Lets the header's own start request finish first, so that its reply can't interfere with the
  // logins below.
  run();
  for (const std::string& body : {std::string("{"), std::string(R"({"ret":0,"errcode":0})"),
                                  std::string(R"({"ret":0,"errcode":4242})")}) {
    reply("/userapp/userv1/login", body);
    PhysicsFacade::getInstance().sendNotification(AppStr::LOGIN_COMMAND, [] {
      auto v = platform::core::Value::object();
      v["username"] = "ann@x.org";
      v["password"] = "pw";
      return v;
    }());
    run();
    EXPECT_EQ(promptText(), locale.getErrorCode(-1)) << body;
  }
}
