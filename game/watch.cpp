// The watch loop: the start of a watch, the frame in its fixed order of
// work, and tick, which every frame and every idle moment runs once.
#include <string>

#include "core/core.h"
#include "devices/devices.h"
#include "game/module.h"
#include "platform/keyboard.h"
#include "platform/sound.h"

namespace kestrevance {

void start_watch() {
    ++g.watches;
    // The empty scene over the whole screen.
    luminar::setmode(0);
    luminar::gput(0, 0, 65535, 65535, g.screenbuf, 0);

    // A new row of buildings; two neighbours never share a type.
    i16 prev = -1;
    for (int i = 0; i < 20; ++i) {
        Building& b = g.bldg[i];
        b.x = static_cast<i16>(16 * i);
        b.y = 155;
        b.destroyed = 0;
        do {
            b.type = static_cast<i16>(luminar::rndint(5));
        } while (b.type == prev);
        prev = b.type;
    }

    // Launchers and buildings with colour 0 transparent.
    luminar::setmode(4);
    luminar::gput(5, 180, 65535, 65535, slot(g.launchimg, kBigSlot, 0), 0);
    luminar::gput(300, 180, 65535, 65535, slot(g.launchimg, kBigSlot, 2), 0);
    for (const Building& b : g.bldg)
        luminar::gput(b.x, b.y, 65535, 65535, slot(g.bldgimg, kBigSlot, 2 * b.type), 0);
    luminar::setmode(0);

    g.buttons = g.quitflag = g.missileon = g.interceptoron = 0;
    g.impacted = g.intercepted = 0;
    g.missilesleft = g.interceptorsleft = 24;
    showstatus();
}

void frame() {
    // 1. A click launches, or detonates the interceptor in flight; one press
    //    acts once.
    if (g.buttons != 0) {
        if (g.interceptoron)
            detonate();
        else
            launch();
        luminar::mwait();
    }

    // 2. The interceptor over its saved background.
    SavedRect int_at, mis_at;
    if (g.interceptoron) {
        int_at = save_rect(g.ix, g.iy, 8, 8, slot(g.intimg, kSmallSlot, 0));
        luminar::setmode(4);
        luminar::gput(g.ix, g.iy, 65535, 65535,
                      slot(g.intimg, kSmallSlot, interceptor_frame(g.idx, g.idy)), 0);
    }

    // 3. The next missile when none is in flight.
    if (!g.missileon) next_missile();

    // 4. The missile over its saved background.
    if (g.missileon) {
        mis_at = save_rect(g.mx, g.my, 8, 8, slot(g.misimg, kSmallSlot, 0));
        luminar::setmode(4);
        luminar::gput(g.mx, g.my, 65535, 65535, slot(g.misimg, kSmallSlot, missile_frame(g.mdx)),
                      0);
    }

    // 5. The frame's tone sets the pace.
    tick();

    // 6. Backgrounds back, in the reverse order of drawing.
    luminar::setmode(0);
    if (g.missileon) restore_rect(mis_at, slot(g.misimg, kSmallSlot, 0));
    if (g.interceptoron) restore_rect(int_at, slot(g.intimg, kSmallSlot, 0));

    // 7. A missile below the ground line explodes.
    if (g.missileon && g.my > kGround) ground_impact();

    // 8. The moves, the interceptor first.
    if (g.interceptoron) move_interceptor();
    if (g.missileon) move_missile();
}

void watch() {
    start_watch();
    while (g.missilesleft >= 0 && g.quitflag == 0)
        frame();
}

void tick() {
    notify_tick();
    // 1.
    luminar::mget(g.buttons, g.cx, g.cy);

    // 2. The crosshair, by exclusive-or.
    luminar::setmode(3);
    const i16 cx = g.cx, cy = g.cy;
    auto crosshair = [cx, cy] {
        luminar::gline(static_cast<i16>(cx - 5), cy, static_cast<i16>(cx + 5), cy, 255);
        luminar::gline(cx, static_cast<i16>(cy - 5), cx, static_cast<i16>(cy + 5), 255);
    };
    crosshair();

    // 3. One clock tick of whistle, or of silence at a pitch above hearing.
    if (g.missileon && g.soundon)
        platform::tone(2240 - 4 * g.my, 1);
    else
        platform::tone(22440 - 4 * g.my, 1);

    // 4.
    if (g.interceptoron) steer();

    // 5. Four colours flicker with colours of the fiery run.
    for (i16 i = 0; i < 4; ++i) {
        const int c = luminar::rndint(32);
        const i16 index = static_cast<i16>(172 + i);
        luminar::setrgb(index, g.flickred[c], g.flickgreen[c], g.flickblue[c]);
    }

    // 6., 7. The crosshair off again.
    crosshair();
    luminar::setmode(4);

    // 8. At most one key.
    const std::string k = platform::inkey();
    if (k.size() == 1) {
        const char c = k[0];
        if (c == 27)
            g.quitflag = -1;
        else if (c == 'S' || c == 's')
            g.soundon = static_cast<i16>(~g.soundon);
        else if (c > '0' && c < '9')
            g.speed = static_cast<i16>(c - '0');
    }
}

} // namespace kestrevance
