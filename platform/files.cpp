// Files: byte reading of regular files over a descriptor, and writing
// through an exclusively created temporary file that replaces the target
// only when it is whole.
#include "platform/files.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/errors.h"
#include "platform/tempname.h"

namespace platform {

namespace fs = std::filesystem;

namespace {

std::string reason(int err) {
    return err ? std::string(": ") + std::strerror(err) : std::string();
}

// Why a file of this kind cannot be read or replaced as a plain file.
std::string kind_problem(mode_t mode) {
    if (S_ISDIR(mode)) return "it is a directory";
    return "not a regular file";
}

// The umask of the process, for the permissions of a newly created file.
mode_t current_umask() {
#ifdef __EMSCRIPTEN__
    // Emscripten's file system applies no umask, and its stand-in reports
    // 0777 until one is set, which would leave a saved file with no
    // permissions at all (unreadable to the page's own file functions).
    return 022;
#endif
    const mode_t u = ::umask(022);
    ::umask(u);
    return u;
}

// Programs that link the file services never die of SIGXFSZ.
[[maybe_unused]] const bool size_signal_ignored = [] {
    ignore_file_size_signal();
    return true;
}();

} // namespace

void ignore_file_size_signal() {
    std::signal(SIGXFSZ, SIG_IGN);
}

std::optional<InputFile> InputFile::try_open(const std::string& name, std::string* why) {
    auto fail = [why](std::string text) -> std::optional<InputFile> {
        if (why) *why = std::move(text);
        return std::nullopt;
    };
    if (name.empty()) return fail("no file name");
    // Look before opening: opening a FIFO would wait for a writer, and
    // opening a device may have effects of its own.
    struct stat st {};
    if (::stat(name.c_str(), &st) != 0) return fail(std::strerror(errno));
    if (!S_ISREG(st.st_mode)) return fail(kind_problem(st.st_mode));
    // O_NONBLOCK: should the name have been swapped for a FIFO since the
    // look, the open still returns at once, and the check below refuses it.
    const int fd = ::open(name.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd < 0) return fail(std::strerror(errno));
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        const int err = errno;
        ::close(fd);
        return fail(S_ISREG(st.st_mode) ? std::strerror(err) : kind_problem(st.st_mode));
    }
    InputFile f;
    f.fd_ = fd;
    f.length_ = static_cast<std::int64_t>(st.st_size);
    f.name_ = name;
    return f;
}

InputFile::InputFile(const std::string& name) {
    std::string why;
    auto f = try_open(name, &why);
    if (!f) throw PlatformError("cannot open " + name + ": " + why);
    *this = std::move(*f);
}

InputFile::InputFile(InputFile&& other) noexcept
    : fd_(other.fd_), length_(other.length_), pos_(other.pos_), name_(std::move(other.name_)) {
    other.fd_ = -1;
}

InputFile& InputFile::operator=(InputFile&& other) noexcept {
    if (this != &other) {
        if (fd_ >= 0) ::close(fd_);
        fd_ = other.fd_;
        length_ = other.length_;
        pos_ = other.pos_;
        name_ = std::move(other.name_);
        other.fd_ = -1;
    }
    return *this;
}

InputFile::~InputFile() {
    if (fd_ >= 0) ::close(fd_);
}

void InputFile::seek(std::int64_t pos) {
    pos_ = std::clamp<std::int64_t>(pos, 0, length_);
}

std::string InputFile::read(std::size_t n) {
    std::string out;
    if (fd_ < 0 || pos_ >= length_) return out;
    out.resize(static_cast<std::size_t>(std::min<std::int64_t>(
        static_cast<std::int64_t>(std::min<std::size_t>(n, std::size_t{1} << 30)),
        length_ - pos_)));
    std::size_t got = 0;
    while (got < out.size()) {
        const ssize_t r = ::pread(fd_, out.data() + got, out.size() - got,
                                  static_cast<off_t>(pos_ + static_cast<std::int64_t>(got)));
        if (r < 0 && errno == EINTR) continue;
        if (r < 0) throw PlatformError("cannot read " + name_ + reason(errno));
        if (r == 0) break; // the file shrank since it was opened
        got += static_cast<std::size_t>(r);
    }
    out.resize(got);
    pos_ += static_cast<std::int64_t>(got);
    return out;
}

