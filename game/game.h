// Kestrevance: the game's entry points and a read-only view of its state.
//
// The game is one module: its state lives in one record of module variables
// that every run starts afresh. Programs call run() once after
// platform::start(); tests call it once per case with a headless session and
// look at the state through state() and the tick observer.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace kestrevance {

using i16 = std::int16_t;

// How a run ended (a closed window or a finished script ends it by
// platform::QuitRequested instead, which run() lets through).
enum class Ending {
    finished, // credits shown and a key pressed; text mode restored
    no_vga,   // the 320 x 200 x 256 mode was refused
    no_mouse, // no mouse driver, no mouse, or fewer than two buttons
};

// One building of the row: its column's place, its type 0..4 and whether a
// missile has hit it in this watch (-1) or not (0).
struct Building {
    i16 x = 0, y = 0, type = 0, destroyed = 0;
};

// Slot lengths and counts of the sprite block arrays.
inline constexpr int kBigSlot = 131;  // one 16 x 16 block (130 words) and one spare
inline constexpr int kSmallSlot = 35; // one 8 x 8 block (34 words) and one spare
inline constexpr int kScreenSlot = 32003;

// The game's module variables. Flags hold -1 for true and 0 for false.
struct State {
    // Watch state.
    i16 missilesleft = 0, interceptorsleft = 0;
    i16 missileon = 0, interceptoron = 0;
    i16 impacted = 0, intercepted = 0;
    i16 quitflag = 0, buttons = 0, cx = 0, cy = 0;
    i16 soundon = -1, speed = 3;
    // Enemy missile and interceptor.
    i16 mx = 0, my = 0, mdx = 0, mdy = 0, mpx = 0, mpy = 0;
    i16 ix = 0, iy = 0, idx = 0, idy = 0, ipx = 0, ipy = 0;
    i16 hit = 0;
    std::array<Building, 20> bldg{};
    // Assets.
    std::string savedpal;
    std::array<i16, 32> flickred{}, flickgreen{}, flickblue{};
    i16 fc = 0, bc = 0;
    std::vector<i16> screenbuf, bldgimg, launchimg, explimg, intimg, misimg;
    std::string siren;
    // Bookkeeping for observers: watches started so far in this run.
    int watches = 0;
};

// Plays the whole game: start-up checks, assets from the sprite sheet at
// sheet_path, watches, all-clear and replay, credits. The platform must have
// been started. Every call starts from fresh module state.
Ending run(const std::string& sheet_path = "kestrvnc.pcx");

// The module state, read only (valid during and after a run).
const State& state();

// Calls f at the start of every tick, before the mouse is read (tests and
// tools watch the play with it). An empty function removes the observer.
void set_tick_observer(std::function<void(const State&)> f);

} // namespace kestrevance
