// The status row inside tools and modes: a line or two of help (the tool's
// name and how to go on and finish) shown in the window's overlay, above
// the picture, so that the tools can draw on every canvas pixel.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace studio {

// Breaks text at spaces into lines of at most columns characters (a word
// longer than a line is cut).
std::vector<std::string> wrap_text(std::string_view text, std::size_t columns);

// The text as overlay pixels: 320 x 8 per line of 40 columns of the
// built-in character set (at most 3 lines), text colour on back colour;
// the name before the first colon in name_colour (-1: the text colour).
std::vector<std::uint8_t> overlay_text(std::string_view text, int text_colour, int back_colour,
                                       int name_colour = -1);

// Shows text in the overlay (in the interface colours of the palette now)
// for its lifetime, with Esc ending the tool as both buttons do (unless
// escape_ends is false: for tools that read Esc themselves); at its end the
// overlay goes and the keys typed meanwhile are dropped, so that none of
// them runs as a command after the tool.
class ToolStatus {
  public:
    // top: the help sits at the top of the screen (for modes that use the
    // bottom rows themselves).
    explicit ToolStatus(std::string_view text, bool escape_ends = true, bool top = false);
    ~ToolStatus();
    // Shows other text (a refusal, a new phase) in its place.
    void show(std::string_view text);

  private:
    bool top_;
    ToolStatus(const ToolStatus&) = delete;
    ToolStatus& operator=(const ToolStatus&) = delete;
};

// For a tool whose help shows elsewhere: Esc ends it as both buttons do
// for the guard's lifetime, and the keys typed meanwhile are dropped at
// its end.
class EscapeEnds {
  public:
    EscapeEnds();
    ~EscapeEnds();
    EscapeEnds(const EscapeEnds&) = delete;
    EscapeEnds& operator=(const EscapeEnds&) = delete;
};

// The help of the tools and modes, as the overlay shows it.
namespace hint {
inline constexpr std::string_view rect =
    "Rectangle: left draws, right-drag sizes, both buttons or Esc end";
inline constexpr std::string_view round =
    "Rounded rectangle: left draws, right-drag sizes, both buttons or Esc end";
inline constexpr std::string_view ellipse =
    "Ellipse: left draws, right-drag sizes, both buttons or Esc end";
inline constexpr std::string_view freehand =
    "Freehand: hold left to draw, both buttons or Esc end";
inline constexpr std::string_view freeshape =
    "Closed shape: hold left to draw, both buttons or Esc end";
inline constexpr std::string_view polygon_click =
    "Polygon: left adds a corner, right closes it; Esc and a click cancel";
inline constexpr std::string_view polygon_drag =
    "Polygon: hold left and draw the edge, release closes it; a key cancels";
inline constexpr std::string_view spray = "Spray: hold left to spray, both buttons or Esc end";
inline constexpr std::string_view type =
    "Text: click a place, type; F1-F5 font, Esc leaves the place, right click ends";
inline constexpr std::string_view panel =
    "Panel: click a tool or a setting; Tab, Esc or the right button close it";
inline constexpr std::string_view designer =
    "Designer 1: click, type a label, Enter. 2: boxes, left places, right sizes. "
    "3: regions, named. Both buttons: next";
inline constexpr std::string_view block_editor =
    "Block editor: left/right paint fgd/bkg, click colours, GRID, UNDO; click the preview: "
    "left keeps, right drops";
} // namespace hint

} // namespace studio
