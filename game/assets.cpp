// Asset preparation: the saved palette, the sprite sheet cut into image
// blocks by its region table, the flicker colours and the empty scene.
#include <algorithm>
#include <array>
#include <string>

#include "core/core.h"
#include "devices/devices.h"
#include "game/module.h"
#include "game/regions.h"
#include "imagefile/pcx.h"
#include "platform/capture.h"
#include "platform/display.h"
#include "shapes/shapes.h"

namespace kestrevance {

namespace {

// The region table as the module keeps it: five parallel arrays 0..bn.
std::array<i16, bn + 1> x0, y0, x1, y1;
std::array<std::string, bn + 1> des;

luminar::fillinfo ff{};

} // namespace

std::span<i16> slot(std::vector<i16>& blocks, int slot_len, int k) {
    return std::span<i16>(blocks).subspan(static_cast<std::size_t>(k) * slot_len);
}

SavedRect save_rect(i16 x, i16 y, int w, int h, std::span<i16> dest) {
    // The sprites never start left of or above the screen, but the corner is
    // held on it all the same; the far corner is cut at the right and bottom.
    SavedRect at;
    at.x = std::clamp<i16>(x, 0, platform::kScreenWidth - 1);
    at.y = std::clamp<i16>(y, 0, platform::kScreenHeight - 1);
    const int x2 = std::min(at.x + w - 1, platform::kScreenWidth - 1);
    const int y2 = std::min(at.y + h - 1, platform::kScreenHeight - 1);
    platform::capture(at.x, at.y, x2, y2, dest);
    return at;
}

void restore_rect(const SavedRect& at, std::span<const i16> src) {
    luminar::gput(at.x, at.y, 65535, 65535, src, 0);
}

void prepare_assets(const std::string& sheet_path) {
    // 1. The palette of the freshly set mode, for the credits.
    g.savedpal.assign(platform::kPaletteBytes, '\0');
    luminar::getpal(g.savedpal);

    // 2. The sheet onto the screen, with its palette.
    luminar::loadpcx(sheet_path);

    // 3.
    g.fc = luminar::getfgd();
    g.bc = luminar::getbkg();

    // 4. The region table.
    for (int r = 0; r <= bn; ++r) {
        x0[r] = kRegions[r].x0;
        y0[r] = kRegions[r].y0;
        x1[r] = kRegions[r].x1;
        y1[r] = kRegions[r].y1;
        des[r] = std::string(kRegions[r].des);
        des[r].resize(16, ' ');
    }

    // 5. The block arrays, the building table and the flicker colours.
    g.screenbuf.assign(kScreenSlot, 0);
    g.bldgimg.assign(10 * kBigSlot, 0);
    g.launchimg.assign(4 * kBigSlot, 0);
    g.explimg.assign(9 * kBigSlot, 0);
    g.intimg.assign(9 * kSmallSlot, 0);
    g.misimg.assign(4 * kSmallSlot, 0);
    g.bldg = {};

    // 6. The 32 colours of the flicker source, 128..159.
    for (i16 i = 0; i < 32; ++i) {
        const i16 index = static_cast<i16>(128 + i);
        luminar::getrgb(index, g.flickred[i], g.flickgreen[i], g.flickblue[i]);
    }

    // 7. Cut the sprites out of the sheet.
    auto cut = [](int r, int size, std::vector<i16>& blocks, int slot_len, int k) {
        platform::capture(x0[r], y0[r], x0[r] + size - 1, y0[r] + size - 1,
                          slot(blocks, slot_len, k));
    };
    for (int r = 0; r <= 9; ++r)
        cut(r, 16, g.bldgimg, kBigSlot, r);
    for (int r = 10; r <= 13; ++r)
        cut(r, 16, g.launchimg, kBigSlot, r - 10);
    for (int r = 14; r <= 21; ++r)
        cut(r, 16, g.explimg, kBigSlot, r - 13);
    for (int r = 22; r <= 29; ++r)
        cut(r, 8, g.intimg, kSmallSlot, r - 21);
    for (int r = 30; r <= 32; ++r)
        cut(r, 8, g.misimg, kSmallSlot, r - 29);

    // 8., 9. The empty scene, kept whole.
    drawscene();
    platform::capture(0, 0, 319, 199, g.screenbuf);

    // 10.
    g.siren = "T255L63CDEFGABAGFEDCDEFGABAGFED";
    g.soundon = -1;
    g.speed = 3;
}

void drawscene() {
    luminar::setmode(0);
    // The black band behind the status line.
    luminar::rectangle(0, 0, 319, 47, 0, 0, 2);
    // The sky: a dithered gradient from 176 at the top to 191 at the horizon.
    g.fc = 176;
    g.bc = 191;
    luminar::setfgd(176);
    luminar::setbkg(191);
    ff.dither = -1;
    ff.filltype = -1;
    luminar::setmode(0);
    luminar::fillrect(0, 8, 319, 169, g.fc, g.bc, 2, ff);
    // The ground: from 160 to 171.
    g.fc = 160;
    g.bc = 171;
    luminar::setfgd(160);
    luminar::setbkg(171);
    luminar::fillrect(0, 170, 319, 199, g.fc, g.bc, 2, ff);
    ff.filltype = 0;
}

} // namespace kestrevance
