// Fuzz target: the PCX reader on any bytes.
#include "targets.h"

#include "imagefile/pcx.h"

#include <cstdio>
#include <string>
#include <unistd.h>

namespace fuzz {

int pcx_reader(const std::uint8_t* data, std::size_t size) {
    // One file of this process, removed when the program ends.
    static const struct Temp {
        std::string name = "/tmp/luminar_pcx_fuzz_" + std::to_string(::getpid()) + ".pcx";
        ~Temp() { std::remove(name.c_str()); }
    } temp;
    const std::string& name = temp.name;
    fresh_session();
    std::FILE* f = std::fopen(name.c_str(), "wb");
    if (!f) return 0;
    const bool whole = std::fwrite(data, 1, size, f) == size;
    if (std::fclose(f) != 0 || !whole) return 0;
    luminar::loadpcx(name);
    return 0;
}

} // namespace fuzz
