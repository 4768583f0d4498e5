// Layout commands: the layout designer over the canvas, and running a
// layout file that it wrote.
#include <string>
#include <vector>

#include "devices/devices.h"
#include "platform/console.h"
#include "platform/errors.h"
#include "platform/files.h"
#include "studio/layoutfile.h"
#include "studio/statusrow.h"
#include "studio/studio.h"
#include "tools/layout.h"

namespace studio {

void Studio::cmd_layout() {
    const std::string name = designer_file_name();
    // An empty name means no file was chosen. If a message is already pending, it is left in place
    // rather than overwritten.
    if (name.empty()) {
        if (pending_message_.empty()) message("Layout cancelled: no file name");
        return;
    }
    if (platform::file_exists(name) && !confirm(name + " exists. Replace it? (Y/N)")) {
        message("Layout not written: " + name + " kept as it was");
        return;
    }
    // The regions the designer made come back here.
    std::vector<luminar::regioninfo> regions;
    bool done = false;
    // The canvas is restored on both paths. On a throw, the lambda puts the canvas back and
    // rethrows so guarded receives the error with this prefix, and done stays false.
    guarded(
        [&] {
            const Snapshot before = canvas_.snapshot();
            const ToolStatus status(hint::designer, true, true);
            try {
                luminar::layout(regions, name);
            } catch (...) {
                canvas_.restore(before);
                throw;
            }
            luminar::mwait();
            canvas_.restore(before);
            done = true;
        },
        "Layout not written: ");
    if (!done) return; // the error is on the status row
    if (regions.empty()) {
        message("Layout cancelled: no file name");
        return;
    }
    // No region comes back as one all-zero record.
    const luminar::regioninfo& r0 = regions[0];
    // The designer reports "no regions" as a single record with zero x1 and y1 and a NUL first
    // description byte. That record is counted as 0 regions, not 1.
    const bool none = regions.size() == 1 && r0.x1 == 0 && r0.y1 == 0 && r0.des[0] == 0;
    message("Layout written with " + std::to_string(none ? 0 : regions.size()) +
            " regions: F6 runs it");
}

void Studio::cmd_run_layout() {
    const std::string name = existing_name(ask_file_name("C:*.BAS", "Layout file:", ".BAS"));
    draw_status();
    if (name.empty()) {
        if (pending_message_.empty()) message("Run cancelled");
        return;
    }
    std::string why;
    // The open is tried before parsing, so a missing or unreadable file is reported with the
    // platform's reason rather than as a parse error.
    if (!platform::InputFile::try_open(name, &why)) {
        message("Cannot open " + name + ": " + why);
        return;
    }
    LayoutParse parsed;
    bool read = false;
    guarded(
        [&] {
            parsed = read_layout(name);
            read = true;
        },
        "Not run: ");
    if (!read) return;
    if (!parsed.ok) {
        platform::beep();
        message("Line " + std::to_string(parsed.line) + ": " + parsed.error);
        return;
    }
    // The whole file is parsed and checked before settle_unsaved and any drawing, so a file that
    // fails to parse never changes the canvas.
    if (!settle_unsaved()) return;
    guarded([&] { run_layout(parsed.program); });
    int labels = 0, rects = 0;
    // The ternary chooses which counter to increment; every step that is not a label is a
    // rectangle.
    for (const auto& st : parsed.program.steps)
        (st.kind == LayoutStep::Kind::label ? labels : rects)++;
    message(name + ": " + std::to_string(labels) + " labels " + std::to_string(rects) + " rects " +
            std::to_string(parsed.program.regions.size()) + " regions");
}

} // namespace studio
