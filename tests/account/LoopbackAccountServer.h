#pragma once
// LoopbackAccountServer: the account server's side of the protocol, for the
// account tests: accounts with passwords, the login keys it hands out, and
// the checks that only the server can make. Plug answer() into a loopback
// server's route; it runs on the server's thread, under the caller's lock.
//
// A signed request is accepted only when its check code fits its time, key
// and id, and a key counts only for the user it was given to. A login or
// registration signed with a valid key of another user (the device's guest,
// logged in when the account logs in) lets the new key act for that user
// too: that is how the device shows it owns the guest whose data it asks to
// merge. A platform login must carry, as `accessToken`, the token that the
// platform gave for its user; its `token`, which repeats the user id,
// proves nothing.

#include <map>
#include <set>
#include <string>

#include "platform/core/Digest.h"
#include "platform/core/JsonUtil.h"
#include "platform/core/Value.h"

class LoopbackAccountServer {
 public:
  using Form = std::map<std::string, std::string>;
  struct Account {
    int userid = 0;
    std::string email, password, nickname;
    std::string key;  // the last key handed out, empty while none
  };
  // Error codes of the replies (the language files' "code_" texts).
  static constexpr int kBadCheck = 2, kNoAccount = 3, kWrongPassword = 4, kTaken = 5, kExpired = 8,
                       kOldPasswordWrong = 9, kNotMerged = 11, kPlatformRefused = 12;

  int addAccount(const std::string& email, const std::string& password, const std::string& nickname = {}) {
    Account a;
    a.userid = nextId_++;
    a.email = email;
    a.password = password;
    a.nickname = nickname;
    accounts[a.userid] = a;
    return a.userid;
  }
  // A key for the account, as a login on another device would have given it.
  std::string handOutKey(int userid) { return newKey(userid); }
  // The token the platform gives for its user `platformUserId`.
  void addPlatformUser(const std::string& platformUserId, const std::string& token) {
    platformTokens[platformUserId] = token;
  }

  std::string answer(const std::string& path, const Form& form) {
    const std::string op = path.substr(path.rfind('/') + 1);
    if (op == "applogin") return appLogin(form);
    int caller = 0;
    if (!signatureFits(form, caller)) return fail(kBadCheck);
    if (op == "login") return login(form, caller);
    if (op == "register") return registerAccount(form, caller);
    if (caller == 0) return fail(kExpired);  // the rest need a session
    if (op == "autologin" || op == "getinfo") return ok(profile(accounts[caller], false));
    if (op == "changepwd") {
      Account& a = accounts[caller];
      if (value(form, "oldpassword") != a.password) return fail(kOldPasswordWrong);
      a.password = value(form, "newpassword");
      return ok();
    }
    if (op == "autotb") {
      const std::string old = value(form, "olduid");
      const auto& mine = actsFor[value(form, "userkey")];
      if (old.empty() || old == std::to_string(caller) || !mine.count(old)) return fail(kNotMerged);
      merged.insert(old);
      return ok();
    }
    if (op == "edituser") return ok();
    return fail(1);
  }

  std::map<int, Account> accounts;
  std::map<std::string, std::string> platformTokens;
  // Key -> the ids (as text) that the key may act for.
  std::map<std::string, std::set<std::string>> actsFor;
  std::set<std::string> merged;

 private:
  static std::string value(const Form& form, const std::string& key) {
    auto it = form.find(key);
    return it == form.end() ? std::string() : it->second;
  }
  static std::string ok(const platform::core::Value& data = platform::core::Value()) {
    auto reply = platform::core::Value::object();
    reply["ret"] = 0;
    reply["errcode"] = 0;
    if (!data.isUndefined()) reply["data"] = data;
    return platform::core::jsonutil::stringify(reply);
  }
  static std::string fail(int code) { return R"({"ret":0,"errcode":)" + std::to_string(code) + "}"; }
  std::string newKey(int userid) {
    Account& a = accounts[userid];
    a.key = "k" + std::to_string(userid) + "-" + std::to_string(++keys_);
    actsFor[a.key].insert(std::to_string(userid));
    return a.key;
  }
  static platform::core::Value profile(const Account& a, bool withKey) {
    auto p = platform::core::Value::object();
    p["userid"] = a.userid;
    p["email"] = a.email;
    p["nickname"] = a.nickname;
    if (withKey) p["userkey"] = a.key;
    return p;
  }
  // The check code fits; `caller` is the id whose valid key signed it, or 0.
  bool signatureFits(const Form& form, int& caller) const {
    const std::string id = value(form, "userid"), key = value(form, "userkey");
    if (platform::core::digest::md5Hex(value(form, "time") + key + id) != value(form, "checkcode"))
      return false;
    caller = 0;
    for (const auto& [uid, a] : accounts)
      if (std::to_string(uid) == id && !a.key.empty() && a.key == key) caller = uid;
    return true;
  }
  // A new key for `userid`, which may also act for whoever signed the request.
  std::string handOut(int userid, int caller) {
    std::string key = newKey(userid);
    if (caller != 0) {
      const auto& callerKey = accounts[caller].key;
      actsFor[key].insert(actsFor[callerKey].begin(), actsFor[callerKey].end());
    }
    return key;
  }
  std::string login(const Form& form, int caller) {
    for (auto& [uid, a] : accounts) {
      if (a.email != value(form, "username")) continue;
      if (a.password != value(form, "password")) return fail(kWrongPassword);
      handOut(uid, caller);
      return ok(profile(a, true));
    }
    return fail(kNoAccount);
  }
  std::string registerAccount(const Form& form, int caller) {
    const std::string email = value(form, "email");
    for (const auto& [uid, a] : accounts)
      if (a.email == email) return fail(kTaken);
    const int uid = addAccount(email, value(form, "password"));
    handOut(uid, caller);
    return ok(profile(accounts[uid], true));
  }
  std::string appLogin(const Form& form) {
    std::string why;
    auto info = platform::core::jsonutil::parseValue(value(form, "uinfo"), &why);
    if (!info || !info->isObject()) return fail(kPlatformRefused);
    // `token` only repeats the user id; the platform's access token, in its
    // own field, is what proves the login.
    const std::string user = (*info)["userId"].toString(), token = (*info)["accessToken"].toString();
    auto known = platformTokens.find(user);
    if (token.empty() || known == platformTokens.end() || known->second != token) return fail(kPlatformRefused);
    const std::string email = "platform-" + user + "@p.invalid";
    int uid = 0;
    for (const auto& [id, a] : accounts)
      if (a.email == email) uid = id;
    if (uid == 0) uid = addAccount(email, {}, (*info)["nickname"].toString());
    handOut(uid, 0);
    return ok(profile(accounts[uid], true));
  }

  int nextId_ = 500;
  int keys_ = 0;
};
