#pragma once
// A callback type: a tag that bodies and constraints carry so that listeners
// can pick the pairs they are for. Only its identity matters; the name is for
// logs and debugging.

#include <memory>
#include <string>
#include <vector>

namespace platform::phys {

class CbType {
 public:
  static std::shared_ptr<const CbType> create(std::string name = {});
  explicit CbType(std::string name) : name_(std::move(name)) {}
  const std::string& name() const { return name_; }

 private:
  std::string name_;
};

using CbTypePtr = std::shared_ptr<const CbType>;
// A listener's side: one type or a list of them; a body matches when it carries any.
using CbTypeList = std::vector<CbTypePtr>;

}  // namespace platform::phys
