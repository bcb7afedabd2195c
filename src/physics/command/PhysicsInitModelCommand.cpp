/*
 * Sets up the data side in a fixed order: class aliases, the logger, seven proxies and finally the
 * sound effects. Aliases and proxies are noted in the journal as they go, so its last entry shows
 * how far this step came. The proxies are handed to the facade, and the command keeps no pointer
 * to them.
 */
#include "physics/command/PhysicsInitModelCommand.h"

#include <memory>

#include "physics/command/StartUpJournal.h"
#include "physics/data/UserData.h"
#include "physics/logging/Printer.h"
#include "physics/logging/StringWriter.h"
#include "physics/manager/RManager.h"
#include "physics/media/SoundChannelProxy.h"
#include "physics/media/SoundStr.h"
#include "physics/model/AdvertisingProxy.h"
#include "physics/model/ConfigProxy.h"
#include "physics/model/PhysicsDataProxy.h"
#include "physics/model/ThridPartyProxy.h"
#include "physics/model/URLRequestProxy.h"
#include "physics/model/UserDataProxy.h"
#include "platform/core/Amf3ClassRegistry.h"
#include "platform/mvc/Facade.h"

namespace physics {

namespace {
// The name is noted first because `proxy` may be empty once it has been moved into the facade. An
// entry therefore means that the registration was begun, not that it finished.
void registerProxy(platform::mvc::Facade& facade, std::shared_ptr<platform::mvc::Proxy> proxy) {
  StartUpJournal::note("proxy", proxy->getProxyName());
  facade.registerProxy(std::move(proxy));
}
}  // namespace

void PhysicsInitModelCommand::execute(const platform::mvc::Notification&) {
  // Experiment files and the user store read back as typed records.
  auto& aliases = platform::core::Amf3ClassRegistry::current();
  aliases.registerClassAlias(EXPERIMENT_DATA_ALIAS);
  StartUpJournal::note("alias", EXPERIMENT_DATA_ALIAS);
  aliases.registerClassAlias(UserData::kClassName, UserData::sealedMembers(), false);
  StartUpJournal::note("alias", UserData::kClassName);

  // Set before the proxies are made, so anything they print while being constructed or registered
  // already finds this logger in place.
  Printer::setLogger(std::make_shared<StringWriter>());

  auto& bus = facade();
  registerProxy(bus, std::make_shared<AdvertisingProxy>());
  registerProxy(bus, std::make_shared<PhysicsDataProxy>());
  registerProxy(bus, std::make_shared<UserDataProxy>());
  registerProxy(bus, std::make_shared<URLRequestProxy>());
  registerProxy(bus, std::make_shared<ThridPartyProxy>());
  registerProxy(bus, std::make_shared<ConfigProxy>());
  registerProxy(bus, std::make_shared<SoundChannelProxy>());

  SoundStr::storeAll(RManager::getInstance());
}

}  // namespace physics
