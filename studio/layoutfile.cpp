/*
 * Reads, checks and draws the text files the layout designer writes. parse_layout splits the text
 * into lines and moves through fixed stages: a dim line, an fc= line, any number of gprt and
 * rectangle statements, a bn= line, a redim line, then one region line for each index from 0 to
 * bn. A Reader parses each statement and keeps its first error, which becomes a line number and
 * message with an empty program. run_layout draws a parsed program in the current colours.
 */
#include "studio/layoutfile.h"

#include <algorithm>

#include "core/core.h"
#include "platform/errors.h"
#include "platform/files.h"
#include "shapes/shapes.h"

namespace studio {

namespace {

// Reads one statement left to right; every step either matches or records
// the first thing that did not.
class Reader {
  public:
    explicit Reader(std::string_view s) : s_(s) {}

    // Only the first error is kept, and every step returns false once an error is set, so a chain
    // of && stops at the first mismatch and reports that one.
    bool fail(std::string what) {
        if (error_.empty()) error_ = std::move(what);
        return false;
    }
    bool literal(std::string_view word) {
        if (!error_.empty()) return false;
        if (s_.substr(p_, word.size()) != word)
            return fail("wrong text at column " + std::to_string(p_ + 1));
        p_ += word.size();
        return true;
    }
    // A number in the console's form, within lo..hi.
    bool number(int& v, int lo, int hi, std::string_view what) {
        if (!error_.empty()) return false;
        const std::size_t start = p_;
        // A number is a sign cell (a space for positive, '-' for negative), then digits, then a
        // space: " 42 " gives 42 and "-7 " gives -7. Leading zeros as in " 07 ", "-0", and more
        // than five digits are rejected. At most six digits are read, so value cannot overflow.
        if (p_ >= s_.size() || (s_[p_] != ' ' && s_[p_] != '-'))
            return fail("no number at column " + std::to_string(start + 1));
        const bool negative = s_[p_++] == '-';
        std::size_t digits = 0;
        long value = 0;
        while (p_ < s_.size() && s_[p_] >= '0' && s_[p_] <= '9' && digits < 6) {
            value = value * 10 + (s_[p_++] - '0');
            ++digits;
        }
        if (digits == 0 || digits > 5 || (digits > 1 && s_[start + 1] == '0') ||
            (negative && value == 0) || p_ >= s_.size() || s_[p_] != ' ')
            return fail("bad number at column " + std::to_string(start + 1));
        ++p_;
        if (negative) value = -value;
        if (value < lo || value > hi)
            return fail(std::string(what) + " " + std::to_string(value) + " not in " +
                        std::to_string(lo) + ".." + std::to_string(hi));
        v = static_cast<int>(value);
        return true;
    }
    // Text up to the next double quote (which is consumed): at most maxlen
    // characters; printable ones only unless any is set.
    bool quoted(std::string& out, std::size_t maxlen, bool any) {
        if (!error_.empty()) return false;
        // The text ends at the first double quote after the position, so the text itself can never
        // contain a quote.
        const auto end = s_.find('"', p_);
        if (end == std::string_view::npos) return fail("closing quote missing");
        out = std::string(s_.substr(p_, end - p_));
        if (out.size() > maxlen) return fail("text too long");
        if (!any && std::any_of(out.begin(), out.end(),
                                [](char c) { return static_cast<unsigned char>(c) < 32; }))
            return fail("control character in text");
        p_ = end + 1;
        return true;
    }
    bool at_end() {
        if (!error_.empty()) return false;
        if (p_ != s_.size()) return fail("extra text at column " + std::to_string(p_ + 1));
        return true;
    }
    // Checks the start of the line whatever the position or error state; it is used only to choose
    // a statement parser.
    bool starts(std::string_view word) const { return s_.substr(0, word.size()) == word; }
    const std::string& error() const { return error_; }

