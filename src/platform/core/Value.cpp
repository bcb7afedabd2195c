/*
 * Gives the dynamic value its behaviour: conversion between kinds, access by key or index,
 * equality, and translation to JSON and debug text. Most methods choose their path by the kind
 * held in one variant, and nested values are handled by recursion. Const lookups change nothing
 * and answer a miss with a shared undefined value, while the non-const operators create the
 * missing place and first turn an undefined value into an object or an array. Methods that return
 * a reference into a record reach it through lend(); those that finish the change themselves use
 * edit().
 */
#include "platform/core/Value.h"

#include <cmath>
#include <cstdlib>
#include <limits>
#include <ostream>
#include <sstream>
#include <type_traits>

#include <nlohmann/json.hpp>

#include "platform/core/Base64.h"

namespace platform::core {
namespace {

// NaN equals NaN inside records, so that a record compares equal to its copy.
bool sameNumber(double a, double b) { return (std::isnan(a) && std::isnan(b)) || a == b; }

// Stores a wide integer as an int where 32 bits hold it and as a double otherwise: 2147483647
// stays an int, 2147483648 becomes a double. Above 2^53 a double cannot hold every integer, so the
// lowest digits may be rounded.
template <class T>
Value fromWide(T i) {
  bool fits;
  // The lower bound is tested for signed types only. Against an unsigned T the negative minimum
  // would convert to a huge positive number, and no value would pass.
  if constexpr (std::is_signed_v<T>)
    fits = i >= std::numeric_limits<std::int32_t>::min() && i <= std::numeric_limits<std::int32_t>::max();
  else
    fits = i <= static_cast<T>(std::numeric_limits<std::int32_t>::max());
  if (fits) return Value(static_cast<int>(i));
  return Value(static_cast<double>(i));
}

// One constant that lives as long as the program lets the const lookups return a reference even
// when they find nothing.
const Value& undefinedValue() {
  static const Value v;
  return v;
}

// Scans from the front, so a lookup takes time in proportion to the number of pairs, and the pairs
// can stay in the order they were added.
template <class Pairs>
auto findKey(Pairs& pairs, std::string_view key) {
  for (auto it = pairs.begin(); it != pairs.end(); ++it)
    if (it->first == key) return it;
  return pairs.end();
}

std::string numberToString(double d) {
  if (std::isnan(d)) return "NaN";
  if (std::isinf(d)) return d > 0 ? "Infinity" : "-Infinity";
  // Catches -0 as well, which the fixed format below would print as "-0".
  if (d == 0) return "0";
  // Whole numbers below 1e21 are written out in full: 1e20 gives a 1 and twenty zeros, where the
  // loop below would give "1e+20".
  if (std::abs(d) < 1e21 && d == std::floor(d)) {
    std::ostringstream s;
    s.precision(0);
    s << std::fixed << d;
    return s.str();
  }
  // Shortest text that reads back to the same double.
  for (int p = 1; p <= 17; ++p) {
    // 0.1 reads back with one digit, while 0.1 + 0.2 needs all 17 and gives 0.30000000000000004.
    std::ostringstream s;
    s.precision(p);
    s << d;
    if (std::strtod(s.str().c_str(), nullptr) == d) return s.str();
  }
  std::ostringstream s;
  s.precision(17);
  s << d;
  return s.str();
}

}  // namespace

bool Array::operator==(const Array& o) const { return dense == o.dense && associative == o.associative; }
// The order of members counts: the same members added in another order make an unequal object.
bool Object::operator==(const Object& o) const {
  return alias == o.alias && unregisteredAlias == o.unregisteredAlias && members == o.members &&
         sealedCount == o.sealedCount && dynamic == o.dynamic;
}
bool Date::operator==(const Date& o) const { return sameNumber(ms, o.ms); }
bool VectorDouble::operator==(const VectorDouble& o) const {
  if (fixed != o.fixed || items.size() != o.items.size()) return false;
  // Compared item by item, because the vector's own == would find a NaN unequal to its copy.
  for (std::size_t i = 0; i < items.size(); ++i)
    if (!sameNumber(items[i], o.items[i])) return false;
  return true;
}
bool VectorObject::operator==(const VectorObject& o) const {
  return typeName == o.typeName && items == o.items && fixed == o.fixed;
}
bool Dictionary::operator==(const Dictionary& o) const { return entries == o.entries && weakKeys == o.weakKeys; }

Value::Value(unsigned u) : Value(fromWide(static_cast<unsigned long long>(u))) {}
Value::Value(long i) : Value(fromWide(i)) {}
Value::Value(unsigned long u) : Value(fromWide(u)) {}
Value::Value(long long i) : Value(fromWide(i)) {}
Value::Value(unsigned long long u) : Value(fromWide(u)) {}

Value Value::array(std::initializer_list<Value> items) {
  Array a;
  a.dense.assign(items.begin(), items.end());
  return Value(std::move(a));
}

Value Value::object(std::string alias) {
  Object o;
  o.alias = std::move(alias);
  return Value(std::move(o));
}

Value Value::bytes(std::vector<std::uint8_t> b) { return Value(ByteArrayData{std::move(b)}); }

Value Value::xml(std::string text, bool document) { return Value(XmlText{std::move(text), document}); }

const char* Value::typeName() const {
  // Indexed by the variant's position, so the names must stand in the order of its alternatives; a
  // new kind needs its name at the same place.
  static const char* const names[] = {"undefined",
                                      "null",
                                      "boolean",
                                      "int",
                                      "number",
                                      "string",
                                      "date",
                                      "xml",
                                      "array",
                                      "object",
                                      "bytearray",
                                      "vector.<int>",
                                      "vector.<uint>",
                                      "vector.<Number>",
                                      "vector.<Object>",
                                      "dictionary"};
  return names[v_.index()];
}

bool Value::toBool() const {
  switch (type()) {
    case Type::Undefined:
    case Type::Null: return false;
    case Type::Bool: return asBool();
    case Type::Int: return asInt() != 0;
    case Type::Double: {
      double d = asDouble();
      return !(d == 0 || std::isnan(d));
    }
    // Only the length counts, so the texts "0" and "false" are both true.
    case Type::String: return !asString().empty();
    // The remaining kinds are true even when empty, such as an array without elements.
    default: return true;
  }
}

double Value::toNumber() const {
  switch (type()) {
    case Type::Undefined: return std::numeric_limits<double>::quiet_NaN();
    case Type::Null: return 0;
    case Type::Bool: return asBool() ? 1 : 0;
    case Type::Int: return asInt();
    case Type::Double: return asDouble();
    case Type::Date: return asDate().ms;
    case Type::String: {
      const std::string& s = asString();
      std::size_t b = s.find_first_not_of(" \t\r\n");
      // Blank text is 0, unlike text that is no number, which is NaN.
      if (b == std::string::npos) return 0;
      std::size_t e = s.find_last_not_of(" \t\r\n");
      std::string t = s.substr(b, e - b + 1);
      if (t == "Infinity" || t == "+Infinity") return std::numeric_limits<double>::infinity();
      if (t == "-Infinity") return -std::numeric_limits<double>::infinity();
      char* end = nullptr;
      double d;
      // "0x1F" gives 31. A bare "0x" goes to strtod, which reads the 0, stops at the x and so ends
      // as NaN below.
      if (t.size() > 2 && t[0] == '0' && (t[1] == 'x' || t[1] == 'X'))
        d = static_cast<double>(std::strtoll(t.c_str() + 2, &end, 16));
      else
        d = std::strtod(t.c_str(), &end);
      // The whole trimmed text must be used up: "12px" leaves "px" unread and gives NaN.
      if (end == nullptr || *end != '\0') return std::numeric_limits<double>::quiet_NaN();
      // strtod also reads "nan" and "inf", which the scripting runtime does not.
      if (std::isnan(d) || (std::isinf(d) && t.find_first_of("iI") != std::string::npos))
        return std::numeric_limits<double>::quiet_NaN();
      // A number too large for a double, such as "1e999", has no letter i in it and keeps strtod's
      // infinity.
      return d;
    }
    default: return std::numeric_limits<double>::quiet_NaN();
  }
}

std::int32_t Value::toInt() const {
  if (isInt()) return asInt();
  double d = toNumber();
  if (!std::isfinite(d)) return 0;
  // Drops the fraction and wraps modulo 2^32: 3000000000 becomes -1294967296, and 4294967295
  // becomes -1.
  double m = std::fmod(std::trunc(d), 4294967296.0);
  // fmod keeps the sign of its first operand, and converting a negative double to an unsigned
  // integer is undefined, so the remainder is first moved into [0, 2^32).
  if (m < 0) m += 4294967296.0;
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(m));
}

