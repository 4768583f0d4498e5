// The sprite sheet: palette and art. Buildings, their ruins and the
// explosion frames are drawn by code with the library's rectangles, lines
// and pixels (the ruins are worked out from the standing building's pixels,
// so that they always cover it); the small sprites are pixel maps.
//
// The art keeps colour 0 as every sprite's transparent background and uses
// 172..175 where it should flicker: lit windows, exhaust, fire and embers.
#include "game/sheet_art.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/core.h"
#include "devices/devices.h"
#include "game/regions.h"
#include "imagefile/pcx.h"
#include "platform/display.h"
#include "shapes/shapes.h"

namespace kestrevance {

namespace {

using luminar::i16;

// Palette ranges of the art.
constexpr int kConcrete = 16; // 16..23 grey concrete, dark to light
constexpr int kSteel = 24;    // 24..31 blue steel and glass
constexpr int kBrick = 32;    // 32..39 brick and roof tiles
constexpr int kTeal = 40;     // 40..47 copper-green dome
constexpr int kSmoke = 48;    // 48..55 smoke, dark to light
constexpr int kRubble = 56;   // 56..63 rubble and ash
constexpr int kOlive = 96;    // 96..103 launcher olive
constexpr int kMetal = 104;   // 104..111 bright metal
constexpr int kFire = 128;    // 128..159 the fiery run
constexpr int kGroundTop = 160, kGroundBottom = 171;
constexpr int kFlicker = 172; // 172..175
constexpr int kSkyTop = 176, kSkyBottom = 191;

// A small deterministic hash for texture and ragged edges.
std::uint32_t hash(int x, int y, int s) {
    std::uint32_t v = static_cast<std::uint32_t>(x) * 374761393u +
                      static_cast<std::uint32_t>(y) * 668265263u +
                      static_cast<std::uint32_t>(s) * 2246822519u;
    v = (v ^ (v >> 13)) * 1274126177u;
    return v ^ (v >> 16);
}

// Drawing at a sprite's origin on the sheet, plain replace.
struct Pen {
    int ox, oy;
    void px(int x, int y, int c) const {
        luminar::gpset(static_cast<i16>(ox + x), static_cast<i16>(oy + y), static_cast<i16>(c));
    }
    void box(int x0, int y0, int x1, int y1, int c) const {
        const i16 colour = static_cast<i16>(c);
        luminar::rectangle(ox + x0, oy + y0, ox + x1, oy + y1, colour, colour, 2);
    }
    void line(int x0, int y0, int x1, int y1, int c) const {
        luminar::gline(static_cast<i16>(ox + x0), static_cast<i16>(oy + y0),
                       static_cast<i16>(ox + x1), static_cast<i16>(oy + y1), static_cast<i16>(c));
    }
    int get(int x, int y) const {
        return luminar::gpoint(static_cast<i16>(ox + x), static_cast<i16>(oy + y));
    }
};

Pen at_region(int r) {
    return Pen{kRegions[r].x0, kRegions[r].y0};
}

// A lit window: one of the flickering colours, or dark glass.
int window(int x, int y, int s, int dark) {
    const std::uint32_t h = hash(x, y, s);
    return h % 5 < 3 ? kFlicker + static_cast<int>(h >> 8) % 4 : dark;
}

// ---- Standing buildings (16 x 16, the ground row is 15) ----

void tower(const Pen& p) {
    // Two annexes at the foot of a glass tower with a beacon on its mast.
    p.box(2, 10, 4, 15, kConcrete + 3);
    p.box(11, 8, 13, 15, kConcrete + 3);
    p.line(2, 10, 4, 10, kConcrete + 6);
    p.line(11, 8, 13, 8, kConcrete + 6);
    p.px(3, 12, window(3, 12, 1, kSteel));
    p.px(3, 14, window(3, 14, 1, kSteel));
    p.px(12, 10, window(12, 10, 1, kSteel));
    p.px(12, 12, window(12, 12, 1, kSteel));
    p.px(12, 14, window(12, 14, 1, kSteel));
    p.box(5, 3, 10, 15, kSteel + 2);
    p.line(5, 3, 5, 15, kSteel + 5);   // lit edge
    p.line(10, 3, 10, 15, kSteel + 1); // shaded edge
    p.line(5, 3, 10, 3, kSteel + 6);
    for (int y = 4; y <= 13; y += 2)
        for (int x = 6; x <= 9; ++x)
            p.px(x, y, window(x, y, 0, kSteel + 3));
    p.box(7, 14, 8, 15, kConcrete);    // entrance
    p.line(7, 0, 7, 2, kConcrete + 5); // mast
    p.px(7, 0, 12);                    // red beacon
}

void house(const Pen& p) {
    // Brick house with a gabled roof, a chimney and lit windows.
    for (int y = 9; y <= 15; ++y)
        for (int x = 2; x <= 13; ++x)
            p.px(x, y,
                 kBrick + 3 + static_cast<int>(hash(x, y, 2) % 3 == 0) + ((y % 3 == 0) ? -1 : 0));
    p.box(11, 2, 12, 5, kBrick + 5);
    p.line(11, 2, 12, 2, kBrick + 1);
    for (int y = 3; y <= 8; ++y) {
        const int hw = y - 3;
        p.line(6 - hw, y, 9 + hw, y, kBrick + 1);
        p.px(6 - hw, y, kBrick + 6); // sunlit eave
    }
    p.line(6, 3, 9, 3, kBrick + 2);
    p.box(7, 6, 8, 6, kFlicker + 2); // attic window
    p.box(4, 10, 5, 11, kFlicker);
    p.box(10, 10, 11, 11, kFlicker + 1);
    p.box(7, 11, 8, 15, kConcrete); // door
    p.px(8, 13, kBrick + 7);
}

void factory(const Pen& p) {
    // Works hall with a sawtooth roof and a tall striped chimney.
    p.box(1, 9, 14, 15, kConcrete + 4);
    p.line(1, 9, 14, 9, kConcrete + 6);
    for (int k = 0; k < 3; ++k) {
        const int x0 = 1 + 4 * k;
        for (int d = 0; d < 4; ++d)
            p.line(x0 + d, 8 - d, x0 + d, 8, kConcrete + 5);
        p.line(x0 + 3, 5, x0 + 3, 8, kSteel + 5); // north light glazing
    }
    p.box(12, 1, 13, 8, kBrick + 3);
    p.line(12, 1, 13, 1, kBrick);
    p.line(12, 3, 13, 3, 15);
    p.line(12, 5, 13, 5, 12);
    for (int x = 2; x <= 9; ++x)
        if (x % 3 != 1) p.box(x, 11, x, 12, window(x, 11, 3, kSteel));
    p.box(11, 11, 13, 15, kConcrete + 1); // gate
    for (int y = 12; y <= 15; y += 2)
        p.line(11, y, 13, y, kConcrete + 2);
}

void dome(const Pen& p) {
    // Colonnaded hall under a copper dome with an observing slit.
    p.line(1, 15, 14, 15, kConcrete + 4);
    p.box(2, 10, 13, 14, kConcrete + 5);
    for (int x = 3; x <= 12; x += 2)
        p.line(x, 11, x, 14, kConcrete + 7);
    p.line(2, 10, 13, 10, kConcrete + 7);
    for (int y = 4; y <= 9; ++y)
        for (int x = 2; x <= 13; ++x) {
            const double dx = (x - 7.5) / 5.6, dy = (y - 9.5) / 5.4;
            if (dx * dx + dy * dy <= 1.0) p.px(x, y, kTeal + std::clamp(6 - (x - 2) / 2, 1, 6));
        }
    p.line(3, 9, 12, 9, kTeal);
    p.box(7, 5, 8, 8, kFlicker + 3); // the slit
    p.box(7, 2, 8, 3, kTeal + 4);    // lantern
    p.px(7, 1, kConcrete + 6);
}

void stepped(const Pen& p) {
    // Stepped apartment block in three tiers with a water tank.
    const int tiers[3][4] = {{1, 11, 14, 15}, {3, 7, 12, 10}, {5, 3, 10, 6}};
    for (const auto& t : tiers) {
        p.box(t[0], t[1], t[2], t[3], kSteel + 3);
        p.line(t[0], t[1], t[2], t[1], kSteel + 6);
        p.line(t[2], t[1], t[2], t[3], kSteel + 1);
        for (int y = t[1] + 1; y <= t[3]; y += 2)
            for (int x = t[0] + 1; x < t[2]; x += 2)
                p.px(x, y, window(x, y, 4, kSteel));
    }
    p.box(7, 1, 8, 2, kRubble + 5);
    p.px(6, 2, kRubble + 3);
    p.px(9, 2, kRubble + 3);
}

// ---- Ruins: rubble, a charred stump with embers, and a smoke plume that
// covers every pixel the standing building has ----

void ruin(const Pen& standing, const Pen& p, int seed) {
    std::array<std::array<bool, 16>, 16> mask{};
    int minx = 15, maxx = 0;
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            if (standing.get(x, y) != 0) {
                mask[y][x] = true;
                minx = std::min(minx, x);
                maxx = std::max(maxx, x);
            }
    const double cx = (minx + maxx) / 2.0;
    const double halfw = (maxx - minx) / 2.0 + 1.5;

    // The plume: puffs that grow and lighten as they rise and drift.
    struct Puff {
        double dx, y, r;
        int light;
    };
    const double drift = seed % 2 == 0 ? 1.0 : -1.0;
    const Puff puffs[] = {{0.0, 11.0, 3.2, 1},
                          {0.6 * drift, 8.0, 3.6, 2},
                          {-0.4 * drift, 5.0, 4.0, 3},
                          {1.2 * drift, 2.2, 3.6, 4}};

    std::array<int, 16> rubble_top{}, stump_top{};
    for (int x = 0; x < 16; ++x) {
        const double fall = std::max(0.0, 1.0 - std::abs(x - cx) / (halfw + 1.0));
        const int h = x >= minx - 1 && x <= maxx + 1
                          ? 1 + static_cast<int>(std::lround(3.0 * fall)) +
                                static_cast<int>(hash(x, 0, seed) % 2)
                          : 0;
        rubble_top[x] = 16 - h;
        stump_top[x] = 15 - 3 - static_cast<int>(hash(x, 1, seed) % 4);
    }

    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            const std::uint32_t h = hash(x, y, seed + 7);
            int c = 0;
            if (y >= rubble_top[x]) {
                c = kRubble + 1 + static_cast<int>(h % 6);
                if (y == rubble_top[x] && h % 5 == 0) c = kFlicker + static_cast<int>(h >> 9) % 4;
            } else if (mask[y][x] && y >= stump_top[x]) {
                c = (h % 3 == 0) ? kSmoke : kConcrete;
                if (y == stump_top[x] || h % 6 == 0) c = kFlicker + static_cast<int>(h >> 9) % 4;
            } else {
                // Puffs of smoke drifting up and aside, lit from the upper
                // left; every pixel of the standing building is covered.
                double best = 2.0;
                int shade = 0;
                for (const Puff& f : puffs) {
                    const double dx = x - (cx + f.dx), dy = y - f.y;
                    const double d = std::hypot(dx, dy) / (f.r + 0.3 * static_cast<double>(h % 3));
                    if (d < best) {
                        best = d;
                        shade = std::clamp(
                            f.light + static_cast<int>(std::lround((-dx - dy) / f.r * 1.5)) +
                                static_cast<int>(h % 2),
                            0, 7);
                    }
                }
                if (best <= 1.0)
                    c = kSmoke + shade;
                else if (mask[y][x])
                    c = kSmoke + 1 + static_cast<int>(h % 2);
            }
            if (c != 0) p.px(x, y, c);
        }
}

// ---- Explosion frames: a fireball that grows over four frames, then
// embers and smoke that cover it and fade ----

void explosion(const Pen& p, int frame) {
    constexpr double kGrow[4] = {2.6, 4.3, 5.9, 7.3};
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            const std::uint32_t h = hash(x, y, 40 + frame);
            const double d = std::hypot(x - 7.5, y - 7.5);
            const double wobble = static_cast<double>(h % 5) * 0.15;
            int c = 0;
            if (frame <= 4) {
                const double r = kGrow[frame - 1];
                const double t = d / r;
                if (d <= r + wobble) {
                    if (t < 0.4)
                        c = h % 4 == 0 ? kFlicker + 3 : kFire + 29 + static_cast<int>(h % 3);
                    else if (t < 0.75)
                        c = kFire + 19 + static_cast<int>(h % 8);
                    else
                        c = kFire + 8 + static_cast<int>(h % 10);
                    if (h % 7 == 0) c = kFlicker + static_cast<int>(h >> 8) % 4;
                } else if (frame >= 3 && d <= 7.9 && h % 9 == 0) {
                    c = kFire + 24 + static_cast<int>(h % 8); // sparks
                }
            } else if (d <= 8.3 + wobble) {
                switch (frame) {
                case 5:
                    c = kFire + 3 + static_cast<int>(h % 10);
                    if (h % 8 == 0) c = kFlicker + static_cast<int>(h >> 8) % 4;
                    break;
                case 6:
                    c = h % 3 == 0 ? kFire + 1 + static_cast<int>(h % 4)
                                   : kSmoke + 2 + static_cast<int>(h % 3);
                    break;
                case 7:
                    c = h % 9 == 0 ? kFire + 1 : kSmoke + 1 + static_cast<int>(h % 4);
                    break;
                default:
                    c = kSmoke + static_cast<int>(h % 3);
                    break;
                }
            }
            if (c != 0) p.px(x, y, c);
        }
}

