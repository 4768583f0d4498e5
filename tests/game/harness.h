// Runs Kestrevance headless in-process from an input script and keeps what
// came out: how it ended, the trace, and the state at every tick.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "game/game.h"

namespace gametest {

// The state fields that tests follow, as one tick found them.
struct Snap {
    double ticks = 0; // session time in clock ticks
    int watches = 0;
    int missilesleft = 0, interceptorsleft = 0, missileon = 0, interceptoron = 0;
    int impacted = 0, intercepted = 0, soundon = 0, speed = 0;
    int mx = 0, my = 0, mdx = 0, mdy = 0, mpx = 0, mpy = 0;
    int ix = 0, iy = 0, idx = 0, idy = 0;
    int cx = 0, cy = 0, buttons = 0;
};

struct Trace {
    double ticks = 0;
    std::string text; // the trace line without its time
};

struct Outcome {
    bool quit = false;    // ended by QuitRequested (script ran out or said quit)
    bool stopped = false; // ended by a Stop from the observer
    kestrevance::Ending ending = kestrevance::Ending::finished;
    std::vector<Trace> trace;
    std::vector<Snap> snaps;
    kestrevance::State end; // the module state when the run ended
};

// The committed sprite sheet.
std::string sheet_path();

// Thrown by a tick observer to end a run early (the harness catches it).
struct Stop {};

// Plays the game with the script; idle is the script's idle limit in
// seconds, after which a program waiting for input is ended. on_tick, when
// given, also sees the full state at every tick and may throw Stop.
Outcome play(const std::string& script,
             const std::function<void(const kestrevance::State&)>& on_tick = {}, double idle = 3);

// The watch played with no input at all, as far as its last tick (cached):
// its snapshots and the time of the last tick.
const Outcome& quiet_watch();
// Script time (ticks) a little after the all-clear of the quiet watch began.
double after_quiet_watch();

// Trace lines that start with prefix.
std::vector<Trace> lines(const Outcome& o, const std::string& prefix);
// Index of the first trace line equal to text (starting at from), or -1.
int find(const Outcome& o, const std::string& text, int from = 0);

} // namespace gametest
