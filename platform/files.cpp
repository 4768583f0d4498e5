// Files: byte reading, and writing through a temporary file that replaces
// the target only when it is whole.
#include "platform/files.h"

#include <atomic>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <unistd.h>

#include "platform/errors.h"

namespace platform {

namespace fs = std::filesystem;

namespace {

std::string reason() {
    return errno ? std::string(": ") + std::strerror(errno) : std::string();
}

} // namespace

std::optional<InputFile> InputFile::try_open(const std::string& name) {
    std::error_code ec;
    // Only plain files (after links): a directory cannot be read, and
    // opening a pipe or a device would wait for a writer.
    if (name.empty() || !fs::is_regular_file(name, ec)) return std::nullopt;
    InputFile f;
    f.in_.open(name, std::ios::binary);
    if (!f.in_) return std::nullopt;
    f.in_.seekg(0, std::ios::end);
    auto len = f.in_.tellg();
    if (len < 0) return std::nullopt;
    f.length_ = static_cast<std::int64_t>(len);
    f.in_.seekg(0);
    f.name_ = name;
    return f;
}

InputFile::InputFile(const std::string& name) {
    errno = 0;
    auto f = try_open(name);
    if (!f) throw PlatformError("cannot open " + name + reason());
    *this = std::move(*f);
}

void InputFile::seek(std::int64_t pos) {
    in_.clear();
    if (pos < 0) pos = 0;
    if (pos > length_) pos = length_;
    in_.seekg(pos);
}

std::string InputFile::read(std::size_t n) {
    std::string out;
    if (!in_) return out;
    auto here = static_cast<std::int64_t>(in_.tellg());
    if (here < 0 || here >= length_) return out;
    std::size_t left = static_cast<std::size_t>(length_ - here);
    out.resize(std::min(n, left));
    in_.read(out.data(), static_cast<std::streamsize>(out.size()));
    if (in_.bad()) throw PlatformError("cannot read " + name_);
    out.resize(static_cast<std::size_t>(in_.gcount()));
    if (in_.eof()) in_.clear();
    return out;
}

OutputFile::OutputFile(const std::string& name) : name_(name) {
    static std::atomic<unsigned> counter{0};
    if (name.empty()) throw PlatformError("cannot create a file without a name");
    std::error_code ec;
    if (fs::is_directory(name, ec))
        throw PlatformError("cannot write " + name + ": it is a directory");
    fs::path target(name);
    std::string temp_name = ".";
    temp_name += target.filename().string();
    temp_name += '.';
    temp_name += std::to_string(::getpid());
    temp_name += '.';
    temp_name += std::to_string(counter++);
    temp_name += ".tmp";
    temp_ = (target.parent_path() / temp_name).string();
    errno = 0;
    out_.open(temp_, std::ios::binary | std::ios::trunc);
    if (!out_) throw PlatformError("cannot create " + name + reason());
}

OutputFile::~OutputFile() {
    if (!committed_) {
        out_.close();
        std::error_code ec;
        fs::remove(temp_, ec);
    }
}

void OutputFile::write(std::string_view bytes) {
    if (committed_) throw PlatformError("cannot write " + name_ + ": already closed");
    errno = 0;
    out_.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out_) throw PlatformError("cannot write " + name_ + reason());
}

void OutputFile::write_line(std::string_view text) {
    write(text);
    write("\r\n");
}

void OutputFile::commit() {
    if (committed_) return;
    errno = 0;
    out_.flush();
    if (!out_) throw PlatformError("cannot write " + name_ + reason());
    out_.close();
    if (out_.fail()) throw PlatformError("cannot write " + name_ + reason());
    std::error_code ec;
    fs::rename(temp_, name_, ec);
    if (ec) throw PlatformError("cannot replace " + name_ + ": " + ec.message());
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
