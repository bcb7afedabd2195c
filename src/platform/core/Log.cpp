/*
 * Routes each line to the sink held in the current Context. The state is created on first use with
 * a standard-error sink, so logging works before setSink() is called and again after a reset.
 */
#include "platform/core/Log.h"

#include <cstdio>

#include "platform/core/Context.h"

namespace platform::core {
namespace {
// The sink is never null: setSink() swaps null for a standard-error sink, so callers dereference
// it unchecked.
struct LogState {
  std::shared_ptr<LogSink> sink = std::make_shared<StderrLogSink>();
};
}  // namespace

std::string MemoryLogSink::text() const {
  std::string s;
  for (auto& l : lines) {
    s += l;
    s += '\n';
  }
  return s;
}

void StderrLogSink::write(std::string_view line) {
  std::fwrite(line.data(), 1, line.size(), stderr);
  std::fputc('\n', stderr);
}

namespace log {
void setSink(std::shared_ptr<LogSink> sink) {
  Context::current().instance<LogState>().sink = sink ? std::move(sink) : std::make_shared<StderrLogSink>();
}
// The reference does not keep the sink alive; it must not be used after the sink is replaced.
LogSink& sink() { return *Context::current().instance<LogState>().sink; }
void write(std::string_view line) {
  // Hold the sink while writing: a sink may replace itself.
  auto keep = Context::current().instance<LogState>().sink;
  keep->write(line);
}
}  // namespace log

}  // namespace platform::core
