#pragma once
// URLRequestProxy ("URLRequestProxy"): every exchange with the account
// server. Each operation builds a request record (the fields of its
// operation, `url`, and for signed operations the common parameters), posts
// it as a URL-encoded form, parses the JSON reply, attaches a copy of the
// request as the reply's `obj` (with `oriData` null) and hands the reply to
// the caller's completion. A network failure is announced on the bus
// (AppStr::REQUEST_IO_ERROR, body: the request with `msg`) and then given to
// the error callback. Replies are untrusted: bounded in size, parsed as
// values only, and a body that is not a JSON object goes to the error
// callback. Request records are never logged (they carry passwords).

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

#include "platform/core/Value.h"
#include "platform/mvc/Proxy.h"

namespace physics {

class URLRequestProxy : public platform::mvc::Proxy {
 public:
  static constexpr const char* NAME = "URLRequestProxy";
  // A profile reply is a few hundred bytes; anything beyond this is no reply of the server.
  static constexpr std::size_t kMaxReplyBytes = 256 * 1024;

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

  // Adds the signed common parameters (userid, userkey, time, checkcode,
  // softid, cat, version) of the current user record to `record`.
  void publicParameters(platform::core::Value& record) const;
  // Posts `record` to its `url` (see the class comment).
  void getRequestData(const platform::core::Value& record, Complete complete, Failure error);
  // The common completion of the logins: "LOGIN_SUCCESSFULLY" with `data`
  // when `errcode` is 0 and `data` is present, nothing when it is 0 without
  // `data`, else "LOGIN_FAILURE" with the whole reply.
  void userLoginCompleteFunc(const platform::core::Value& reply);

  // MD5 (lowercase hex) of time, userkey ("null" when absent) and userid in decimal.
  static std::string checkcode(std::int64_t time, const std::string& userkey, int userid);
  // `errcode` equals 0 as the server's scripts compare it (0, "0", "" and false do).
  static bool errcodeIsZero(const platform::core::Value& reply);
  // The form text of one value: numbers in decimal, null as "null", absent as "".
  static std::string formText(const platform::core::Value& v);

  // Seconds since 1970-01-01 UTC; tests fix it.
  std::function<std::int64_t()> clock;

 private:
  std::int64_t now() const;
};

}  // namespace physics
