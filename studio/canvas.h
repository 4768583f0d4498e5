// The canvas: the whole 320 x 200 screen and its colour table, with the
// canvas pixels under the status row (text row 25, pixel rows 192..199)
// kept aside while the status row shows help or a message.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace studio {

inline constexpr int kStripTop = 192; // first pixel row of the status row
inline constexpr int kStatusRow = 25; // its text row

// A full copy of the canvas: pixels and palette string.
struct Snapshot {
    std::vector<std::uint8_t> pixels; // 64,000 bytes
    std::string palette;              // 768 bytes
};

class Canvas {
  public:
    Canvas();

    // True while the status row covers the canvas strip on the screen.
    bool status_shown() const { return status_shown_; }
    // Takes the screen's rows top..199 as the canvas strip; the status row
    // may then be drawn over them. top is kStripTop, or kStripTop - 8 for a
    // two-row message.
    void cover(int top = kStripTop);
    int covered_top() const { return top_; }
    // Puts the canvas strip back on the screen (the status row goes away).
    void uncover();

    // The canvas pixels (the screen, with the canvas strip where the status
    // row covers it).
    std::vector<std::uint8_t> pixels() const;
    // A full copy, and putting one back (pixels, strip and palette).
    Snapshot snapshot() const;
    void restore(const Snapshot& s);

  private:
    std::vector<std::int16_t> strip_; // image block of rows top_..199
    int top_ = kStripTop;
    bool status_shown_ = false;
};

// Palette indices for interface text that can be read whatever the
// palette: the brightest and the darkest entry (by weighted grey), and an
// accent: the most colourful bright entry (the text colour when none is).
struct UiColours {
    int text = 15;
    int back = 0;
    int accent = 15;
};
UiColours ui_colours();

} // namespace studio
