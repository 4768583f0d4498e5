/*
 * Runs a modal pixel editor: editimage checks the block's header and sizes, then an Editor draws
 * the screen once and turns each left or right click into one action until a click inside the
 * preview ends it. Pixels are single bytes after a four-byte header, and each edit updates the
 * image array, the magnified cell and every preview tile together. Grid lines are drawn in write
 * mode 3 (exclusive-or), so drawing them twice removes them.
 */
#include "tools/editimage.h"

#include "core/modeguard.h"
#include "devices/devices.h"
#include "platform/capture.h"
#include "platform/console.h"
#include "platform/sound.h"
#include "shapes/shapes.h"

namespace luminar {

namespace {

void fill(int x0, int y0, int x1, int y1, int colour) {
    const i16 c = static_cast<i16>(colour);
    rectangle(x0, y0, x1, y1, c, c, 2);
}

// One editing session: the block's geometry and the editor's state.
class Editor {
  public:
    // Magnification is 256 / w by 192 / h: an 8 x 8 block gives 32 x 24 pixel cells, a 50-wide
    // block 5-pixel cells over 250 pixels.
    Editor(std::span<i16> image, blockref backup, int w, int h)
        : image_(image), backup_(backup), w_(w), h_(h), zx_(256 / w), zy_(192 / h) {
        tiling_ = w == h && w <= 16;
        px_ = tiling_ ? 264 : 288 - w / 2;
        py_ = 24;
        grid_ = w < 32 && h < 32;
        fg_ = getfgd();
        bg_ = getbkg();
        // The panel is 8 x 32 cells of 6 x 3 pixels, spanning x 272..319 and y 102..197.
        pal_.cols = 8;
        pal_.cw = 6;
        pal_.ch = 3;
        pal_.rows = static_cast<i16>(256 / pal_.cols);
        pal_.x0 = static_cast<i16>(319 - pal_.cw * pal_.cols + 1);
        pal_.y0 = static_cast<i16>(199 - pal_.ch * pal_.rows - 1);
        pal_.x1 = static_cast<i16>(pal_.x0 + pal_.cw * pal_.cols);
        pal_.y1 = static_cast<i16>(pal_.y0 + pal_.ch * pal_.rows);
    }

    i16 run() {
        start();
        i16 result = 0;
        bool done = false;
        while (!done) {
            i16 b = 0, x = 0, y = 0;
            mget(b, x, y);
            if (b == 1 || b == 2) done = act(b, x, y, result);
        }
        mhide();
        return result;
    }

  private:
    // The labels go in text rows 1 and 2, matching the GRID band (y below 8) and the UNDO band (y
    // 8..15) that act tests.
    void start() {
        mwait();
        setmode(0);
        platform::cls();
        platform::locate(1, 35);
        platform::print("GRID", false);
        platform::locate(2, 35);
        platform::print("UNDO", false);
        platform::locate(12, 34);
        platform::print_using("## x ##", {static_cast<double>(w_), static_cast<double>(h_)}, false);
        platform::locate(1, 1);
        palgrid(pal_);
        setfgd(fg_);
        setbkg(bg_);
        showcolors(pal_, fg_, bg_);
        rectangle(px_ - 1, py_ - 1, px_ + w_, py_ + h_, 255, 0, 1);
        const int mw = zx_ * w_, mh = zy_ * h_;
        gline(i16(mw), 0, i16(mw), i16(mh), 255);
        gline(i16(mw + 1), 0, i16(mw + 1), i16(mh + 1), 255);
        gline(0, i16(mh), i16(mw), i16(mh), 255);
        gline(0, i16(mh + 1), i16(mw), i16(mh + 1), 255);
        redraw_block();
        redraw_preview();
        mshow();
    }

    // Acts on one mouse state with the left or right button; true when done.
    bool act(i16 b, int x, int y, i16& result) {
        // Branches are tested in order, so the UNDO test only sees y 8..15; a right click there
        // falls through to the tone.
        const int mw = zx_ * w_, mh = zy_ * h_;
        if (x < mw && y < mh) {
            mhide();
            set_pixel(x / zx_, y / zy_, b == 1 ? fg_ : bg_);
            mshow();
        } else if (x > mw && y < 8) {
            draw_grid();
            mwait();
            grid_ = !grid_;
        } else if (b == 1 && x > mw && y < 16) {
            // grid_ is set first so redraw_block draws fresh lines over the restored cells; the
            // backup reaches image_ by being put on screen and captured back.
            grid_ = true;
            mhide();
            platform::put_block(px_, py_, backup_);
            platform::capture(px_, py_, px_ + w_ - 1, py_ + h_ - 1, image_);
            redraw_block();
            redraw_preview();
            mshow();
        } else if (px_ < x && x < px_ + w_ && py_ < y && y < py_ + h_) {
            result = b == 1 ? -1 : 0;
            return true;
        } else if (pal_.x0 <= x && x < pal_.x1 && pal_.y0 <= y && y < pal_.y1) {
            // With the editor's panel, (280, 110) gives row (110 - 102) / 3 = 2 and column (280 -
            // 272) / 6 = 1, so colour 2 * 8 + 1 = 17.
            const i16 k =
                static_cast<i16>(((y - pal_.y0) / pal_.ch) * pal_.cols + (x - pal_.x0) / pal_.cw);
            (b == 1 ? fg_ : bg_) = k;
            mhide();
            setfgd(fg_);
            setbkg(bg_);
            showcolors(pal_, fg_, bg_);
            mshow();
        } else {
            platform::tone(50, 1);
        }
        return false;
    }

    void fill_cell(int col, int row, int colour) {
        fill(zx_ * col, zy_ * row, zx_ * col + zx_ - 1, zy_ * row + zy_ - 1, colour);
    }

