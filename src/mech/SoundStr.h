#pragma once
// SoundStr: the names of the four mechanics clips that are built into the
// program (not read from the sounds folder like the shell's effects).

namespace mech {

struct SoundStr {
  // The ticker timer's tick.
  static constexpr const char* TICKER_TIMER_SOUND = "ticker_timer_sound";
  // A ball's click on impact (Newton's cradle, pendulums, vibrators).
  static constexpr const char* NEWTON_BALL_SOUND = "newtonballsound";
  // The air track's blower while it runs.
  static constexpr const char* AIR_TRACK_SOUND = "airTracksound";
  // The stopwatch.
  static constexpr const char* COM_TIMER_NEW = "Com_TimerNew";
};

}  // namespace mech
