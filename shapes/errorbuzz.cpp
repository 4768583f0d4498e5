// The error buzz of the shapes: 50 Hz then 2000 Hz, one clock tick each.
#include "shapes/shapes.h"

#include "platform/sound.h"

namespace luminar {

void errorbuzz() {
    platform::tone(50, 1);
    platform::tone(2000, 1);
}

} // namespace luminar
