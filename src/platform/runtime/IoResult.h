#pragma once
// IoResult: the outcome of a file operation, handed back to the caller
// instead of an exception: ok, or the reason it failed.

#include <string>
#include <utility>

namespace platform::runtime {

class IoResult {
 public:
  static IoResult success() { return IoResult(true, {}); }
  static IoResult failure(std::string reason) { return IoResult(false, std::move(reason)); }

  bool ok() const { return ok_; }
  explicit operator bool() const { return ok_; }
  // Why it failed; empty on success.
  const std::string& error() const { return error_; }

 private:
  IoResult(bool ok, std::string error) : ok_(ok), error_(std::move(error)) {}
  bool ok_;
  std::string error_;
};

}  // namespace platform::runtime