// ---- Pixel maps ----

int map_colour(char ch) {
    switch (ch) {
    case 'w':
        return kMetal + 4;
    case 'W':
        return kMetal + 7;
    case 'm':
        return kMetal + 1;
    case 'f':
        return kMetal;
    case 'R':
        return 12;
    case 'r':
        return 4;
    case 'k':
        return kConcrete + 1;
    case 'D':
        return kOlive + 2;
    case 'd':
        return kOlive;
    case 'o':
        return kOlive + 4;
    case 'O':
        return kOlive + 6;
    case 'l':
        return kOlive + 7;
    case 'g':
        return kSmoke + 3;
    case 'G':
        return kSmoke + 6;
    case '1':
        return kFlicker;
    case '2':
        return kFlicker + 1;
    case '3':
        return kFlicker + 2;
    case '4':
        return kFlicker + 3;
    default:
        return 0;
    }
}

template <std::size_t N> using Map = std::array<std::string_view, N>;
template <std::size_t N> using Grid = std::array<std::string, N>;

template <typename Rows> void draw_map(const Pen& p, const Rows& m) {
    for (std::size_t y = 0; y < m.size(); ++y)
        for (std::size_t x = 0; x < m[y].size(); ++x)
            if (const int c = map_colour(m[y][x]); c != 0)
                p.px(static_cast<int>(x), static_cast<int>(y), c);
}

