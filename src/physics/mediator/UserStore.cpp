#include "physics/mediator/UserStore.h"

#include <cstdlib>

namespace physics {

namespace {
bool toInt(const platform::core::Value& v, int& out) {
  if (v.isNumber()) {
    out = int(v.toNumber());
    return true;
  }
  if (v.isString()) {
    const std::string& s = v.asString();
    char* end = nullptr;
    long n = std::strtol(s.c_str(), &end, 10);
    if (s.empty() || *end) return false;
    out = int(n);
    return true;
  }
  return false;
}
}  // namespace

bool UserStore::setField(UserData& r, const std::string& key, const platform::core::Value& value) {
  if (key == "userid" || key == "gender" || key == "platform") {
    int& field = key == "userid" ? r.userid : key == "gender" ? r.gender : r.platform;
    int n = 0;
    if (toInt(value, n)) field = n;
    return true;
  }
  std::string* text = key == "username"       ? &r.username
                      : key == "nickname"     ? &r.nickname
                      : key == "email"        ? &r.email
                      : key == "usericon"     ? &r.usericon
                      : key == "schoolname"   ? &r.schoolname
                      : key == "zhiwei"       ? &r.zhiwei
                      : key == "groupname"    ? &r.groupname
                      : key == "rank"         ? &r.rank
                      : key == "groupname_en" ? &r.groupname_en
                      : key == "rank_en"      ? &r.rank_en
                      : key == "userkey"      ? &r.userkey
                                              : nullptr;
  if (!text) return false;
  if (value.isString())
    *text = value.asString();
  else if (value.isNumber())
    *text = value.toString();
  else if (value.isNull() || value.isUndefined())
    text->clear();
  return true;
}

}  // namespace physics
