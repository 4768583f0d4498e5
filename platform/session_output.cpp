// The session's output files: the trace file (with its size limit) and the
// recording; write failures end the run and are reported, never dropped.
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <sys/stat.h>

#include "platform/errors.h"
#include "platform/internal.h"
#include "platform/printable.h"

namespace platform {

namespace detail {

namespace {

std::string g_output_error;

// Room kept at the end of the trace file for the cut line.
constexpr std::uint64_t kCutLineRoom = 128;

// Notes the first failure, stops writing the file and asks the program to
// end, so that a replay does not go on with its output lost.
void output_failed(Session& s, std::ofstream& file, const char* what, const std::string& name,
                   int err) {
    if (g_output_error.empty())
        g_output_error = printable(std::string("cannot write ") + what + " " + name + ": " +
                                   (err ? std::strerror(err) : "write error"));
    file.clear();
    file.close();
    file.setstate(std::ios::badbit);
    s.quit = true;
}

bool same_file(const std::string& a, const std::string& b) {
    struct stat sa;
    struct stat sb;
    if (::stat(a.c_str(), &sa) == 0 && ::stat(b.c_str(), &sb) == 0)
        return sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino && S_ISREG(sa.st_mode);
    // Not both there yet: the same name, however spelled.
    std::error_code ea, eb;
    const auto ca = std::filesystem::weakly_canonical(a, ea);
    const auto cb = std::filesystem::weakly_canonical(b, eb);
    return !ea && !eb && ca == cb;
}

} // namespace

void write_trace_file(Session& s, std::string_view line) {
    if (!s.trace_file.is_open() || s.trace_file_cut) return;
    const std::uint64_t n = line.size() + 1;
    const std::uint64_t room =
        s.trace_file_limit > kCutLineRoom ? s.trace_file_limit - kCutLineRoom : 0;
    errno = 0;
    if (s.trace_file_bytes + n <= room) {
        s.trace_file << line << '\n';
        s.trace_file_bytes += n;
    } else {
        s.trace_file << format_time(s.backend ? s.backend->now() : 0.0)
                     << " trace cut at the file limit of " << s.trace_file_limit << " bytes\n";
        s.trace_file_cut = true;
        s.trace_file.flush();
    }
    if (!s.trace_file) output_failed(s, s.trace_file, "trace file", s.options.trace, errno);
}

void check_record_file(Session& s) {
    if (s.record_file.is_open() && !s.record_file)
        output_failed(s, s.record_file, "recording", s.options.record, errno);
}

void close_output_files(Session& s) {
    const auto close = [&](std::ofstream& f, const char* what, const std::string& name) {
        if (!f.is_open()) return;
        errno = 0;
        f.flush();
        if (!f) return output_failed(s, f, what, name, errno);
        f.close();
        if (!f) output_failed(s, f, what, name, errno);
    };
    close(s.trace_file, "trace file", s.options.trace);
    close(s.record_file, "recording", s.options.record);
}

namespace {

void check_distinct_files(const Options& o) {
    const auto refuse = [](const char* what, const char* other, const std::string& name) {
        throw PlatformError(printable(std::string(what) + " " + name + " is also the " + other +
                                      "; give it another name"));
    };
    if (!o.script.empty()) {
        if (!o.trace.empty() && same_file(o.script, o.trace))
            refuse("trace file", "script", o.trace);
        if (!o.record.empty() && same_file(o.script, o.record))
            refuse("recording", "script", o.record);
    }
    if (!o.trace.empty() && !o.record.empty() && same_file(o.trace, o.record))
        refuse("recording", "trace file", o.record);
}

} // namespace

void begin_output_files(const Options& options) {
    g_output_error.clear();
    check_distinct_files(options);
    // SIGXFSZ would end the program without a word; ignored, the write
    // fails like one to a full disk and is reported.
    std::signal(SIGXFSZ, SIG_IGN);
}

} // namespace detail

const std::string& output_error() {
    return detail::g_output_error;
}

int report_output_error(std::string_view program) {
    if (detail::g_output_error.empty()) return 0;
    std::fprintf(stderr, "%.*s: %s\n", static_cast<int>(program.size()), program.data(),
                 detail::g_output_error.c_str());
    return 1;
}

} // namespace platform