std::string Value::toString() const {
  switch (type()) {
    case Type::Undefined: return "undefined";
    case Type::Null: return "null";
    case Type::Bool: return asBool() ? "true" : "false";
    case Type::Int: return std::to_string(asInt());
    case Type::Double: return numberToString(asDouble());
    case Type::String: return asString();
    case Type::Xml: return asXml().text;
    case Type::Array: {
      std::string s;
      const auto& d = asArray().dense;
      for (std::size_t i = 0; i < d.size(); ++i) {
        if (i) s += ',';
        // An undefined or null element leaves its place empty between the commas: 1, null, 3 gives
        // "1,,3". The associative part is not shown.
        if (!d[i].isNullish()) s += d[i].toString();
      }
      return s;
    }
    case Type::Object: return "[object " + (alias().empty() ? std::string("Object") : alias()) + "]";
    // The other kinds read as their debug text: a date of 0 ms gives "Date(0)".
    default: return debugString();
  }
}

void Value::ownRecord() {
  std::visit(
      [](auto& part) {
        // The test is settled at compile time for each alternative, so kinds without own() stay
        // untouched and need no list here.
        if constexpr (requires { part.own(); }) part = part.own();
      },
      v_);
}

// A missing key and a key that holds undefined read the same here; has() tells them apart. On an
// array only the associative part is searched, so the key "0" does not reach the first dense
// element.
const Value& Value::operator[](std::string_view key) const {
  if (isObject()) {
    const Object& o = part<Object>();
    auto it = findKey(o.members, key);
    return it == o.members.end() ? undefinedValue() : it->second;
  }
  if (isArray()) {
    const Array& a = part<Array>();
    auto it = findKey(a.associative, key);
    return it == a.associative.end() ? undefinedValue() : it->second;
  }
  return undefinedValue();
}

