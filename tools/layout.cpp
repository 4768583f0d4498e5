/*
 * Runs the layout designer in a fixed order: a file name prompt, then phases for labels,
 * rectangles and regions, and finally the region table. Each phase appends source statements to
 * one output file, which is committed only after the table is written. PromptStrip saves the
 * bottom text row before a prompt and puts it back after it, so prompts leave the picture
 * unchanged. Regions are collected in memory and written only after the screen is cleared. Labels
 * and descriptions refuse the double-quote character, so every quoted string in the file stays
 * closed.
 */
#include "tools/layout.h"

#include <algorithm>
#include <string>

#include "devices/devices.h"
#include "platform/capture.h"
#include "platform/console.h"
#include "platform/display.h"
#include "platform/files.h"
#include "platform/keyboard.h"
#include "shapes/shapes.h"
#include "shapes/shapetools.h"
#include "tools/editstr.h"

namespace luminar {

namespace {

// Caps phase 3, giving ids 0 to 100.
constexpr int kMaxRegions = 101;
constexpr std::size_t kMaxLabel = 255;

// The console's number form: " 5 ", "-1 ".
std::string num(int v) {
    return platform::number_form(v);
}

// The prompt strip, text row 25: saved before a prompt, put back after it.
class PromptStrip {
  public:
    // 320 x 8 pixels at rows 192 to 199, the area of text row 25.
    PromptStrip() : block_(platform::block_words(320, 8)) {
        platform::capture(0, 192, 319, 199, block_);
    }
    void restore() const { platform::put_block(0, 192, block_); }

