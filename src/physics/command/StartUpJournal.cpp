/*
 * Appends "kind:name" entries to a list held in the current Context and prints each one; writer
 * and reader share that list through the file-local Entries type.
 */
#include "physics/command/StartUpJournal.h"

#include "physics/logging/Printer.h"
#include "platform/core/Context.h"

namespace physics {

namespace {
struct Entries {
  std::vector<std::string> list;
};
}  // namespace

void StartUpJournal::note(const std::string& kind, const std::string& name) {
  platform::core::Context::current().instance<Entries>().list.push_back(kind + ":" + name);
  Printer::print("start-up", kind, name);
}

// Returns the live list, not a copy: later notes appear in it and can invalidate iterators.
const std::vector<std::string>& StartUpJournal::entries() {
  return platform::core::Context::current().instance<Entries>().list;
}

}  // namespace physics
