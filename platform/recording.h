// Recording the player's input, and replaying a recording, by input poll.
//
// Every input poll of the program (a mouse read or an inkey) has an index,
// 1 for the first poll of the session. Recorded input is stamped with the
// index of the poll that first saw it: the poll whose event pump received
// it, or the next poll for input that came in during a wait. A replay hands
// it to the poll with the same index, so the program sees every press and
// every release at the same point of its work as the player's run did,
// whatever the load of the machine and headless or not. The session clock
// is a function of the polls and waits only (see session.h), so it reads
// the same in the replay too; where a window had to let real time in (a
// program that polls for long without waiting), the new time is recorded
// as well. Not for use outside platform/.
#pragma once

#include <string>

namespace platform::detail {

struct Session;
struct ScriptEvent;

// Writes the head of a recording: who recorded it, the time of day, setup.
void begin_recording(Session& s);
// Writes a line of recorded input ("mouse X Y B", "key NAME", "quit"),
// stamped with the poll that sees it.
void record_input(Session& s, const std::string& what);
// Called inside every input poll once the backend has polled: writes the
// clock check of a poll that received recorded input.
void record_poll(Session& s);
// The window set the clock to seconds at this poll (it caught up with real
// time); the recording keeps it.
void record_clock(Session& s, double seconds);
// Writes the end mark of the recording and flushes it.
void end_recording(Session& s);
// Applies the "poll N" events of the replayed script that are due at the
// present poll: input, clock settings, checks and the end mark.
void replay_poll(Session& s);
// Applies one script event (timed or by poll) and traces it.
void apply_script_event(Session& s, const ScriptEvent& ev);

} // namespace platform::detail
