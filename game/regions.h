// The sprite sheet's region table: where each sprite lies on kestrvnc.pcx.
// Shared by the game, which cuts its sprites out by it, and by the program
// that draws the sheet.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace kestrevance {

inline constexpr std::int16_t bn = 32; // number of regions - 1

struct Region {
    std::string_view des; // the name; des$ pads it to 16 characters
    std::int16_t x0, y0, x1, y1;
};

// Regions in the order of definition; corners inclusive.
inline constexpr std::array<Region, bn + 1> kRegions{{
    {"b1", 1, 1, 16, 16},     {"b1f", 1, 25, 16, 40},    {"b2", 25, 1, 40, 16},
    {"b2f", 25, 25, 40, 40},  {"b3", 49, 1, 64, 16},     {"b3f", 49, 25, 64, 40},
    {"b4", 73, 1, 88, 16},    {"b4f", 73, 25, 88, 40},   {"b5", 97, 1, 112, 16},
    {"b5f", 97, 25, 112, 40}, {"ml", 121, 1, 136, 16},   {"mlf", 121, 25, 136, 40},
    {"mr", 145, 1, 160, 16},  {"mrf", 145, 25, 160, 40}, {"e1", 217, 1, 232, 16},
    {"e2", 241, 1, 256, 16},  {"e3", 265, 1, 280, 16},   {"e4", 289, 1, 304, 16},
    {"e5", 217, 25, 232, 40}, {"e6", 241, 25, 256, 40},  {"e7", 265, 25, 280, 40},
    {"e8", 289, 25, 304, 40}, {"p1", 169, 1, 176, 8},    {"p2", 177, 25, 184, 32},
    {"p3", 177, 1, 184, 8},   {"p4", 177, 33, 184, 40},  {"p5", 177, 9, 184, 16},
    {"p6", 169, 33, 176, 40}, {"p7", 169, 9, 176, 16},   {"p8", 169, 25, 176, 32},
    {"s1", 193, 1, 200, 8},   {"s2", 193, 9, 200, 16},   {"s3", 201, 1, 208, 8},
}};

} // namespace kestrevance
