#pragma once
// Value: the dynamic record type of the lab. It is the AMF3 data model (what
// saved experiments, the user store and the catalogue are written in) with
// value semantics: a copy of a Value never changes when the original does,
// so a record put into the undo history can never be changed behind its
// back. Records (arrays, objects, bytes, vectors, dictionaries, XML) are
// copied on write: copies share one record until one of them changes it, so
// snapshots that repeat a record hold it once.

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace platform::core {

class Value;

// An AMF3 array: a dense part (indices 0..n-1) and an associative part of
// string keys, kept in insertion order.
struct Array {
  std::vector<Value> dense;
  std::vector<std::pair<std::string, Value>> associative;
  bool operator==(const Array&) const;
};

// An object: anonymous (empty alias) or of a registered class alias.
// Members keep their insertion order; the first `sealedCount` members are the
// sealed traits of the class, the rest are dynamic.
struct Object {
  std::string alias;
  // The class name a file gave an object whose alias nobody registered: the
  // object reads as anonymous, yet writes back under the same name.
  std::string unregisteredAlias;
  std::vector<std::pair<std::string, Value>> members;
  std::size_t sealedCount = 0;
  bool dynamic = true;
  bool operator==(const Object&) const;
};

struct ByteArrayData {
  std::vector<std::uint8_t> bytes;
  bool operator==(const ByteArrayData&) const = default;
};

struct Date {
  double ms = 0;  // milliseconds since 1970-01-01 UTC
  bool operator==(const Date& o) const;
};

// XML text, either the legacy XMLDocument kind or the E4X XML kind.
struct XmlText {
  std::string text;
  bool document = false;
  bool operator==(const XmlText&) const = default;
};

// The four typed vector kinds of AMF3.
struct VectorInt {
  std::vector<std::int32_t> items;
  bool fixed = false;
  bool operator==(const VectorInt&) const = default;
};
struct VectorUInt {
  std::vector<std::uint32_t> items;
  bool fixed = false;
  bool operator==(const VectorUInt&) const = default;
};
struct VectorDouble {
  std::vector<double> items;
  bool fixed = false;
  bool operator==(const VectorDouble&) const;
};
struct VectorObject {
  std::string typeName;  // "" for Vector.<*>
  std::vector<Value> items;
  bool fixed = false;
  bool operator==(const VectorObject&) const;
};

// Keys of any kind, in insertion order.
struct Dictionary {
  std::vector<std::pair<Value, Value>> entries;
  bool weakKeys = false;
  bool operator==(const Dictionary&) const;
};

struct Undefined {
  bool operator==(const Undefined&) const = default;
};
struct Null {
  bool operator==(const Null&) const = default;
};

// A record part that copies share until one of them changes it. A null
// pointer is the empty record (what a moved-from part holds).
template <class T>
class SharedRecord {
 public:
  SharedRecord() = default;
  explicit SharedRecord(T t) : p_(std::make_shared<T>(std::move(t))) {}
  const T& get() const { return p_ ? *p_ : empty(); }
  // The record to change: this holder's own, copied first when shared.
  T& edit() {
    if (!p_)
      p_ = std::make_shared<T>();
    else if (p_.use_count() > 1)
      p_ = std::make_shared<T>(*p_);
    return *p_;
  }
  // A holder of a copy of the record (its parts still shared).
  SharedRecord own() const { return SharedRecord(get()); }
  bool operator==(const SharedRecord& o) const { return p_ == o.p_ || get() == o.get(); }

 private:
  static const T& empty() {
    static const T e{};
    return e;
  }
  std::shared_ptr<T> p_;
};

class Value {
 public:
  enum class Type {
    Undefined,
    Null,
    Bool,
    Int,
    Double,
    String,
    Date,
    Xml,
    Array,
    Object,
    ByteArray,
    VectorInt,
    VectorUInt,
    VectorDouble,
    VectorObject,
    Dictionary
  };

  Value() = default;  // undefined
  Value(const Value& other) : v_(other.v_) {
    if (other.lent_) ownRecord();
  }
  Value(Value&&) noexcept = default;
  Value& operator=(const Value& other) {
    Value copy(other);  // first, as `other` may live inside this Value
    return *this = std::move(copy);
  }
  Value& operator=(Value&&) noexcept = default;
  Value(std::nullptr_t) : v_(Null{}) {}
  Value(bool b) : v_(b) {}
  Value(int i) : v_(static_cast<std::int32_t>(i)) {}
  Value(unsigned u);
  Value(long i);
  Value(unsigned long u);
  Value(long long i);
  Value(unsigned long long u);
  Value(double d) : v_(d) {}
  Value(float f) : v_(static_cast<double>(f)) {}
  Value(const char* s) : v_(std::string(s)) {}
  Value(std::string s) : v_(std::move(s)) {}
  Value(std::string_view s) : v_(std::string(s)) {}
  Value(Array a) : v_(SharedRecord<Array>(std::move(a))) {}
  Value(Object o) : v_(SharedRecord<Object>(std::move(o))) {}
  Value(ByteArrayData b) : v_(SharedRecord<ByteArrayData>(std::move(b))) {}
  Value(Date d) : v_(d) {}
  Value(XmlText x) : v_(SharedRecord<XmlText>(std::move(x))) {}
  Value(VectorInt x) : v_(SharedRecord<VectorInt>(std::move(x))) {}
  Value(VectorUInt x) : v_(SharedRecord<VectorUInt>(std::move(x))) {}
  Value(VectorDouble x) : v_(SharedRecord<VectorDouble>(std::move(x))) {}
  Value(VectorObject x) : v_(SharedRecord<VectorObject>(std::move(x))) {}
  Value(Dictionary x) : v_(SharedRecord<Dictionary>(std::move(x))) {}

  static Value null() { return Value(nullptr); }
  static Value undefined() { return Value(); }
  static Value array(std::initializer_list<Value> items = {});
  static Value object(std::string alias = {});
  static Value bytes(std::vector<std::uint8_t> b);
  static Value date(double ms) { return Value(Date{ms}); }
  static Value xml(std::string text, bool document = false);

  Type type() const { return static_cast<Type>(v_.index()); }
  const char* typeName() const;

  bool isUndefined() const { return type() == Type::Undefined; }
  bool isNull() const { return type() == Type::Null; }
  // Undefined or null: "no value" in the records.
  bool isNullish() const { return isUndefined() || isNull(); }
  bool isBool() const { return type() == Type::Bool; }
  bool isInt() const { return type() == Type::Int; }
  bool isDouble() const { return type() == Type::Double; }
  bool isNumber() const { return isInt() || isDouble(); }
  bool isString() const { return type() == Type::String; }
  bool isArray() const { return type() == Type::Array; }
  bool isObject() const { return type() == Type::Object; }
  bool isByteArray() const { return type() == Type::ByteArray; }

  // Conversions in the manner of the scripting runtime the records come from:
  // numbers from numeric strings, truth from non-empty values.
  bool toBool() const;
  double toNumber() const;     // NaN when not a number
  std::int32_t toInt() const;  // ToInt32: NaN and infinities give 0
  std::string toString() const;

  // Typed access; throws std::bad_variant_access on a mismatch. The mutable
  // forms hand out this Value's own record: copies made while such a
  // reference may be held take a record of their own.
  bool asBool() const { return std::get<bool>(v_); }
  std::int32_t asInt() const { return std::get<std::int32_t>(v_); }
  double asDouble() const { return std::get<double>(v_); }
  const std::string& asString() const { return std::get<std::string>(v_); }
  std::string& asString() { return std::get<std::string>(v_); }
  const Array& asArray() const { return part<Array>(); }
  Array& asArray() { return lend<Array>(); }
  const Object& asObject() const { return part<Object>(); }
  Object& asObject() { return lend<Object>(); }
  const std::vector<std::uint8_t>& asBytes() const { return part<ByteArrayData>().bytes; }
  std::vector<std::uint8_t>& asBytes() { return lend<ByteArrayData>().bytes; }
  const Date& asDate() const { return std::get<Date>(v_); }
  const XmlText& asXml() const { return part<XmlText>(); }
  const VectorInt& asVectorInt() const { return part<VectorInt>(); }
  const VectorUInt& asVectorUInt() const { return part<VectorUInt>(); }
  const VectorDouble& asVectorDouble() const { return part<VectorDouble>(); }
  const VectorObject& asVectorObject() const { return part<VectorObject>(); }
  VectorObject& asVectorObject() { return lend<VectorObject>(); }
  const Dictionary& asDictionary() const { return part<Dictionary>(); }
  Dictionary& asDictionary() { return lend<Dictionary>(); }

  // Members of objects (and the associative part of arrays).
  // The const form gives undefined for a missing key or a non-record.
  const Value& operator[](std::string_view key) const;
  // The mutable form makes an undefined Value an anonymous object, and adds
  // the member when missing.
  Value& operator[](std::string_view key);
  bool has(std::string_view key) const;
  bool erase(std::string_view key);
  // Member names in insertion order.
  std::vector<std::string> keys() const;
  std::string alias() const;  // "" unless an aliased object

  // Dense elements of arrays and object vectors.
  const Value& operator[](std::size_t index) const;
  Value& operator[](std::size_t index);
  const Value& at(std::size_t index) const { return (*this)[index]; }
  // Appends; an undefined Value becomes an array first.
  void push(Value item);
  // Number of dense elements (arrays, vectors), members (objects), bytes or
  // entries; 0 for scalars.
  std::size_t size() const;

  bool operator==(const Value& other) const;
  bool operator!=(const Value& other) const { return !(*this == other); }

  // JSON mapping (the automation protocol): undefined and null map to null,
  // NaN to "NaN", infinities to "Infinity"/"-Infinity", ByteArray to Base64,
  // dates to their milliseconds, XML to its text, arrays with an associative
  // part to objects keyed "0", "1", ... then the named keys.
  nlohmann::json toJson() const;
  // The reverse for data sent by tools: integers that fit 32 bits become ints.
  static Value fromJson(const nlohmann::json& j);

  // A compact one-line rendering for logs and test failures.
  std::string debugString() const;

 private:
  template <class T>
  using R = SharedRecord<T>;
  using Storage = std::variant<Undefined, Null, bool, std::int32_t, double, std::string, Date, R<XmlText>,
                               R<Array>, R<Object>, R<ByteArrayData>, R<VectorInt>, R<VectorUInt>,
                               R<VectorDouble>, R<VectorObject>, R<Dictionary>>;
  template <class T>
  const T& part() const {
    return std::get<R<T>>(v_).get();
  }
  // The record, this Value's own, to change without handing a reference out.
  template <class T>
  T* edit() {
    auto* r = std::get_if<R<T>>(&v_);
    return r ? &r->edit() : nullptr;
  }
  // The record, this Value's own, for a reference that may outlive the call.
  template <class T>
  T& lend() {
    T& t = std::get<R<T>>(v_).edit();
    lent_ = true;
    return t;
  }
  // After a copy of a lent record: a record of its own, so that writes
  // through the original's references never reach the copy.
  void ownRecord();

  Storage v_;
  // A reference into the record was handed out (see lend()).
  bool lent_ = false;
};

void PrintTo(const Value& v, std::ostream* os);

}  // namespace platform::core
