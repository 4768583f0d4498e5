// The game's module: its variables and the routines that share them.
// Internal to the game; programs use game.h.
#pragma once

#include <span>
#include <vector>

#include "game/game.h"

namespace kestrevance {

// The module variables of the running game.
extern State g;

// The ground line: a missile whose y is greater than this has landed.
inline constexpr i16 kGround = 155;

// The slot k of a block array, from its first word to the array's end.
std::span<i16> slot(std::vector<i16>& blocks, int slot_len, int k);

// A rectangle of the screen saved into a block slot, cut at the screen's
// right and bottom edges. The corner is remembered so that the restore puts
// back exactly what was taken.
struct SavedRect {
    i16 x = 0, y = 0;
};
SavedRect save_rect(i16 x, i16 y, int w, int h, std::span<i16> dest);
void restore_rect(const SavedRect& at, std::span<const i16> src);

// Assets and scene.
void prepare_assets(const std::string& sheet_path);
void drawscene();

// Watch loop.
void start_watch();
void frame();
void watch();
void tick();

// Rules of play.
void next_missile();
void spawnmissile();
void launch();
void detonate();
void hittest();
void steer();
int interceptor_frame(i16 idx, i16 idy);
int missile_frame(i16 mdx);
void move_interceptor();
void move_missile();
void ground_impact();
void explode(i16 x, i16 y, std::vector<i16>& blocks);

// Status line.
void showstatus();
void showfinal();

// End of a watch and of the program.
bool allclear();
void credits();

// The tick observer, when one is set.
void notify_tick();

} // namespace kestrevance
