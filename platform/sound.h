// Sound: the PC speaker's tone service and a tune player.
#pragma once

#include <string_view>

namespace platform {

inline constexpr double kTicksPerSecond = 18.2; // clock ticks a second: the unit of lengths

// A square-wave tone of hz for ticks clock ticks (1/18.2 s each). A new tone
// first waits until the tone still sounding has ended, then starts and
// returns at once; this is what paces a game loop. Tones of 20 kHz and
// above are silent but keep their time, and so is every tone when there is
// no audio device or the sound is muted. Zero or negative lengths take no
// time of their own (they still wait for the sounding tone to end).
void tone(double hz, double ticks);

// Plays a tune in the PLAY notation. Octave 3 begins at middle C (A of
// octave 3, N46, is 440 Hz); a tune starts at O4 T120 L4 MN unless an
// earlier tune of the session changed them (the settings carry over). MN
// sounds a note for 7/8 of its length, ML for all of it, MS for 3/4; MB
// plays in the foreground like MF. Each dot makes a length 1.5 times longer.
// In the trace: "play TUNE" (its notes are not traced as tones).
// The notation: T tempo, L length, O octave, < and >, notes A-G with
// # + - and lengths and dots, N notes, P rests, MN/ML/MS, MF/MB accepted.
// Returns when the tune has been played. Throws PlatformError for a
// malformed tune, before any of it sounds.
void play(std::string_view tune);

} // namespace platform
