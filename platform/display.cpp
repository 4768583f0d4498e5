// Display: screen memory, screen modes, retrace waits, the colour table and
// the built-in character set.
#include "platform/display.h"

#include <cmath>
#include <cstdio>

#include "platform/internal.h"
#include "platform/script.h"
#include "platform/tracerecord.h"

namespace platform {

// The glyph table that bios_font returns: 256 glyphs of 8 bytes each, defined in font8x8.cpp.
extern const std::uint8_t kFont8x8[256 * 8];

namespace detail {

// Fills dac with 768 bytes, three per entry. Entries 0..15 come from the 16-colour table and
// 16..31 are greys. Entries 32..247 hold nine rings of 24 hues.
void default_palette(std::array<std::uint8_t, kPaletteBytes>& dac) {
    // The sixteen colours of the 16-colour modes.
    static constexpr std::uint8_t ega[16][3] = {
        {0, 0, 0},    {0, 0, 42},   {0, 42, 0},   {0, 42, 42},  {42, 0, 0},   {42, 0, 42},
        {42, 21, 0},  {42, 42, 42}, {21, 21, 21}, {21, 21, 63}, {21, 63, 21}, {21, 63, 63},
        {63, 21, 21}, {63, 21, 63}, {63, 63, 21}, {63, 63, 63}};
    // Sixteen greys.
    static constexpr std::uint8_t grey[16] = {0,  5,  8,  11, 14, 17, 20, 24,
                                              28, 32, 36, 40, 45, 50, 56, 63};
    // Nine rings of 24 hues: three intensities, each at three saturations,
    // given by the five levels a component steps through.
    static constexpr std::uint8_t levels[9][5] = {
        {0, 16, 31, 47, 63}, {31, 39, 47, 55, 63}, {45, 49, 54, 58, 63},
        {0, 7, 14, 21, 28},  {14, 17, 21, 24, 28}, {20, 22, 24, 26, 28},
        {0, 4, 8, 12, 16},   {8, 10, 12, 14, 16},  {11, 12, 13, 15, 16}};
    // The hue ring as level numbers of red, green and blue.
    static constexpr std::uint8_t ring[24][3] = {
        {0, 0, 4}, {1, 0, 4}, {2, 0, 4}, {3, 0, 4}, {4, 0, 4}, {4, 0, 3}, {4, 0, 2}, {4, 0, 1},
        {4, 0, 0}, {4, 1, 0}, {4, 2, 0}, {4, 3, 0}, {4, 4, 0}, {3, 4, 0}, {2, 4, 0}, {1, 4, 0},
        {0, 4, 0}, {0, 4, 1}, {0, 4, 2}, {0, 4, 3}, {0, 4, 4}, {0, 3, 4}, {0, 2, 4}, {0, 1, 4}};
    // The fill is needed because entries 248..255 are never written below; without it they would
    // keep their old bytes instead of turning black.
    dac.fill(0);
    for (int i = 0; i < 16; ++i)
        for (int c = 0; c < 3; ++c)
            dac[i * 3 + c] = ega[i][c];
    for (int i = 0; i < 16; ++i)
        for (int c = 0; c < 3; ++c)
            dac[(16 + i) * 3 + c] = grey[i];
    // Entry 32 + r*24 + h takes each component from levels row r, picked by the ring's level
    // number. For example, r=3, h=9 gives ring {4,1,0} over {0,7,14,21,28}, so entry 113 becomes
    // red 28, green 7, blue 0.
    for (int r = 0; r < 9; ++r)
        for (int h = 0; h < 24; ++h)
            for (int c = 0; c < 3; ++c)
                dac[(32 + r * 24 + h) * 3 + c] = levels[r][ring[h][c]];
    // Entries 248..255 stay black.
}

} // namespace detail

using namespace detail;

// Writes through this pointer land in the bytes that compose_frame copies for the next picture.
std::uint8_t* screen() {
    return screen_memory().data();
}

// On refusal it returns before touching the screen, palette or console. The backend is told last,
// after all the new state is in place.
bool set_graphics_mode() {
    auto& s = session();
    // A script can stand for a machine without the 256-colour mode.
    if (s.script && !s.script->setup().graphics_available) {
        trace_event("mode refused");
        return false;
    }
    screen_memory().fill(0);
    default_palette(dac_memory());
    s.graphics_mode = true;
    // Resets the cursor position and text colour to ConsoleState's defaults.
    s.console = ConsoleState{};
    trace_event("mode graphics");
    s.backend->mode_changed();
    return true;
}

// Only the flag changes; the screen memory and colour table keep their bytes.
void set_text_mode() {
    auto& s = session();
    s.graphics_mode = false;
    trace_event("mode text");
    s.backend->mode_changed();
}

void wait_retrace() {
    double t = now();
    // k is the next 1/70 s boundary strictly after t. The 1e-9 makes a product that rounds just
    // below a whole number, such as 6.9999999999, count as that boundary. For t=0.1, k=8, so the
    // wait ends at about 0.1143 s.
    double k = std::floor(t * kRefreshHz + 1e-9) + 1.0;
    wait_until(k / kRefreshHz);
}

void dac_set(int index, std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    // Out-of-range indices wrap, so 256 becomes 0 and -1 becomes 255.
    int i = index & 255;
    auto& d = dac_memory();
    d[i * 3] = r & 63;
    d[i * 3 + 1] = g & 63;
    d[i * 3 + 2] = b & 63;
    // The trace records the masked values, the same ones stored.
    trace_record(TraceRecord::of_dac(now(), i, r & 63, g & 63, b & 63));
}

void dac_get(int index, std::uint8_t& r, std::uint8_t& g, std::uint8_t& b) {
    int i = index & 255;
    const auto& d = dac_memory();
    r = d[i * 3];
    g = d[i * 3 + 1];
    b = d[i * 3 + 2];
}

void dac_write(int first, std::span<const std::uint8_t> rgb) {
    if (first < 0 || first > 255) return;
    // Only whole triples count, capped at the table's end. For example, first=250 with 30 bytes
    // writes 6 entries.
    std::size_t count = std::min<std::size_t>(rgb.size() / 3, 256 - first);
    if (count == 0) return;
    auto& d = dac_memory();
    // The line gives the start, the count, then each stored byte as two hex digits.
    std::string line = "dacw " + std::to_string(first) + " " + std::to_string(count) + " ";
    static const char* hex = "0123456789abcdef";
    for (std::size_t i = 0; i < count * 3; ++i) {
        std::uint8_t v = rgb[i] & 63;
        d[first * 3 + i] = v;
        line += hex[v >> 4];
        line += hex[v & 15];
    }
    trace_event(line);
}

void dac_read(int first, std::span<std::uint8_t> rgb) {
    if (first < 0 || first > 255) return;
    // Bytes of rgb beyond count*3 are left as they were.
    std::size_t count = std::min<std::size_t>(rgb.size() / 3, 256 - first);
    const auto& d = dac_memory();
    for (std::size_t i = 0; i < count * 3; ++i)
        rgb[i] = d[first * 3 + i];
}

void dac_grey(int first, int count) {
    // The sum is done in long long so first+count cannot overflow int. With first=-5 and count=10,
    // entries 0..4 change; an empty range returns without a trace line.
    long long lo = std::max(first, 0);
    long long hi = std::min<long long>(static_cast<long long>(first) + count, 256);
    if (hi <= lo) return;
    auto& d = dac_memory();
    std::string line = "dacw " + std::to_string(lo) + " " + std::to_string(hi - lo) + " ";
    static const char* hex = "0123456789abcdef";
    for (long long i = lo; i < hi; ++i) {
        int r = d[i * 3], g = d[i * 3 + 1], b = d[i * 3 + 2];
        // Adding 50 rounds to the nearest value: pure red 63 gives (1890+50)/100 = 19.
        auto v = static_cast<std::uint8_t>((30 * r + 59 * g + 11 * b + 50) / 100);
        d[i * 3] = d[i * 3 + 1] = d[i * 3 + 2] = v;
        for (int c = 0; c < 3; ++c) {
            line += hex[v >> 4];
            line += hex[v & 15];
        }
    }
    trace_event(line);
}

const std::uint8_t* bios_font() {
    return kFont8x8;
}

} // namespace platform
