// Fuzz targets: each takes one input of any bytes and must return without a
// crash, a hang or a memory error. The same functions run under libFuzzer
// (fuzz_main.cpp, scripts/fuzz.sh) and, over the committed seed corpora, in
// the normal test run (test_fuzz).
#pragma once

#include <cstddef>
#include <cstdint>

namespace fuzz {

// loadpcx on the input written to a file, in a fresh headless session.
int pcx_reader(const std::uint8_t* data, std::size_t size);
// The input-script parser on the input as script text.
int script_parser(const std::uint8_t* data, std::size_t size);
// The studio's layout file reader on the input, drawing what it accepts.
int layout_reader(const std::uint8_t* data, std::size_t size);
// The DOS path services (findfirst/findnext, changedir, curdir) on a path
// from the input, inside a small folder tree made for the run.
int dos_paths(const std::uint8_t* data, std::size_t size);

// Starts a new headless session, so that no input finds the time, the
// idle limit or a quit left behind by the inputs before it.
void fresh_session();

} // namespace fuzz