template <std::size_t N> Grid<N> grid(const Map<N>& m) {
    Grid<N> out;
    for (std::size_t y = 0; y < N; ++y)
        out[y] = std::string(m[y]);
    return out;
}

template <std::size_t N> Grid<N> mirrored(const Grid<N>& m) {
    Grid<N> out;
    for (std::size_t y = 0; y < N; ++y)
        out[y] = std::string(m[y].rbegin(), m[y].rend());
    return out;
}

// A quarter turn clockwise of a square map.
template <std::size_t N> Grid<N> turned(const Grid<N>& m) {
    Grid<N> out;
    for (std::size_t y = 0; y < N; ++y) {
        out[y].assign(N, '.');
        for (std::size_t x = 0; x < N; ++x)
            out[y][x] = m[N - 1 - x][y];
    }
    return out;
}

constexpr Map<8> kInterceptorUp{
    "...WW...", "...WW...", "..wWWw..", "..wRRw..", "..wWWw..", ".fwmmwf.", ".f.44.f.", "...12...",
};

constexpr Map<8> kInterceptorUpRight{
    "......WW", ".....WWW", "....wWW.", "...wRw..", "..wWw...", ".fmw....", ".4ff....", "21......",
};

constexpr Map<8> kMissileDown{
    "...g....", "...Gg...", "...GG...", "..r43r..", "..rwWr..", "...wW...", "...wW...", "...RR...",
};

