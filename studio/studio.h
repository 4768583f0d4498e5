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
#include "studio/undo.h"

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

    // Offers the recovery copy of an earlier session, then runs the key loop
    // until Esc is confirmed, or the window is closed and unsaved changes are
    // settled, or the session ends for good (a signal, the script ran out:
    // unsaved changes stay in the recovery copy). Returns normally in all cases.
    void run();

    // Runs the command of one key as inkey() gives it ("" does nothing).
    // Returns false when the key asked to end the studio.
    bool dispatch(const std::string& key);
    // Runs key's command, then the command the tool panel chose, if any.
    bool run_command(const std::string& key);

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
    void cmd_undo();
    void cmd_redo();

    // True when the canvas or its palette differs from the picture last
    // saved or loaded (or the empty canvas of the start and of F4).
    bool unsaved() const;
    // The picture's file name: the one last saved or loaded; "" for none.
    const std::string& file_name() const { return file_name_; }
    const UndoHistory& history() const { return history_; }

    void cmd_panel();

  private:
    // ---- Keeping work (unsaved.cpp, history.cpp, keep_recovery.cpp) ----
    // The canvas is now the picture in file name (saved or loaded).
    void mark_saved(const std::string& name);
    // The canvas is now a new empty picture with no file name.
    void mark_new();
    // Asks "Save changes? (Y/N/Esc)" when there are unsaved changes: true
    // when the caller may go on (saved, or N), false for Esc or a failed save.
    bool settle_unsaved();
    // The window was asked to close: asks about unsaved changes; true to end.
    bool close_requested();
    // After a command: records an undo step when it changed the canvas,
    // updates the title and the recovery copy.
    void after_command(int code, const Snapshot& before);
    // A command cut short by a close request: the canvas goes back to
    // before, and what the command had drawn becomes the step redo goes to.
    void interrupted(int code, const Snapshot& before);
    // Puts a snapshot back without waiting for the display (a session that
    // has ended throws from every wait).
    void restore_quietly(const Snapshot& s);
    // Writes the recovery copy when there are unsaved changes not yet in it
    // and a minute has passed since the last one (at once when now is set).
    // Quiet means inside a tool: a failure is not shown (the tool owns the
    // screen), and since the copy may then hold the tool's rubber band, it
    // is renewed as soon as the studio is outside the tool again.
    void keep_recovery(bool now, bool quiet = false);
    // Every second of session time: while a drawing tool runs, the recovery
    // copy keeps up with it as well (once a minute).
    void tool_tick();
    void offer_recovery();
    // The studio ends at the person's word: the recovery copy goes.
    void end_cleanly();
    // The session ended without asking (the script ran out): unsaved
    // changes stay in the recovery copy.
    void ended_for_good();
    // Hides the mouse cursor after a command cut short left it shown.
    void settle_cursor();
    void update_title();
    // Y for y, N for n and Esc: the answer to a three-way question.
    char ask_yes_no_esc(std::string_view question);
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
    // The designer's output file, asked on the bottom row over the canvas:
    // "" for Esc or no name (or a bad name, with a message); a name without
    // an extension gets .BAS, and an existing file is found regardless of case.
    std::string designer_file_name();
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

    UndoHistory history_;
    Snapshot baseline_;      // the picture as last saved, loaded or started
    std::string file_name_;  // its file name, "" for a new picture
    bool cut_short_ = false; // a close request cut a command short (redo brings it back)
    bool recovery_on_disk_ = false;
    bool foreign_copy_ = false;    // the copy on disk is the last session's, kept
    bool recovery_due_ = false;    // changes since the last recovery copy
    bool recovery_failed_ = false; // its failure has been reported
    bool copy_inside_tool_ = false; // the copy on disk was taken inside a tool
    double recovery_time_ = -1e9;  // session time of the last copy
    int running_ = -1;             // the key of the command running, -1 for none

    unsigned fonts_ = 1; // the text tool's fonts loaded, bit n for font n
    std::string queued_key_; // a command chosen on the tool panel, run after it
};

} // namespace studio
