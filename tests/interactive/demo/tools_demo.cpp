// Tries one interactive tool in a real window (or headless with --script):
//   tools_demo TOOL [options]
// TOOL is one of recttool, roundtool, ellipsetool, freehand, freeshape,
// polyfill, polydrag, editstr, gtype, spray, getclick. The screen starts
// with colour bars so that rubber bands show on something; the tool runs
// until the user ends it the tool's own way (both buttons for the shape
// tools, spray and the stroke tools; a right click for gtype; Enter or Esc
// for editstr; one gesture for getclick), or the window is closed.
// Takes the common options (--scale, --headless, --script FILE, ...).
#include <cstdio>
#include <cstring>
#include <string>

#include "core/core.h"
#include "devices/devices.h"
#include "platform/console.h"
#include "platform/display.h"
#include "platform/errors.h"
#include "platform/session.h"
#include "shapes/polytools.h"
#include "shapes/shapes.h"
#include "shapes/shapetools.h"
#include "tools/editstr.h"
#include "tools/getclick.h"
#include "tools/gtype.h"
#include "tools/spray.h"

namespace {

using luminar::i16;

void bars() {
    for (int y = 16; y < 200; ++y)
        for (int x = 0; x < 320; ++x)
            platform::screen()[x + 320 * y] =
                static_cast<std::uint8_t>(16 + (x / 20) + 16 * (y / 46));
}

void run(const std::string& tool) {
    luminar::fillinfo solid{};
    if (tool == "recttool") {
        luminar::recttool(14, 15, 3, solid);
    } else if (tool == "roundtool") {
        luminar::roundtool(14, 15, 3);
    } else if (tool == "ellipsetool") {
        luminar::ellipsetool(14, 15, 3, solid);
    } else if (tool == "freehand") {
        luminar::freehand(14);
    } else if (tool == "freeshape") {
        luminar::freeshape(14);
    } else if (tool == "polyfill" || tool == "polydrag") {
        luminar::setfgd(14);
        luminar::setbkg(15);
        luminar::polyfill(solid, {}, tool == "polydrag" ? 1 : 0);
    } else if (tool == "editstr") {
        std::string text = "edit this field";
        i16 code = 0;
        luminar::editstr(code, 2, 3, text);
        platform::locate(1, 1);
        platform::print("exit " + std::to_string(code) + " [" + text + "]", false);
    } else if (tool == "gtype") {
        luminar::gtype();
    } else if (tool == "spray") {
        luminar::setfgd(32);
        luminar::setbkg(47);
        luminar::spray(0);
    } else if (tool == "getclick") {
        i16 code = 0, x = 0, y = 0;
        luminar::getclick(code, x, y);
        platform::locate(1, 1);
        platform::print("gesture " + std::to_string(code) + " at " + std::to_string(x) + "," +
                            std::to_string(y),
                        false);
    } else {
        throw std::invalid_argument("unknown tool: " + tool);
    }
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2 || argv[1][0] == '-') {
        std::fprintf(stderr, "usage: tools_demo TOOL [options]\n");
        return 2;
    }
    const std::string tool = argv[1];
    try {
        auto parsed = platform::parse_options(argc - 1, argv + 1);
        parsed.options.title = "LUMINAR tools: " + tool;
        platform::start(parsed.options);
        if (!platform::set_graphics_mode()) throw platform::PlatformError("no graphics mode");
        i16 status = 0, buttons = 0;
        luminar::mreset(status, buttons);
        bars();
        platform::locate(1, 1);
        platform::print(tool, false);
        run(tool);
        // Shows the result for a moment, as long as the window is open.
        for (int i = 0; i < 70; ++i)
            platform::wait_retrace();
    } catch (const platform::QuitRequested&) {
    } catch (const std::exception& e) {
        platform::stop();
        std::fprintf(stderr, "tools_demo: %s\n", e.what());
        return 1;
    }
    platform::stop();
    return 0;
}
