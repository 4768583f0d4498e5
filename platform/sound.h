// Sound: the PC speaker's tone service and a tune player.
#pragma once

#include <string_view>

namespace platform {

inline constexpr double kTicksPerSecond = 18.2;

// A square-wave tone of hz for ticks clock ticks (1/18.2 s each). A new tone
// first waits until the tone still sounding has ended, then starts and
// returns at once; this is what paces a game loop. Tones of 20 kHz and
// above are silent but keep their time, and so is every tone when there is
// no audio device or the sound is muted. Zero or negative lengths take no time.
void tone(double hz, double ticks);

// Plays a tune in the PLAY notation (T tempo, L length, O octave, < and >,
// notes A-G with # + - and lengths and dots, N notes, P rests, MN/ML/MS,
// MF/MB accepted) and returns when it has been played.
// Throws PlatformError for a malformed tune.
void play(std::string_view tune);

} // namespace platform
