#pragma once
// URLRequestProxy ("URLRequestProxy"): every exchange with the account
// server. Each operation builds a request record (the fields of its
// operation, `url`, and for signed operations the common parameters), posts
// it as a URL-encoded form, parses the JSON reply, attaches a copy of the
// request as the reply's `obj` (with `oriData` null) and hands the reply to
// the caller's completion. A network failure is announced on the bus
// (AppStr::REQUEST_IO_ERROR, body: the request with `msg`) and then given to
// the error callback. Replies are untrusted: bounded in size, parsed as
// values only, and a body that is not a JSON object (one that begins with
// a byte-order mark included) goes to the error callback as an unreadable
// reply. Request records are never logged (they carry passwords), and the
// copies that leave the layer (the reply's `obj`, the failure's body)
// carry none of the secret fields (secretKeys()). The login key a reply
// hands out is taken out of its `data` and kept aside for the header, which
// files it with the profile (takeHandedOutKey), so no announcement carries it.
// The advert service is another host: its request is not signed.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Value.h"
#include "platform/mvc/Proxy.h"

namespace physics {

class URLRequestProxy : public platform::mvc::Proxy {
 public:
  static constexpr const char* NAME = "URLRequestProxy";
  // A profile reply is a few hundred bytes; anything beyond this is no reply of the server.
  static constexpr std::size_t kMaxReplyBytes = 256 * 1024;
  // The error callback's text for a reply that is no JSON record begins so.
  static constexpr const char* kUnreadableReply = "unreadable reply";

  using Complete = std::function<void(const platform::core::Value& reply)>;
  using Failure = std::function<void(const std::string& why)>;

  URLRequestProxy() : Proxy(NAME) {}

  // The operations; `record` is read only for the fields each one posts.
  // (`register` is a reserved word of the language, hence `register_`.)
  void login(const platform::core::Value& record, Complete complete, Failure error = {});
  void register_(const platform::core::Value& record, Complete complete, Failure error = {});
  void mergeUser(const platform::core::Value& record, Complete complete, Failure error = {});
  void autoLogin(const platform::core::Value& record, Complete complete, Failure error = {},
                 int hasuserinfo = 0);
  void getInfo(const platform::core::Value& record, Complete complete, Failure error = {});
  void changePassword(const platform::core::Value& record, Complete complete, Failure error = {});
  void changeEdituser(const platform::core::Value& record, Complete complete, Failure error = {});
  // Posts `record` itself with `url` added, unsigned.
  void appLogin(const platform::core::Value& record, Complete complete, Failure error = {});
  void adPicReq(const platform::core::Value& record, Complete complete, Failure error = {});
  // The data synchronisation, signed; posts the record's `data` (text as
  // given, anything else as its JSON text) when it has one.
  void synchronousData(const platform::core::Value& record, Complete complete, Failure error = {});

  // Adds the signed common parameters (userid, userkey, time, checkcode,
  // softid, cat, version) of the current user record to `record`.
  void publicParameters(platform::core::Value& record) const;
  // Posts `record` to its `url` (see the class comment).
  void getRequestData(const platform::core::Value& record, Complete complete, Failure error);
  // The common completion of the logins: "LOGIN_SUCCESSFULLY" with `data`
  // when `errcode` is 0 and `data` is a record, nothing when it is 0 without
  // one, else "LOGIN_FAILURE" with the whole reply.
  void userLoginCompleteFunc(const platform::core::Value& reply);
  // The failure given to an error callback was a reply that could not be read.
  static bool unreadable(const std::string& why);

  // The fields that never leave a request: the passwords and the login key.
  static const std::vector<std::string>& secretKeys();
  // A copy of `record` without the secret fields.
  static platform::core::Value withoutSecrets(const platform::core::Value& record);
  // The login key the server handed out with the profile of `userid`, once;
  // none when no reply brought one.
  static std::optional<std::string> takeHandedOutKey(int userid);

  // MD5 (lowercase hex) of time, userkey ("null" when absent) and userid in decimal.
  static std::string checkcode(std::int64_t time, const std::string& userkey, int userid);
  // `errcode` equals 0 as the server's scripts compare it (0, "0", "" and
  // false do). The result judge, by contrast, takes `ret` only as a number.
  static bool errcodeIsZero(const platform::core::Value& reply);
  // The form text of one value: numbers in decimal, null as "null", absent as "".
  static std::string formText(const platform::core::Value& v);

  // Seconds since 1970-01-01 UTC; tests fix it.
  std::function<std::int64_t()> clock;

 private:
  std::int64_t now() const;
  // Moves a login key out of an accepted reply's `data` into the keys kept aside.
  static void keepHandedOutKey(platform::core::Value& reply);
};

}  // namespace physics
