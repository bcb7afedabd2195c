// The social-platform login on a phone (the platform id forced to
// "android", or "ISO"), the sharing extension played by the recording
// stand-in and the account server by the loopback server: the buttons, the
// authorisation, the user information and the platform login as far as the
// header, and the ways a platform login ends without one.

#include <pugixml.hpp>

#include "AccountFixture.h"
#include "LoopbackAccountServer.h"
#include "physics/data/AppStr.h"
#include "physics/logging/ILog.h"
#include "physics/logging/Printer.h"
#include "physics/media/SoundChannelProxy.h"
#include "physics/mediator/HeaderMediator.h"
#include "physics/mediator/PopupViewMediator.h"
#include "physics/model/Locale.h"
#include "physics/model/ThridPartyProxy.h"
#include "physics/utils/OS.h"
#include "physics/view/alert/AlertViewCommand.h"
#include "platform/core/JsonUtil.h"
#include "platform/core/Log.h"
#include "platform/runtime/AppFolders.h"
#include "platform/runtime/RecordingShareKit.h"
#include "platform/runtime/RuntimeServices.h"
#include "share/ShareMediator.h"

using namespace physics;
using platform::core::Value;

namespace {

// Joins the parts of a message into one line and keeps errors in the same list, so one search over
// lines covers all that was printed.
struct LineLog : ILog {
  void print(const std::vector<std::string>& parts) override { lines.push_back(Printer::join(parts)); }
  void errorPrint(const std::vector<std::string>& parts) override { print(parts); }
  void clear() override { lines.clear(); }
  std::vector<std::string> lines;
};

Value rec(std::initializer_list<std::pair<const char*, Value>> members) {
  Value v = Value::object();
  for (const auto& [k, m] : members) v[k] = m;
  return v;
}

// Plays a platform login from the button to the header. The kit records the calls made to the
// sharing extension and lets a test give the extension's answers by hand, while account answers
// the HTTP requests. A test calls startOn() first, because the proxy and the header view do not
// exist before it.
class SocialLoginTest : public AccountFixture {
 protected:
  void SetUp() override {
    AccountFixture::SetUp();
    // Set after the base set-up, so that the account server answers from here on.
    responder = [this](const std::string& path, const Form& form) { return account.answer(path, form); };
    auto owned = std::make_unique<platform::runtime::RecordingShareKit>();
    // The plain pointer is taken before the kit is moved into the runtime services, which own it
    // from then on.
    kit = owned.get();
    platform::runtime::RuntimeServices::instance().setShareKit(std::move(owned));
    auto& bus = PhysicsFacade::getInstance();
    bus.registerProxy(std::make_shared<SoundChannelProxy>());
    bus.registerMediator(std::make_shared<PopupViewMediator>());
  }
  void TearDown() override {
    // The forced platform id lives in process-wide settings, so it is cleared and OS is reset, or
    // the next test would start as a phone.
    platform::core::Settings::instance().set("os", "");
    OS::reset();
    AccountFixture::TearDown();
  }
  // The program's start on `os`: the proxy, the share mediator (phones) and the header.
  void startOn(const std::string& os) {
    platform::core::Settings::instance().set("os", os);
    // OS is reset after the setting changes, so the new id is looked up again.
    OS::reset();
    auto& bus = PhysicsFacade::getInstance();
    // Lets a test start more than once, as on android, then linux, then ISO, without the parts of
    // the previous start staying on the bus.
    bus.removeMediator(ShareMediator::NAME);
    bus.removeMediator(HeaderMediator::NAME);
    bus.removeProxy(ThridPartyProxy::NAME);
    proxy = std::make_shared<ThridPartyProxy>();
    bus.registerProxy(proxy);
    // A desktop gets no share mediator, which is why later tests that use it start on a phone.
    if (OS::isMobile()) bus.registerMediator(std::make_shared<ShareMediator>());
    view = HeaderView::create();
    bus.registerMediator(std::make_shared<HeaderMediator>(view));
    settle();  // the guest's registration
    // Start-up calls are wiped, so kit->calls holds what the test itself caused.
    kit->calls.clear();
  }
  // A reply can set off a further request, as a login does, so one pass is not enough to reach the
  // end of the chain.
  void settle() {
    for (int i = 0; i < 6; ++i) run();
  }
  std::vector<std::string> labels() {
    std::vector<std::string> out;
    for (const auto& vo : proxy->getLoginPlatsData()) out.push_back(vo.label);
    return out;
  }
  // Uses the button on offer when there is one. A label that the current language does not offer
  // goes straight to the proxy, which is how the Twitter case runs among the Chinese buttons.
  void press(const std::string& label) {
    for (const auto& vo : proxy->getLoginPlatsData())
      if (vo.label == label) return vo.triggered(label);
    proxy->loginButtonTriggered(label);  // a button of another language
  }
  // The prompt object can exist while no alert is up, so both are checked and a hidden prompt
  // reads as empty.
  std::string promptText() const {
    auto p = AlertViewCommand::promptsAlertView();
    return p && AlertViewCommand::alertViewAbstract() ? p->bodyTextField()->text() : std::string();
  }
  bool loginRunning() const { return ShareMediator::loginRunning(); }
  // A field of the last platform login posted.
  std::string lastPlatformLogin(const std::string& key) {
    // Kept in a local, since rbegin() and rend() must come from the same list. The search runs
    // backwards to find the newest login, and gives an empty string if there was none.
    const auto all = posted();
    for (auto it = all.rbegin(); it != all.rend(); ++it)
      if (it->first == "/userapp/api/applogin") return it->second.at(key);
    return {};
  }
  bool requested(const std::string& path) {
    for (const auto& p : postedPaths())
      if (p == path) return true;
    return false;
  }

