// PCX image files: 256-colour, single-plane, 8 bits a pixel, run-length
// encoded, with the 256-colour palette trailer at the end of the file.
#pragma once

#include <cstdint>
#include <string>

namespace platform {
class InputFile;
}

namespace luminar {

// Reads a 256-colour PCX file, sets the display's palette from its trailer
// (each byte divided by 4) and draws the image from the screen's top-left
// corner, whatever the file's xmin and ymin say. Lines wider than 320
// pixels are decoded in full and cut at the screen's edge; decoding stops
// after screen row 199. Pixels outside the image keep their colours.
//
// A file that cannot be opened, that is not a 256-colour PCX file (header
// bytes other than 10, 5, 1, 8; more than one plane; shorter than 129 bytes;
// no room for, or no marker 12 on, the 769-byte palette trailer), or whose
// geometry is nonsense is a bad file: nothing is drawn and the palette
// stays as it was. Nonsense geometry means a width (xmax - xmin + 1) or
// height (ymax - ymin + 1) below 1, or a bytes-per-line count below the
// width (0 and negative counts included); widths and heights are computed
// without 16-bit wrap-around.
//
// Compressed data that ends early: the rows it holds are drawn; a row that
// has begun when the data runs out is drawn as its line buffer stands
// (entries it did not reach keep the previous line's colours), and decoding
// stops. A row for which no byte at all is left is not drawn.
//
// Reports nothing and changes no drawing-context setting; the file is
// closed on every path. Only a read error of the platform's file service in
// the middle of a file that did open propagates, as platform::PlatformError.
//
// The compressed data is read in chunks of 8192 bytes, and each decoded
// line is copied to its screen row (the pixels putrun would write there).
void loadpcx(const std::string& name);

// What a look at a PCX file's header and trailer found: whether loadpcx
// would draw it, and if not, why.
enum class PcxVerdict {
    ok,           // loadpcx draws it
    cannot_open,  // no such file, no permission, not a regular file
    not_pcx,      // too short, wrong header bytes, no palette trailer
    bad_geometry, // width or height below 1, or lines shorter than the width
};

struct PcxCheck {
    PcxVerdict verdict = PcxVerdict::cannot_open;
    std::string reason;          // why the file could not be opened
    int width = 0;               // xmax - xmin + 1 (signed corners, no wrap-around)
    int height = 0;              // ymax - ymin + 1
    int bytes_per_line = 0;      // signed
    std::string palette;         // 768 display values (trailer bytes divided by 4)
    std::int64_t data_bytes = 0; // compressed bytes between header and trailer
};

// The checks loadpcx makes before it draws anything, on an open file (its
// read position is left anywhere) or on a file by name. loadpcx draws a
// file exactly when the verdict is ok; callers use this to learn in
// advance whether a load will do anything, and why not.
PcxCheck checkpcx(platform::InputFile& file);
PcxCheck checkpcx(const std::string& name);

// Saves the whole 320 x 200 screen and the display's palette (each 6-bit
// value times 4) as a 256-colour PCX file of 320 x 200 pixels, 320 bytes a
// line. Runs never cross the end of a row and hold at most 63 pixels; a
// single pixel below colour C0h is written as its own byte.
//
// While it encodes, each row in turn is inverted (exclusive-or, colour 255)
// and put back, as a progress mark; the screen is unchanged afterwards.
//
// Any file of that name is replaced only once the new one is whole. A
// failure (a name that cannot be created, a full disk) throws
// platform::PlatformError and leaves any old file as it was. On every path,
// the exceptional ones included, the screen is left as it was and the
// caller's write mode is restored. The file is a handle of this call alone,
// so nothing the caller holds open can clash with it.
void savepcx(const std::string& name);

} // namespace luminar