Value& Value::operator[](std::string_view key) {
  if (isUndefined()) v_ = R<Object>(Object{});
  if (isArray()) {
    Array& a = lend<Array>();
    auto it = findKey(a.associative, key);
    if (it != a.associative.end()) return it->second;
    // A missing key is added at once, even if the caller goes on only to read it.
    a.associative.emplace_back(std::string(key), Value());
    return a.associative.back().second;
  }
  Object& o = lend<Object>();
  auto it = findKey(o.members, key);
  if (it != o.members.end()) return it->second;
  // New members go to the end, so the first sealedCount members remain the same ones.
  o.members.emplace_back(std::string(key), Value());
  return o.members.back().second;
}

bool Value::has(std::string_view key) const {
  if (isObject()) return findKey(part<Object>().members, key) != part<Object>().members.end();
  if (isArray()) return findKey(part<Array>().associative, key) != part<Array>().associative.end();
  return false;
}

bool Value::erase(std::string_view key) {
  if (isObject()) {
    // Tested before edit(), so a missing key asks for no change, and the search below is sure to
    // find its member.
    if (!has(key)) return false;
    Object* o = edit<Object>();
    auto it = findKey(o->members, key);
    // The sealed members are the first sealedCount ones. With 3 sealed, erasing index 1 leaves 2,
    // and erasing index 4 leaves 3. The position has to be taken before erase() invalidates the
    // iterator.
    if (static_cast<std::size_t>(it - o->members.begin()) < o->sealedCount) --o->sealedCount;
    o->members.erase(it);
    return true;
  }
  if (isArray()) {
    if (!has(key)) return false;
    Array* a = edit<Array>();
    a->associative.erase(findKey(a->associative, key));
    return true;
  }
  return false;
}

// Keys come in the order they were added; for an array they are those of the associative part,
// without the dense indices.
std::vector<std::string> Value::keys() const {
  std::vector<std::string> out;
  if (isObject())
    for (auto& [k, _] : part<Object>().members) out.push_back(k);
  if (isArray())
    for (auto& [k, _] : part<Array>().associative) out.push_back(k);
  return out;
}

