// Console on the graphics screen: 40 x 25 cells of 8 x 8 glyphs.
//
// A character written in column 40 leaves the cursor waiting at the end of
// the row; the wrap to the next row (and the scroll when that row is 25)
// happens only when another character or a line end follows, so a full row
// followed by a line end takes one row, not two, and a full bottom row does
// not scroll until something more is printed. While waiting, pos() reports
// column 40.
//
// Control characters print as their glyphs, except '\n', which ends the line.
// input_line shows the text cursor while it reads; Backspace takes back one
// character, Esc all of them; other control and extended keys are ignored;
// a line holds at most 255 characters.
#include "platform/console.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "platform/display.h"
#include "platform/internal.h"
#include "platform/keyboard.h"
#include "platform/sound.h"

namespace platform {

using namespace detail;

namespace {

constexpr int kRows = 25;
constexpr int kCols = 40;

ConsoleState& con() {
    return session().console;
}

void draw_glyph(int row, int col, unsigned char ch, int color) {
    const std::uint8_t* glyph = bios_font() + ch * 8;
    std::uint8_t* scr = screen();
    auto fg = static_cast<std::uint8_t>(color);
    for (int r = 0; r < 8; ++r) {
        std::uint8_t bits = glyph[r];
        std::uint8_t* p = scr + (row - 1) * 8 * kScreenWidth + r * kScreenWidth + (col - 1) * 8;
        for (int c = 0; c < 8; ++c)
            p[c] = (bits & (0x80 >> c)) ? fg : 0;
    }
}

void scroll_up() {
    std::uint8_t* scr = screen();
    std::memmove(scr, scr + 8 * kScreenWidth, kScreenBytes - 8 * kScreenWidth);
    std::memset(scr + kScreenBytes - 8 * kScreenWidth, 0, 8 * kScreenWidth);
}

void line_end() {
    auto& c = con();
    c.col = 1;
    if (c.row >= kRows)
        scroll_up();
    else
        ++c.row;
}

void put_char(unsigned char ch) {
    auto& c = con();
    if (c.col > kCols) line_end();
    draw_glyph(c.row, c.col, ch, c.color);
    ++c.col;
}

void trace_print(std::string_view text) {
    auto& c = con();
    int col = c.col > kCols ? kCols : c.col;
    trace_event("print " + std::to_string(c.row) + " " + std::to_string(col) + " " +
                std::string(text));
}

std::string digits_of(double v) {
    // Whole numbers print all their digits while they are exact; other
    // values print with 7 significant digits, as single precision does.
    double a = std::fabs(v);
    char buf[64];
    if (std::isnan(v)) return "NaN";
    if (std::isinf(v)) return "Inf";
    if (a == std::floor(a) && a < 1e15) {
        std::snprintf(buf, sizeof buf, "%.0f", a);
        return buf;
    }
    std::snprintf(buf, sizeof buf, "%.6E", a);
    // Mantissa digits and exponent.
    std::string s = buf;
    auto epos = s.find('E');
    std::string mant = s.substr(0, epos);
    int exp = std::atoi(s.c_str() + epos + 1);
    std::string digs;
    for (char ch : mant)
        if (ch != '.') digs += ch;
    while (digs.size() > 1 && digs.back() == '0')
        digs.pop_back();
    if (exp >= 7 || exp < -7) {
        std::string out = digs.substr(0, 1);
        if (digs.size() > 1) {
            out += '.';
            out += digs.substr(1);
        }
        char e[16];
        std::snprintf(e, sizeof e, "E%c%02d", exp < 0 ? '-' : '+', std::abs(exp));
        return out + e;
    }
    if (exp < 0) {
        std::string out = ".";
        out.append(static_cast<std::size_t>(-exp - 1), '0');
        out += digs;
        return out;
    }
    if (static_cast<int>(digs.size()) <= exp + 1)
        return digs + std::string(static_cast<std::size_t>(exp + 1 - digs.size()), '0');
    return digs.substr(0, exp + 1) + "." + digs.substr(exp + 1);
}

// One "#" field: n places left of the point, d after it (-1: no point).
std::string field(double v, int n, int d) {
    char buf[96];
    if (!(std::fabs(v) < 1e15)) {
        // Too wide for any field: the number form's digits.
        std::string n = v < 0 ? "%-" : "%";
        n += digits_of(v);
        return n;
    }
    if (d < 0) {
        double r = std::round(v);
        std::snprintf(buf, sizeof buf, "%.0f", r == 0 ? 0.0 : r);
    } else {
        std::snprintf(buf, sizeof buf, "%.*f", d, v);
    }
    std::string s = buf;
    int width = n + (d < 0 ? 0 : d + 1);
    if (static_cast<int>(s.size()) > width) return "%" + s;
    return std::string(static_cast<std::size_t>(width) - s.size(), ' ') + s;
}

} // namespace

void cls() {
    std::memset(screen(), 0, kScreenBytes);
    auto& c = con();
    c.row = 1;
    c.col = 1;
    trace_event("cls");
}

void locate(int row, int col) {
    auto& c = con();
    c.row = std::clamp(row, 1, kRows);
    c.col = std::clamp(col, 1, kCols);
}

void cursor_visible(bool on) {
    con().cursor_visible = on;
}

int csrlin() {
    return con().row;
}

int pos() {
    return std::min(con().col, kCols);
}

void print(std::string_view text, bool newline) {
    std::size_t start = 0;
    while (true) {
        std::size_t nl = text.find('\n', start);
        std::string_view part =
            text.substr(start, nl == std::string_view::npos ? text.size() - start : nl - start);
        bool ends = nl != std::string_view::npos || newline;
        if (!part.empty() || nl == std::string_view::npos) trace_print(part);
        for (unsigned char ch : part)
            put_char(ch);
        if (ends) line_end();
        if (nl == std::string_view::npos) break;
        start = nl + 1;
        if (start == text.size() && !newline) break;
    }
}

std::string number_form(double value) {
    std::string s = value < 0 ? "-" : " ";
    s += digits_of(value);
    s += ' ';
    return s;
}

void print_number(double value, bool newline) {
    print(number_form(value), newline);
}

std::string format_using(std::string_view format, std::initializer_list<double> values) {
    std::string out;
    auto it = values.begin();
    bool used_field = false;
    while (true) {
        std::size_t i = 0;
        bool any_field = false;
        while (i < format.size()) {
            if (format[i] != '#') {
                out += format[i++];
                continue;
            }
            any_field = true;
            if (it == values.end()) return out;
            int n = 0;
            while (i < format.size() && format[i] == '#') {
                ++n;
                ++i;
            }
            int d = -1;
            if (i + 1 < format.size() && format[i] == '.' && format[i + 1] == '#') {
                d = 0;
                ++i;
                while (i < format.size() && format[i] == '#') {
                    ++d;
                    ++i;
                }
            }
            out += field(*it++, n, d);
            used_field = true;
        }
        // More values than fields: the format is used again, as the console does.
        if (!any_field || it == values.end() || !used_field) return out;
    }
}

void print_using(std::string_view format, std::initializer_list<double> values, bool newline) {
    print(format_using(format, values), newline);
}

void color(int c) {
    con().color = c & 255;
}

int text_color() {
    return con().color;
}

std::string input_line() {
    // The text cursor shows while a line is typed, as it was before after.
    struct CursorShown {
        bool was = con().cursor_visible;
        CursorShown() { con().cursor_visible = true; }
        ~CursorShown() {
            if (session_running()) con().cursor_visible = was;
        }
    } shown;
    std::string line;
    auto erase_last = [&line] {
        line.pop_back();
        auto& c = con();
        // Step back over the last character, across a wrapped row too.
        if (c.col > 1) {
            --c.col;
        } else if (c.row > 1) {
            --c.row;
            c.col = kCols;
        }
        draw_glyph(c.row, c.col, ' ', c.color);
    };
    while (true) {
        std::string k = inkey();
        if (k.empty()) {
            wait_retrace();
            continue;
        }
        if (k.size() != 1) continue;
        unsigned char ch = static_cast<unsigned char>(k[0]);
        if (ch == '\r') {
            line_end();
            trace_event("input " + line);
            return line;
        }
        if (ch == '\b') {
            if (!line.empty()) erase_last();
            continue;
        }
        if (ch == 27) { // Esc clears what was typed
            while (!line.empty())
                erase_last();
            continue;
        }
        if (ch < 32 || line.size() >= 255) continue;
        line += static_cast<char>(ch);
        put_char(ch);
    }
}

void beep() {
    trace_event("beep");
    tone_untraced(800.0, 0.25);
}

} // namespace platform