constexpr Map<8> kMissileLeft{
    "......g.", ".....gG.", "....GG..", "...r34..", "...wWr..", "..wW....", ".rwr....", ".RR.....",
};

constexpr Map<16> kLauncher{
    "................", "..............wW", ".............wWw", "............wWw.",
    "...........wWw..", "..........wWw...", ".........wWw....", "........mWw.....",
    ".......mmm......", "......oOOOo.....", ".....oOOlOOo....", "....oOOOOOOOo...",
    "...dddddddddddd.", "..dDDDDDDDDDDDDd", ".dDDD1DDDDD2DDDd", "dDDDDDDDDDDDDDDd",
};

// The launcher at the moment of firing: flame along the rail.
constexpr Map<16> kLauncherFiring{
    "..............WW", ".............WRW", "............wWw4", "...........wWw3.",
    "..........wWw4..", ".........wWw3...", "........w1w4....", ".......m21w.....",
    "......3mmm......", ".....4oOOOo.....", ".....oOOlOOo....", "....oOOOOOOOo...",
    "...dddddddddddd.", "..dDDDDDDDDDDDDd", ".dDDD1DDDDD2DDDd", "dDDDDDDDDDDDDDDd",
};

void put_rgb(std::string& pal, int i, double r, double g, double b) {
    auto comp = [](double v) {
        return static_cast<char>(std::clamp(static_cast<int>(std::lround(v)), 0, 63));
    };
    pal[3 * i] = comp(r);
    pal[3 * i + 1] = comp(g);
    pal[3 * i + 2] = comp(b);
}

