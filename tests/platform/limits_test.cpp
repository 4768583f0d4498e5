// Bounded runs: the stated limits of scripts, the idle end of a headless
// run, the trace file's size limit, the in-memory trace's true size, write
// failures of the trace and the recording, and files that must differ.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <malloc.h>
#include <string>
#include <vector>

#include "platform/display.h"
#include "platform/errors.h"
#include "platform/internal.h"
#include "platform/keyboard.h"
#include "platform/script.h"
#include "platform/session.h"

namespace {

namespace fs = std::filesystem;

// A scratch folder, removed with its contents at the end.
struct Scratch {
    fs::path dir;
    Scratch() {
        std::string tmpl = (fs::temp_directory_path() / "platform-limits-XXXXXX").string();
        dir = ::mkdtemp(tmpl.data());
    }
    ~Scratch() {
        platform::stop();
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    std::string operator/(const std::string& name) const { return (dir / name).string(); }
};

std::string slurp(const std::string& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void put(const std::string& p, const std::string& text) {
    std::ofstream(p, std::ios::binary) << text;
}

// The parse error of a script, or "" when it is accepted.
std::string script_error(const std::string& text) {
    try {
        platform::detail::Script s(text, "<script>");
        return "";
    } catch (const platform::PlatformError& e) {
        return e.what();
    }
}

std::string type_line(std::size_t bytes) {
    const std::string head = "at 1 type ";
    return head + std::string(bytes - head.size(), 'x') + "\n";
}

TEST(ScriptLimits, TimesIdleLinesAndSizeAtAndPastTheirLimits) {
    const std::string huge_comment = std::string(4000, '#') + "\n";
    std::string over_size;
    while (over_size.size() <= platform::detail::kScriptMaxBytes)
        over_size += huge_comment;
    struct Case {
        const char* what;
        std::string text;
        std::string error; // prefix of the message; "" = accepted
    } cases[] = {
        {"last tick of 24 hours", "at 1572480 key a\n", ""},
        {"past 24 hours", "at 1572480.01 key a\n", "<script>:1: time beyond"},
        {"far future", "at 1 key a\nat 1e308 quit\n", "<script>:2: time beyond"},
        {"idle of a week", "idle 604800\n", ""},
        {"idle past a week", "idle 604800.5\n", "<script>:1: expected \"idle SECONDS\""},
        {"line of 4096 bytes", type_line(4096), ""},
        {"line of 4097 bytes", "at 1 key a\n" + type_line(4097), "<script>:2: line longer"},
        {"comment past the line limit", std::string(5000, '#'), "<script>:1: line longer"},
        {"script past 32 MiB", over_size, "<script>:0: script larger than"},
    };
    for (const auto& c : cases) {
        const std::string e = script_error(c.text);
        if (c.error.empty())
            EXPECT_EQ(e, "") << c.what;
        else
            EXPECT_EQ(e.rfind(c.error, 0), 0u) << c.what << ": " << e;
    }
}

TEST(ScriptLimits, EventCountIsBounded) {
    // 500 type lines of 4000 keys are the most events a script may hold.
    const std::string line = "at 1 type " + std::string(4000, 'k') + "\n";
    std::string text;
    for (int i = 0; i < 500; ++i)
        text += line;
    EXPECT_EQ(
        script_error(text + "at 2 key a\n").rfind("<script>:501: more than 2000000 events", 0), 0u);
    EXPECT_EQ(script_error(text + "at 2 type ab\n").rfind("<script>:501: more than", 0), 0u);
}

TEST(ScriptLimits, EndlessOrHugeFilesAreRefusedUnread) {
    Scratch tmp;
    const std::string big = tmp / "big.txt";
    {
        std::ofstream out(big, std::ios::binary);
        const std::string comment = std::string(1000, '#') + "\n";
        for (std::size_t n = 0; n <= platform::detail::kScriptMaxBytes; n += comment.size())
            out << comment;
    }
    for (const std::string& file : {big, std::string("/dev/zero")}) {
        try {
            (void)platform::detail::Script::from_file(file);
            ADD_FAILURE() << file << " accepted";
        } catch (const platform::PlatformError& e) {
            EXPECT_NE(std::string(e.what()).find(":0: script larger than 33554432 bytes"),
                      std::string::npos)
                << e.what();
        }
    }
}

// A headless run whose script has an event far ahead ends after the idle
// time without events (at least ten minutes while events are ahead).
TEST(IdleEnd, FarEventsDoNotKeepARunGoing) {
    struct Case {
        const char* script;
        double ends_at; // seconds; 0 = the event arrives
    } cases[] = {
        {"at 1000000 key a\n", 600.0},
        {"idle 5\nat 1000000 key a\n", 600.0},     // ten minutes while events are ahead
        {"idle 2000\nat 1000000 key a\n", 2000.0}, // or the idle time when it is longer
        {"idle 5\nat 1 key a\nat 1000000 quit\n", 600.0 + 1 / 18.2},
        {"idle 5\nat 10000 key a\n", 0.0}, // 549 s ahead: it arrives
    };
    for (const auto& c : cases) {
        platform::Options o;
        o.headless = true;
        o.script_text = c.script;
        platform::start(o);
        std::string got;
        try {
            while (got != "a" || c.ends_at > 0) {
                platform::wait_retrace();
                std::string k = platform::inkey();
                if (!k.empty()) got = k;
            }
        } catch (const platform::QuitRequested&) {
        }
        if (c.ends_at > 0) {
            EXPECT_NEAR(platform::elapsed_seconds(), c.ends_at, 0.02) << c.script;
            EXPECT_TRUE(platform::trace_lines().back().ends_with(" quit idle")) << c.script;
        } else {
            EXPECT_EQ(got, "a") << c.script;
        }
        platform::stop();
    }
}

TEST(TraceFile, StopsAtItsLimitWithACutLine) {
    Scratch tmp;
    platform::Options o;
    o.headless = true;
    o.trace = tmp / "trace.txt";
    platform::start(o);
    platform::detail::session().trace_file_limit = 10000;
    for (int i = 0; i < 2000; ++i)
        platform::trace("line " + std::to_string(i) + " of the program's own trace");
    const std::vector<std::string> mem = platform::trace_lines();
    platform::stop();
    EXPECT_EQ(platform::output_error(), "");
    const std::string file = slurp(o.trace);
    ASSERT_LE(file.size(), 10000u);
    ASSERT_GT(file.size(), 9000u);
    ASSERT_EQ(file.back(), '\n');
    const std::size_t last = file.rfind('\n', file.size() - 2) + 1;
    EXPECT_EQ(file.substr(last), "0.0000 trace cut at the file limit of 10000 bytes\n");
    // Everything before the cut line is whole lines, as the memory has them.
    std::string want;
    for (const auto& l : mem) {
        if (want.size() + l.size() + 1 > last) break;
        want += l + "\n";
    }
    EXPECT_EQ(file.substr(0, last), want);
}

// What the heap really holds for the in-memory trace stays within its
// 64 MiB, and the trace uses most of that before it stops growing.
TEST(TraceMemory, HeapTakenStaysWithinTheLimit) {
    platform::Options o;
    o.headless = true;
    platform::start(o);
    // Small blocks and the large ones the allocator maps on their own.
    const auto heap = [] {
        const struct mallinfo2 m = mallinfo2();
        return m.uordblks + m.hblkhd;
    };
    const std::size_t before = heap();
    std::size_t kept = 0;
    for (long i = 0;; ++i) {
        // Lengths that fit in the string itself and lengths that do not.
        platform::trace(std::string(static_cast<std::size_t>(i % 53), 'x'));
        if (platform::trace_lines().size() == kept) break;
        kept = platform::trace_lines().size();
    }
    const std::size_t after = heap();
    if (after - before < (1u << 20)) GTEST_SKIP() << "the allocator does not report its use";
    EXPECT_LE(after - before, platform::detail::kTraceMemoryLimit + (64u << 10));
    EXPECT_GE(after - before, platform::detail::kTraceMemoryLimit / 10 * 9);
    platform::stop();
}

TEST(OutputFailures, FullDeviceIsReportedAndEndsTheRun) {
    for (const bool record : {false, true}) {
        SCOPED_TRACE(record ? "recording" : "trace");
        platform::Options o;
        o.headless = true;
        (record ? o.record : o.trace) = "/dev/full";
        // A short run: the failure shows when the files are closed.
        platform::start(o);
        platform::trace("one line");
        platform::stop();
        EXPECT_EQ(platform::output_error(), std::string("cannot write ") +
                                                (record ? "recording" : "trace file") +
                                                " /dev/full: No space left on device");
        // Starting again forgets it.
        platform::Options plain;
        plain.headless = true;
        platform::start(plain);
        EXPECT_EQ(platform::output_error(), "");
        platform::stop();
    }
    // A long one ends at the first poll after the write that failed.
    platform::Options o;
    o.headless = true;
    o.trace = "/dev/full";
    platform::start(o);
    for (int i = 0; i < 100000; ++i)
        platform::trace("a line of the trace that goes nowhere");
    EXPECT_THROW(platform::inkey(), platform::QuitRequested);
    platform::stop();
    EXPECT_NE(platform::output_error(), "");
}

TEST(OutputFiles, ScriptTraceAndRecordingMustDiffer) {
    Scratch tmp;
    const std::string script = tmp / "game.txt";
    const std::string text = "at 1 key a\n";
    put(script, text);
    fs::create_symlink(script, tmp / "link.txt");
    struct Case {
        const char* what;
        std::string trace, record;
        bool refused;
    } cases[] = {
        {"trace is the script", script, "", true},
        {"recording is the script", "", script, true},
        {"script spelled otherwise", (tmp.dir / "." / "game.txt").string(), "", true},
        {"a link to the script", tmp / "link.txt", "", true},
        {"trace and recording one new file", tmp / "new.txt", tmp / "new.txt", true},
        {"both to /dev/null", "/dev/null", "/dev/null", false},
        {"three files", tmp / "t.txt", tmp / "r.txt", false},
    };
    for (const auto& c : cases) {
        platform::Options o;
        o.headless = true;
        o.script = script;
        o.trace = c.trace;
        o.record = c.record;
        if (c.refused)
            EXPECT_THROW(platform::start(o), platform::PlatformError) << c.what;
        else
            EXPECT_NO_THROW(platform::start(o)) << c.what;
        platform::stop();
        EXPECT_EQ(slurp(script), text) << c.what;
        EXPECT_FALSE(fs::exists(tmp / "new.txt")) << c.what;
    }
}

} // namespace
