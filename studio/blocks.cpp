// Block commands: a block cut from the canvas with boxdrag, edited in the
// image editor and put back, or stretched onto a second box.
#include <algorithm>
#include <cstring>

#include "core/core.h"
#include "devices/devices.h"
#include "platform/capture.h"
#include "platform/display.h"
#include "shapes/shapes.h"
#include "studio/statusrow.h"
#include "studio/studio.h"
#include "tools/editimage.h"

namespace studio {

using namespace luminar;

namespace {

// The largest block the image editor is given; a bigger pick gets a message and nothing is cut.
constexpr int kEditMaxW = 64, kEditMaxH = 176;

// The block of the canvas rectangle (x, y, w x h), cut to the screen.
std::vector<std::int16_t> cut_block(const std::vector<std::uint8_t>& canvas, int x, int y, int w,
                                    int h) {
    // x and y go onto the screen first, so w and h are then cut to what is left of it and kept at
    // least 1; for example x = 300 with w = 48 gives w = 20.
    x = std::clamp(x, 0, 319);
    y = std::clamp(y, 0, 199);
    w = std::clamp(w, 1, 320 - x);
    h = std::clamp(h, 1, 200 - y);
    std::vector<std::int16_t> block(platform::block_words(w, h));
    // The first header word holds the width times 8 (20 wide gives 160) and the second the height;
    // the pixel bytes start after these 4 bytes, w per row.
    block[0] = static_cast<std::int16_t>(w * 8);
    block[1] = static_cast<std::int16_t>(h);
    auto* bytes = reinterpret_cast<std::uint8_t*>(block.data()) + 4;
    // Row r is w bytes from offset (y + r) * 320 + x of the canvas copy, one screen row being 320
    // bytes.
    for (int r = 0; r < h; ++r)
        std::memcpy(bytes + r * w, canvas.data() + (y + r) * 320 + x, static_cast<std::size_t>(w));
    return block;
}

} // namespace

void Studio::cmd_edit_block() {
    i16 x = 0, y = 0, w = 16, h = 16;
    if (!pick_box("Block: left takes it, right-drag sizes, Esc ends", x, y, w, h)) return;
    if (w > kEditMaxW || h > kEditMaxH) {
        message("The editor takes blocks up to 64 x 176");
        return;
    }
    std::vector<std::int16_t> image = cut_block(canvas_.pixels(), x, y, w, h);
    const std::vector<std::int16_t> backup = image;
    i16 result = 0;
    guarded([&] {
        const Snapshot before = canvas_.snapshot();
        const ToolStatus status(hint::block_editor, false);
        editimage(result, image, backup);
        mwait();
        // The editor draws over the screen, so the canvas is put back first, and the edited block
        // is written on it only when the editor's result is -1.
        canvas_.restore(before);
        if (result == -1) platform::put_block(x, y, image);
    });
    // block_ takes the edited image even when the edit is dropped.
    block_ = image;
    message(result == -1 ? "Block put back" : "Edit dropped");
}

void Studio::cmd_stretch_block() {
    i16 x = 0, y = 0, w = 16, h = 16;
    if (!pick_box("Stretch from: left takes, right-drag sizes, Esc ends", x, y, w, h)) return;
    block_ = cut_block(canvas_.pixels(), x, y, w, h);
    // The second pick starts from the first box's place and size, since x, y, w and h are reused;
    // Escape here leaves block_ holding the new cut.
    if (!pick_box("Stretch onto: left puts it, right-drag sizes, Esc ends", x, y, w, h)) return;
    guarded([&] {
        // The casts make the far corner values rather than i16 variables, so the int overload of
        // blkstretch runs and nothing is written back.
        blkstretch(x, y, static_cast<i16>(x + w - 1), static_cast<i16>(y + h - 1), block_);
    });
}

} // namespace studio
