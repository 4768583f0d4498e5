// The rules of play: the next missile, the launch, the steering, the
// sprite frames, the moves, the detonation, the ground impact and the
// explosion.
#include <algorithm>
#include <cmath>

#include "core/core.h"
#include "devices/devices.h"
#include "game/module.h"
#include "platform/clock.h"
#include "platform/console.h"
#include "platform/sound.h"

namespace kestrevance {

void next_missile() {
    if (g.missilesleft > 0 && g.interceptorsleft > 0) {
        // A pause of 1..50 frames in which only the crosshair lives.
        const int w = luminar::rndint(50);
        for (int i = 0; i <= w; ++i)
            tick();
        // The alert: the siren, or with the sound off a silent blinking star.
        if (g.soundon) {
            platform::play(g.siren);
            platform::play(g.siren);
        } else {
            for (int i = 0; i < 5; ++i) {
                platform::locate(1, 38);
                platform::print("*", false);
                platform::tone(30000, 2);
                platform::locate(1, 38);
                platform::print(" ", false);
            }
        }
    }
    spawnmissile();
    showstatus();
}

void spawnmissile() {
    if (g.missilesleft > 0) {
        g.missileon = -1;
        g.mx = static_cast<i16>(luminar::rndint(319));
        g.my = 10;
        const i16 tx = static_cast<i16>(luminar::rndint(319));
        // Truncating division: a target less than 145 pixels aside gives 0.
        g.mdx = static_cast<i16>((tx - g.mx) / (kGround - g.my));
        if (g.interceptorsleft < 1)
            g.mdy = 10;
        else if (g.speed >= 1 && g.speed <= 8)
            g.mdy = g.speed;
        else
            g.mdy = 2;
    } else {
        g.missileon = 0;
    }
    --g.missilesleft;
}

void launch() {
    if (g.interceptorsleft > 0) {
        g.interceptoron = -1;
        if (g.buttons == 1) {
            g.ix = 20;
            g.iy = 180;
            g.idx = 1;
            g.idy = -1;
        } else {
            g.ix = 300;
            g.iy = 180;
            g.idx = -1;
            g.idy = -1;
        }
    }
    --g.interceptorsleft;
}

namespace {

// Steps towards the crosshair: coarse far away, finer close by, none within
// two pixels. d is the interceptor's place minus the crosshair's.
i16 steer_x(int d) {
    if (d >= -319 && d <= -160) return 12;
    if (d >= -159 && d <= -80) return 10;
    if (d >= -79 && d <= -10) return 8;
    if (d >= -9 && d <= -3) return 4;
    if (d >= 3 && d <= 9) return -4;
    if (d >= 10 && d <= 79) return -8;
    if (d >= 80 && d <= 159) return -10;
    if (d >= 160 && d <= 319) return -12;
    return 0;
}

i16 steer_y(int d) {
    if (d >= -200 && d <= -50) return 8;
    if (d >= -49 && d <= -10) return 4;
    if (d >= -9 && d <= -3) return 2;
    if (d >= 3 && d <= 9) return -2;
    if (d >= 10 && d <= 49) return -4;
    if (d >= 50 && d <= 200) return -8;
    return 0;
}

} // namespace

void steer() {
    g.idx = steer_x(g.ix - g.cx);
    g.idy = steer_y(g.iy - g.cy);
}

int interceptor_frame(i16 idx, i16 idy) {
    const int col = idx < -2 ? 0 : (idx > 2 ? 2 : 1);
    const int row = idy < -2 ? 0 : (idy > 2 ? 2 : 1);
    static constexpr int frames[3][3] = {
        {8, 1, 2}, // heading up: left, straight, right
        {7, 1, 3}, // level
        {6, 5, 4}, // heading down
    };
    return frames[row][col];
}

int missile_frame(i16 mdx) {
    return mdx < 0 ? 1 : (mdx == 0 ? 2 : 3);
}

void move_interceptor() {
    g.ipx = g.ix;
    g.ipy = g.iy;
    g.ix = std::clamp<i16>(static_cast<i16>(g.ix + g.idx), 0, 310);
    g.iy = std::clamp<i16>(static_cast<i16>(g.iy + g.idy), 0, 199);
}

void move_missile() {
    g.mpx = g.mx;
    g.mpy = g.my;
    g.mx = std::clamp<i16>(static_cast<i16>(g.mx + g.mdx), 0, 310);
    g.my = static_cast<i16>(g.my + g.mdy);
}

void hittest() {
    const int cx = g.ipx + 3, cy = g.ipy + 3;
    const bool inside = g.mpx - 4 < cx && cx < g.mpx + 12 && g.mpy - 4 < cy && cy < g.mpy + 12;
    g.hit = inside ? -1 : 0;
}

void detonate() {
    g.interceptoron = 0;
    explode(g.ix, g.iy, g.explimg);
    hittest();
    if (g.hit) {
        g.missileon = 0;
        ++g.intercepted;
        showstatus();
    }
}

void ground_impact() {
    explode(g.mpx, g.mpy, g.explimg);
    ++g.impacted;
    showstatus();
    g.missileon = 0;
    if (g.interceptoron) {
        // The interceptor in flight is lost with the missile.
        explode(g.ipx, g.ipy, g.explimg);
        g.interceptoron = 0;
        luminar::mwait();
        g.buttons = 0;
    }
    // The building below the missile's centre, once per watch.
    const int k = std::clamp((g.mpx + 4) / 16, 0, 19);
    Building& b = g.bldg[k];
    if (!b.destroyed) {
        b.destroyed = -1;
        luminar::gput(b.x, b.y, 65535, 65535, slot(g.bldgimg, kBigSlot, 2 * b.type + 1), 0);
    }
}

void explode(i16 x, i16 y, std::vector<i16>& blocks) {
    const i16 bx = std::max<i16>(static_cast<i16>(x - 4), 0);
    const i16 by = std::max<i16>(static_cast<i16>(y - 4), 0);
    const SavedRect at = save_rect(bx, by, 16, 16, slot(blocks, kBigSlot, 0));
    luminar::setmode(4);
    // Eight frames over one another, each between two low rumbling tones.
    for (int i = 1; i <= 8; ++i) {
        platform::tone(std::lround(platform::rnd() * 100.0 + 40.0), 1);
        luminar::gput(bx, by, 65535, 65535, slot(blocks, kBigSlot, i), 0);
        platform::tone(std::lround(platform::rnd() * 60.0 + 40.0), 1);
    }
    luminar::setmode(0);
    restore_rect(at, slot(blocks, kBigSlot, 0));
    luminar::setmode(4);
}

} // namespace kestrevance