std::string Value::alias() const {
  if (isObject()) return part<Object>().alias;
  return {};
}

const Value& Value::operator[](std::size_t index) const {
  if (isArray()) {
    const Array& a = part<Array>();
    return index < a.dense.size() ? a.dense[index] : undefinedValue();
  }
  if (type() == Type::VectorObject) {
    const VectorObject& vo = part<VectorObject>();
    return index < vo.items.size() ? vo.items[index] : undefinedValue();
  }
  // Number vectors end here too: their items are plain numbers, not Values that a reference could
  // point to.
  return undefinedValue();
}

Value& Value::operator[](std::size_t index) {
  if (isUndefined()) v_ = R<Array>(Array{});
  if (type() == Type::VectorObject) {
    VectorObject& vo = lend<VectorObject>();
    if (index >= vo.items.size()) vo.items.resize(index + 1);
    return vo.items[index];
  }
  Array& a = lend<Array>();
  // Grows to reach the index and fills the gap with undefined: index 5 of an empty array makes its
  // size 6.
  if (index >= a.dense.size()) a.dense.resize(index + 1);
  return a.dense[index];
}

void Value::push(Value item) {
  if (isUndefined()) v_ = R<Array>(Array{});
  if (auto* vo = edit<VectorObject>()) {
    vo->items.push_back(std::move(item));
    return;
  }
  // std::get throws std::bad_variant_access if the value is neither an array nor one of the kinds
  // handled above.
  std::get<R<Array>>(v_).edit().dense.push_back(std::move(item));
}

std::size_t Value::size() const {
  switch (type()) {
    // Dense elements only; associative entries are not counted.
    case Type::Array: return asArray().dense.size();
    case Type::Object: return asObject().members.size();
    case Type::ByteArray: return asBytes().size();
    case Type::VectorInt: return asVectorInt().items.size();
    case Type::VectorUInt: return asVectorUInt().items.size();
    case Type::VectorDouble: return asVectorDouble().items.size();
    case Type::VectorObject: return asVectorObject().items.size();
    case Type::Dictionary: return asDictionary().entries.size();
    // Texts, XML and dates have no elements and give 0, so this is not the length of a string.
    default: return 0;
  }
}

bool Value::operator==(const Value& other) const {
  // Kinds are never converted for the comparison: the int 1 and the double 1.0 are unequal.
  if (v_.index() != other.v_.index()) return false;
  // Handled apart from the variant's own ==, for which NaN would differ from itself.
  if (isDouble()) return sameNumber(asDouble(), other.asDouble());
  return v_ == other.v_;
}

namespace {
// JSON has no NaN or infinity, and the library would write them as null, so they are given as
// texts.
nlohmann::json numberJson(double d) {
  if (std::isnan(d)) return "NaN";
  if (std::isinf(d)) return d > 0 ? "Infinity" : "-Infinity";
  return d;
}
}  // namespace

// The result does not keep the kind: dates become numbers, bytes and XML become texts, and
// fromJson() does not turn them back.
nlohmann::json Value::toJson() const {
  using nlohmann::json;
  switch (type()) {
    case Type::Undefined:
    case Type::Null: return nullptr;
    case Type::Bool: return asBool();
    case Type::Int: return asInt();
    case Type::Double: return numberJson(asDouble());
    case Type::String: return asString();
    case Type::Date: return numberJson(asDate().ms);
    case Type::Xml: return asXml().text;
    case Type::ByteArray: return base64::encode(asBytes());
    case Type::Array: {
      const Array& a = asArray();
      if (a.associative.empty()) {
        json j = json::array();
        for (auto& item : a.dense) j.push_back(item.toJson());
        return j;
      }
      // A JSON array has no place for keys, so a mixed array becomes an object: the element 7 with
      // x = 8 gives {"0": 7, "x": 8}. An associative key equal to an index replaces that element,
      // being written later.
      json j = json::object();
      for (std::size_t i = 0; i < a.dense.size(); ++i) j[std::to_string(i)] = a.dense[i].toJson();
      for (auto& [k, item] : a.associative) j[k] = item.toJson();
      return j;
    }
    case Type::Object: {
      json j = json::object();
      // nlohmann::json sorts the keys of its objects, so the order of the members is lost here.
      for (auto& [k, item] : asObject().members) j[k] = item.toJson();
      return j;
    }
    case Type::VectorInt: return asVectorInt().items;
    case Type::VectorUInt: return asVectorUInt().items;
    case Type::VectorDouble: {
      json j = json::array();
      for (double d : asVectorDouble().items) j.push_back(numberJson(d));
      return j;
    }
    case Type::VectorObject: {
      json j = json::array();
      for (auto& item : asVectorObject().items) j.push_back(item.toJson());
      return j;
    }
    case Type::Dictionary: {
      json j = json::object();
      // Keys with the same text fall together and the last one stays, as with the int 1 and the
      // text "1".
      for (auto& [k, item] : asDictionary().entries) j[k.toString()] = item.toJson();
      return j;
    }
  }
  return nullptr;
}

