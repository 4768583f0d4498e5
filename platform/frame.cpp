// The picture as a window shows it: the screen through the colour table,
// the status overlay, and the mouse cursor over it when the driver shows it.
#include <algorithm>

#include "platform/internal.h"

namespace platform::detail {

namespace {

// The driver's default arrow: screen mask (AND) and cursor mask (XOR), one
// word a row, bit 15 the leftmost pixel.
constexpr std::uint16_t kArrowScreen[16] = {0x3FFF, 0x1FFF, 0x0FFF, 0x07FF, 0x03FF, 0x01FF,
                                            0x00FF, 0x007F, 0x003F, 0x001F, 0x01FF, 0x10FF,
                                            0x30FF, 0xF87F, 0xF87F, 0xFC3F};
constexpr std::uint16_t kArrowCursor[16] = {0x0000, 0x4000, 0x6000, 0x7000, 0x7800, 0x7C00,
                                            0x7E00, 0x7F00, 0x7F80, 0x7C00, 0x6C00, 0x4600,
                                            0x0600, 0x0300, 0x0300, 0x0000};

// The cursor mask inverts the low four bits, which turns black to white
// in the start palette and keeps the pixel visible on other colours.
constexpr std::uint8_t kCursorXor = 0x0F;

} // namespace

void compose_frame(std::uint32_t* out, bool blink_on) {
    const auto& scr = screen_memory();
    const auto& dac = dac_memory();
    std::uint32_t lut[256];
    for (int i = 0; i < 256; ++i) {
        auto up = [&](int c) {
            return static_cast<std::uint32_t>(((c & 63) << 2) | ((c & 63) >> 4));
        };
        lut[i] = 0xFF000000u | up(dac[i * 3]) << 16 | up(dac[i * 3 + 1]) << 8 | up(dac[i * 3 + 2]);
    }
    std::uint8_t pix[kScreenBytes];
    std::copy(scr.begin(), scr.end(), pix);
    const auto& con = session().console;
    if (con.cursor_visible && blink_on) {
        int col = std::min(con.col, 40);
        for (int r = 6; r < 8; ++r)
            for (int c = 0; c < 8; ++c)
                pix[(con.row - 1) * 8 * kScreenWidth + r * kScreenWidth + (col - 1) * 8 + c] =
                    static_cast<std::uint8_t>(con.color);
    }
    draw_overlay(pix);
    const auto& m = session().mouse;
    if (m.present && m.show_count >= 0) {
        const std::uint16_t* sm = m.custom_shape ? m.screen_mask.data() : kArrowScreen;
        const std::uint16_t* cm = m.custom_shape ? m.cursor_mask.data() : kArrowCursor;
        int left = m.x / 2 - m.hot_x, top = m.y - m.hot_y;
        for (int r = 0; r < 16; ++r) {
            int y = top + r;
            if (y < 0 || y >= kScreenHeight) continue;
            for (int c = 0; c < 16; ++c) {
                int x = left + c;
                if (x < 0 || x >= kScreenWidth) continue;
                std::uint16_t bit = static_cast<std::uint16_t>(0x8000 >> c);
                std::uint8_t& p = pix[x + kScreenWidth * y];
                if (!(sm[r] & bit)) p = 0;
                if (cm[r] & bit) p ^= kCursorXor;
            }
        }
    }
    for (int i = 0; i < kScreenBytes; ++i)
        out[i] = lut[pix[i]];
}

} // namespace platform::detail