  private:
    std::string_view s_;
    std::size_t p_ = 0;
    std::string error_;
};

// Because each number carries its sign cell, a label looks like gprt  3 , 10 ,"Hi", with the
// closing quote as the last character. Row is 1..25, column is 1..40, and the text is at most 255
// printable characters.
bool parse_label(Reader& r, LayoutStep& st) {
    st.kind = LayoutStep::Kind::label;
    return r.literal("gprt ") && r.number(st.row, 1, 25, "row") && r.literal(",") &&
           r.number(st.col, 1, 40, "column") && r.literal(",\"") && r.quoted(st.text, 255, false) &&
           r.at_end();
}

bool corners(Reader& r, int& x0, int& y0, int& x1, int& y1, std::string_view sep0,
             std::string_view sep1, std::string_view sep2) {
    if (!(r.number(x0, 0, 319, "x0") && r.literal(sep0) && r.number(y0, 0, 199, "y0") &&
          r.literal(sep1) && r.number(x1, 0, 319, "x1") && r.literal(sep2) &&
          r.number(y1, 0, 199, "y1")))
        return false;
    if (x1 < x0 || y1 < y0) return r.fail("corners not in order");
    return true;
}

bool parse_rectangle(Reader& r, LayoutStep& st) {
    st.kind = LayoutStep::Kind::rectangle;
    // Only the fixed tail ,fc,bc,1 is accepted, as in rectangle  0 , 0 , 319 , 199 ,fc,bc,1. The
    // colours are the ones current when run_layout runs.
    return r.literal("rectangle ") && corners(r, st.x0, st.y0, st.x1, st.y1, ",", ",", ",") &&
           r.literal(",fc,bc,1") && r.at_end();
}

bool parse_region(Reader& r, int index, LayoutRegion& g) {
    int i = 0;
    auto idx = [&](std::string_view name) {
        // Every index in the line must equal the expected region number, so region lines must come
        // in order 0, 1, 2 with no gaps.
        if (!(r.literal(name) && r.number(i, 0, 100, "index") && r.literal(")="))) return false;
        if (i != index)
            return r.fail("index " + std::to_string(i) + ", not " + std::to_string(index));
        return true;
    };
    if (!(idx("x0(") && r.number(g.x0, 0, 319, "x0") && idx(":y0(") &&
          r.number(g.y0, 0, 199, "y0") && idx(":x1(") && r.number(g.x1, 0, 319, "x1") &&
          idx(":y1(") && r.number(g.y1, 0, 199, "y1") && idx(":des$(") && r.literal("\"") &&
          r.quoted(g.des, 16, true) && r.at_end()))
        return false;
    // The description must be exactly 16 characters but may hold any bytes, including control
    // characters; run_layout trims trailing NULs and spaces.
    if (g.des.size() != 16) return r.fail("description not 16 long");
    if (g.x1 < g.x0 || g.y1 < g.y0) return r.fail("corners not in order");
    return true;
}

} // namespace

LayoutParse parse_layout(std::string_view text) {
    LayoutParse out;
    if (text.size() > kLayoutMaxBytes) {
        out.line = 1;
        out.error = "file too big for a layout";
        return out;
    }
    std::vector<std::string_view> lines;
    // Lines are split on '\n', and a trailing '\r' is dropped. A final newline adds no empty line,
    // but an empty line in the middle is kept and fails to parse. Empty text gives no lines at
    // all.
    for (std::size_t p = 0; p < text.size();) {
        auto nl = text.find('\n', p);
        std::string_view line = text.substr(p, nl == std::string_view::npos ? nl : nl - p);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        lines.push_back(line);
        if (nl == std::string_view::npos) break;
        p = nl + 1;
    }

    enum class Stage { head1, head2, body, redim, regions, done } stage = Stage::head1;
    int bn = 0, next = 0;
    std::size_t n = 0;
    // Any failure clears the program, so a caller never sees the steps parsed before the bad line.
    // The line number is 1-based.
    auto bad = [&](std::size_t at, std::string what) {
        out.ok = false;
        out.line = static_cast<int>(at + 1);
        out.error = std::move(what);
        out.program = {};
        return out;
    };
    for (; n < lines.size(); ++n) {
        Reader r(lines[n]);
        switch (stage) {
        case Stage::head1:
            if (!(r.literal("dim ff as fillinfo") && r.at_end())) return bad(n, r.error());
            stage = Stage::head2;
            break;
        case Stage::head2:
            if (!(r.literal("fc=getfgd:bc=getbkg") && r.at_end())) return bad(n, r.error());
            stage = Stage::body;
            break;
        case Stage::body: {
            LayoutStep st;
            if (r.starts("gprt ")) {
                if (!parse_label(r, st)) return bad(n, r.error());
                out.program.steps.push_back(std::move(st));
            } else if (r.starts("rectangle ")) {
                if (!parse_rectangle(r, st)) return bad(n, r.error());
                out.program.steps.push_back(std::move(st));
            } else if (r.starts("bn=")) {
                // bn must be in -1..100. With bn = -1, one region line with index 0 is still
                // required but dropped below, leaving no regions. With bn = 2, the lines for 0, 1
                // and 2 are all kept.
                if (!(r.literal("bn=") && r.number(bn, -1, 100, "bn") && r.at_end()))
                    return bad(n, r.error());
                stage = Stage::redim;
            } else {
                return bad(n, "not a layout statement");
            }
            break;
        }
        case Stage::redim:
            if (!(r.literal("redim x0(bn),y0(bn),x1(bn),y1(bn),des$(bn)") && r.at_end()))
                return bad(n, r.error());
            stage = Stage::regions;
            break;
        case Stage::regions: {
            LayoutRegion g;
            if (!parse_region(r, next, g)) return bad(n, r.error());
            if (bn >= 0) out.program.regions.push_back(std::move(g));
            // The stage ends after region max(bn, 0), so any further line fails as text after the
            // last region.
            if (++next > std::max(bn, 0)) stage = Stage::done;
            break;
        }
        case Stage::done:
            return bad(n, "text after the last region");
        }
    }
    if (stage != Stage::done) {
        static constexpr const char* missing[] = {"the dim line", "the fc= line", "the bn= line",
                                                  "the redim line", ""};
        std::string what = stage == Stage::regions ? "region " + std::to_string(next)
                                                   : std::string(missing[static_cast<int>(stage)]);
        return bad(lines.size(), "file ends before " + what);
    }
    out.ok = true;
    return out;
}

LayoutParse read_layout(const std::string& file) {
    platform::InputFile in(file);
    // The length is checked before reading, so an oversized file is never read into memory.
    if (in.length() > static_cast<std::int64_t>(kLayoutMaxBytes)) {
        LayoutParse out;
        out.line = 1;
        out.error = "file too big for a layout";
        return out;
    }
    return parse_layout(in.read(static_cast<std::size_t>(in.length())));
}

namespace {

// Every other pixel of the region's edge, so regions look unlike the
// solid rectangles.
void dotted_outline(const LayoutRegion& g, luminar::i16 colour) {
    using luminar::i16;
    // Dots fall on every second pixel counted from x0 and y0, so with x0 = 10 and x1 = 13 the top
    // edge gets pixels 10 and 12 only.
    for (int x = g.x0; x <= g.x1; ++x)
        if ((x - g.x0) % 2 == 0) {
            luminar::gpset(static_cast<i16>(x), static_cast<i16>(g.y0), colour);
            luminar::gpset(static_cast<i16>(x), static_cast<i16>(g.y1), colour);
        }
    for (int y = g.y0; y <= g.y1; ++y)
        if ((y - g.y0) % 2 == 0) {
            luminar::gpset(static_cast<i16>(g.x0), static_cast<i16>(y), colour);
            luminar::gpset(static_cast<i16>(g.x1), static_cast<i16>(y), colour);
        }
}

} // namespace

void run_layout(const LayoutProgram& program) {
    using luminar::i16;
    const i16 fc = luminar::getfgd(), bc = luminar::getbkg();
    // The text is drawn in the built-in set at scale 1, whatever font the
    // text tool chose last; that choice is kept for the next typing.
    i16 font = 0, xs = 1, ys = 1;
    luminar::getfont(font, xs, ys);
    luminar::setfont(0, 1, 1);
    // The destructor restores the saved font when the function exits, even if a drawing call
    // throws.
    struct FontBack {
        i16 f, x, y;
        ~FontBack() { luminar::setfont(f, x, y); }
    } back{font, xs, ys};
    for (const LayoutStep& st : program.steps) {
        if (st.kind == LayoutStep::Kind::label)
            luminar::gprt(st.row, st.col, st.text);
        else
            luminar::rectangle(st.x0, st.y0, st.x1, st.y1, fc, bc, 1);
    }
    for (const LayoutRegion& g : program.regions) {
        dotted_outline(g, fc);
        std::string des = g.des;
        // A description that is empty after trimming gets only the dotted outline.
        while (!des.empty() && (des.back() == ' ' || des.back() == '\0'))
            des.pop_back();
        if (des.empty()) continue;
        // Below the region when it fits, else above it, else inside it.
        const int len = static_cast<int>(des.size()) * 8;
        // Text is 8 pixels tall. y1 = 50 places it at 52. y1 = 195 would run past 200, so it moves
        // to y0 - 10. If that is negative, as with y0 = 5, it moves to y0 + 1.
        int y = g.y1 + 2;
        if (y + 8 > 200) y = g.y0 - 10;
        if (y < 0) y = g.y0 + 1;
        // x is pulled left so the text fits on screen: 16 characters need 128 pixels, so x is at
        // most 192.
        const int x = std::clamp(g.x0, 0, std::max(0, 320 - len));
        for (std::size_t k = 0; k < des.size(); ++k) {
            const int cx = x + static_cast<int>(k) * 8;
            // Character cells are 8 pixels wide, so 312 is the last start position that fits
            // inside 320.
            if (cx > 312) break;
            luminar::gchar(static_cast<i16>(cx), static_cast<i16>(y),
                           static_cast<unsigned char>(des[k]));
        }
    }
}

} // namespace studio