  // Tests take the mutex before they touch it, because the server's handler uses it as well.
  LoopbackAccountServer account;
  // Not owned: it points to the kit held by the runtime services.
  platform::runtime::RecordingShareKit* kit = nullptr;
  std::shared_ptr<ThridPartyProxy> proxy;
  std::shared_ptr<HeaderView> view;
};

}  // namespace

TEST_F(SocialLoginTest, TheButtonsFollowTheSystemAndTheLanguage) {
  startOn("android");
  EXPECT_EQ(labels(), (std::vector<std::string>{"QQ", "微信", "新浪微博"}));
  EXPECT_EQ(proxy->getLoginPlatsData()[1].defaultSkin, "weixin_icon_up");

  startOn("linux");
  EXPECT_TRUE(labels().empty()) << "a desktop offers no platform";
  EXPECT_EQ(ThridPartyProxy::shareKit(), nullptr);

  // iOS: QQ and WeChat come with the installed-client answers, in their order.
  startOn("ISO");
  EXPECT_TRUE(labels().empty());
  // On iOS a button appears when its answer says end is true. 22 brings 微信, the first answer for 6
  // is false and adds nothing, the second adds QQ, and the third must not add QQ again. The order
  // is that of the answers, not the fixed order of android.
  kit->complete(22, "100", rec({{"end", true}}));
  kit->complete(6, "100", rec({{"end", false}}));
  kit->complete(6, "100", rec({{"end", true}}));
  kit->complete(6, "100", rec({{"end", true}}));
  EXPECT_EQ(labels(), (std::vector<std::string>{"微信", "QQ"}));
}

TEST_F(SocialLoginTest, EnglishOffersTwitterAlone) {
  // The language is set before the start, so the proxy is created with it in force.
  Locale::setTYPE(Locale::EN_US);
  startOn("android");
  EXPECT_EQ(labels(), std::vector<std::string>{"twitter"});
  EXPECT_EQ(proxy->getLoginPlatsData()[0].downSkin, "twitter_down_login");
}

