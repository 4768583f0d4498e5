// The status row inside tools: text drawn into the window's overlay.
#include "studio/statusrow.h"

#include <algorithm>

#include "platform/display.h"
#include "platform/keyboard.h"
#include "platform/mouse_driver.h"
#include "platform/overlay.h"
#include "studio/canvas.h"

namespace studio {

namespace {

constexpr std::size_t kColumns = 40;
constexpr std::size_t kMaxLines = 3;
constexpr int kWidth = 320;

} // namespace

// Each line is cut at the last space at or before the column limit. For example, "ab cd" in 3
// columns gives "ab" and "cd". With no usable space, the line is cut hard at the limit.
std::vector<std::string> wrap_text(std::string_view text, std::size_t columns) {
    std::vector<std::string> lines;
    if (columns == 0) return lines;
    while (!text.empty()) {
        if (text.size() <= columns) {
            lines.emplace_back(text);
            break;
        }
        std::size_t cut = text.rfind(' ', columns);
        if (cut == std::string_view::npos || cut == 0) cut = columns;
        lines.emplace_back(text.substr(0, cut));
        text.remove_prefix(cut);
        // Spaces at the cut are dropped, so no line after the first starts with a blank.
        while (!text.empty() && text.front() == ' ')
            text.remove_prefix(1);
    }
    return lines;
}

std::vector<std::uint8_t> overlay_text(std::string_view text, int text_colour, int back_colour,
                                       int name_colour) {
    const std::size_t colon = text.find(':');
    // The text before the first colon is drawn in name_colour on the first line only. With no
    // colon, or a negative name_colour, the whole text uses text_colour.
    const std::size_t name_end = name_colour < 0 || colon == std::string_view::npos ? 0 : colon;
    std::vector<std::string> lines = wrap_text(text, kColumns);
    // Only the first three lines are drawn; the rest of the text is dropped.
    if (lines.size() > kMaxLines) lines.resize(kMaxLines);
    // Each line is a band of 8 pixel rows across the 320-pixel width, filled with the back colour.
    // Two lines give 5120 bytes.
    std::vector<std::uint8_t> pix(lines.size() * 8 * kWidth, static_cast<std::uint8_t>(back_colour));
    const std::uint8_t* font = platform::bios_font();
    // With no font, the band keeps its height but shows no text.
    if (font == nullptr) return pix;
    for (std::size_t l = 0; l < lines.size(); ++l)
        for (std::size_t c = 0; c < lines[l].size(); ++c) {
            // Each glyph is 8 bytes, one a pixel row, and bit 7 is the leftmost pixel.
            const std::uint8_t* glyph = font + 8 * static_cast<unsigned char>(lines[l][c]);
            const int colour = l == 0 && c < name_end ? name_colour : text_colour;
            for (int r = 0; r < 8; ++r)
                for (int b = 0; b < 8; ++b)
                    if (glyph[r] & (0x80 >> b))
                        pix[(l * 8 + static_cast<std::size_t>(r)) * kWidth + c * 8 +
                            static_cast<std::size_t>(b)] = static_cast<std::uint8_t>(colour);
        }
    return pix;
}

ToolStatus::ToolStatus(std::string_view text, bool escape_ends, bool top) : top_(top) {
    show(text);
    platform::mouse_set_escape_as_both(escape_ends);
}

void ToolStatus::show(std::string_view text) {
    const UiColours ui = ui_colours();
    platform::set_overlay(overlay_text(text, ui.text, ui.back, ui.accent), top_);
}

namespace {

void drop_keys() {
    try {
        // Reads keys until none are left, so keys typed during the tool are not seen by the studio
        // afterwards.
        while (!platform::inkey().empty()) {
        }
    } catch (...) {
        // A quit request while dropping the keys: the next poll sees it again.
    }
}

} // namespace

// Clears the overlay, stops treating Esc as both buttons, then drops the keys that are still
// waiting.
ToolStatus::~ToolStatus() {
    platform::clear_overlay();
    platform::mouse_set_escape_as_both(false);
    drop_keys();
}

EscapeEnds::EscapeEnds() {
    platform::mouse_set_escape_as_both(true);
}

EscapeEnds::~EscapeEnds() {
    platform::mouse_set_escape_as_both(false);
    // Keys are dropped only after Esc stops counting as both buttons.
    drop_keys();
}

} // namespace studio
