/*
 * Writes each trace line to the platform log behind a "tavra - " prefix.
 */
#include "tavra/tooles/Log.h"

#include <string>

#include "platform/core/Log.h"

namespace tavra {

void Log::debug(std::string_view str, int) { platform::core::log::write("tavra - " + std::string(str)); }

}  // namespace tavra