  private:
    std::vector<std::int16_t> block_;
};

// Reads the text of a label typed at the text cursor, echoed as typed;
// Backspace takes the last character back, Enter ends the line and leaves
// the cursor on it. A double-quote character, which would end the label's
// string in the written statement, is refused with the bell like every
// other key the line does not take.
std::string read_label() {
    std::string line;
    platform::cursor_visible(true);
    while (true) {
        const std::string k = platform::inkey();
        if (k.empty()) {
            platform::wait_retrace();
            continue;
        }
        const auto ch = static_cast<unsigned char>(k[0]);
        if (k.size() == 1 && ch == '\r') break;
        // The cursor goes back one cell, from column 1 to column 40 of the row above. That cell is
        // blanked with a space, and the cursor is left on it. Backspace on an empty line falls
        // through to the bell.
        if (k.size() == 1 && ch == '\b' && !line.empty()) {
            line.pop_back();
            int row = platform::csrlin(), col = platform::pos();
            if (col > 1) {
                --col;
            } else if (row > 1) {
                --row;
                col = 40;
            }
            platform::locate(row, col);
            platform::print(" ", false);
            platform::locate(row, col);
            continue;
        }
        // Refused with the bell: extended keys, control characters, the double quote, and any key
        // once the line holds 255 characters.
        if (k.size() != 1 || ch < 32 || ch == '"' || line.size() >= kMaxLabel) {
            platform::beep();
            continue;
        }
        line += static_cast<char>(ch);
        platform::print(k, false);
    }
    platform::cursor_visible(false);
    return line;
}

std::string trim(const std::string& s) {
    // Only spaces are trimmed. A name of all spaces gives the empty string, which layout takes as
    // a cancel.
    const auto b = s.find_first_not_of(' ');
    if (b == std::string::npos) return "";
    return s.substr(b, s.find_last_not_of(' ') - b + 1);
}

// Asks for a region's description on the prompt row: 16 characters, edited
// again (after the bell) while it holds a double-quote character.
std::array<char, 16> ask_description() {
    PromptStrip strip;
    platform::locate(25, 1);
    platform::print("Description:", false);
    std::string text(16, ' ');
    i16 exitcode = 0;
    // Edits a 16-character field at row 25, column 14. The loop repeats the edit until no double
    // quote is left.
    editstr(exitcode, 25, 14, text);
    while (text.find('"') != std::string::npos) {
        platform::beep();
        editstr(exitcode, 25, 14, text);
    }
    strip.restore();
    // The result is padded or cut to exactly 16 characters.
    text.resize(16, ' ');
    std::array<char, 16> des;
    std::copy_n(text.begin(), 16, des.begin());
    return des;
}

void phase_labels(platform::OutputFile& out) {
    i16 b = 0, x = 0, y = 0;
    mshow();
    mget(b, x, y);
    do {
        if (b == 1) {
            // Pixel to text cell: x = 17, y = 100 gives column 3, row 13. The statement written is
            // then gprt  13 , 3 ,"text", in the console number form.
            const int row = y / 8 + 1, col = x / 8 + 1;
            mhide();
            platform::locate(row, col);
            const std::string text = read_label();
            out.write_line("gprt " + num(row) + "," + num(col) + ",\"" + text + "\"");
            mshow();
        } else if (b == 2 || b == 3) {
            // Only the first reading, taken before the loop, can reach here. After that, a reading
            // of 2 or 3 ends the loop at its test.
            platform::beep();
        }
        mget(b, x, y);
    } while (b == 0 || b == 1);
}

void phase_rectangles(platform::OutputFile& out) {
    i16 b = 0, x = 0, y = 0, w = 8, h = 8;
    const i16 snap = 0;
    mhide();
    mget(b, x, y);
    mwait();
    do {
        boxdrag(b, x, y, w, h, snap);
        if (b == 1) {
            mwait();
            // The far corners are inclusive: w = 8 at x = 10 gives x1 = 17. fc and bc name the
            // colour variables that the file's second line sets.
            out.write_line("rectangle " + num(x) + "," + num(y) + "," + num(i16(x + w - 1)) + "," +
                           num(i16(y + h - 1)) + ",fc,bc,1");
        } else if (b == 3) {
            mwait();
        } else {
            platform::beep();
        }
    } while (b == 1);
}

std::vector<regioninfo> phase_regions() {
    std::vector<regioninfo> made;
    i16 b = 0, x = 0, y = 0, w = 8, h = 8;
    const i16 snap = 0;
    mget(b, x, y);
    mwait();
    do {
        boxdrag(b, x, y, w, h, snap);
        if (b == 1) {
            mwait();
            regioninfo r;
            // The id is the region's index among those made in this run.
            r.id = static_cast<i16>(made.size());
            r.x0 = x;
            r.y0 = y;
            r.x1 = static_cast<i16>(x + w - 1);
            r.y1 = static_cast<i16>(y + h - 1);
            // The accepted region stays outlined (exclusive-or) while the
            // designer runs.
            const i16 mode = getmode();
            // Exclusive-or drawing in mode 3. The caller's write mode is put back right after.
            setmode(3);
            rectangle(r.x0, r.y0, r.x1, r.y1, 255, 0, 1);
            setmode(mode);
            r.des = ask_description();
            made.push_back(r);
        } else if (b == 3) {
            mwait();
        } else {
            platform::beep();
        }
    } while (b == 1 && made.size() < kMaxRegions);
    return made;
}

void write_table(platform::OutputFile& out, const std::vector<regioninfo>& regions, int last) {
    // bn is the highest index, so the redim arrays run from 0 to bn.
    out.write_line("bn=" + num(last));
    out.write_line("redim x0(bn),y0(bn),x1(bn),y1(bn),des$(bn)");
    for (std::size_t k = 0; k < regions.size(); ++k) {
        const regioninfo& r = regions[k];
        const std::string i = num(static_cast<int>(k));
        out.write_line("x0(" + i + ")=" + num(r.x0) + ":y0(" + i + ")=" + num(r.y0) + ":x1(" + i +
                       ")=" + num(r.x1) + ":y1(" + i + ")=" + num(r.y1) + ":des$(" + i + ")=\"" +
                       std::string(r.text()) + "\"");
    }
}

} // namespace

void layout(std::vector<regioninfo>& regions) {
    // A 12-character field for the name prompt.
    std::string name(12, ' ');
    {
        PromptStrip strip;
        platform::locate(25, 1);
        platform::print("Filename.Ext:", false);
        i16 exitcode = 0;
        editstr(exitcode, 25, 14, name);
        strip.restore();
    }
    name = trim(name);
    // A blank name returns before the file is created.
    if (name.empty()) return;
    layout(regions, name);
}

void layout(std::vector<regioninfo>& regions, const std::string& name) {
    platform::OutputFile out(name);
    out.write_line("dim ff as fillinfo");
    out.write_line("fc=getfgd:bc=getbkg");
    phase_labels(out);
    phase_rectangles(out);
    const std::vector<regioninfo> made = phase_regions();

    // last is -1 when no region was made. regions then becomes one all-zero record.
    const int last = static_cast<int>(made.size()) - 1;
    if (last < 0)
        regions.assign(1, regioninfo{});
    else
        regions = made;

    platform::cls();
    write_table(out, regions, last);
    out.commit();

    // After the file is committed, waits for a button press before returning.
    mwait();
    i16 b = 0, x = 0, y = 0;
    do {
        mget(b, x, y);
    } while (b == 0);
}

} // namespace luminar
