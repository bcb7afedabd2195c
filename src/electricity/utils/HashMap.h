#pragma once
// HashMap: a key-value map with at most one value per key. Keys are texts
// (class names) or numbers (circuit node numbers); a number and the text of
// the same number are different keys. The map owns only copies of what it is
// given (shared pointers stay shared).

#include <optional>
#include <string>
#include <unordered_map>
#include <variant>
#include <vector>

namespace electricity {

template <class V>
class HashMap {
 public:
  using Key = std::variant<double, std::string>;

  // Stores `value` under `key`, replacing an earlier value of that key.
  void put(const Key& key, V value) { map_.insert_or_assign(normalise(key), std::move(value)); }
  void put(const char* key, V value) { put(Key(std::string(key)), std::move(value)); }
  void put(int key, V value) { put(Key(double(key)), std::move(value)); }
  // The value under `key`, or null when there is none.
  const V* get(const Key& key) const {
    auto it = map_.find(normalise(key));
    return it == map_.end() ? nullptr : &it->second;
  }
  const V* get(const char* key) const { return get(Key(std::string(key))); }
  const V* get(int key) const { return get(Key(double(key))); }
  // Every stored value once, in no defined order.
  std::vector<V> get_ValyeArray() const {
    std::vector<V> values;
    values.reserve(map_.size());
    for (const auto& [k, v] : map_) values.push_back(v);
    return values;
  }
  std::size_t size() const { return map_.size(); }

 private:
  struct KeyHash {
    std::size_t operator()(const Key& k) const { return std::hash<Key>{}(k); }
  };
  // -0 and +0 are one number key.
  static Key normalise(const Key& key) {
    if (auto* d = std::get_if<double>(&key); d && *d == 0) return Key(0.0);
    return key;
  }
  std::unordered_map<Key, V, KeyHash> map_;
};

}  // namespace electricity
