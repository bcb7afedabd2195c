#pragma once
// IExtraData: a provider of an extra record in every scene snapshot (the
// world record is one). A provider can be made without arguments; every
// instance reads and writes state shared by all of them, so the record of a
// new instance is the current one. The record carries the provider's
// qualified class name in `classType`, by which a restore makes it again.

#include "platform/core/Value.h"

namespace interfaces {

class IExtraData {
 public:
  virtual ~IExtraData() = default;
  // The provider's record (an object with `classType`).
  virtual platform::core::Value getData() = 0;
  // Restores the shared state from a record getData() gave.
  virtual void setData(const platform::core::Value& record) = 0;
};

}  // namespace interfaces
