// Angle scaling without floating point: mulsin and mulcos scale a value by
// the sine or cosine of a whole number of degrees through a 181-entry
// fixed-point table, with a cache of the last angle looked up.
#include "core/drawinfo.h"
#include "core/sinetable.h"

#include <array>
#include <cstdint>

namespace luminar {
namespace detail {
constexpr std::array<u16, 181> kSineTable = {
    0,     1144,  2287,  3430,  4571,  5712,  6850,  7987,  9121,  10252, 11380, 12505, 13625,
    14742, 15854, 16962, 18064, 19161, 20251, 21336, 22414, 23486, 24550, 25607, 26655, 27696,
    28729, 29752, 30767, 31772, 32768, 33753, 34728, 35693, 36647, 37589, 38521, 39440, 40347,
    41243, 42125, 42995, 43851, 44695, 45524, 46340, 47142, 47929, 48702, 49460, 50203, 50930,
    51642, 52339, 53019, 53683, 54331, 54962, 55577, 56174, 56755, 57318, 57864, 58392, 58902,
    59395, 59869, 60325, 60763, 61182, 61583, 61965, 62327, 62671, 62996, 63302, 63588, 63855,
    64103, 64331, 64539, 64728, 64897, 65047, 65176, 65286, 65375, 65445, 65495, 65525, 65535,
    65525, 65495, 65445, 65375, 65286, 65176, 65047, 64897, 64728, 64539, 64331, 64103, 63855,
    63588, 63302, 62996, 62671, 62327, 61965, 61583, 61182, 60763, 60325, 59869, 59395, 58902,
    58392, 57864, 57318, 56755, 56174, 55577, 54962, 54331, 53683, 53019, 52339, 51642, 50930,
    50203, 49460, 48702, 47929, 47142, 46340, 45524, 44695, 43851, 42995, 42125, 41243, 40347,
    39440, 38520, 37589, 36647, 35693, 34728, 33753, 32767, 31772, 30767, 29752, 28729, 27696,
    26655, 25607, 24550, 23486, 22414, 21336, 20251, 19161, 18064, 16962, 15854, 14742, 13625,
    12505, 11380, 10252, 9121,  7987,  6850,  5712,  4571,  3430,  2287,  1144,  0,
};
} // namespace detail

using detail::drawinfo;
using detail::kSineTable;

namespace {

// Looks up the signs and table values of the angle's sine and cosine,
// unless the angle is the cached one.
void lookup(u16 a) {
    if (drawinfo.angle_valid && drawinfo.angle == a) return;
    drawinfo.angle_valid = true;
    drawinfo.angle = a;
    unsigned d = a % 360u;
    if (d > 180) {
        drawinfo.sin_sign = 0xFF;
        drawinfo.sin_value = kSineTable[d - 180];
    } else {
        drawinfo.sin_sign = 0;
        drawinfo.sin_value = kSineTable[d];
    }
    unsigned c = d + 90;
    if (c >= 360) c -= 360;
    if (c > 180) {
        drawinfo.cos_sign = 0xFF;
        c -= 180;
    } else {
        drawinfo.cos_sign = 0;
    }
    drawinfo.cos_value = kSineTable[c];
}

// value * table / 65536, the fraction rounded with halves up, signed.
i16 scale(i16 value, u8 sign, u16 table) {
    const bool neg = value < 0;
    const std::uint32_t m = neg ? static_cast<std::uint32_t>(-static_cast<std::int32_t>(value))
                                : static_cast<std::uint32_t>(value);
    const std::uint32_t p = m * table;
    std::uint32_t r = (p >> 16) + ((p >> 15) & 1u);
    if (neg != (sign != 0)) r = 0u - r;
    return static_cast<i16>(static_cast<u16>(r));
}

} // namespace

i16 mulsin(i16 value, i16 angle) {
    lookup(static_cast<u16>(angle));
    return scale(value, drawinfo.sin_sign, drawinfo.sin_value);
}

i16 mulcos(i16 value, i16 angle) {
    lookup(static_cast<u16>(angle));
    return scale(value, drawinfo.cos_sign, drawinfo.cos_value);
}

} // namespace luminar