TEST_F(SocialLoginTest, EachPlatformLogsInThroughItsUserInformationAndTheHeaderShowsTheUser) {
  // user is the raw answer of the platform, whose member names differ from one to the next; the
  // last three are what the login must make of it.
  struct Case {
    std::string button;
    int platform;
    Value user;
    std::string userId, name, serverName;
  };
  // QQ gives no id member, so ABC123 has to be cut out of the picture address. The other three
  // name their id directly, as openid or id.
  const std::vector<Case> cases = {
      {"QQ", 24,
       rec({{"figureurl_qq_2", "http://q.invalid/qqapp/1/ABC123/100"}, {"nickname", "小Q"},
            {"accessToken", "qq-tok"}}),
       "ABC123", "小Q", "qq"},
      {"微信", 22,
       rec({{"openid", "o-77"}, {"headimgurl", "http://w.invalid/h.png"}, {"nickname", "阿微"},
            {"accessToken", "wx-tok"}}),
       "o-77", "阿微", "weixin"},
      {"新浪微博", 1,
       rec({{"id", "5150"}, {"avatar_hd", "http://s.invalid/a.jpg"}, {"name", "博主"}, {"accessToken", "wb-tok"}}),
       "5150", "博主", "weibo"},
      {"twitter", 11,
       rec({{"id", "t-9"}, {"profile_image_url", "http://t.invalid/p"}, {"name", "Tess"}, {"accessToken", "tw-tok"}}),
       "t-9", "Tess", "twitter"},
  };
  auto lines = std::make_shared<LineLog>();
  Printer::setLogger(lines);
  auto sink = std::make_shared<platform::core::MemoryLogSink>();
  platform::core::log::setSink(sink);
  // Puts the log sink back when the scope ends, also when an ASSERT leaves the test early.
  struct Restore {
    ~Restore() { platform::core::log::setSink(nullptr); }
  } restore;
  startOn("android");
  for (const Case& c : cases) {
    {
      std::lock_guard<std::mutex> lock(mutex);
      // The account server is told of the user and its access token first; a token it does not
      // know is refused, as the failure test shows.
      account.addPlatformUser(c.userId, c.user["accessToken"].asString());
    }
    press(c.button);
    EXPECT_EQ(ShareMediator::shareKit_str(), c.platform);
    EXPECT_EQ(promptText(), Locale::getInstance().getProperty("is_authorizing"));
    EXPECT_TRUE(loginRunning());
    if (c.platform == 11) {
      // Twitter asks for the user information without an authorisation first.
      EXPECT_EQ(kit->calls.back(), "getUserInfo 11");
    } else {
      EXPECT_EQ(kit->calls.back(), "authorize " + std::to_string(c.platform));
      // The answer to the authorisation leads on to the request for user information by itself,
      // without another press.
      kit->complete(c.platform, "1", Value::object());
      EXPECT_EQ(promptText(), "正在登录，请勿操作...");
      EXPECT_EQ(kit->calls.back(), "getUserInfo " + std::to_string(c.platform));
    }
    kit->complete(c.platform, "8", c.user);
    // Carries the platform login and the requests that follow from it as far as the header.
    settle();

    EXPECT_EQ(lastPlatformLogin("platform"), c.serverName);
    auto uinfo = platform::core::jsonutil::parseValue(lastPlatformLogin("uinfo"));
    ASSERT_TRUE(uinfo) << c.button;
    EXPECT_EQ((*uinfo)["userId"].asString(), c.userId);
    EXPECT_EQ((*uinfo)["token"].asString(), c.userId) << "the token repeats the user id";
    EXPECT_EQ((*uinfo)["accessToken"], c.user["accessToken"]);
    EXPECT_EQ((*uinfo)["nickname"].asString(), c.name);
    EXPECT_EQ(view->headButton->label(), c.name) << c.button;
    EXPECT_TRUE(UserData::isLogin());
    EXPECT_EQ(UserData::getInstance()->platform, c.platform);
    EXPECT_FALSE(loginRunning());
    EXPECT_EQ(promptText(), "") << "the wait ended";
  }
  // Done after all the logins, over everything logged meanwhile: no access token may appear in the
  // program's own log or in the platform's.
  for (const Case& c : cases) {
    const std::string token = c.user["accessToken"].asString();
    for (const auto& l : lines->lines) EXPECT_EQ(l.find(token), std::string::npos) << l;
    for (const auto& l : sink->lines) EXPECT_EQ(l.find(token), std::string::npos) << l;
  }
}

