// libFuzzer target for loadpcx: each input is written to a file and loaded
// in a headless session. Built only with clang (LUMINAR_FUZZ=ON).
#include "core/core.h"
#include "imagefile/pcx.h"
#include "platform/session.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>
#include <unistd.h>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::string name = [] {
        platform::Options o;
        o.headless = true;
        platform::start(o);
        luminar::reset_drawinfo();
        return "/tmp/loadpcx_fuzz_" + std::to_string(::getpid()) + ".pcx";
    }();
    {
        std::ofstream out(name, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    luminar::loadpcx(name);
    return 0;
}
