// Files: byte-level reading of regular files that never blocks, and writing
// that replaces a file only once the new one is whole.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// A regular file opened by name for reading bytes. Anything else (a
// directory, a FIFO, a device) is refused without waiting on it.
class InputFile {
  public:
    // Opens name; throws PlatformError naming the file and the reason when
    // it cannot (for example "not a regular file").
    explicit InputFile(const std::string& name);
    // Opens name, or returns nothing when it cannot be opened or is not a
    // regular file; why, when given, receives the reason.
    static std::optional<InputFile> try_open(const std::string& name, std::string* why = nullptr);

    InputFile(InputFile&& other) noexcept;
    InputFile& operator=(InputFile&& other) noexcept;
    InputFile(const InputFile&) = delete;
    InputFile& operator=(const InputFile&) = delete;
    ~InputFile();

    // The file's length in bytes, as it was when it was opened.
    std::int64_t length() const { return length_; }
    // Sets the read position (0-based); positions past the end read nothing.
    void seek(std::int64_t pos);
    // Reads up to n bytes from the position on; fewer at the end of the file.
    std::string read(std::size_t n);

  private:
    InputFile() = default;
    int fd_ = -1;
    std::int64_t length_ = 0;
    std::int64_t pos_ = 0;
    std::string name_;
};

// Writes a new file under a temporary name in the target's directory;
// commit() renames it over the target once it is whole. Destroyed without
// commit(), it removes the temporary file and leaves any old file as it was.
//
// The temporary file is created exclusively under an unpredictable name, so
// nothing planted in the directory can redirect the write. A target that is
// a symbolic link has the file it points to replaced (the link stays); a
// target that is neither a regular file nor absent (a directory, a FIFO, a
// device, a dangling link) is refused. A replaced file keeps its
// permissions. Every failure (bad name, full disk, file-size limit) throws
// PlatformError naming the file.
class OutputFile {
  public:
    // Creates the temporary file beside name; throws PlatformError when it
    // cannot be created.
    explicit OutputFile(const std::string& name);
    ~OutputFile();
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;

    // Appends bytes to the temporary file.
    void write(std::string_view bytes);
    // Writes text followed by CR LF.
    void write_line(std::string_view text);
    void commit();

  private:
    std::string name_;   // as the caller gave it, for messages
    std::string target_; // the file that commit() replaces
    std::string temp_;
    int fd_ = -1;
    bool committed_ = false;
    // What the file gets at commit: the old file's owner and permissions,
    // or those of a newly created file (owner -1: keep ours).
    unsigned mode_ = 0;
    long long owner_ = -1, group_ = -1;
};

// True when name exists and is not a directory; false for "".
bool file_exists(const std::string& name);
// Deletes a file; throws PlatformError when it exists and cannot be deleted.
void remove_file(const std::string& name);

// Temporary files of OutputFile are named ".luminar-save-PID-XXXXXX.tmp".
// Removes those in folder that a killed or crashed save left behind: only
// names of exactly that form, only regular files owned by this user (links
// are never followed), only when older than max_age_seconds and their
// process no longer runs. Returns how many were removed; never throws.
int remove_stale_temporaries(const std::string& folder, std::int64_t max_age_seconds = 3600);

// Makes the file-size limit signal (SIGXFSZ) harmless, so that a write past
// the limit fails with an error the caller reports instead of ending the
// program. OutputFile does it before its first write; programs may call it
// at start-up.
void ignore_file_size_signal();

} // namespace platform
