/*
 * Checks the account request layer from the caller's side. Most tests hand an operation to the
 * fixture's requests object, call run(), and then compare what the server was sent, what the two
 * callbacks got and what was announced on the bus. Replies are scripted with reply() before the
 * request is made. The judge of ret codes and the login completion are called directly with built
 * records, so they need no server. The cases share one fixture per test, so posted forms add up
 * and recorders and alerts are reset where a loop needs it.
 */
#include "AccountFixture.h"
#include "physics/command/url_request_command/URLRequestResultsTheJudgmentCommand.h"
#include "physics/data/AppStr.h"
#include "physics/data/VersionData.h"
#include "physics/model/Locale.h"
#include "physics/utils/Version.h"
#include "physics/view/alert/AlertViewCommand.h"

using namespace physics;
using platform::core::Value;

namespace {
class RequestLayerTest : public AccountFixture {
 protected:
  // Held through a shared_ptr that both callbacks capture, so a callback that runs after the
  // caller has dropped its own pointer still writes to live memory.
  struct Outcome {
    std::vector<Value> replies;
    std::vector<std::string> errors;
  };
  // Replaces both callback members, so call it before handing complete and error to a request. A
  // loop that calls it once per case starts with empty lists.
  std::shared_ptr<Outcome> expect() {
    auto out = std::make_shared<Outcome>();
    complete = [out](const Value& r) { out->replies.push_back(r); };
    error = [out](const std::string& why) { out->errors.push_back(why); };
    return out;
  }
  // Members are assigned in the order given, so a repeated name would end with its last value.
  static Value rec(std::initializer_list<std::pair<const char*, Value>> members) {
    Value v = Value::object();
    for (const auto& [k, m] : members) v[k] = m;
    return v;
  }
  URLRequestProxy::Complete complete;
  URLRequestProxy::Failure error;
};
}  // namespace

TEST_F(RequestLayerTest, ALoginIsSignedWithTheTimeTheKeyAndTheUserId) {
  auto out = expect();
  // The record carries two members that must not get through: url is replaced by the server's
  // address for the operation, and extra is dropped.
  requests->login(rec({{"url", "ignored"}, {"username", "ann"}, {"password", "pw"}, {"extra", 1}}), complete,
                  error);
  run();
  auto posts = posted();
  ASSERT_EQ(posts.size(), 1u);
  EXPECT_EQ(posts[0].first, "/userapp/userv1/login");
  // Read with at(), which throws on a missing field, so the comparisons below also prove that the
  // field was posted.
  const Form f = posts[0].second;
  // Nobody logged in: userid 0, userkey "null", and the digest of "1700000000null0".
  EXPECT_EQ(f.at("userid"), "0");
  EXPECT_EQ(f.at("userkey"), "null");
  EXPECT_EQ(f.at("time"), "1700000000");
  EXPECT_EQ(f.at("checkcode"), "27af4adaed90e90fc8ccac5b7e7736c2");
  EXPECT_EQ(f.at("ajax"), "ajax");
  EXPECT_EQ(f.at("username"), "ann");
  EXPECT_EQ(f.at("type"), Locale::TYPE());
  EXPECT_EQ(f.at("url"), server.url("/userapp/userv1/login"));
  EXPECT_EQ(f.at("softid"), VersionData::getInstance().cateid());
  EXPECT_EQ(f.at("cat"), f.at("softid"));
  EXPECT_EQ(f.at("version"), Version::getVersion());
  EXPECT_FALSE(f.count("extra")) << "only the operation's fields are posted";

  // The completion gets the reply with the request as `obj`, `oriData` null.
  ASSERT_EQ(out->replies.size(), 1u);
  // The record handed over is the request as sent, not the caller's: its url is the full server
  // address instead of "ignored".
  const Value& obj = out->replies[0]["obj"];
  EXPECT_EQ(obj["url"].asString(), server.url("/userapp/userv1/login"));
  EXPECT_EQ(obj["username"].asString(), "ann");
  EXPECT_TRUE(obj.has("oriData") && obj["oriData"].isNull());
  EXPECT_TRUE(out->errors.empty());

  // A logged-in user signs with its own key and id: md5("1700000000k3y42").
  UserData::getInstance()->userid = 42;
  UserData::getInstance()->userkey = "k3y";
  requests->getInfo(Value::object(), complete, error);
  run();
  // posted() keeps the earlier login too, so the newest form is at the back.
  const Form g = posted().back().second;
  EXPECT_EQ(g.at("userid"), "42");
  EXPECT_EQ(g.at("userkey"), "k3y");
  EXPECT_EQ(g.at("checkcode"), "9e9c7487cd810a821513ee93bb2764b3");
}

