/*
 * Keeps the canvas whole while the status row is drawn over its bottom rows. cover captures the
 * screen from row top_ down into strip_ and sets status_shown_. pixels() copies the screen and
 * lays those saved rows over the copy, and uncover writes them back and clears the flag. snapshot
 * pairs those pixels with the palette, and restore writes a full screen back, which also takes the
 * status row away. ui_colours picks readable text, back and accent indices from the current colour
 * table.
 */
#include "studio/canvas.h"

#include <algorithm>
#include <cstring>

#include "devices/devices.h"
#include "platform/capture.h"
#include "platform/display.h"

namespace studio {

// Room for 16 full rows, enough for either strip top.
Canvas::Canvas() : strip_(platform::block_words(platform::kScreenWidth, 16)) {}

void Canvas::cover(int top) {
    // Any top other than kStripTop - 8 becomes kStripTop, so cover(100) covers from row 192.
    top_ = top == kStripTop - 8 ? top : kStripTop;
    platform::capture(0, top_, platform::kScreenWidth - 1, platform::kScreenHeight - 1, strip_);
    status_shown_ = true;
}

void Canvas::uncover() {
    if (!status_shown_) return;
    platform::put_block(0, top_, strip_);
    status_shown_ = false;
}

std::vector<std::uint8_t> Canvas::pixels() const {
    const std::uint8_t* s = platform::screen();
    std::vector<std::uint8_t> out(s, s + platform::kScreenBytes);
    if (status_shown_) {
        // The block's bytes follow its two header words, row by row.
        const auto* bytes = reinterpret_cast<const std::uint8_t*>(strip_.data()) + 4;
        std::memcpy(out.data() + top_ * platform::kScreenWidth, bytes,
                    static_cast<std::size_t>(platform::kScreenWidth) *
                        static_cast<std::size_t>(platform::kScreenHeight - top_));
    }
    return out;
}

Snapshot Canvas::snapshot() const {
    Snapshot s;
    s.pixels = pixels();
    s.palette.assign(platform::kPaletteBytes, '\0');
    luminar::getpal(s.palette);
    return s;
}

void Canvas::restore(const Snapshot& s) {
    if (s.pixels.size() == static_cast<std::size_t>(platform::kScreenBytes))
        std::memcpy(platform::screen(), s.pixels.data(), s.pixels.size());
    // The full screen just written already holds the canvas rows, so no strip is pending.
    status_shown_ = false;
    std::string now(platform::kPaletteBytes, '\0');
    luminar::getpal(now);
    // The palette is written only when it has the expected size and differs from the current one.
    if (s.palette.size() == now.size() && now != s.palette) luminar::setpal(s.palette);
}

UiColours ui_colours() {
    UiColours c;
    int best = -1, worst = 1 << 30;
    for (int i = 0; i < 256; ++i) {
        std::uint8_t r = 0, g = 0, b = 0;
        platform::dac_get(i, r, g, b);
        const int grey = 30 * r + 59 * g + 11 * b;
        // The strict comparisons keep the lowest index on ties.
        if (grey > best) best = grey, c.text = i;
        if (grey < worst) worst = grey, c.back = i;
    }
    int vivid = -1;
    // With no entry passing the test below, the accent stays the text colour.
    c.accent = c.text;
    for (int i = 0; i < 256; ++i) {
        std::uint8_t r = 0, g = 0, b = 0;
        platform::dac_get(i, r, g, b);
        const int hi = std::max({r, g, b}), lo = std::min({r, g, b});
        // Colourful and light enough to read on the dark back colour.
        const int grey = (30 * r + 59 * g + 11 * b) / 100;
        const int score = grey + (hi - lo);
        // For entry (63, 63, 0): grey = 5607 / 100 = 56, spread 63, score 119, so it qualifies;
        // (63, 0, 0) has grey 18 and is passed over.
        if (grey >= 35 && hi - lo >= 24 && score > vivid) vivid = score, c.accent = i;
    }
    return c;
}

} // namespace studio
