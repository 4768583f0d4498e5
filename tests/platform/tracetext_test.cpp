// The in-memory trace formats its lines only when they are read: whatever
// the moment of reading, its lines are the ones a trace file gets as the
// events happen, also where the memory bound stops the lines.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <unistd.h>
#include <vector>

#include "platform/console.h"
#include "platform/display.h"
#include "platform/session.h"
#include "platform/sound.h"

namespace {

namespace fs = std::filesystem;

struct Traces {
    std::vector<std::string> memory;
    std::vector<std::string> file;
};

// Runs events in a headless session, with a trace file or without one;
// with peek, trace_lines() is also read between events.
Traces run(const std::function<void(const std::function<void()>&)>& events, bool with_file) {
    const fs::path trace = fs::temp_directory_path() /
                           ("luminar_tracetext_" + std::to_string(::getpid()) + ".txt");
    platform::Options o;
    o.headless = true;
    o.script_text = "idle 604800\nat 1500000 key x\n"; // no idle end within the events
    if (with_file) o.trace = trace.string();
    platform::start(o);
    std::size_t peeked = 0;
    events([&] { peeked += platform::trace_lines().size(); });
    platform::stop();
    Traces r;
    r.memory = platform::trace_lines();
    if (with_file) {
        std::ifstream in(trace);
        for (std::string line; std::getline(in, line);)
            r.file.push_back(line);
        fs::remove(trace);
    }
    return r;
}

TEST(TraceText, LinesReadLaterEqualTheLinesWrittenAtOnce) {
    const auto events = [](const std::function<void()>& peek) {
        platform::set_graphics_mode();
        for (int i = 0; i < 300; ++i) {
            // Components past 6 bits and indexes past 255 are cut as written.
            platform::dac_set(i * 37, static_cast<std::uint8_t>(i * 7), static_cast<std::uint8_t>(255 - i),
                              static_cast<std::uint8_t>(i));
            if (i % 7 == 0) platform::tone(440.0 + i / 3.0, 0.25 + i % 5); // %g numbers, time moves
            if (i % 50 == 0) peek();
            if (i % 31 == 0) platform::trace("own line " + std::to_string(i));
            if (i % 97 == 0) {
                const std::uint8_t rgb[6] = {1, 2, 3, 64, 65, 255};
                platform::dac_write(i % 256, rgb);
            }
        }
        platform::tone(1e-7, 3);     // tiny and huge numbers in %g
        platform::tone(123456789, 1);
        platform::set_text_mode();
        platform::print("printed text");
        peek();
        platform::beep();
    };
    const Traces eager = run(events, true);
    const Traces later = run(events, false);
    ASSERT_GT(eager.file.size(), 350u);
    EXPECT_EQ(eager.file, eager.memory);
    EXPECT_EQ(later.memory, eager.memory);
    EXPECT_EQ(later.memory[1].substr(7), "dac 0 0 63 0");
}

TEST(TraceText, TheMemoryBoundStopsAtTheSameLine) {
    // Enough colour writes to pass the 64 MB bound of the in-memory lines,
    // with the time growing to more digits on the way.
    const auto events = [](const std::function<void()>& peek) {
        for (int i = 0; i < 1'500'000; ++i) {
            platform::dac_set(i & 255, static_cast<std::uint8_t>(i), static_cast<std::uint8_t>(i >> 6),
                              static_cast<std::uint8_t>(i >> 12));
            if (i % 5000 == 0) platform::tone(100, 30000); // about 27 minutes
            if (i == 1'000'000) peek();
        }
    };
    const Traces eager = run(events, true);
    const Traces later = run(events, false);
    ASSERT_GT(eager.file.size(), eager.memory.size()); // the bound was reached
    // The bound counts the lines' heap blocks and their table, so the text
    // and a string each come to less than the bound, but not much less.
    std::size_t bytes = 0;
    for (const auto& l : eager.memory)
        bytes += l.size() + sizeof(std::string);
    EXPECT_LE(bytes, std::size_t{64} << 20);
    EXPECT_GE(bytes, std::size_t{16} << 20);
    EXPECT_EQ(later.memory.size(), eager.memory.size());
    EXPECT_EQ(later.memory, eager.memory);
}

} // namespace
