#pragma once
// The log: one installed sink takes every line. The system's Printer joins a
// message's parts and hands the line here; tests install a memory sink.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform::core {

class LogSink {
 public:
  virtual ~LogSink() = default;
  virtual void write(std::string_view line) = 0;
};

// Keeps every line in memory.
class MemoryLogSink final : public LogSink {
 public:
  void write(std::string_view line) override { lines.emplace_back(line); }
  std::string text() const;
  std::vector<std::string> lines;
};

// Writes each line to standard error.
class StderrLogSink final : public LogSink {
 public:
  void write(std::string_view line) override;
};

namespace log {
// Installs the sink (null restores the standard-error sink).
void setSink(std::shared_ptr<LogSink> sink);
LogSink& sink();
void write(std::string_view line);
}  // namespace log

}  // namespace platform::core
