// The tone service and the tune player.
//
// Tones queue like the PC speaker's: a new tone waits until the sounding
// one has ended, then starts and returns at once. A tone asked for while
// another sounds starts exactly at that one's end, however late the wait
// wakes up, so a paced loop keeps its rate without drift. Tones of 0 Hz or less or of 20 kHz and
// above, and every tone when muted or without an audio device, are silent
// but take their time. A tone of zero or negative length waits for the
// sounding tone like any other, then takes no time of its own.
//
// Tunes: O3 begins at middle C, so A of octave 3 (N46) is 440 Hz; the
// default octave is 4, tempo 120, length 4, music normal (MN: notes sound
// 7/8 of their length; ML all of it; MS 3/4). MF and MB are accepted and
// both play in the foreground. Tempo, length, octave and music mode carry
// over from one tune to the next within a session.
#include "platform/sound.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/errors.h"
#include "platform/internal.h"
#include "platform/tracerecord.h"

namespace platform {

using namespace detail;

namespace {

// Waits until the sounding tone has ended; returns the time the next tone
// starts: the end of the sounding tone when the caller came before it (so
// that the wait's own lateness never adds up), else the present time.
constexpr double kLongestTone = 3600.0;

double wait_for_tone() {
    auto& s = session();
    double called = now();
    double end = s.tone_end;
    wait_until(end);
    return called < end ? end : now();
}

void begin_tone(double start, double hz, double seconds) {
    auto& s = session();
    if (!(seconds > 0)) return;
    // Lengths beyond an hour (or infinite ones) are cut to an hour.
    s.tone_end = start + std::min(seconds, kLongestTone);
    bool audible = hz > 0.0 && hz < 20000.0 && !s.options.mute;
    s.backend->sound(start, s.tone_end, audible ? hz : 0.0);
}

void start_tone(double hz, double seconds) {
    begin_tone(wait_for_tone(), hz, seconds);
}

struct Note {
    double hz; // 0: rest
    double on, off;
};

[[noreturn]] void bad_tune(std::string_view tune, std::size_t at, const std::string& why) {
    throw PlatformError("bad tune \"" + std::string(tune) + "\" at character " +
                        std::to_string(at + 1) + ": " + why);
}

std::vector<Note> parse_tune(std::string_view tune, TuneState& st) {
    std::vector<Note> notes;
    std::size_t i = 0;
    auto skip = [&] {
        while (i < tune.size() &&
               (std::isspace(static_cast<unsigned char>(tune[i])) || tune[i] == ';'))
            ++i;
    };
    auto number = [&](int& out) {
        skip();
        if (i >= tune.size() || !std::isdigit(static_cast<unsigned char>(tune[i]))) return false;
        long v = 0;
        while (i < tune.size() && std::isdigit(static_cast<unsigned char>(tune[i]))) {
            v = std::min(v * 10 + (tune[i] - '0'), 100000L);
            ++i;
        }
        out = static_cast<int>(v);
        return true;
    };
    auto dots = [&] {
        double f = 1.0;
        skip();
        while (i < tune.size() && tune[i] == '.') {
            f *= 1.5;
            ++i;
            skip();
        }
        return f;
    };
    auto length_seconds = [&](int len) { return 240.0 / (st.tempo * len); };
    auto add = [&](double hz, double secs, bool rest) {
        if (rest)
            notes.push_back({0.0, secs, 0.0});
        else
            notes.push_back({hz, secs * st.sound_part, secs * (1.0 - st.sound_part)});
    };
    auto note_hz = [](int n) { return 440.0 * std::pow(2.0, (n - 46) / 12.0); };
    static constexpr int semis[7] = {9, 11, 0, 2, 4, 5, 7}; // A..G
    while (true) {
        skip();
        if (i >= tune.size()) break;
        std::size_t at = i;
        char c = static_cast<char>(std::toupper(static_cast<unsigned char>(tune[i++])));
        int v = 0;
        if (c >= 'A' && c <= 'G') {
            int n = st.octave * 12 + semis[c - 'A'] + 1;
            skip();
            if (i < tune.size() && (tune[i] == '#' || tune[i] == '+')) {
                ++n;
                ++i;
            } else if (i < tune.size() && tune[i] == '-') {
                --n;
                ++i;
            }
            if (n < 1 || n > 84) bad_tune(tune, at, "note out of range");
            int len = st.length;
            if (number(v)) {
                if (v < 1 || v > 64) bad_tune(tune, at, "note length must be 1..64");
                len = v;
            }
            add(note_hz(n), length_seconds(len) * dots(), false);
        } else if (c == 'N') {
            if (!number(v) || v > 84) bad_tune(tune, at, "N needs a note 0..84");
            double secs = length_seconds(st.length) * dots();
            add(v == 0 ? 0.0 : note_hz(v), secs, v == 0);
        } else if (c == 'P') {
            if (!number(v) || v < 1 || v > 64) bad_tune(tune, at, "P needs a length 1..64");
            add(0.0, length_seconds(v) * dots(), true);
        } else if (c == 'L') {
            if (!number(v) || v < 1 || v > 64) bad_tune(tune, at, "L needs a length 1..64");
            st.length = v;
        } else if (c == 'O') {
            if (!number(v) || v > 6) bad_tune(tune, at, "O needs an octave 0..6");
            st.octave = v;
        } else if (c == 'T') {
            if (!number(v) || v < 32 || v > 255) bad_tune(tune, at, "T needs a tempo 32..255");
            st.tempo = v;
        } else if (c == '<') {
            st.octave = std::max(st.octave - 1, 0);
        } else if (c == '>') {
            st.octave = std::min(st.octave + 1, 6);
        } else if (c == 'M') {
            skip();
            char m = i < tune.size()
                         ? static_cast<char>(std::toupper(static_cast<unsigned char>(tune[i++])))
                         : '\0';
            if (m == 'N')
                st.sound_part = 7.0 / 8.0;
            else if (m == 'L')
                st.sound_part = 1.0;
            else if (m == 'S')
                st.sound_part = 3.0 / 4.0;
            else if (m != 'F' && m != 'B')
                bad_tune(tune, at, "M must be followed by N, L, S, F or B");
        } else {
            bad_tune(tune, at, std::string("unknown command '") + tune[at] + "'");
        }
    }
    return notes;
}

} // namespace

namespace detail {
void tone_untraced(double hz, double seconds) {
    start_tone(hz, seconds);
}
} // namespace detail

void tone(double hz, double ticks) {
    double start = wait_for_tone();
    if (!(ticks > 0)) return;
    trace_record(TraceRecord::of_tone(now(), hz, ticks));
    begin_tone(start, hz, ticks / kTicksPerSecond);
}

void play(std::string_view tune) {
    auto& s = session();
    TuneState st = s.tune;
    auto notes = parse_tune(tune, st);
    s.tune = st;
    double start = wait_for_tone();
    trace_event("play " + std::string(tune));
    bool first = true;
    for (const auto& n : notes) {
        if (first)
            begin_tone(start, n.hz, n.on);
        else
            start_tone(n.hz, n.on);
        first = false;
        if (n.off > 0) start_tone(0.0, n.off);
    }
    wait_until(s.tone_end);
}

} // namespace platform
