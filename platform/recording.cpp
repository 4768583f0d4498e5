// Recording and replaying input by input poll (see recording.h).
//
// The recording is an input script (script.h):
//   # input recorded by Kestrevance
//   clock 21:45:08
//   poll 2040 mouse 41.5 110 1
//   poll 2040 check 6.1111
//   poll 2041 mouse 41.5 110 0
//   poll 9170 end
// A press and a release that reach the program at different polls keep
// their polls, so a quick click replays as a click.
#include "platform/recording.h"

#include <cerrno>
#include <cstdio>

#include "platform/internal.h"
#include "platform/script.h"

namespace platform::detail {

namespace {

void write_line(Session& s, long poll, const std::string& what) {
    errno = 0; // so that a failure names its own cause
    s.record_file << "poll " << poll << ' ' << what << '\n';
    check_record_file(s);
}

} // namespace

void begin_recording(Session& s) {
    int secs = static_cast<int>(s.clock_offset);
    char buf[64];
    std::snprintf(buf, sizeof buf, "clock %02d:%02d:%02d\n", secs / 3600, secs / 60 % 60,
                  secs % 60);
    s.record_file << "# input recorded by " << s.options.title << "\n" << buf;
    if (!s.mouse.present) s.record_file << "mouse none\n";
}

void record_input(Session& s, const std::string& what) {
    if (!s.record_file.is_open()) return;
    // Inside a poll the program reads the input at this poll; otherwise
    // (during a wait, or after the program read the buttons) at the next.
    long poll = s.inside_poll ? s.poll_index : s.poll_index + 1;
    write_line(s, poll, what);
    s.check_poll = poll;
}

void record_poll(Session& s) {
    if (!s.record_file.is_open() || s.check_poll != s.poll_index) return;
    write_line(s, s.poll_index, "check " + format_time(s.backend->now()));
}

void record_clock(Session& s, double seconds) {
    if (!s.record_file.is_open()) return;
    write_line(s, s.poll_index, "time " + format_time(seconds));
}

void end_recording(Session& s) {
    if (!s.record_file.is_open()) return;
    // A recording that cannot be written is reported when the output files
    // are closed, rather than left looking complete.
    write_line(s, s.poll_index + 1, "end");
}

void replay_poll(Session& s) {
    if (!s.script) return;
    while (const ScriptEvent* ev = s.script->next_due_at_poll(s.poll_index)) {
        switch (ev->kind) {
        case ScriptEvent::Kind::Time:
            s.backend->set_time(ev->seconds);
            break;
        case ScriptEvent::Kind::Check:
            if (!s.replay_diverged && format_time(s.backend->now()) != format_time(ev->seconds)) {
                s.replay_diverged = true;
                trace_event("replay diverged at poll " + std::to_string(ev->poll) +
                            ": the recording's clock read " + format_time(ev->seconds));
            }
            break;
        case ScriptEvent::Kind::End:
            trace_event("replay ran out of input after poll " + std::to_string(ev->poll - 1));
            s.quit = true;
            s.quit_final = true; // nothing more will come: no question can be answered
            throw QuitRequested();
        default:
            s.last_input = s.backend->now();
            apply_script_event(s, *ev);
            break;
        }
    }
}

} // namespace platform::detail