TEST_F(SocialLoginTest, AFailedPlatformLoginShowsItsFailureAtOnceAndFreesTheNextLogin) {
  const std::string failed = Locale::getInstance().getProperty("login_failed");
  // play gives the kit's answer once the button is pressed; requested tells whether the login got
  // as far as the account server.
  struct Case {
    std::string name;
    std::function<void(platform::runtime::RecordingShareKit&)> play;
    std::string prompt;
    bool requested;
  };
  // The first four end on the device, with no request posted. "10x" is no number, so the address
  // yields no id. The last has a good address, giving ZZ9, but a token unknown to the server, so
  // it is posted and the prompt is the server's own error text.
  const std::vector<Case> cases = {
      {"user information error", [](auto& k) { k.error(24, "8", rec({{"msg", "x"}})); }, failed, false},
      {"QQ address without an id",
       [](auto& k) { k.complete(24, "8", rec({{"figureurl_qq_2", "http://q.invalid/a/ABC/10x"}})); }, failed, false},
      {"authorisation error", [](auto& k) { k.error(24, "1", rec({{"msg", "x"}})); }, failed, false},
      {"cancelled", [](auto& k) { k.cancel(24, "1"); }, "登录取消", false},
      {"server refuses the access token",
       [](auto& k) {
         k.complete(24, "8", rec({{"figureurl_qq_2", "http://q.invalid/a/ZZ9/1"}, {"accessToken", "forged"}}));
       },
       Locale::getInstance().getErrorCode(LoopbackAccountServer::kPlatformRefused), true},
  };
  startOn("android");
  for (const Case& c : cases) {
    {
      std::lock_guard<std::mutex> lock(mutex);
      // Forgets earlier posts, so requested() speaks for this case alone. The lock is released
      // before the button is pressed.
      posts.clear();
    }
    press("QQ");
    // From the second case on, this also proves that the failure before it freed the login.
    ASSERT_TRUE(loginRunning()) << c.name;
    c.play(*kit);
    settle();
    EXPECT_EQ(promptText(), c.prompt) << c.name;
    EXPECT_FALSE(loginRunning()) << c.name;
    EXPECT_EQ(requested("/userapp/api/applogin"), c.requested) << c.name;
    // Otherwise the next case, which mostly expects the same text, could pass on this prompt.
    AlertViewCommand::hide();
  }
}

TEST_F(SocialLoginTest, ASecondPlatformLoginWaitsUntilTheFirstEnds) {
  startOn("android");
  press("QQ");
  press("微信");
  EXPECT_EQ(ShareMediator::shareKit_str(), 24);
  // The full list is compared: the press on 微信 during the QQ login must not reach the extension or
  // change the chosen platform.
  EXPECT_EQ(kit->calls, (std::vector<std::string>{"isAuthorized 24", "authorize 24"}));
  kit->cancel(24, "1");
  // The cancellation takes effect at once, so the next press needs no settle() before it.
  press("微信");
  EXPECT_EQ(ShareMediator::shareKit_str(), 22);
  EXPECT_EQ(kit->calls.back(), "authorize 22");
}

TEST_F(SocialLoginTest, AndroidWechatErrorsAndAStoredAuthorisation) {
  startOn("android");
  press("微信");
  // An error with this message ends the login silently, while the other message below tells the
  // user that the client is not available. Both free the login.
  kit->error(22, "1", rec({{"msg", "code 40029 used"}}));
  EXPECT_EQ(promptText(), "");
  EXPECT_FALSE(loginRunning());
  press("微信");
  ASSERT_TRUE(loginRunning());
  kit->error(22, "1", rec({{"msg", "no client"}}));
  EXPECT_EQ(promptText(), Locale::getInstance().getProperty("wechat_client_inavailable"));
  // Authorised already: straight to the user information.
  kit->authorized[1] = true;
  press("新浪微博");
  EXPECT_EQ(kit->calls.back(), "getUserInfo 1");
}

TEST_F(SocialLoginTest, ThePlatformsAuthorisationIsRemovedOnLogoutAndTheAvatarGivesTheQQId) {
  startOn("android");
  ShareMediator::setShareKit_str(22);
  // The notification alone must withdraw the authorisation of the platform chosen on the line
  // above.
  PhysicsFacade::getInstance().sendNotification(AppStr::LOGIN_OUT_BY_OTHER);
  EXPECT_EQ(kit->calls.back(), "cancelAuthorie 22");
  // The id is the part between the last two slashes, and what follows it must be digits only. So
  // x/a_b/7 gives a_b, while 10a, an empty ending and an address without a slash before the id
  // give nothing.
  for (auto [address, id] : std::vector<std::pair<std::string, std::string>>{
           {"http://q.invalid/qqapp/1/ABC123/100", "ABC123"},
           {"http://q.invalid/x/a_b/7", "a_b"},
           {"http://q.invalid/x/ABC123/10a", ""},
           {"http://q.invalid/x/ABC123/", ""},
           {"ABC123/100", ""}}) {
    // No id means no record at all, which is read here as an empty string.
    auto record = ShareMediator::loginRecord(24, rec({{"figureurl_qq_2", address}}));
    EXPECT_EQ(record ? (*record)["userId"].asString() : std::string(), id) << address;
  }
}