OutputFile::OutputFile(const std::string& name) : name_(name), target_(name) {
    ignore_file_size_signal();
    if (name.empty()) throw PlatformError("cannot create a file without a name");
    struct stat st {};
    bool replacing = false;
    if (::lstat(name.c_str(), &st) == 0) {
        if (S_ISLNK(st.st_mode)) {
            // Write through the link: the file it leads to is replaced and
            // the link stays. A link that leads nowhere is refused rather
            // than followed into creating a file somewhere else.
            char* real = ::realpath(name.c_str(), nullptr);
            if (real == nullptr || ::stat(real, &st) != 0) {
                const int err = errno;
                std::free(real);
                throw PlatformError("cannot write " + name + ": it is a link to" +
                                    (err == ENOENT ? " nothing" : reason(err)));
            }
            target_ = real;
            std::free(real);
        }
        if (!S_ISREG(st.st_mode))
            throw PlatformError("cannot write " + name + ": " + kind_problem(st.st_mode));
        replacing = true;
    } else if (errno != ENOENT) {
        throw PlatformError("cannot create " + name + reason(errno));
    }

    const fs::path folder = fs::path(target_).parent_path();
    const std::string dir = folder.empty() ? "." : folder.string();
    remove_stale_temporaries(dir);
    std::string tmpl = dir + "/" + detail::temp_template();
    const int fd = ::mkostemps(tmpl.data(), detail::kTempSuffixBytes, O_CLOEXEC);
    if (fd < 0) throw PlatformError("cannot create " + name + reason(errno));
    fd_ = fd;
    temp_ = tmpl;
    // The new file gets the old one's owner and permissions, or those a
    // newly created file would get, once it is whole; until then it stays
    // private (mkostemps makes it readable by its owner only).
    if (replacing) {
        mode_ = st.st_mode & 07777;
        if (st.st_uid != ::geteuid() || st.st_gid != ::getegid()) {
            owner_ = st.st_uid;
            group_ = st.st_gid;
        }
    } else {
        mode_ = 0666 & ~current_umask();
    }
}

OutputFile::~OutputFile() {
    if (fd_ >= 0) ::close(fd_);
    if (!committed_ && !temp_.empty()) ::unlink(temp_.c_str());
}

void OutputFile::write(std::string_view bytes) {
    if (committed_ || fd_ < 0) throw PlatformError("cannot write " + name_ + ": already closed");
    while (!bytes.empty()) {
        const ssize_t r = ::write(fd_, bytes.data(), bytes.size());
        if (r < 0 && errno == EINTR) continue;
        if (r <= 0) throw PlatformError("cannot write " + name_ + reason(r < 0 ? errno : ENOSPC));
        bytes.remove_prefix(static_cast<std::size_t>(r));
    }
}

void OutputFile::write_line(std::string_view text) {
    write(text);
    write("\r\n");
}

void OutputFile::commit() {
    if (committed_) return;
    if (fd_ < 0) throw PlatformError("cannot write " + name_ + ": already closed");
    // Only a privileged user may give a file away; otherwise the new file
    // stays this user's. The owner goes first, as it clears set-id bits.
    if (owner_ >= 0 && ::fchown(fd_, static_cast<uid_t>(owner_), static_cast<gid_t>(group_)) != 0)
        errno = 0;
    ::fchmod(fd_, static_cast<mode_t>(mode_));
    // Late write errors (a full disk on some file systems) show at fsync or
    // close; either is a failed save.
    if (::fsync(fd_) != 0 && errno != EINVAL) {
        const int err = errno;
        ::close(fd_);
        fd_ = -1;
        throw PlatformError("cannot write " + name_ + reason(err));
    }
    const int closed = ::close(fd_);
    fd_ = -1;
    if (closed != 0) throw PlatformError("cannot write " + name_ + reason(errno));
    // Something other than a regular file may have taken the target's name
    // while the file was written; it is never replaced.
    struct stat st {};
    if (::lstat(target_.c_str(), &st) == 0 && !S_ISREG(st.st_mode))
        throw PlatformError("cannot replace " + name_ + ": " + kind_problem(st.st_mode));
    if (::rename(temp_.c_str(), target_.c_str()) != 0)
        throw PlatformError("cannot replace " + name_ + reason(errno));
    committed_ = true;
}

bool file_exists(const std::string& name) {
    std::error_code ec;
    return !name.empty() && fs::exists(name, ec) && !fs::is_directory(name, ec);
}

void remove_file(const std::string& name) {
    std::error_code ec;
    if (!fs::exists(fs::symlink_status(name, ec))) return;
    if (fs::is_directory(fs::symlink_status(name, ec)))
        throw PlatformError("cannot delete " + name + ": it is a directory");
    if (!fs::remove(name, ec) || ec)
        throw PlatformError("cannot delete " + name + (ec ? ": " + ec.message() : ""));
}

} // namespace platform
