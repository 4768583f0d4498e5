// Status overlay: kept with the session, composed into the window's frame.
#include "platform/overlay.h"

#include <algorithm>

#include "platform/internal.h"

namespace platform {

namespace {

constexpr int kMaxRows = 40;
// While the pointer is over the overlay or this many rows from it, the
// overlay moves to the other edge.
constexpr int kPointerMargin = 16;

} // namespace

void set_overlay(std::span<const std::uint8_t> pixels, bool top) {
    auto& s = detail::session();
    s.overlay_at_top = top;
    const int rows = std::min<int>(static_cast<int>(pixels.size() / kScreenWidth), kMaxRows);
    s.overlay.assign(pixels.begin(), pixels.begin() + rows * kScreenWidth);
    s.overlay_rows = rows;
}

void clear_overlay() {
    set_overlay({});
}

const std::vector<std::uint8_t>& overlay_pixels() {
    return detail::session().overlay;
}

int overlay_top() {
    const auto& s = detail::session();
    if (s.overlay_rows == 0) return -1;
    const int bottom_top = kScreenHeight - s.overlay_rows;
    if (s.overlay_at_top) return s.mouse.y < s.overlay_rows + kPointerMargin ? bottom_top : 0;
    return s.mouse.y >= bottom_top - kPointerMargin ? 0 : bottom_top;
}

namespace detail {

void draw_overlay(std::uint8_t* pix) {
    const int top = overlay_top();
    if (top < 0) return;
    const auto& o = session().overlay;
    std::copy(o.begin(), o.end(), pix + top * kScreenWidth);
}

} // namespace detail

} // namespace platform