TEST_F(SocialLoginTest, TheShippedConfigurationHoldsOnlySettingNames) {
  pugi::xml_document doc;
  ASSERT_TRUE(doc.load_file(
      (platform::runtime::AppFolders::instance().app().nativePath() + "/" + ShareMediator::CONFIG_FILE).c_str()));
  int attributes = 0;
  for (auto node : doc.document_element().children())
    for (auto a : node.attributes()) {
      ++attributes;
      // rfind from position 0 tests the beginning: a value must start as a reference to a setting,
      // so a key written into the file fails.
      EXPECT_EQ(std::string(a.value()).rfind("${", 0), 0u) << node.name() << " " << a.name();
    }
  // Without this, a file with no attributes would pass the loop unchecked.
  EXPECT_GT(attributes, 0);
  // On iOS the extension is configured from the settings those names give.
  platform::core::Settings::instance().set("shareKit.weiboAppKey", "123456789");
  platform::core::Settings::instance().set("shareKit.wechatAppId", "wx-app");
  startOn("ISO");
  // Registered once more, to see the set-up's calls.
  PhysicsFacade::getInstance().removeMediator(ShareMediator::NAME);
  PhysicsFacade::getInstance().registerMediator(std::make_shared<ShareMediator>());
  const auto& calls = kit->calls;
  bool weibo = false, wechat = false;
  for (const auto& c : calls) {
    // The blank after the number is part of the prefix; without it, platform 11 would match as 1.
    if (c.rfind("setPlatformConfig 1 ", 0) == 0) weibo = c.find("123456789") != std::string::npos;
    if (c.rfind("setPlatformConfig 22 ", 0) == 0) wechat = c.find("wx-app") != std::string::npos;
  }
  EXPECT_TRUE(weibo);
  EXPECT_TRUE(wechat);
  // The question whether the client is installed must come last, after the platforms are
  // configured.
  EXPECT_EQ(calls.back(), "getAnyInstalled 22");
}

TEST_F(SocialLoginTest, ComingBackFromThePlatformsAppHoldsTheAuthorisationForTwoSeconds) {
  startOn("android");
  auto share = PhysicsFacade::getInstance().retrieveMediator<ShareMediator>(ShareMediator::NAME);
  // Coming back with no login begun must not raise the waiting alert.
  share->onActivate();
  EXPECT_EQ(promptText(), "") << "no authorisation under way: nothing shows";
  EXPECT_FALSE(AlertViewCommand::alertViewAbstract());
  press("QQ");
  ASSERT_TRUE(share->authorizing());
  // The kit gives no answer in this test, so the end of the authorisation below comes from the
  // time that starts here.
  share->onActivate();
  EXPECT_TRUE(AlertViewCommand::alertViewAbstract());
  // Tests both sides of the limit: at 1999 ms it still holds, and at 1999 + 1 = 2000 ms it is
  // over.
  advance(1999);
  EXPECT_TRUE(share->authorizing());
  advance(1);
  EXPECT_FALSE(share->authorizing());
}

TEST_F(SocialLoginTest, AStoredPlatformUserBringsItsPlatformBackAtStart) {
  auto r = std::make_shared<UserData>();
  {
    std::lock_guard<std::mutex> lock(mutex);
    // The server has to know the account and the key, so that the stored user is accepted at the
    // start. The lock ends with the block, before any request is made.
    r->userid = account.addAccount("platform-o-1@p.invalid", {}, "阿微");
    r->userkey = account.handOutKey(r->userid);
  }
  r->email = "platform-o-1@p.invalid";
  r->nickname = "阿微";
  r->platform = 22;
  // Stored first and then dropped from memory, so that startProxies() can get the user from the
  // store and nowhere else.
  users->setUserData(r);
  UserData::setInstance(nullptr);
  startProxies();
  startOn("android");
  // No button was pressed, so the platform number can come only from the stored record.
  EXPECT_EQ(ShareMediator::shareKit_str(), 22);
  EXPECT_TRUE(AppStr::IS_LOGIN_BY_OTHER());
  EXPECT_EQ(view->headButton->label(), "阿微");
  EXPECT_EQ(UserData::getInstance()->platform, 22);
}
