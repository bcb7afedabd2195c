#pragma once
// TickerTimerEvent: ticker timers and tapes: a tape's joint broke (data: the tape's dots, or
// {a, pos, dat} / {pos, dat} passed on by the timer), a timer was switched
// (no data), a tape menu choice (data: the chosen button's label).
// None of the mechanics events bubbles; listeners go by the type text and
// the data, since the same texts are also sent as plain events.

#include "platform/display/Event.h"

namespace mech {

class TickerTimerEvent : public platform::display::Event {
 public:
  static constexpr const char* NEI_BU_LINEJOINT_BREAK = "neiBuLineJointBreak";
  static constexpr const char* TICKER_POWER_CHANGE = "ticker_power_change";
  static constexpr const char* TICKER_PAPER_MENU_CHANGE = "ticker_paper_menu_change";

  explicit TickerTimerEvent(std::string type, bool bubbles = false, platform::core::Body data = {})
      : Event(std::move(type), bubbles, std::move(data)) {}
};

}  // namespace mech
