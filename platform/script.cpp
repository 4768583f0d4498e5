// Input script parser (the format is described in script.h).
#include "platform/script.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <fstream>

#include "platform/errors.h"
#include "platform/internal.h"
#include "platform/printable.h"

namespace platform::detail {

namespace {

// Splits on spaces and tabs only; a run of blanks gives no empty words, so "a  b" gives two words.
std::vector<std::string_view> split_words(std::string_view s) {
    std::vector<std::string_view> out;
    std::size_t i = 0;
    while (i < s.size()) {
        while (i < s.size() && (s[i] == ' ' || s[i] == '\t'))
            ++i;
        if (i >= s.size()) break;
        std::size_t j = i;
        while (j < s.size() && s[j] != ' ' && s[j] != '\t')
            ++j;
        out.push_back(s.substr(i, j - i));
        i = j;
    }
    return out;
}

bool parse_double(std::string_view s, double& out) {
    // strtod needs a terminated string, hence the copy. The whole word must be used and the value
    // must be finite, so "1.5x", "inf" and "nan" are refused.
    if (s.empty()) return false;
    std::string tmp(s);
    char* end = nullptr;
    out = std::strtod(tmp.c_str(), &end);
    return end == tmp.c_str() + tmp.size() && std::isfinite(out);
}

bool parse_int(std::string_view s, int& out) {
    // The whole word must be a number in int's range; from_chars accepts no leading '+' or blank.
    auto r = std::from_chars(s.data(), s.data() + s.size(), out);
    return r.ec == std::errc() && r.ptr == s.data() + s.size();
}

// "HH:MM:SS[.frac]" to seconds since midnight.
bool parse_clock(std::string_view s, double& out) {
    int h = 0, m = 0;
    double sec = 0;
    auto c1 = s.find(':');
    if (c1 == std::string_view::npos) return false;
    auto c2 = s.find(':', c1 + 1);
    if (c2 == std::string_view::npos) return false;
    if (!parse_int(s.substr(0, c1), h) || !parse_int(s.substr(c1 + 1, c2 - c1 - 1), m) ||
        !parse_double(s.substr(c2 + 1), sec))
        return false;
    // "21:45:08" gives 21 * 3600 + 45 * 60 + 8 = 78308. The seconds may carry a fraction, as in
    // 08.25, but must stay below 60.
    if (h < 0 || h > 23 || m < 0 || m > 59 || sec < 0 || sec >= 60) return false;
    out = h * 3600.0 + m * 60.0 + sec;
    return true;
}

// The N of "poll N": a whole number from 1.
bool parse_poll_index(std::string_view s, long& out) {
    auto r = std::from_chars(s.data(), s.data() + s.size(), out);
    // Also refuses 0 and negative numbers.
    return r.ec == std::errc() && r.ptr == s.data() + s.size() && out >= 1;
}

// "poll N time SECONDS", "poll N check SECONDS", "poll N end".
template <class Fail>
void parse_poll_mark(const std::vector<std::string_view>& words, ScriptEvent& ev, Fail fail) {
    // The caller passes only end, time or check as words[2], so any word that is not "end" or
    // "time" is taken as check.
    if (words[2] == "end") {
        if (words.size() != 3) fail("expected \"poll N end\"");
        ev.kind = ScriptEvent::Kind::End;
        return;
    }
    ev.kind = words[2] == "time" ? ScriptEvent::Kind::Time : ScriptEvent::Kind::Check;
    // Time and check share the same bounds: a finite number of seconds from 0 to 1e9.
    if (words.size() != 4 || !parse_double(words[3], ev.seconds) || ev.seconds < 0 ||
        ev.seconds > 1e9)
        fail("expected \"poll N " + std::string(words[2]) + " SECONDS\"");
}

} // namespace

Script::Script(std::string_view text, const std::string& name) {
    int lineno = 0;
    std::size_t pos = 0;
    // The message carries the current line number and goes through printable, because the name and
    // the quoted words come from outside.
    auto fail = [&](const std::string& msg) {
        throw PlatformError(printable(name + ":" + std::to_string(lineno) + ": " + msg));
    };
    if (text.size() > kScriptMaxBytes)
        fail("script larger than " + std::to_string(kScriptMaxBytes) + " bytes");
    // The <= lets a last line with no newline count; a text that ends in a newline gives one more
    // empty line, which is skipped.
    while (pos <= text.size()) {
        std::size_t nl = text.find('\n', pos);
        std::string_view line =
            text.substr(pos, nl == std::string_view::npos ? text.size() - pos : nl - pos);
        // Past the last line, pos becomes size + 1, which ends the loop.
        pos = (nl == std::string_view::npos) ? text.size() + 1 : nl + 1;
        ++lineno;
        // Lines ending in CR LF are read the same as lines ending in LF.
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (line.size() > kScriptMaxLineBytes)
            fail("line longer than " + std::to_string(kScriptMaxLineBytes) + " bytes");
        auto words = split_words(line);
        // A comment is a line whose first word starts with '#'; a '#' later in a line does not
        // start a comment.
        if (words.empty() || words[0].front() == '#') continue;
        if (words[0] == "mouse") {
            if (words.size() == 2 && words[1] == "none") {
                setup_.mouse_present = false;
                continue;
            }
            // "mouse buttons N status S" also marks the mouse present, so it overrides an earlier
            // "mouse none"; for every setup field, a later statement wins over an earlier one.
            int n = 0, s = 0;
            if (words.size() == 5 && words[1] == "buttons" && words[3] == "status" &&
                parse_int(words[2], n) && parse_int(words[4], s) && n >= 0 && n <= 32767 &&
                s >= -32768 && s <= 32767) {
                setup_.mouse_present = true;
                setup_.mouse_configured = true;
                setup_.mouse_buttons = n;
                setup_.mouse_status = s;
                continue;
            }
            fail("expected \"mouse none\" or \"mouse buttons N status S\"");
        }
        if (words[0] == "display") {
            if (words.size() != 2 || words[1] != "none") fail("expected \"display none\"");
            setup_.graphics_available = false;
            continue;
        }
        if (words[0] == "clock") {
            if (words.size() != 2 || !parse_clock(words[1], setup_.clock_seconds))
                fail("expected \"clock HH:MM:SS\"");
            continue;
        }
        if (words[0] == "idle") {
            if (words.size() != 2 || !parse_double(words[1], setup_.idle_seconds) ||
                setup_.idle_seconds <= 0 || setup_.idle_seconds > kScriptMaxIdleSeconds)
                fail("expected \"idle SECONDS\" with a positive number up to 604800");
            continue;
        }
        // "poll N EVENT": recorded input, handed to the program's Nth input poll.
        const bool by_poll = words[0] == "poll";
        // Every other line is an event: "at T EVENT", timed in clock ticks, or "poll N EVENT".
        if (words[0] != "at" && !by_poll)
            fail("unknown statement \"" + std::string(words[0]) + "\"");
        ScriptEvent ev;
        ev.line = lineno;
        if (by_poll) {
            if (words.size() < 3 || !parse_poll_index(words[1], ev.poll))
                fail("expected \"poll N EVENT\" with a poll number 1 or more");
        } else if (words.size() < 3 || !parse_double(words[1], ev.ticks) || ev.ticks < 0) {
            fail("expected \"at T EVENT\" with a time in clock ticks");
        }
        if (ev.ticks > kScriptMaxTicks)
            fail("time beyond 1572480 ticks (24 hours)");
        // The cap counts both lists together, before this event is added.
        if (events_.size() + poll_events_.size() >= kScriptMaxEvents)
            fail("more than " + std::to_string(kScriptMaxEvents) + " events");
        std::string_view what = words[2];
        // time, check and end exist only as poll marks; after "at" they reach the unknown-event
        // branch below.
        if (by_poll && (what == "time" || what == "check" || what == "end")) {
            parse_poll_mark(words, ev, fail);
            poll_events_.push_back(ev);
            continue;
        }
        if (what == "mouse") {
            double x = 0;
            int y = 0, b = 0;
            if (words.size() != 6 || !parse_double(words[3], x) || !parse_int(words[4], y) ||
                !parse_int(words[5], b))
                fail("expected \"at T mouse X Y BUTTONS\"");
            // X is in screen pixels and may end in .5; doubling it gives the driver's horizontal
            // units, so 41.5 becomes 83. Y is used as it stands.
            double dx = x * 2;
            // The floor test refuses any x that is not a multiple of one half, such as 41.25.
            if (dx != std::floor(dx) || x < 0 || x >= kScreenWidth || y < 0 || y >= kScreenHeight ||
                b < 0 || b > 7)
                fail("mouse position or buttons out of range");
            ev.kind = ScriptEvent::Kind::Mouse;
            ev.x = static_cast<int>(dx);
            ev.y = y;
            ev.buttons = b;
        } else if (what == "key") {
            // The key is the rest of the line, so that a quoted space survives.
            std::size_t start = static_cast<std::size_t>(words[2].data() - line.data()) + 3;
            std::string_view rest = line.substr(std::min(start, line.size()));
            while (!rest.empty() && (rest.front() == ' ' || rest.front() == '\t'))
                rest.remove_prefix(1);
            // Trailing blanks are kept only inside quotes.
            if (!(rest.size() == 3 && rest.front() == '\'' && rest.back() == '\'')) {
                while (!rest.empty() && (rest.back() == ' ' || rest.back() == '\t'))
                    rest.remove_suffix(1);
            }
            // An empty result is taken to mean the name is unknown.
            std::string key = key_from_name(rest);
            if (key.empty()) fail("unknown key \"" + std::string(rest) + "\"");
            ev.kind = ScriptEvent::Kind::Key;
            ev.text = key;
        } else if (what == "type") {
            // 4 is the length of "type". A line that ends at the word fails, and substr(start + 1)
            // skips exactly one separator, so any further blanks become part of the typed text.
            std::size_t start = static_cast<std::size_t>(words[2].data() - line.data()) + 4;
            if (start >= line.size()) fail("expected \"at T type TEXT\"");
            std::string_view rest = line.substr(start + 1);
            // The cap is checked once for the whole text, before any character is added; each
            // character then becomes its own key event with the same time or poll.
            if (events_.size() + rest.size() > kScriptMaxEvents)
                fail("more than " + std::to_string(kScriptMaxEvents) + " events");
            for (char c : rest) {
                ScriptEvent k = ev;
                k.kind = ScriptEvent::Kind::Key;
                k.text = std::string(1, c);
                (by_poll ? poll_events_ : events_).push_back(k);
            }
            continue;
        } else if (what == "shot") {
            // The file name is a single word, so it cannot contain a blank.
            if (words.size() != 4) fail("expected \"at T shot FILE\"");
            ev.kind = ScriptEvent::Kind::Shot;
            ev.text = std::string(words[3]);
        } else if (what == "quit") {
            if (words.size() != 3) fail("expected \"at T quit\"");
            ev.kind = ScriptEvent::Kind::Quit;
        } else {
            fail("unknown event \"" + std::string(what) + "\"");
        }
        (by_poll ? poll_events_ : events_).push_back(ev);
    }
    // stable_sort keeps events with the same time or poll in file order, so a press followed by a
    // release, or the characters of one type, stay in sequence.
    std::stable_sort(events_.begin(), events_.end(),
                     [](const ScriptEvent& a, const ScriptEvent& b) { return a.ticks < b.ticks; });
    std::stable_sort(poll_events_.begin(), poll_events_.end(),
                     [](const ScriptEvent& a, const ScriptEvent& b) { return a.poll < b.poll; });
}

Script Script::from_file(const std::string& file) {
    // Binary mode keeps the CR bytes, which the parser strips itself.
    std::ifstream in(file, std::ios::binary);
    if (!in) throw PlatformError(printable("cannot open script " + file));
    // Reads one byte past the limit, so that a larger file (or an endless
    // device) is refused without being read in full.
    std::string text;
    char buf[65536];
    // Reading stops once the text passes the limit, so at most one 65536-byte block beyond it is
    // ever held.
    while (text.size() <= kScriptMaxBytes && in.read(buf, sizeof buf).gcount() > 0)
        text.append(buf, static_cast<std::size_t>(in.gcount()));
    // bad() marks a read error; reaching the end of the file alone does not count.
    if (in.bad()) throw PlatformError(printable("cannot read script " + file));
    if (text.size() > kScriptMaxBytes)
        throw PlatformError(printable(file + ":0: script larger than " +
                                      std::to_string(kScriptMaxBytes) + " bytes"));
    return Script(text, file);
}

const ScriptEvent* Script::next_due_at_poll(long poll) {
    // Hands out one event per call and advances the cursor; the caller loops until nullptr. An
    // event whose poll has already passed is still handed out at the next call.
    if (next_poll_ < poll_events_.size() && poll_events_[next_poll_].poll <= poll)
        return &poll_events_[next_poll_++];
    return nullptr;
}

bool Script::pending() const {
    // Timed events that are left, or poll events other than the end mark, mean the script still
    // has input to give.
    if (next_ < events_.size()) return true;
    // The end mark of a recording is not input.
    for (std::size_t i = next_poll_; i < poll_events_.size(); ++i)
        if (poll_events_[i].kind != ScriptEvent::Kind::End) return true;
    return false;
}

const ScriptEvent* Script::next_due(double ticks) {
    // Works like next_due_at_poll but by ticks: events due at or before ticks come out one per
    // call, in sorted order.
    if (next_ < events_.size() && events_[next_].ticks <= ticks) return &events_[next_++];
    return nullptr;
}

} // namespace platform::detail
