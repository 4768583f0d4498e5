// Screen capture into image blocks, the plain block copy, and point.
#include "platform/capture.h"

#include <algorithm>
#include <cstdlib>
#include <string>

#include "platform/display.h"
#include "platform/errors.h"
#include "platform/internal.h"

namespace platform {

namespace {

bool on_screen(int x, int y) {
    return x >= 0 && x < kScreenWidth && y >= 0 && y < kScreenHeight;
}

// Block bytes live in 16-bit words, low byte first.
void put_byte(std::span<std::int16_t> words, std::size_t i, std::uint8_t v) {
    // Byte i lives in word i / 2; an odd i is the high byte and an even i the low one, and the
    // other half of the word is kept, so byte 5 lands in the high byte of word 2.
    auto w = static_cast<std::uint16_t>(words[i / 2]);
    if (i % 2)
        w = static_cast<std::uint16_t>((w & 0x00FF) | (v << 8));
    else
        w = static_cast<std::uint16_t>((w & 0xFF00) | v);
    words[i / 2] = static_cast<std::int16_t>(w);
}

std::uint8_t get_byte(std::span<const std::int16_t> words, std::size_t i) {
    auto w = static_cast<std::uint16_t>(words[i / 2]);
    return static_cast<std::uint8_t>(i % 2 ? w >> 8 : w & 0xFF);
}

} // namespace

// Both corners and the size of dest are checked before anything is written, so a throw leaves dest
// unchanged.
void capture(int x1, int y1, int x2, int y2, std::span<std::int16_t> dest) {
    if (!on_screen(x1, y1) || !on_screen(x2, y2))
        throw PlatformError("capture: corner outside the screen (" + std::to_string(x1) + ", " +
                            std::to_string(y1) + ")-(" + std::to_string(x2) + ", " +
                            std::to_string(y2) + ")");
    // Corners (10, 5) and (7, 9) give left 7, top 5 and a 4 x 5 block, so block_words gives (4 +
    // 20 + 1) / 2 = 12 words.
    int left = std::min(x1, x2), top = std::min(y1, y2);
    int w = std::abs(x2 - x1) + 1, h = std::abs(y2 - y1) + 1;
    std::size_t need = block_words(w, h);
    if (dest.size() < need)
        throw PlatformError("capture: array too small for a " + std::to_string(w) + " x " +
                            std::to_string(h) + " block (" + std::to_string(need) +
                            " words needed, " + std::to_string(dest.size()) + " left)");
    // The width is stored times 8; put_block shifts it back by 3.
    dest[0] = static_cast<std::int16_t>(w * 8);
    dest[1] = static_cast<std::int16_t>(h);
    const std::uint8_t* scr = screen();
    // Bytes 0 to 3 are the two size words, so pixels start at byte 4.
    std::size_t i = 4;
    for (int y = top; y < top + h; ++y)
        for (int x = left; x < left + w; ++x)
            put_byte(dest, i++, scr[x + kScreenWidth * y]);
}

void put_block(int x, int y, std::span<const std::int16_t> src) {
    if (src.size() < 2)
        throw PlatformError("put_block: the array ends before the block's size words");
    // The words are read as unsigned, so a stored 320 * 8 = 2560 comes back as 320.
    int w = static_cast<std::uint16_t>(src[0]) >> 3;
    int h = static_cast<std::uint16_t>(src[1]);
    // An empty block returns before the bounds checks, so any x and y are accepted for it.
    if (w == 0 || h == 0) return;
    if (src.size() < block_words(w, h))
        throw PlatformError("put_block: a " + std::to_string(w) + " x " + std::to_string(h) +
                            " block would pass the end of its array");
    // Every check comes before the first pixel is written, so a block is never partly drawn.
    if (x < 0 || y < 0 || x + w > kScreenWidth || y + h > kScreenHeight)
        throw PlatformError("put_block: a " + std::to_string(w) + " x " + std::to_string(h) +
                            " block at (" + std::to_string(x) + ", " + std::to_string(y) +
                            ") leaves the screen");
    std::uint8_t* scr = screen();
    std::size_t i = 4;
    for (int r = 0; r < h; ++r)
        for (int c = 0; c < w; ++c)
            scr[x + c + kScreenWidth * (y + r)] = get_byte(src, i++);
}

int point(int x, int y) {
    return on_screen(x, y) ? screen()[x + kScreenWidth * y] : -1;
}

} // namespace platform
