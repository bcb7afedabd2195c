#pragma once
// Commands: short-lived objects made for one notification. The facade makes
// a new one for every send. A command that must outlive execute() (it waits
// for a timer or a reply) hands shared_from_this() to what it waits on.

#include <functional>
#include <memory>
#include <vector>

#include "platform/mvc/Notifier.h"

namespace platform::mvc {

class Command : public Notifier, public std::enable_shared_from_this<Command> {
 public:
  virtual void execute(const Notification& note) = 0;
};

using CommandFactory = std::function<std::shared_ptr<Command>()>;

template <class T>
CommandFactory commandFactory() {
  return [] { return std::static_pointer_cast<Command>(std::make_shared<T>()); };
}

// A simple command: override execute().
class SimpleCommand : public Command {
 public:
  void execute(const Notification&) override {}
};

// A macro command fixes its list of sub-commands when it is made (derived
// constructors call addSubCommand); execute() makes and runs each in list
// order with the same notification.
class MacroCommand : public Command {
 public:
  void execute(const Notification& note) final;

 protected:
  template <class T>
  void addSubCommand() {
    subCommands_.push_back(commandFactory<T>());
  }
  void addSubCommand(CommandFactory factory) { subCommands_.push_back(std::move(factory)); }

 private:
  std::vector<CommandFactory> subCommands_;
};

}  // namespace platform::mvc
