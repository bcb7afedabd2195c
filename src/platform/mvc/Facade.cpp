/*
 * Routes each named notification to at most one command and to the mediators that asked for the
 * name, and keeps the registries of mediators and proxies. observers_ holds the calling order per
 * name, while commands_ holds the factories, so registering and removing must keep the two in
 * step. Delivery walks a copy of the list: a command entry is looked up in commands_ and built
 * anew, a mediator entry is a weak pointer that is skipped once expired. Each party runs inside
 * its own core::guard call.
 */
#include "platform/mvc/Facade.h"

#include <algorithm>

#include "platform/core/Context.h"
#include "platform/core/ErrorBorder.h"

namespace platform::mvc {
namespace {
struct FacadeSlot {
  std::shared_ptr<Facade> facade;
};
}  // namespace

Facade& Facade::current() {
  auto& slot = core::Context::current().instance<FacadeSlot>();
  if (!slot.facade) return install(std::make_shared<Facade>());
  return *slot.facade;
}

Facade& Facade::install(std::shared_ptr<Facade> facade) {
  auto& slot = core::Context::current().instance<FacadeSlot>();
  slot.facade = std::move(facade);
  // Runs after the slot is filled, so an initialize() that calls Facade::current() gets this
  // facade instead of making another.
  slot.facade->initialize();
  return *slot.facade;
}

void Facade::sendNotification(const std::string& name, Body body, const std::string& type) {
  notifyObservers(Notification(name, std::move(body), type));
}

void Facade::notifyObservers(const Notification& note) {
  auto it = observers_.find(note.getName());
  if (it == observers_.end()) return;
  // A copy: registrations made while delivering wait for the next send.
  std::vector<Observer> parties = it->second;
  for (auto& p : parties) {
    if (p.isCommand) {
      executeCommand(note);
    } else if (auto m = p.mediator.lock()) {
      core::guard(note.getName().c_str(), [&] { m->handleNotification(note); });
    }
  }
}

void Facade::executeCommand(const Notification& note) {
  auto it = commands_.find(note.getName());
  if (it == commands_.end()) return;  // removed during this delivery
  // Copied because the command may remove or replace its own entry in commands_ while it runs.
  CommandFactory factory = it->second;
  core::guard(note.getName().c_str(), [&] {
    std::shared_ptr<Command> command = factory();
    if (command) command->execute(note);
  });
}

void Facade::registerCommand(const std::string& name, CommandFactory factory) {
  bool existed = commands_.count(name) != 0;
  commands_[name] = std::move(factory);
  // Only a new name gets an entry, so replacing a factory keeps the command's place and does not
  // run it twice for one send.
  if (!existed) observers_[name].push_back(Observer{{}, true});
}

void Facade::removeCommand(const std::string& name) {
  if (commands_.erase(name) == 0) return;
  auto it = observers_.find(name);
  if (it == observers_.end()) return;
  auto& list = it->second;
  list.erase(std::remove_if(list.begin(), list.end(), [](const Observer& o) { return o.isCommand; }),
             list.end());
}

void Facade::registerMediator(std::shared_ptr<Mediator> mediator) {
  if (!mediator) return;
  const std::string& name = mediator->getMediatorName();
  if (mediators_.count(name)) return;  // first registration wins
  mediators_[name] = mediator;
  for (auto& interest : mediator->listNotificationInterests())
    observers_[interest].push_back(Observer{mediator, false});
  // Comes last, so a notification sent from onRegister() can already reach this mediator.
  mediator->onRegister();
}

std::shared_ptr<Mediator> Facade::retrieveMediator(const std::string& name) const {
  auto it = mediators_.find(name);
  return it == mediators_.end() ? nullptr : it->second;
}

void Facade::removeObserver(const std::string& name, const Mediator* mediator) {
  auto it = observers_.find(name);
  if (it == observers_.end()) return;
  auto& list = it->second;
  list.erase(std::remove_if(list.begin(), list.end(),
                            [&](const Observer& o) {
                              // Also drops entries whose mediator no longer exists, whichever
                              // mediator is being removed.
                              return !o.isCommand && (o.mediator.expired() || o.mediator.lock().get() == mediator);
                            }),
             list.end());
}

std::shared_ptr<Mediator> Facade::removeMediator(const std::string& name) {
  auto it = mediators_.find(name);
  if (it == mediators_.end()) return nullptr;
  // This reference keeps the mediator alive past the erase, for onRemove() and for the caller.
  auto mediator = it->second;
  // The interests are asked for again, so the list must still hold the names it gave at
  // registration; an entry under a name left out here would stay.
  for (auto& interest : mediator->listNotificationInterests()) removeObserver(interest, mediator.get());
  mediators_.erase(it);
  mediator->onRemove();
  return mediator;
}

void Facade::registerProxy(std::shared_ptr<Proxy> proxy) {
  if (!proxy) return;
  // The latest proxy under a name replaces the earlier one, unlike mediators, where the first one
  // stays.
  proxies_[proxy->getProxyName()] = proxy;
  proxy->onRegister();
}

std::shared_ptr<Proxy> Facade::retrieveProxy(const std::string& name) const {
  auto it = proxies_.find(name);
  return it == proxies_.end() ? nullptr : it->second;
}

std::shared_ptr<Proxy> Facade::removeProxy(const std::string& name) {
  auto it = proxies_.find(name);
  if (it == proxies_.end()) return nullptr;
  auto proxy = it->second;
  proxies_.erase(it);
  proxy->onRemove();
  return proxy;
}

// Notifier and MacroCommand live here, next to the facade they call.
void Notifier::sendNotification(const std::string& name, Body body, const std::string& type) {
  facade().sendNotification(name, std::move(body), type);
}

Facade& Notifier::facade() const { return Facade::current(); }

void MacroCommand::execute(const Notification& note) {
  for (auto& make : subCommands_) {
    // Each step on its own: a failing step does not stop the ones after it.
    core::guard(note.getName().c_str(), [&] {
      std::shared_ptr<Command> sub = make();
      if (sub) sub->execute(note);
    });
  }
}

}  // namespace platform::mvc
