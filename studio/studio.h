// LUMINAR Studio: a 320 x 200 paint, sprite and layout studio on the
// library. The whole screen is the canvas; the bottom text row (pixel rows
// 192..199) carries the one-line help and messages while the studio waits
// for a key. The canvas pixels under that row are kept aside and put back
// before any tool, file command or listing runs, so the canvas (and any PCX
// file saved from it) never holds the help line.
//
// Keys choose commands (see keymap.h); every command runs a library tool
// over the canvas. Failing file services become a message on the status
// row and the studio keeps running with its canvas as it was.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "shapes/shapes.h"
#include "studio/canvas.h"

namespace studio {

using luminar::i16;

// Fill choices of the keys 4..9 and 0.
enum class Fill { solid, pattern, tile, bigtile, grad_vertical, grad_radial, grad_horizontal };

// Everything the studio remembers between commands. The drawing colours
// live in the library's drawing context (getfgd/getbkg), which the tools
// read and the image editor and colour panel change.
struct Settings {
    i16 style = 2; // 1 outline, 2 filled, 3 filled then outlined
    Fill fill = Fill::solid;
    bool dither = false;    // gradients: random dither between ramp colours
    bool reverse = false;   // gradients: ramp runs backwards
    i16 pattern = 0;        // mono pattern / colour tile number (0..3)
    i16 brush = 0;          // brushline kind 0..3
    bool poly_drag = false; // polygons entered by dragging instead of clicking
};

// The file that name means: name itself when it exists, else the one
// directory entry that matches it without regard to case (DOS names ignore
// case), else name.
std::string existing_name(const std::string& name);

// The fillinfo record and write-mode pattern source that the settings ask for.
luminar::fillinfo fill_record(const Settings& s);

class Studio {
  public:
    // Sets the graphics mode, resets the mouse, loads the studio's patterns
    // and tiles and draws the status row. Needs a started platform session.
    Studio();

    // Runs the key loop until Esc is confirmed or the platform asks to quit
    // (window closed, script ended). Returns normally in both cases.
    void run();

    // Runs the command of one key as inkey() gives it ("" does nothing).
    // Returns false when the key asked to end the studio.
    bool dispatch(const std::string& key);

    // The canvas as a PCX file would hold it: the screen with the canvas
    // pixels under the status row.
    std::vector<std::uint8_t> canvas_pixels() const { return canvas_.pixels(); }
    // Every status message shown so far (errors and confirmations), oldest first.
    const std::vector<std::string>& messages() const { return messages_; }
    Settings& settings() { return settings_; }
    const Canvas& canvas() const { return canvas_; }

    // Shows a message on the status row until the next key.
    void message(std::string_view text);

    // ---- Commands (one per key; see keymap.cpp) ----
    void cmd_rect();
    void cmd_round();
    void cmd_ellipse();
    void cmd_freehand();
    void cmd_freeshape();
    void cmd_polyfill();
    void cmd_polypoints();
    void cmd_polybrush();
    void cmd_polymode();
    void cmd_brush();
    void cmd_flood();
    void cmd_paint();
    void cmd_spray_fg();
    void cmd_spray_ramp();
    void cmd_type();
    void cmd_colours();
    void cmd_swap_colours();
    void cmd_palstep();
    void cmd_palcycle();
    void cmd_greypal();
    void cmd_palrestore();
    void cmd_style(i16 style);
    void cmd_fill(Fill f);
    void cmd_next_pattern();
    void cmd_dither();
    void cmd_reverse();
    void cmd_edit_block();
    void cmd_stretch_block();
    void cmd_save();
    void cmd_load();
    void cmd_clear();
    void cmd_layout();
    void cmd_run_layout();
    void cmd_help();
    void cmd_panel();

  private:
    // Runs a command body with the canvas strip in place and the mouse
    // cursor handled; a PlatformError becomes a status message (after the
    // words in failed) and the canvas is put back as it was before the
    // command.
    void guarded(const std::function<void()>& body, std::string_view failed = {});
    // Waits for a click on the canvas (hint on the status row). Left gives
    // true and the point; right button or Esc gives false.
    bool pick_point(std::string_view hint, i16& x, i16& y);
    // Lets the user drag a box (boxdrag, right button resizes) from the
    // mouse position: true with the box when the left button accepts it.
    bool pick_box(std::string_view hint, i16& x, i16& y, i16& w, i16& h);
    // Asks a Y/N question on the status row: true for Y.
    bool confirm(std::string_view question);
    // Lists the files matching pattern on a cleared screen, then asks for a
    // name on the bottom row; "" when the user cancelled or typed nothing
    // (or a name with a wildcard, which gets a message).
    // A name without an extension gets ext.
    std::string ask_file_name(std::string_view pattern, std::string_view prompt,
                              std::string_view ext);
    void draw_status();
    std::string status_text() const;
    // True (after its release) when the middle button was pressed.
    bool middle_button();
    void run_polygon(int kind);

    Canvas canvas_;
    Settings settings_;
    std::vector<std::string> messages_;
    std::string pending_message_;
    std::vector<std::int16_t> block_; // the last block cut from the canvas
    std::string saved_palette_;       // palette before the palette tools changed it
    bool mouse_ = false;
    unsigned fonts_ = 1; // the text tool's fonts loaded, bit n for font n
};

} // namespace studio