void ramp(std::string& pal, int first, int last, std::array<double, 3> a, std::array<double, 3> b,
          double gamma = 1.0) {
    for (int i = first; i <= last; ++i) {
        const double t = std::pow(static_cast<double>(i - first) / (last - first), gamma);
        put_rgb(pal, i, a[0] + (b[0] - a[0]) * t, a[1] + (b[1] - a[1]) * t,
                a[2] + (b[2] - a[2]) * t);
    }
}

} // namespace

std::string sheet_palette() {
    std::string pal(platform::kPaletteBytes, '\0');
    // 0..15: the sixteen text colours (15 is the status line's white).
    static constexpr std::uint8_t kText[16][3] = {
        {0, 0, 0},    {0, 0, 42},   {0, 42, 0},   {0, 42, 42},  {42, 0, 0},   {42, 0, 42},
        {42, 21, 0},  {42, 42, 42}, {21, 21, 21}, {21, 21, 63}, {21, 63, 21}, {21, 63, 63},
        {63, 21, 21}, {63, 21, 63}, {63, 63, 21}, {63, 63, 63}};
    for (int i = 0; i < 16; ++i)
        put_rgb(pal, i, kText[i][0], kText[i][1], kText[i][2]);
    ramp(pal, kConcrete, kConcrete + 7, {9, 9, 11}, {42, 41, 40});
    ramp(pal, kSteel, kSteel + 7, {5, 8, 15}, {32, 40, 52});
    ramp(pal, kBrick, kBrick + 7, {14, 5, 3}, {50, 26, 16});
    ramp(pal, kTeal, kTeal + 7, {4, 13, 13}, {26, 50, 44});
    ramp(pal, kSmoke, kSmoke + 7, {7, 6, 7}, {36, 34, 33});
    ramp(pal, kRubble, kRubble + 7, {10, 7, 5}, {40, 32, 24});
    // The crosshair is drawn by exclusive-or with 255: over the black band,
    // the sky, the ground, the buildings and the text it shows in one of
    // these bright entries.
    for (int i = 64; i <= 95; ++i)
        put_rgb(pal, i, 63, 63, 28);
    for (int i = 192; i <= 255; ++i)
        put_rgb(pal, i, 63, 63, 28);
    ramp(pal, kOlive, kOlive + 7, {7, 10, 5}, {32, 38, 20});
    ramp(pal, kMetal, kMetal + 7, {18, 20, 24}, {60, 62, 63});
    ramp(pal, 112, 127, {12, 12, 12}, {50, 50, 50});
    // The fiery run, dark red through orange and yellow to white heat.
    for (int i = 0; i < 32; ++i) {
        const double t = i / 31.0;
        put_rgb(pal, kFire + i, 18 + 45 * std::min(1.0, t * 2.2),
                60 * std::clamp((t - 0.22) / 0.6, 0.0, 1.0),
                52 * std::clamp((t - 0.78) / 0.22, 0.0, 1.0));
    }
    // Ground: dusky olive at the horizon, darker towards the bottom.
    ramp(pal, kGroundTop, kGroundBottom, {15, 19, 9}, {5, 7, 4});
    put_rgb(pal, kFlicker, 63, 52, 14);
    put_rgb(pal, kFlicker + 1, 63, 40, 8);
    put_rgb(pal, kFlicker + 2, 60, 30, 4);
    put_rgb(pal, kFlicker + 3, 63, 60, 36);
    // Sky: deep night blue overhead to a lighter violet horizon.
    ramp(pal, kSkyTop, kSkyBottom, {0, 1, 7}, {17, 15, 31}, 1.6);
    return pal;
}

