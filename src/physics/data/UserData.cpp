/*
 * Holds the current user's record, the login flag and the catalogue index in one context slot, and
 * converts records to and from stored objects. Values from outside enter a record through
 * setMember, which picks the field by key and converts numbers and texts to its type; fromValue is
 * a loop over it. The login flag is separate from the record, so changing one leaves the other as
 * it was. The catalogue index is built from the experiment XML on the first query.
 */
#include "physics/data/UserData.h"

#include <cmath>
#include <pugixml.hpp>

#include "physics/model/Locale.h"
#include "physics/model/PhysicsDataProxy.h"
#include "platform/core/Context.h"

namespace physics {

using platform::core::Value;

namespace {
struct CurrentUser {
  std::shared_ptr<UserData> record;
  bool isLogin = false;
  std::unique_ptr<electricity::HashMap<Value>> classHash;
};
CurrentUser& current() { return platform::core::Context::current().instance<CurrentUser>(); }

// A 32-bit member from a number or a numeric text; false for anything else.
bool toInt(const Value& v, int& out) {
  // NaN marks a value that is no number; the finite check below then refuses it.
  double n = v.isNumber() ? v.toNumber() : std::nan("");
  if (v.isString()) {
    const std::string& s = v.asString();
    // The longest 32-bit number, "-2147483648", has 11 characters, so this bound loses none and
    // keeps std::stod far from overflow.
    if (s.empty() || s.size() > 12) return false;
    std::size_t i = s[0] == '-' ? 1 : 0;
    if (i == s.size()) return false;
    for (; i < s.size(); ++i)
      if (s[i] < '0' || s[i] > '9') return false;
    n = std::stod(s);
  }
  // Checked while still a double, since casting a number outside the int range is undefined:
  // 3000000000 is refused, and 3.7 passes and becomes 3.
  if (!std::isfinite(n) || n < -2147483648.0 || n > 2147483647.0) return false;
  out = int(n);
  return true;
}
}  // namespace

std::shared_ptr<UserData> UserData::getInstance() {
  auto& slot = current().record;
  // The new record goes into the slot itself, so later callers share it and see each other's
  // changes; its presence does not mean that someone is logged in.
  if (!slot) slot = std::make_shared<UserData>();
  return slot;
}

void UserData::setInstance(std::shared_ptr<UserData> record) { current().record = std::move(record); }

bool UserData::isLogin() { return current().isLogin; }

void UserData::setLogin(bool on) { current().isLogin = on; }

std::shared_ptr<UserData> UserData::guest() {
  auto record = std::make_shared<UserData>();
  record->userid = 0;
  record->nickname = Locale::getInstance().getProperty("visitor");
  return record;
}

// Keep this list in step with toValue, which writes the same members in the same order, and with
// the keys setMember accepts.
std::vector<std::string> UserData::sealedMembers() {
  return {"userid",     "username", "nickname",  "email", "usericon",     "gender",  "platform",
          "schoolname", "zhiwei",   "groupname", "rank",  "groupname_en", "rank_en", "userkey"};
}

std::shared_ptr<pugi::xml_document> UserData::EXPERIMENT_XML() { return PhysicsDataProxy::EXPERIMENT_XML(); }

Value UserData::getXmlDataFromClassType(const std::string& classType) {
  auto& index = current().classHash;
  if (!index) {
    index = std::make_unique<electricity::HashMap<Value>>();
    // The index is kept even when there is no document, so the catalogue must be available before
    // the first query; otherwise later queries also find nothing.
    if (auto doc = PhysicsDataProxy::EXPERIMENT_XML()) {
      for (pugi::xml_node item : doc->document_element().child("menu").children()) {
        // Comments and text between the elements are nodes too, and are no catalogue entries.
        if (item.type() != pugi::node_element) continue;
        Value entry = Value::object();
        for (pugi::xml_attribute a : item.attributes()) entry[a.name()] = std::string(a.value());
        // Set after the attributes, so the element's own name wins over an attribute called
        // "nodeName".
        entry["nodeName"] = std::string(item.name());
        index->put(std::string(item.attribute("definitionName").value()), entry);
      }
    }
  }
  const Value* entry = index->get(classType);
  return entry ? *entry : Value::null();
}

const electricity::HashMap<Value>* UserData::classHash() { return current().classHash.get(); }

bool UserData::setMember(const std::string& key, const Value& value) {
  if (key == "userid" || key == "gender" || key == "platform") {
    int& field = key == "userid" ? userid : key == "gender" ? gender : platform;
    int n = 0;
    // True means that the key is known, not that the value was taken: for gender, "1" stores 1,
    // while "x" keeps the old number and still returns true.
    if (toInt(value, n)) field = n;
    return true;
  }
  std::string* text = key == "username"       ? &username
                      : key == "nickname"     ? &nickname
                      : key == "email"        ? &email
                      : key == "usericon"     ? &usericon
                      : key == "schoolname"   ? &schoolname
                      : key == "zhiwei"       ? &zhiwei
                      : key == "groupname"    ? &groupname
                      : key == "rank"         ? &rank
                      : key == "groupname_en" ? &groupname_en
                      : key == "rank_en"      ? &rank_en
                      : key == "userkey"      ? &userkey
                                              : nullptr;
  if (!text) return false;
  // A number is stored as its text and null empties the member, which also brings the null that
  // toValue writes for an absent userkey back as an empty string.
  if (value.isString())
    *text = value.asString();
  else if (value.isNumber())
    *text = value.toString();
  else if (value.isNullish())
    text->clear();
  return true;
}

Value UserData::toValue() const {
  auto v = Value::object(kClassName);
  v["userid"] = userid;
  v["username"] = username;
  v["nickname"] = nickname;
  v["email"] = email;
  v["usericon"] = usericon;
  v["gender"] = gender;
  v["platform"] = platform;
  v["schoolname"] = schoolname;
  v["zhiwei"] = zhiwei;
  v["groupname"] = groupname;
  v["rank"] = rank;
  v["groupname_en"] = groupname_en;
  v["rank_en"] = rank_en;
  // An absent key is stored as null, as the server never sent one.
  v["userkey"] = userkey.empty() ? Value::null() : Value(userkey);
  return v;
}

std::shared_ptr<UserData> UserData::fromValue(const Value& value) {
  if (!value.isObject() || value.alias() != kClassName) return nullptr;
  auto record = std::make_shared<UserData>();
  // Keys the record does not know are skipped, as setMember's result is ignored, and members
  // missing from the object keep their initial values.
  for (const std::string& key : value.keys()) record->setMember(key, value[key]);
  return record;
}

}  // namespace physics
