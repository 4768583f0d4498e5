// A new headless session for each fuzz input.
#include "targets.h"

#include "core/core.h"
#include "platform/session.h"

namespace fuzz {

void fresh_session() {
    // Each input gets time 0 and the whole idle allowance: a run of hours
    // (millions of inputs, each moving the clock a little) never reaches
    // the idle limit, which would end the session with QuitRequested.
    platform::Options o;
    o.headless = true;
    platform::start(o);
    luminar::reset_drawinfo();
}

} // namespace fuzz
