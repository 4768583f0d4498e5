// Writes PNG files of the screen or of parts of it, for the icons and the
// guide's pictures (8-bit RGBA, no filtering, zlib compression).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace art {

// An RGBA picture, 8 bits a component, rows top to bottom.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba; // width * height * 4 bytes

    Picture() = default;
    Picture(int w, int h) : width(w), height(h), rgba(static_cast<std::size_t>(w) * h * 4, 0) {}
};

// The rectangle (x, y, w, h) of the screen in the colours of the display's
// colour table (6-bit components widened to 8 bits); pixels whose colour is
// `transparent` (0..255) get alpha 0, with -1 none does. The rectangle must
// lie on the screen.
Picture grab_screen(int x, int y, int w, int h, int transparent = -1);

// The picture enlarged by whole factor n (each pixel becomes n x n).
Picture scaled(const Picture& p, int n);

// Writes the picture as an 8-bit RGBA PNG; throws platform::PlatformError
// when the file cannot be written (an old file stays as it was).
void write_png(const std::string& name, const Picture& p);

// Reads a PNG file in the form write_png writes (8-bit RGBA, not
// interlaced, every row unfiltered); nothing for any other file.
std::optional<Picture> read_png(const std::string& name);

} // namespace art
