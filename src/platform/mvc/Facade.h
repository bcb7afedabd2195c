#pragma once
// The facade: the notification bus with its command table and the registries
// of mediators and proxies.
//
// Delivery rules:
// - sending is synchronous: sendNotification returns after the command and
//   every interested mediator have handled it, nested sends included;
// - each send of a name with a command makes a new command object;
// - the parties interested in a name are called in registration order (the
//   command counts from its first registration; replacing it keeps the place,
//   removing and registering again moves it to the end);
// - parties registered or removed during a delivery take effect from the next
//   send of that name;
// - retrieving an unknown name gives null.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/mvc/Command.h"
#include "platform/mvc/Mediator.h"
#include "platform/mvc/Proxy.h"

namespace platform::mvc {

class Facade {
 public:
  virtual ~Facade() = default;

  // The facade of the current context (a plain Facade is made on first use
  // when the program installed none).
  static Facade& current();
  // Makes `facade` the current one and runs its initialize().
  static Facade& install(std::shared_ptr<Facade> facade);

  void sendNotification(const std::string& name, Body body = {}, const std::string& type = {});
  void notifyObservers(const Notification& note);

  void registerCommand(const std::string& name, CommandFactory factory);
  template <class T>
  void registerCommand(const std::string& name) {
    registerCommand(name, commandFactory<T>());
  }
  void removeCommand(const std::string& name);
  bool hasCommand(const std::string& name) const { return commands_.count(name) != 0; }

  void registerMediator(std::shared_ptr<Mediator> mediator);
  std::shared_ptr<Mediator> retrieveMediator(const std::string& name) const;
  template <class T>
  std::shared_ptr<T> retrieveMediator(const std::string& name) const {
    return std::dynamic_pointer_cast<T>(retrieveMediator(name));
  }
  std::shared_ptr<Mediator> removeMediator(const std::string& name);
  bool hasMediator(const std::string& name) const { return mediators_.count(name) != 0; }

  void registerProxy(std::shared_ptr<Proxy> proxy);
  std::shared_ptr<Proxy> retrieveProxy(const std::string& name) const;
  template <class T>
  std::shared_ptr<T> retrieveProxy(const std::string& name) const {
    return std::dynamic_pointer_cast<T>(retrieveProxy(name));
  }
  std::shared_ptr<Proxy> removeProxy(const std::string& name);
  bool hasProxy(const std::string& name) const { return proxies_.count(name) != 0; }

 protected:
  // Runs once when the facade is installed: register the command table here.
  virtual void initialize() {}

 private:
  // One party interested in a name: the command slot or a mediator.
  struct Observer {
    std::weak_ptr<Mediator> mediator;  // empty for the command slot
    bool isCommand = false;
  };
  void executeCommand(const Notification& note);
  void removeObserver(const std::string& name, const Mediator* mediator);

  std::map<std::string, CommandFactory> commands_;
  std::map<std::string, std::shared_ptr<Mediator>> mediators_;
  std::map<std::string, std::shared_ptr<Proxy>> proxies_;
  std::map<std::string, std::vector<Observer>> observers_;
};

}  // namespace platform::mvc
