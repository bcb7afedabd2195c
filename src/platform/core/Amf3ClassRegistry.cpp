/*
 * Keeps a table from class alias to what the AMF3 codec needs for it: sealed member names and a
 * dynamic flag for a plain class, or two body callbacks for an externalizable one. The register
 * methods fill the table, and the reader and writer query it by alias while they decode and
 * encode. A plain entry also serves newObject, which lays out an empty instance from it.
 */
#include "platform/core/Amf3ClassRegistry.h"

#include "platform/core/Amf3Reader.h"
#include "platform/core/Amf3Writer.h"
#include "platform/core/Context.h"

namespace platform::core {

Amf3ClassRegistry& Amf3ClassRegistry::current() { return Context::current().instance<Amf3ClassRegistry>(); }

void Amf3ClassRegistry::registerClassAlias(std::string alias, std::vector<std::string> sealed, bool dynamic) {
  Entry& e = entries_[std::move(alias)];
  // Clears what an earlier registration left, so an alias that changes kind keeps no flag or
  // callback of the former one.
  e = Entry{};
  e.sealed = std::move(sealed);
  e.dynamic = dynamic;
}

void Amf3ClassRegistry::registerExternalizable(std::string alias, ReadBody read, WriteBody write) {
  Entry& e = entries_[std::move(alias)];
  e = Entry{};
  e.externalizable = true;
  e.read = std::move(read);
  e.write = std::move(write);
}

void Amf3ClassRegistry::registerWrapper(std::string alias, std::string member) {
  registerExternalizable(
      std::move(alias),
      [member](Amf3Reader& reader, Object& out) {
        // The member is added first and its value is then decoded in place.
        out.members.emplace_back(member, Value());
        out.sealedCount = 1;
        out.dynamic = false;
        return reader.readNested(out.members.back().second);
      },
      [member](Amf3Writer& writer, const Object& object) {
        // The first member of that name is written. Without one a null goes out, since the read
        // half expects exactly one value.
        for (const auto& [name, value] : object.members)
          if (name == member) return writer.writeNested(value);
        return writer.writeNested(Value::null());
      });
}

bool Amf3ClassRegistry::isRegistered(std::string_view alias) const {
  return entries_.find(alias) != entries_.end();
}

bool Amf3ClassRegistry::isExternalizable(std::string_view alias) const {
  auto it = entries_.find(alias);
  return it != entries_.end() && it->second.externalizable;
}

// Null for an unknown or plain alias. The pointer leads into a map node, so registering other
// aliases does not invalidate it. The function behind it may itself be empty, which callers test
// separately.
const Amf3ClassRegistry::ReadBody* Amf3ClassRegistry::reader(std::string_view alias) const {
  auto it = entries_.find(alias);
  return it != entries_.end() && it->second.externalizable ? &it->second.read : nullptr;
}

const Amf3ClassRegistry::WriteBody* Amf3ClassRegistry::writer(std::string_view alias) const {
  auto it = entries_.find(alias);
  return it != entries_.end() && it->second.externalizable ? &it->second.write : nullptr;
}

Value Amf3ClassRegistry::newObject(const std::string& alias) const {
  Object o;
  o.alias = alias;
  auto it = entries_.find(alias);
  if (it != entries_.end() && !it->second.externalizable) {
    for (const std::string& name : it->second.sealed) o.members.emplace_back(name, Value());
    o.sealedCount = it->second.sealed.size();
    o.dynamic = it->second.dynamic;
  }
  return Value(std::move(o));
}

}  // namespace platform::core
