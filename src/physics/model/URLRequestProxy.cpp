/*
 * Builds the form requests for accounts, user data and adverts, and turns their replies into
 * callbacks. Each request method fills a record with its fields and URL, and getRequestData posts
 * it; publicParameters adds the session fields in all of them but appLogin. A login key in a reply
 * is taken out before the completion callback runs and kept by user id until takeHandedOutKey
 * collects it. Passwords and login keys are also removed from the copies of the request that go
 * back to callers or into the failure notification.
 */
#include "physics/model/URLRequestProxy.h"

#include <chrono>
#include <limits>
#include <map>

#include "physics/data/AppStr.h"
#include "physics/data/UrlPathStr.h"
#include "physics/data/UserData.h"
#include "physics/data/VersionData.h"
#include "physics/logging/Printer.h"
#include "physics/model/Locale.h"
#include "physics/utils/DisplayUtil.h"
#include "physics/utils/TURLLoader.h"
#include "physics/utils/Version.h"
#include "platform/core/Context.h"
#include "platform/core/Digest.h"
#include "platform/core/JsonUtil.h"
#include "platform/mvc/Facade.h"
#include "platform/runtime/HttpRequest.h"

namespace physics {

using platform::core::Value;

namespace {
// A key missing in the source is still written to the record and goes out as empty text, which is
// why changeEdituser copies its fields itself.
Value fieldsOf(const Value& from, std::initializer_list<const char*> keys) {
  Value record = Value::object();
  for (const char* key : keys) record[key] = from[key];
  return record;
}
Value withAjax(const Value& from, std::initializer_list<const char*> keys) {
  Value record = Value::object();
  record["ajax"] = "ajax";
  for (const char* key : keys) record[key] = from[key];
  return record;
}
struct HandedOutKeys {
  std::map<int, std::string> byUser;
};
HandedOutKeys& handedOutKeys() { return platform::core::Context::current().instance<HandedOutKeys>(); }
}  // namespace

// withoutSecrets() removes just these names, and only at the top level of a record, so a new
// parameter that carries a password or key has to be added here.
const std::vector<std::string>& URLRequestProxy::secretKeys() {
  static const std::vector<std::string> keys = {"password", "oldpassword", "newpassword", "userkey"};
  return keys;
}

Value URLRequestProxy::withoutSecrets(const Value& record) {
  Value copy = DisplayUtil::cloneObject(record);
  if (!copy.isObject()) return copy;
  for (const std::string& key : secretKeys()) copy.erase(key);
  return copy;
}

void URLRequestProxy::keepHandedOutKey(Value& reply) {
  if (!reply.has("data")) return;
  Value& data = reply["data"];
  if (!data.isObject() || !data.has("userkey")) return;
  // Copied out before the erase. The key leaves the reply whether or not the checks below accept
  // it.
  const Value key = data["userkey"];
  data.erase("userkey");
  // The id as the record takes it (a whole number or its digits); the key of
  // a profile without one, or of a refused reply, is dropped.
  UserData owner;
  // The lowest int stands for "no id": if it is still there after setMember(), the reply held no
  // usable user id.
  owner.userid = std::numeric_limits<int>::min();
  owner.setMember("userid", data["userid"]);
  if (!errcodeIsZero(reply) || !key.isString() || key.asString().empty() ||
      owner.userid == std::numeric_limits<int>::min())
    return;
  // There is one key per user, so a newer one replaces a key that was not collected.
  handedOutKeys().byUser[owner.userid] = key.asString();
}

// Hands a key out once: a second call for the same user gives nullopt until another reply brings a
// new key.
std::optional<std::string> URLRequestProxy::takeHandedOutKey(int userid) {
  auto& keys = handedOutKeys().byUser;
  auto it = keys.find(userid);
  if (it == keys.end()) return std::nullopt;
  std::string key = std::move(it->second);
  keys.erase(it);
  return key;
}

// Whole seconds since the epoch, unless a clock was set, which then decides alone.
std::int64_t URLRequestProxy::now() const {
  if (clock) return clock();
  using namespace std::chrono;
  return duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
}

// The digest covers time, key and user id in this order with no separators. Time 1700000000, key
// "abc" and user 7 give the MD5 of "1700000000abc7"; with an empty key it is that of
// "1700000000null7".
std::string URLRequestProxy::checkcode(std::int64_t time, const std::string& userkey, int userid) {
  return platform::core::digest::md5Hex(std::to_string(time) + (userkey.empty() ? "null" : userkey) +
                                        std::to_string(userid));
}

std::string URLRequestProxy::formText(const Value& v) {
  if (v.isUndefined()) return {};
  return v.toString();
}

// The type is tested before the conversion so that a missing or null errcode does not count as
// success, while 0 and "0" do.
bool URLRequestProxy::errcodeIsZero(const Value& reply) {
  const Value& code = reply["errcode"];
  if (code.isNumber() || code.isBool() || code.isString()) return code.toNumber() == 0;
  return false;
}

void URLRequestProxy::publicParameters(Value& record) const {
  auto user = UserData::getInstance();
  // The clock is read once, because the check code must be computed from the same second that is
  // sent as the time.
  const std::int64_t time = now();
  record["userid"] = user->userid;
  record["userkey"] = user->userkey.empty() ? Value::null() : Value(user->userkey);
  record["time"] = double(time);
  record["checkcode"] = checkcode(time, user->userkey, user->userid);
  record["softid"] = VersionData::getInstance().cateid();
  record["cat"] = VersionData::getInstance().cateid();
  record["version"] = Version::getVersion();
}

void URLRequestProxy::login(const Value& from, Complete complete, Failure error) {
  Value record = withAjax(from, {"username", "password"});
  record["type"] = Locale::TYPE();
  record["url"] = UrlPathStr::getInstance().LOGIN_URL;
  publicParameters(record);
  getRequestData(record, std::move(complete), std::move(error));
}

// The trailing underscore is needed because register is a reserved word in C++.
void URLRequestProxy::register_(const Value& from, Complete complete, Failure error) {
  Value record = withAjax(from, {"email", "password"});
  record["url"] = UrlPathStr::getInstance().REGISTER_URL;
  publicParameters(record);
  getRequestData(record, std::move(complete), std::move(error));
}

void URLRequestProxy::mergeUser(const Value& from, Complete complete, Failure error) {
  Value record = withAjax(from, {"username", "password", "olduid"});
  record["type"] = Locale::TYPE();
  record["url"] = UrlPathStr::getInstance().MERGE_UER_URL;
  publicParameters(record);
  getRequestData(record, std::move(complete), std::move(error));
}

// The first argument is ignored: the session is identified by the user id and key that
// publicParameters() adds.
void URLRequestProxy::autoLogin(const Value&, Complete complete, Failure error, int hasuserinfo) {
  Value record = Value::object();
  record["hasuserinfo"] = hasuserinfo;
  record["url"] = UrlPathStr::getInstance().AUTO_LOGIN_URL;
  publicParameters(record);
  record["softid"] = VersionData::getInstance().cateid();
  getRequestData(record, std::move(complete), std::move(error));
}

void URLRequestProxy::getInfo(const Value&, Complete complete, Failure error) {
  Value record = Value::object();
  record["url"] = UrlPathStr::getInstance().GET_INFO_URL;
  publicParameters(record);
  getRequestData(record, std::move(complete), std::move(error));
}

void URLRequestProxy::synchronousData(const Value& from, Complete complete, Failure error) {
  Value record = Value::object();
  record["ajax"] = "ajax";
  const Value& data = from["data"];
  // Text is sent as it is and any other value as its JSON text. A null or undefined value leaves
  // the field out instead of sending it empty.
  if (!data.isNullish()) record["data"] = data.isString() ? data : Value(platform::core::jsonutil::stringify(data));
  record["url"] = UrlPathStr::getInstance().SYNCHRONOUS_DATA_URL;
  publicParameters(record);
  getRequestData(record, std::move(complete), std::move(error));
}

void URLRequestProxy::changePassword(const Value& from, Complete complete, Failure error) {
  Value record = fieldsOf(from, {"oldpassword", "newpassword"});
  record["url"] = UrlPathStr::getInstance().CHANGE_PASSWORD_URL;
  publicParameters(record);
  getRequestData(record, std::move(complete), std::move(error));
}

void URLRequestProxy::changeEdituser(const Value& from, Complete complete, Failure error) {
  // Only the fields given: an absent one would reach the server as empty text.
  Value record = Value::object();
  for (const char* key : {"nickname", "gender", "schoolname", "zhiwei"})
    if (from.has(key)) record[key] = from[key];
  record["url"] = UrlPathStr::getInstance().CHANGE_EDITUSER_URL;
  publicParameters(record);
  getRequestData(record, std::move(complete), std::move(error));
}

// No public parameters are added, so the caller's record has to bring everything but the URL. It
// is cloned because the URL is written into it.
void URLRequestProxy::appLogin(const Value& from, Complete complete, Failure error) {
  Value record = DisplayUtil::cloneObject(from);
  record["url"] = UrlPathStr::getInstance().APP_LOGIN;
  getRequestData(record, std::move(complete), std::move(error));
}

void URLRequestProxy::adPicReq(const Value&, Complete complete, Failure error) {
  Value record = Value::object();
  record["url"] = UrlPathStr::getInstance().AD_PIC_URL;
  // The common parameters without the login key or its check code: the
  // advert service is not the account server and gets no session.
  publicParameters(record);
  record.erase("userkey");
  record.erase("checkcode");
  record["username"] = UserData::getInstance()->username;
  getRequestData(record, std::move(complete), std::move(error));
}

// Exactly one of the two handlers below ends a request, as each removes both listeners when it
// runs.
void URLRequestProxy::getRequestData(const Value& record, Complete complete, Failure error) {
  platform::runtime::HttpRequest::Fields fields;
  // The fields come from the full record, so the server still gets the passwords and keys that the
  // copy kept on the loader lacks. The URL entry is posted as a field too.
  for (const std::string& key : record.keys()) fields.emplace_back(key, formText(record[key]));
  // A URL that is not text becomes an empty one.
  const std::string url = record["url"].isString() ? record["url"].asString() : std::string();
  auto request = platform::runtime::HttpRequest::postForm(url, std::move(fields));
  request.maxBytes = kMaxReplyBytes;

  auto loader = TURLLoader::create();
  loader->dataFormat = "text";
  loader->obj = withoutSecrets(record);
  loader->obj["oriData"] = Value::null();
  loader->load(std::move(request));
  loader->addEventListener(TURLLoader::COMPLETE, [complete, error, url](TURLLoader& target) {
    target.removeEventListener(TURLLoader::COMPLETE);
    target.removeEventListener(TURLLoader::IO_ERROR);
    // Without a completion callback the reply is not even parsed, so a login key in it is not kept
    // either.
    if (!complete) return;
    std::string why;
    std::optional<Value> reply;
    // JSON text between programs carries no byte-order mark; the parser would skip one.
    if (target.data.rfind("\xEF\xBB\xBF", 0) == 0)
      why = "byte-order mark";
    else
      reply = platform::core::jsonutil::parseValue(target.data, &why);
    // Valid JSON may also be a list or a plain number. Those are treated as unreadable, because
    // the steps below need named members.
    if (reply && !reply->isObject()) {
      reply.reset();
      why = "not a record";
    }
    if (!reply) {
      // The parser's message quotes the reply, which may hold a key: only say where it broke.
      if (const auto cut = why.find("; last read"); cut != std::string::npos) why.erase(cut);
      Printer::print("URLRequestProxy", "reply is no JSON record", url, why);
      if (error) error(std::string(kUnreadableReply) + ": " + why);
      return;
    }
    // Has to run before the callback, which then sees a reply without the key and can already
    // collect it with takeHandedOutKey().
    keepHandedOutKey(*reply);
    (*reply)["obj"] = target.obj;
    complete(*reply);
  });
  // The failure is announced with the request as built; the notifier is the
  // facade of the context the request was made in.
  Value failed = withoutSecrets(record);
  loader->addEventListener(TURLLoader::IO_ERROR, [failed, error, url](TURLLoader& target) mutable {
    target.removeEventListener(TURLLoader::COMPLETE);
    target.removeEventListener(TURLLoader::IO_ERROR);
    Printer::print("URLRequestProxy", "request failed", url, target.data);
    // The text is looked up when the failure happens, so it follows the locale of that moment. The
    // notification goes out before the caller's own error callback.
    failed["msg"] = Locale::getInstance().getProperty("net_error");
    platform::mvc::Facade::current().sendNotification(AppStr::REQUEST_IO_ERROR, failed);
    if (error) error(target.data);
  });
}

// The error callback also receives network failures; the prefix that getRequestData puts before
// its message tells an unreadable reply from those.
bool URLRequestProxy::unreadable(const std::string& why) { return why.rfind(kUnreadableReply, 0) == 0; }

// Success passes on the profile alone, failure the whole reply with its error code. A zero errcode
// without a profile record sends neither notification.
void URLRequestProxy::userLoginCompleteFunc(const Value& reply) {
  if (errcodeIsZero(reply)) {
    // A profile is a record; anything else logs nobody in.
    if (reply["data"].isObject()) sendNotification(AppStr::LOGIN_SUCCESSFULLY, reply["data"]);
    return;
  }
  sendNotification(AppStr::LOGIN_FAILURE, reply);
}

}  // namespace physics