    // Cells are filled opaquely, erasing any grid lines, so the grid is drawn again only while
    // grid_ is set.
    void redraw_block() {
        platform::put_block(px_, py_, backup_);
        for (int row = 0; row < h_; ++row)
            for (int col = 0; col < w_; ++col)
                fill_cell(col, row, blkpoint(i16(col), i16(row), image_));
        if (grid_) draw_grid();
    }

    // Copies of the preview: one, or 6 x 6 tiles of an 8 x 8 block and 3 x 3
    // of a 16 x 16 block; other tiled sizes have none (the bell).
    int tiles() const {
        if (!tiling_) return 1;
        if (w_ == 8) return 6;
        if (w_ == 16) return 3;
        return 0;
    }

    void redraw_preview() {
        const int n = tiles();
        if (n == 0) platform::beep();
        for (int j = 0; j < n; ++j)
            for (int i = 0; i < n; ++i)
                platform::put_block(px_ + w_ * i, py_ + h_ * j, image_);
    }

    // Lines lie on each cell's last pixel row and column, stopping at mw - 1 and mh - 1, clear of
    // the border at mw and mh; a crossing pixel is flipped twice and keeps its cell colour.
    void draw_grid() {
        mhide();
        setmode(3);
        const int mw = zx_ * w_, mh = zy_ * h_;
        for (int r = 0; r < h_; ++r) {
            const int y = zy_ * r + zy_ - 1;
            gline(0, i16(y), i16(mw - 1), i16(y), 255);
        }
        for (int c = 0; c < w_; ++c) {
            const int x = zx_ * c + zx_ - 1;
            gline(i16(x), 0, i16(x), i16(mh - 1), 255);
        }
        setmode(0);
        mshow();
    }

    void set_pixel(int col, int row, i16 k) {
        // Byte offset after the four header bytes; an odd offset is the word's high byte. For an
        // 8-wide block, column 3 of row 1 is byte 15: word 7, high byte.
        const std::size_t at = 4 + static_cast<std::size_t>(w_) * row + col;
        auto word = static_cast<u16>(image_[at / 2]);
        word = at % 2 ? static_cast<u16>((word & 0x00FF) | ((k & 0xFF) << 8))
                      : static_cast<u16>((word & 0xFF00) | (k & 0xFF));
        image_[at / 2] = static_cast<i16>(word);
        const int n = tiles();
        for (int j = 0; j < n; ++j)
            for (int i = 0; i < n; ++i)
                gpset(i16(px_ + w_ * i + col), i16(py_ + h_ * j + row), k);
        fill_cell(col, row, k);
        // fill_cell erased this cell's right and bottom lines; both are redrawn one pixel short,
        // so the corner stays unflipped as draw_grid leaves it.
        if (grid_) {
            setmode(3);
            const int x = zx_ * col + zx_ - 1, y = zy_ * row + zy_ - 1;
            gline(i16(x), i16(zy_ * row), i16(x), i16(zy_ * row + zy_ - 2), 255);
            gline(i16(zx_ * col), i16(y), i16(zx_ * col + zx_ - 2), i16(y), 255);
            setmode(0);
        }
    }

    std::span<i16> image_;
    blockref backup_;
    int w_, h_, zx_, zy_;
    // Top-left of the first preview tile; 264 leaves room for six 8-pixel tiles up to x 311.
    int px_ = 0, py_ = 0;
    bool tiling_ = false, grid_ = false;
    i16 fg_ = 15, bg_ = 0;
    palinfo pal_;
};

} // namespace

// The editor's panel gives 8 x 32 cells, colours 0..255; the mask wraps colour numbers on larger
// panels.
void palgrid(const palinfo& pal) {
    fill(pal.x0, pal.y0, pal.x1, pal.y1, 0);
    if (pal.cw < 1 || pal.ch < 1) return;
    int colour = 0;
    for (int y = pal.y0; y <= pal.y1 - 1; y += pal.ch)
        for (int x = pal.x0; x <= pal.x1 - 1; x += pal.cw)
            fill(x, y, x + pal.cw - 1, y + pal.ch - 1, colour++ & 0xFF);
}

// With 32 rows of height 3, half is 48: foreground covers y0..y0 + 46, background y0 + 48..y0 +
// 95.
void showcolors(const palinfo& pal, const i16& fg, const i16& bg) {
    modeguard guard;
    setmode(0);
    const int half = (pal.rows / 2) * pal.ch;
    fill(pal.x0 - 8, pal.y0, pal.x0 - 2, pal.y1, 0);
    fill(pal.x0 - 7, pal.y0, pal.x0 - 3, pal.y0 + half - 2, fg);
    fill(pal.x0 - 7, pal.y0 + half, pal.x0 - 3, pal.y0 + pal.rows * pal.ch - 1, bg);
}

// The first header word is the width times 8 (64 for 8 pixels), the second the height; the limits
// keep magnification at least 4 across (256 / 64) and 1 down (192 / 176).
void editimage(i16& result, std::span<i16> image, blockref backup) {
    result = 0;
    const int w = image.size() >= 2 ? image[0] / 8 : 0;
    const int h = image.size() >= 2 ? image[1] : 0;
    const bool fits = w >= 1 && w <= 64 && h >= 1 && h <= 176 &&
                      image.size() >= platform::block_words(w, h) &&
                      backup.size() >= platform::block_words(w, h) && backup[0] == image[0] &&
                      backup[1] == image[1];
    if (!fits) {
        platform::beep();
        return;
    }
    Editor editor(image, backup, w, h);
    result = editor.run();
}

} // namespace luminar
