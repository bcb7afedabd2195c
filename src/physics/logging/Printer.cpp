/*
 * Turns the parts of a message into one line, hands it to the sink if one is set, then writes it
 * to the platform log. The sink is kept in state fetched from the current Context.
 */
#include "physics/logging/Printer.h"

#include "platform/core/Context.h"
#include "platform/core/Log.h"

namespace physics {
namespace {
struct PrinterState {
  std::shared_ptr<ILog> sink;
};
PrinterState& state() { return platform::core::Context::current().instance<PrinterState>(); }
}  // namespace

void Printer::setLogger(std::shared_ptr<ILog> sink) { state().sink = std::move(sink); }
std::shared_ptr<ILog> Printer::logger() { return state().sink; }

std::string Printer::join(const std::vector<std::string>& parts) {
  std::string line;
  for (std::size_t i = 0; i < parts.size(); ++i) {
    if (i) line += " - ";
    line += parts[i];
  }
  return line;
}

void Printer::printParts(const std::vector<std::string>& parts) {
  std::string line = join(parts);
  // The sink receives the joined line as a single part, so its own separator between parts never
  // appears here.
  if (auto sink = state().sink) sink->print({line});
  platform::core::log::write(line);
}

}  // namespace physics