void draw_sheet() {
    luminar::setpal(sheet_palette());
    luminar::setmode(0);
    std::fill_n(platform::screen(), platform::kScreenBytes, std::uint8_t{0});

    // Buildings (regions 0, 2, 4, 6, 8) and their ruins (1, 3, 5, 7, 9).
    void (*const standing[5])(const Pen&) = {tower, house, factory, dome, stepped};
    for (int t = 0; t < 5; ++t) {
        standing[t](at_region(2 * t));
        ruin(at_region(2 * t), at_region(2 * t + 1), 11 * t + 3);
    }

    // Launchers: left (10, 11) and the mirror images on the right (12, 13).
    draw_map(at_region(10), kLauncher);
    draw_map(at_region(11), kLauncherFiring);
    draw_map(at_region(12), mirrored(grid(kLauncher)));
    draw_map(at_region(13), mirrored(grid(kLauncherFiring)));

    for (int f = 1; f <= 8; ++f)
        explosion(at_region(13 + f), f);

    // Interceptor headings p1..p8 (regions 22..29): up, up-right, right,
    // down-right, down, down-left, left, up-left; quarter turns of the
    // straight and of the diagonal map.
    Grid<8> straight = grid(kInterceptorUp), diagonal = grid(kInterceptorUpRight);
    for (int q = 0; q < 4; ++q) {
        draw_map(at_region(22 + 2 * q), straight);
        draw_map(at_region(23 + 2 * q), diagonal);
        straight = turned(straight);
        diagonal = turned(diagonal);
    }

    // Enemy missile: drifting left, falling straight, drifting right.
    draw_map(at_region(30), kMissileLeft);
    draw_map(at_region(31), kMissileDown);
    draw_map(at_region(32), mirrored(grid(kMissileLeft)));
}

void write_sheet(const std::string& path) {
    draw_sheet();
    luminar::savepcx(path);
}

} // namespace kestrevance
