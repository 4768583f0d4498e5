// Drawing commands: shapes, freehand, polygons, flood and paint, spray,
// typing, and the settings that the shape tools read.
#include <string>
#include <vector>

#include "core/core.h"
#include "devices/devices.h"
#include "platform/console.h"
#include "platform/keyboard.h"
#include "shapes/brushline.h"
#include "shapes/polytools.h"
#include "shapes/shapetools.h"
#include "studio/roundfill.h"
#include "studio/statusrow.h"
#include "studio/studio.h"
#include "tools/gtype.h"
#include "tools/spray.h"

namespace studio {

using namespace luminar;

namespace {

// The airbrush's rate: passes of four dots tried a second while the button
// is held, by the session clock, after a first puff at the press. A click
// or a 50 ms tap leaves a light speckle and a held button fills the disc in
// about a second, on any machine.
constexpr double kAirbrushRate = 150.0;
constexpr int kAirbrushPuff = 4;

// Makes the settings' pattern and tile current for the pattern fills.
void select_patterns(const Settings& s) {
    selpat(s.pattern);
    seltile(s.pattern);
}

} // namespace

void Studio::cmd_rect() {
    guarded([&] {
        select_patterns(settings_);
        const ToolStatus status(hint::rect);
        recttool(getfgd(), getbkg(), settings_.style, fill_record(settings_));
    });
}

void Studio::cmd_round() {
    guarded([&] {
        const ToolStatus status(hint::round);
        // Solid fills and outlines are the library's own tool; the other
        // fills go through the fill engine.
        if (settings_.fill == Fill::solid || settings_.style == 1) {
            roundtool(getfgd(), getbkg(), settings_.style);
        } else {
            select_patterns(settings_);
            roundfilltool(getfgd(), getbkg(), settings_.style, fill_record(settings_));
        }
    });
}

void Studio::cmd_ellipse() {
    guarded([&] {
        select_patterns(settings_);
        const ToolStatus status(hint::ellipse);
        ellipsetool(getfgd(), getbkg(), settings_.style, fill_record(settings_));
    });
}

void Studio::cmd_freehand() {
    guarded([&] {
        const ToolStatus status(hint::freehand);
        freehand(getfgd());
    });
}

void Studio::cmd_freeshape() {
    guarded([&] {
        const ToolStatus status(hint::freeshape);
        freeshape(getfgd());
    });
}

// kind 0: filled, 1: edge points, 2: outline with the brush.
void Studio::run_polygon(int kind) {
    const i16 drag = settings_.poly_drag ? 1 : 0;
    guarded([&] {
        const ToolStatus status(drag ? hint::polygon_drag : hint::polygon_click, false);
        select_patterns(settings_);
        const fillinfo info = fill_record(settings_);
        if (kind == 0) {
            polyfill(info, block_, drag);
        } else if (kind == 1) {
            polypoints(info, block_, drag);
        } else {
            constexpr i16 capacity = 2000;
            std::vector<vertexrow> list(capacity + 1);
            list[0] = {1, capacity};
            if (drag)
                polydrag(list);
            else
                polyclick(list);
            if (list[0][0] == -1) return;
            // The brush stamps in the background colour; the studio draws
            // its strokes in the foreground colour like every other tool.
            i16 brush = settings_.brush;
            if (brush == brush_image && block_.size() < 2) brush = brush_pixel;
            const i16 bg = getbkg();
            setbkg(getfgd());
            polyedges(list, block_, brush);
            setbkg(bg);
        }
    });
}

void Studio::cmd_polyfill() {
    run_polygon(0);
}
void Studio::cmd_polypoints() {
    run_polygon(1);
}
void Studio::cmd_polybrush() {
    run_polygon(2);
    if (settings_.brush == brush_image && block_.size() < 2)
        message("No block cut yet (I or Y): drawn with the pixel brush");
}

void Studio::cmd_polymode() {
    settings_.poly_drag = !settings_.poly_drag;
}

void Studio::cmd_brush() {
    settings_.brush = static_cast<i16>((settings_.brush + 1) & 3);
}

void Studio::cmd_flood() {
    i16 x = 0, y = 0;
    if (!pick_point("Flood: click a point (right: cancel)", x, y)) return;
    guarded([&] {
        select_patterns(settings_);
        flood(x, y, fill_record(settings_));
    });
}

void Studio::cmd_paint() {
    i16 x = 0, y = 0;
    if (!pick_point("Paint: click inside (right: cancel)", x, y)) return;
    guarded([&] {
        select_patterns(settings_);
        paint(x, y, fill_record(settings_));
    });
}

void Studio::cmd_spray_fg() {
    guarded([&] {
        const ToolStatus status(hint::spray);
        spray(1, kAirbrushRate, kAirbrushPuff);
    });
}

void Studio::cmd_spray_ramp() {
    guarded([&] {
        const ToolStatus status(hint::spray);
        spray(0, kAirbrushRate, kAirbrushPuff);
    });
}

void Studio::cmd_type() {
    // gtype leaves its last font choice selected; the studio's own text
    // (status row, prompts) uses gprt, which always takes the built-in set.
    guarded([&] {
        ToolStatus status(hint::type);
        // F2..F7 choose fonts 1..6: one whose file was not loaded is
        // refused, with the reason where the help row shows.
        platform::set_key_filter([&](const std::string& key) {
            if (key.size() != 2 || key[0] != '\0') return true;
            const int font = static_cast<unsigned char>(key[1]) - platform::scan::F1;
            if (font < 1 || font > 6 || (fonts_ & (1u << font)) != 0) return true;
            platform::beep();
            status.show("Font " + std::to_string(font) + " (F" + std::to_string(font + 1) +
                        ") is not loaded: F1-F5 are. Esc leaves the place, right click ends");
            messages_.push_back("Font " + std::to_string(font) + " is not loaded");
            return false;
        });
        try {
            gtype();
        } catch (...) {
            platform::set_key_filter({});
            throw;
        }
        platform::set_key_filter({});
    });
}

void Studio::cmd_swap_colours() {
    const i16 fg = getfgd();
    setfgd(getbkg());
    setbkg(fg);
}

void Studio::cmd_style(i16 style) {
    settings_.style = style;
}

void Studio::cmd_fill(Fill f) {
    settings_.fill = f;
}

void Studio::cmd_next_pattern() {
    settings_.pattern = static_cast<i16>((settings_.pattern + 1) & 3);
}

void Studio::cmd_dither() {
    settings_.dither = !settings_.dither;
}

void Studio::cmd_reverse() {
    settings_.reverse = !settings_.reverse;
}

} // namespace studio