// Compares the complete key list of each form, so a field that is missing and a field that slipped
// in both fail the test.
TEST_F(RequestLayerTest, EveryOperationPostsItsFieldsToItsPath) {
  struct Case {
    std::function<void()> send;
    std::string path;
    std::vector<std::string> fields;
  };
  // Holds more members than any one operation in the table takes, which shows that each picks its
  // own. It must outlive the cases, whose lambdas refer to it.
  const Value all = rec({{"username", "u"},
                         {"password", "p"},
                         {"email", "e@x"},
                         {"olduid", "9"},
                         {"oldpassword", "o"},
                         {"newpassword", "n"},
                         {"nickname", "nick"},
                         {"gender", 2},
                         {"schoolname", "s"},
                         {"zhiwei", "z"}});
  const std::vector<Case> cases = {
      {[&] { requests->register_(all, {}); }, "/userapp/userv1/register", {"ajax", "email", "password"}},
      {[&] { requests->mergeUser(all, {}); },
       "/userapp/autohbuser/autotb",
       {"ajax", "username", "password", "olduid", "type"}},
      {[&] { requests->autoLogin(all, {}); }, "/userapp/userv1/autologin", {"hasuserinfo"}},
      {[&] { requests->changePassword(all, {}); },
       "/userapp/userv1/changepwd",
       {"oldpassword", "newpassword"}},
      {[&] { requests->changeEdituser(all, {}); },
       "/userapp/userv1/edituser",
       {"nickname", "gender", "schoolname", "zhiwei"}},
  };
  // Added to the fields of each case. For the password change that makes 2 + 8 = 10 keys, from cat
  // and checkcode to version once sorted.
  const std::vector<std::string> signedKeys = {"url",       "userid", "userkey", "time",
                                               "checkcode", "softid", "cat",     "version"};
  for (const Case& c : cases) {
    c.send();
    run();
    // Copied out by value, so the path and form do not depend on how long the list from posted()
    // lives.
    const auto [path, form] = posted().back();
    EXPECT_EQ(path, c.path);
    auto expected = c.fields;
    expected.insert(expected.end(), signedKeys.begin(), signedKeys.end());
    // The form is walked in key order, so the expected names have to be sorted before the two
    // lists can be equal.
    std::sort(expected.begin(), expected.end());
    std::vector<std::string> keys;
    for (const auto& [k, v] : form) keys.push_back(k);
    EXPECT_EQ(keys, expected) << c.path;
  }
  // Indexes follow the order of the table: 2 is autoLogin, 4 is changeEdituser. The record has no
  // hasuserinfo, so the "0" comes from the request layer, and the number 2 given as gender is
  // posted as text.
  EXPECT_EQ(posted()[2].second.at("hasuserinfo"), "0");
  EXPECT_EQ(posted()[4].second.at("gender"), "2");

  // The platform login posts the caller's record itself, unsigned.
  requests->appLogin(rec({{"softid", "5"}, {"platform", "qq"}, {"uinfo", "{\"a\":1}"}}), {});
  run();
  const auto [path, form] = posted().back();
  EXPECT_EQ(path, "/userapp/api/applogin");
  EXPECT_EQ(form.at("uinfo"), "{\"a\":1}");
  EXPECT_FALSE(form.count("time") || form.count("checkcode") || form.count("cat"));
}