Value Value::fromJson(const nlohmann::json& j) {
  switch (j.type()) {
    case nlohmann::json::value_t::null: return Value::null();
    case nlohmann::json::value_t::boolean: return Value(j.get<bool>());
    // Goes through fromWide(), so 5 becomes an int and 5000000000 a double.
    case nlohmann::json::value_t::number_integer: return Value(j.get<long long>());
    case nlohmann::json::value_t::number_unsigned: return Value(j.get<unsigned long long>());
    case nlohmann::json::value_t::number_float: return Value(j.get<double>());
    case nlohmann::json::value_t::string: return Value(j.get<std::string>());
    case nlohmann::json::value_t::array: {
      Array a;
      for (auto& item : j) a.dense.push_back(fromJson(item));
      return Value(std::move(a));
    }
    case nlohmann::json::value_t::object: {
      // The alias stays empty, since toJson() does not write one.
      Object o;
      for (auto it = j.begin(); it != j.end(); ++it) o.members.emplace_back(it.key(), fromJson(it.value()));
      return Value(std::move(o));
    }
    case nlohmann::json::value_t::binary: {
      auto& b = j.get_binary();
      return Value::bytes(std::vector<std::uint8_t>(b.begin(), b.end()));
    }
    // Also reached by a discarded value, which the library returns for a failed parse when
    // exceptions are off.
    default: return Value();
  }
}

std::string Value::debugString() const {
  switch (type()) {
    // dump() adds quotes and escapes, so the text "1" can be told from the number 1.
    case Type::String: return nlohmann::json(asString()).dump();
    case Type::Undefined: return "undefined";
    case Type::Date: return "Date(" + numberToString(asDate().ms) + ")";
    case Type::Xml: return "XML(" + nlohmann::json(asXml().text).dump() + ")";
    case Type::Object: {
      std::string s = alias().empty() ? "{" : alias() + "{";
      bool first = true;
      for (auto& [k, item] : asObject().members) {
        if (!first) s += ", ";
        first = false;
        s += k + ": " + item.debugString();
      }
      return s + "}";
    }
    case Type::Array: {
      std::string s = "[";
      bool first = true;
      for (auto& item : asArray().dense) {
        if (!first) s += ", ";
        first = false;
        s += item.debugString();
      }
      // Associative entries follow the dense ones inside the same brackets, as in [1, 2, x: 3].
      for (auto& [k, item] : asArray().associative) {
        if (!first) s += ", ";
        first = false;
        s += k + ": " + item.debugString();
      }
      return s + "]";
    }
    // Only the length is shown, so different contents of equal length look the same.
    case Type::ByteArray: return "ByteArray(" + std::to_string(asBytes().size()) + ")";
    case Type::Dictionary: {
      std::string s = "Dictionary{";
      bool first = true;
      for (auto& [k, item] : asDictionary().entries) {
        if (!first) s += ", ";
        first = false;
        s += k.debugString() + ": " + item.debugString();
      }
      return s + "}";
    }
    // Numbers go through JSON, which prints the int 1 as 1 and the double 1 as 1.0, and NaN in
    // quotes.
    default: return toJson().dump();
  }
}

// GoogleTest looks for a function of this name and form beside the type and uses it to print
// values in failure messages.
void PrintTo(const Value& v, std::ostream* os) { *os << v.debugString(); }

}  // namespace platform::core
