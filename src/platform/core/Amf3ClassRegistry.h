#pragma once
// Amf3ClassRegistry: the class aliases the AMF3 codec knows. An object read
// under a registered alias keeps it as its `alias`; one under any other name
// reads as anonymous and keeps the name only to write it back. Externalizable
// classes (which write their own body) are read only when registered here.

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Value.h"

namespace platform::core {

class Amf3Reader;
class Amf3Writer;

class Amf3ClassRegistry {
 public:
  // Reads the body of an externalizable object into `out` (whose alias is
  // already set); false on an error, which the reader then reports.
  using ReadBody = std::function<bool(Amf3Reader& reader, Object& out)>;
  // Writes the body of an externalizable object; false on an error.
  using WriteBody = std::function<bool(Amf3Writer& writer, const Object& object)>;

  // The registry of the current program (one per Context).
  static Amf3ClassRegistry& current();

  // Registers an alias of a plain (sealed and/or dynamic) class. `sealed` names
  // the members the class declares, in order; `newObject` lays them out.
  void registerClassAlias(std::string alias, std::vector<std::string> sealed = {}, bool dynamic = true);
  // Registers an externalizable class with its own body codec.
  void registerExternalizable(std::string alias, ReadBody read, WriteBody write);
  // An externalizable class whose body is one AMF3 value, kept as `member`
  // (collections of remote-object services wrap their array like this).
  void registerWrapper(std::string alias, std::string member);

  bool isRegistered(std::string_view alias) const;
  bool isExternalizable(std::string_view alias) const;
  const ReadBody* reader(std::string_view alias) const;
  const WriteBody* writer(std::string_view alias) const;

  // A new object of the alias: its declared members undefined, in order, as
  // sealed members; an unknown alias gives a dynamic object of that alias.
  Value newObject(const std::string& alias) const;

 private:
  struct Entry {
    std::vector<std::string> sealed;
    bool dynamic = true;
    bool externalizable = false;
    ReadBody read;
    WriteBody write;
  };
  std::map<std::string, Entry, std::less<>> entries_;
};

}  // namespace platform::core