TEST_F(RequestLayerTest, ANetworkFailureIsAnnouncedThenGivenToTheCaller) {
  auto out = expect();
  // Notes how many announcements had been heard when the callback ran. "error callback:1" means
  // the bus came first; the opposite order would give "error callback:0".
  std::vector<std::string> order;
  auto sent = record({AppStr::REQUEST_IO_ERROR});
  // Takes the place of the callback from expect(), so out->errors stays empty here and only
  // out->replies is of use. It refers to locals, so run() has to deliver the failure before the
  // test returns.
  error = [&](const std::string&) {
    order.push_back("error callback:" + std::to_string(sent->notes.size()));
  };
  // Stopped before the request is made, so the failure is one of the network and not a reply.
  server.stop();
  requests->autoLogin(Value::object(), complete, error);
  run();
  ASSERT_EQ(sent->notes.size(), 1u);
  const Value& body = sent->notes[0].getBody().value();
  EXPECT_EQ(body["url"].asString(), UrlPathStr::getInstance().AUTO_LOGIN_URL);
  EXPECT_EQ(body["msg"].asString(), Locale::getInstance().getProperty("net_error"));
  EXPECT_EQ(order, (std::vector<std::string>{"error callback:1"})) << "the bus hears it first";
  EXPECT_TRUE(out->replies.empty());
}

// In each case the error callback must run exactly once and the completion not at all; the cases
// differ in whether the bus hears of it.
TEST_F(RequestLayerTest, RepliesThatAreNoRecordOrTooLargeNeverReachTheCompletion) {
  auto sent = record({AppStr::REQUEST_IO_ERROR, AppStr::LOGIN_SUCCESSFULLY, AppStr::LOGIN_FAILURE});
  struct Case {
    std::string body;
    bool announced;  // on the bus as a network failure
  };
  // The first is no JSON, the next two are valid JSON but no record, and the fourth nests 20000
  // arrays, which the parser must survive. The last is a proper record whose text alone passes the
  // limit by 10 bytes, so size is the sole reason to refuse it.
  const std::vector<Case> cases = {
      {"<html>oops</html>", false},
      {"[1,2,3]", false},
      {"42", false},
      {std::string(20000, '[') + std::string(20000, ']'), false},
      {"{\"ret\":0,\"data\":\"" + std::string(URLRequestProxy::kMaxReplyBytes + 10, 'x') + "\"}", true},
  };
  for (const Case& c : cases) {
    auto out = expect();
    // One recorder serves all the cases, so what an earlier one announced must go before the count
    // is taken.
    sent->notes.clear();
    reply("/userapp/userv1/login", c.body);
    requests->login(Value::object(), complete, error);
    run();
    // The label is cut to 20 characters, since some bodies are very long.
    EXPECT_TRUE(out->replies.empty()) << c.body.substr(0, 20);
    EXPECT_EQ(out->errors.size(), 1u) << c.body.substr(0, 20);
    EXPECT_EQ(sent->notes.size(), c.announced ? 1u : 0u) << c.body.substr(0, 20);
  }
}

TEST_F(RequestLayerTest, TheJudgeActsOnTheRetCode) {
  struct Case {
    Value ret;
    int result;
    const char* prompt;
    bool loggedOut;
    bool called;
  };
  // A known code gives its prompt, and 3 also logs the user out. An unknown number such as 9 is
  // returned without a prompt. The text "3" is not taken for the number 3: it gives -1 and no
  // logout, just like a reply without ret.
  const std::vector<Case> cases = {
      {Value(0), 0, nullptr, false, true},
      {Value(1), 1, "参数错误", false, false},
      {Value(2), 2, "频率受限", false, false},
      {Value(3), 3, "您的帐号在别的地方登录，请重新登录。", true, false},
      {Value(4), 4, "非法请求", false, false},
      {Value(5), 5, "服务器内部错误", false, false},
      {Value(9), 9, nullptr, false, false},
      {Value("3"), -1, nullptr, false, false},
      {Value(), -1, nullptr, false, false},
  };
  for (const Case& c : cases) {
    // A prompt left by the case before would otherwise count as shown for this one.
    AlertViewCommand::hide();
    auto sent = record({AppStr::LOGIN_OUT});
    bool promptAtLogout = false;
    Value reply = Value::object();
    // The undefined value stands for a reply that has no ret member at all.
    if (!c.ret.isUndefined()) reply["ret"] = c.ret;
    bool called = false;
    const int result = URLRequestResultsTheJudgmentCommand().resultsTheJudgment(
        reply, [&](const Value& r) { called = r["ret"].toNumber() == 0; });
    // Read straight after the call, with no run() between, so the logout must be announced before
    // the judge returns. The variable tells whether it was heard, not whether a prompt was up.
    promptAtLogout = !sent->notes.empty();
    EXPECT_EQ(result, c.result) << c.ret.toString();
    EXPECT_EQ(called, c.called) << c.ret.toString();
    EXPECT_EQ(promptAtLogout, c.loggedOut) << c.ret.toString();
    auto prompt = AlertViewCommand::promptsAlertView();
    const bool shown = AlertViewCommand::alertViewAbstract() != nullptr;
    EXPECT_EQ(shown, c.prompt != nullptr) << c.ret.toString();
    if (c.prompt && prompt) {
      EXPECT_EQ(prompt->bodyTextField()->text(), c.prompt);
    }
    // Each pass registers a new recorder, so the old one is taken off the bus first.
    PhysicsFacade::getInstance().removeMediator(sent->getMediatorName());
  }
  EXPECT_EQ(URLRequestResultsTheJudgmentCommand().resultsTheJudgment(Value()), -1);
}

