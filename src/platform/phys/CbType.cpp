/*
 * Makes a distinct type on every call, even for equal names.
 */
#include "platform/phys/CbType.h"

namespace platform::phys {

std::shared_ptr<const CbType> CbType::create(std::string name) {
  return std::make_shared<const CbType>(std::move(name));
}

}  // namespace platform::phys