// Four completions give three notifications: a success without data is silent. "0" and 0 both
// count as success, while a missing errcode is a failure.
TEST_F(RequestLayerTest, TheLoginCompletionJudgesTheErrcodeLoosely) {
  auto sent = record({AppStr::LOGIN_SUCCESSFULLY, AppStr::LOGIN_FAILURE});
  const Value profile = rec({{"userid", 8}});
  requests->userLoginCompleteFunc(rec({{"errcode", "0"}, {"data", profile}}));
  requests->userLoginCompleteFunc(rec({{"errcode", 0}}));     // no data: nothing
  requests->userLoginCompleteFunc(rec({{"data", profile}}));  // no errcode: a failure
  requests->userLoginCompleteFunc(rec({{"errcode", 12}}));
  EXPECT_EQ(sent->sentNames(), (std::vector<std::string>{AppStr::LOGIN_SUCCESSFULLY, AppStr::LOGIN_FAILURE,
                                                         AppStr::LOGIN_FAILURE}));
  // A success carries the data record alone as its body; a failure carries the whole reply,
  // errcode included.
  EXPECT_EQ(sent->notes[0].getBody().value()["userid"].toNumber(), 8);
  EXPECT_EQ(sent->notes[2].getBody().value()["errcode"].toNumber(), 12);
}

TEST_F(RequestLayerTest, AHandedOutKeyLeavesTheReplyAndWaitsForItsProfile) {
  struct Case {
    std::string reply;
    int owner;  // the id the key waits under, 0 when it is dropped
  };
  // An id in text form, "901", is accepted as the number 901. "../9" is no id, so its key is
  // dropped, and so is the key of a reply whose errcode is 4.
  const std::vector<Case> cases = {
      {R"({"ret":0,"errcode":0,"data":{"userid":900,"userkey":"k900"}})", 900},
      {R"({"ret":0,"errcode":"0","data":{"userid":"901","userkey":"k901"}})", 901},
      {R"({"ret":0,"errcode":0,"data":{"userid":"../9","userkey":"k9"}})", 0},
      {R"({"ret":0,"errcode":4,"data":{"userid":902,"userkey":"k902"}})", 0},
  };
  for (const Case& c : cases) {
    auto out = expect();
    reply("/userapp/userv1/login", c.reply);
    requests->login(Value::object(), complete, error);
    run();
    ASSERT_EQ(out->replies.size(), 1u) << c.reply;
    // Holds for the dropped keys too: the completion does not see a userkey in any of the cases.
    EXPECT_FALSE(out->replies[0]["data"].has("userkey")) << c.reply;
    // Besides the real owners, 9 would reveal a lenient reading of "../9", and 0 an id that failed
    // to convert but was stored anyway.
    for (int id : {900, 901, 902, 9, 0}) {
      const auto key = URLRequestProxy::takeHandedOutKey(id);
      EXPECT_EQ(key.has_value(), id == c.owner && c.owner != 0) << c.reply << " " << id;
      if (key) EXPECT_EQ(*key, "k" + std::to_string(id));
    }
  }
}
