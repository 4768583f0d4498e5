// The file services against hostile and unusual names: FIFOs, devices,
// links, planted files, long names, file-size limits and stale temporary
// files, all on a scratch folder the tests make.
#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <sstream>
#include <string>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include "platform/errors.h"
#include "platform/files.h"

namespace {

namespace fs = std::filesystem;

// Fixture giving each test a fresh folder, made by mkdtemp under the system temp path and removed
// with all its contents in TearDown; the helpers build paths in it, write and read whole files,
// and list its entries.
class FileSafety : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string tmpl = (fs::temp_directory_path() / "lumfiles-XXXXXX").string();
        // mkdtemp fills in the six X's in place and returns null on failure; the assertion stops
        // SetUp so no test runs with an empty dir_.
        ASSERT_NE(::mkdtemp(tmpl.data()), nullptr);
        dir_ = tmpl;
    }
    void TearDown() override {
        std::error_code ec;
        // The error_code overload keeps a failed removal from throwing out of TearDown.
        fs::remove_all(dir_, ec);
    }
    std::string path(const std::string& name) const { return dir_ + "/" + name; }
    static void put(const std::string& p, const std::string& text) {
        // The unnamed stream is closed at the end of the statement, so the file is complete before
        // the caller goes on.
        std::ofstream(p, std::ios::binary) << text;
    }
    // A missing file gives "", which the long-name test relies on to show that a name is not there
    // yet.
    static std::string slurp(const std::string& p) {
        std::ifstream in(p, std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }
    // The names in the scratch folder.
    std::set<std::string> names() const {
        std::set<std::string> out;
        // directory_iterator leaves out "." and "..", so comparing two of these sets shows whether
        // any entry was added or removed.
        for (const auto& e : fs::directory_iterator(dir_))
            out.insert(e.path().filename().string());
        return out;
    }
    // Returns the message of a PlatformError thrown by f, or "" when f returns normally; other
    // exception types pass through to the test.
    static std::string error_of(const std::function<void()>& f) {
        try {
            f();
        } catch (const platform::PlatformError& e) {
            return e.what();
        }
        return "";
    }
    std::string dir_;
};

TEST_F(FileSafety, ReadingRefusesWhatIsNoRegularFileWithoutWaiting) {
    ASSERT_EQ(::mkfifo(path("fifo").c_str(), 0600), 0);
    fs::create_directory(path("sub"));
    put(path("plain"), "abc");
    fs::create_symlink(path("plain"), path("link"));
    fs::create_symlink(path("fifo"), path("link-to-fifo"));
    const struct {
        std::string name;
        std::string why; // "" when it opens
    } cases[] = {
        {path("fifo"), "not a regular file"},
        {path("link-to-fifo"), "not a regular file"},
        {"/dev/null", "not a regular file"},
        {path("sub"), "it is a directory"},
        {path("none"), "No such file or directory"},
        {path("plain"), ""},
        {path("link"), ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string why;
        // try_open reports failure as an empty optional plus a reason rather than by throwing; a
        // blocking open of a FIFO with no writer would hang here, so reaching the next line is
        // part of the check.
        auto f = platform::InputFile::try_open(c.name, &why);
        EXPECT_EQ(f.has_value(), c.why.empty());
        if (f) {
            // Asking for 10 bytes returns the whole three-byte file, both directly and through the
            // link.
            EXPECT_EQ(f->read(10), "abc");
            continue;
        }
        EXPECT_EQ(why, c.why);
        // The throwing constructor uses the same reasons, in the form "cannot open <path>:
        // <reason>".
        EXPECT_EQ(error_of([&] { platform::InputFile in(c.name); }),
                  "cannot open " + c.name + ": " + c.why);
    }
}

TEST_F(FileSafety, SavesNeverReplaceOrFollowAnythingButRegularFiles) {
    ASSERT_EQ(::mkfifo(path("fifo").c_str(), 0600), 0);
    fs::create_directory(path("sub"));
    fs::create_symlink(path("gone"), path("dangling"));
    fs::create_symlink("/dev/null", path("to-device"));
    // A device node of our own (the "full" device), where the system lets
    // us make one.
    const bool device = ::mknod(path("full").c_str(), S_IFCHR | 0600, ::makedev(1, 7)) == 0;
    const struct {
        const char* name;
        std::string error;
    } cases[] = {
        {"fifo", "not a regular file"},          {"sub", "it is a directory"},
        {"dangling", "it is a link to nothing"}, {"to-device", "not a regular file"},
        {"full", "not a regular file"},
    };
    // Taken before any save, so the final comparison shows that no temporary was left behind and
    // no entry was created or replaced.
    const auto before = names();
    for (const auto& c : cases) {
        if (std::string(c.name) == "full" && !device) continue;
        SCOPED_TRACE(c.name);
        const std::string target = path(c.name);
        // The whole save runs inside error_of, and whichever step throws, the message must start
        // with "cannot write".
        const std::string e = error_of([&] {
            platform::OutputFile f(target);
            f.write("data");
            f.commit();
        });
        EXPECT_EQ(e, "cannot write " + target + ": " + c.error);
    }
    EXPECT_EQ(names(), before) << "nothing created, nothing replaced";
    EXPECT_TRUE(fs::is_fifo(path("fifo")));
    EXPECT_TRUE(fs::is_symlink(path("dangling")));
    // The dangling link's target still does not exist, so nothing was created through the link.
    EXPECT_FALSE(fs::exists(path("gone")));
    if (device) {
        EXPECT_TRUE(fs::is_character_file(path("full")));
    }
}

TEST_F(FileSafety, SavingThroughALinkReplacesTheFileItLeadsTo) {
    fs::create_directory(path("real"));
    put(path("real/pic.pcx"), "old");
    ::chmod(path("real/pic.pcx").c_str(), 0640);
    // The link target is relative, so it resolves against the folder that holds the link, not
    // against the working directory.
    fs::create_symlink("real/pic.pcx", path("pic.pcx"));
    {
        platform::OutputFile f(path("pic.pcx"));
        f.write("new");
        f.commit();
    }
    EXPECT_TRUE(fs::is_symlink(path("pic.pcx"))) << "the link stays a link";
    EXPECT_EQ(slurp(path("real/pic.pcx")), "new");
    // Only the link and the folder remain at the top, so no temporary was left beside the link.
    EXPECT_EQ(names(), (std::set<std::string>{"pic.pcx", "real"}));
    EXPECT_EQ(fs::status(path("real/pic.pcx")).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read)
        << "the replaced file keeps its permissions";
}

TEST_F(FileSafety, NewFilesFollowTheUmaskAndTemporariesAreUnguessableAndPrivate) {
    // With umask 027 the committed file must come out as 0640, the mode checked at the end.
    const mode_t old = ::umask(027);
    std::string temp_a, temp_b;
    {
        platform::OutputFile a(path("a.txt"));
        // Two saves to the same target, open at the same time, must get two distinct temporaries.
        platform::OutputFile b(path("a.txt"));
        a.write("a");
        // Before either commit the folder holds only the temporaries; the first name listed goes
        // to temp_a and every later one to temp_b, each required to be a regular file with no
        // group or other bits.
        for (const auto& n : names()) {
            struct stat st {};
            ASSERT_EQ(::lstat(path(n).c_str(), &st), 0);
            EXPECT_TRUE(S_ISREG(st.st_mode));
            EXPECT_EQ(st.st_mode & 077, 0u) << n << " is not readable by others while written";
            (temp_a.empty() ? temp_a : temp_b) = n;
        }
        ASSERT_FALSE(temp_b.empty());
        EXPECT_NE(temp_a, temp_b);
        for (const auto& t : {temp_a, temp_b}) {
            EXPECT_EQ(t.find("a.txt"), std::string::npos) << t;
            // The process id followed by "-" must start at offset 14, right after the 14-character
            // ".luminar-save-" prefix used in the stale-temporaries test.
            EXPECT_EQ(t.find(std::to_string(::getpid()) + "-"), 14u) << t;
        }
        // Only a commits; b's destructor runs without a commit, and the check below shows that its
        // temporary is gone too.
        a.commit();
    }
    ::umask(old);
    EXPECT_EQ(names(), std::set<std::string>{"a.txt"});
    EXPECT_EQ(fs::status(path("a.txt")).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
}

TEST_F(FileSafety, LongestLegalNameSavesAndLongerOnesFailPlainly) {
    // 254 bytes for the name alone; the folder prefix that path() adds does not count toward the
    // per-name limit.
    const std::string longest(254, 'n');
    {
        platform::OutputFile f(path(longest));
        f.write("x");
        f.commit();
    }
    EXPECT_EQ(slurp(path(longest)), "x");
    EXPECT_EQ(slurp(path(longest + "m")), "") << "255 bytes is the host's limit";
    {
        platform::OutputFile f(path(longest + "m"));
        // A commit with no write makes an empty file, which shows that a 255-byte name is
        // accepted.
        f.commit();
    }
    const std::string too_long = path(std::string(256, 'n'));
    // A 256-byte name fails already in the constructor, so the message says "cannot create" and
    // carries the system's own error text.
    EXPECT_EQ(error_of([&] { platform::OutputFile f(too_long); }),
              "cannot create " + too_long + ": File name too long");
}

TEST_F(FileSafety, FileSizeLimitFailsTheSaveInsteadOfEndingTheProgram) {
    const std::string target = path("big.bin");
    put(target, "old");
    // In a child process, with the signal at its default (which would end
    // the process) and a limit of 1000 bytes.
    const auto save_past_the_limit = [&] {
        std::signal(SIGXFSZ, SIG_DFL);
        rlimit limit{};
        limit.rlim_cur = limit.rlim_max = 1000;
        ::setrlimit(RLIMIT_FSIZE, &limit);
        const std::string e = error_of([&] {
            platform::OutputFile f(target);
            f.write(std::string(4000, 'b'));
            f.commit();
        });
        // Printed in brackets so EXPECT_EXIT's pattern can match the whole message; exit code 0
        // together with "File too large" shows the oversized write came back as an error instead
        // of ending the process.
        std::fprintf(stderr, "[%s]", e.c_str());
        // Exits with 0 only if the target still holds "old" and the folder holds one entry, so the
        // failed temporary must have been removed.
        std::exit(slurp(target) == "old" && names().size() == 1 ? 0 : 1);
    };
    EXPECT_EXIT(save_past_the_limit(), ::testing::ExitedWithCode(0),
                "\\[cannot write .*big.bin: File too large\\]");
}

TEST_F(FileSafety, StaleTemporariesOfDeadSavesAreRemovedAndNothingElse) {
    const std::string dead = std::to_string(0x3FFFFFFF); // above any process id
    // The parent of the test process is alive throughout, so a temporary carrying its id must be
    // kept.
    const std::string alive = std::to_string(::getppid());
    // Two hours back; entries not marked old keep the current time.
    const std::time_t old = std::time(nullptr) - 2 * 3600;
    put(path("victim"), "keep");
    const struct {
        std::string name;
        char kind; // f file, l link to "victim", d directory, p FIFO
        bool old;
        bool removed;
    } cases[] = {
        {".luminar-save-" + dead + "-Ab3dE9.tmp", 'f', true, true},
        {".luminar-save-" + dead + "-zzzzzz.tmp", 'f', false, false}, // recent
        {".luminar-save-" + alive + "-Ab3dE9.tmp", 'f', true, false}, // its save runs
        {".luminar-save-" + dead + "-Ab3dE.tmp", 'f', true, false},   // not our form
        {".luminar-save-" + dead + "-Ab3dE9.tmpx", 'f', true, false}, // not our form
        {".luminar-save--Ab3dE9.tmp", 'f', true, false},              // no process
        {"luminar-save-" + dead + "-Ab3dE9.tmp", 'f', true, false},   // no dot
        {".luminar-save-" + dead + "-linkxx.tmp", 'l', true, false},
        {".luminar-save-" + dead + "-dirxxx.tmp", 'd', true, false},
        {".luminar-save-" + dead + "-fifoxx.tmp", 'p', true, false},
    };
    for (const auto& c : cases) {
        const std::string p = path(c.name);
        if (c.kind == 'f') put(p, "stale");
        if (c.kind == 'l') fs::create_symlink(path("victim"), p);
        if (c.kind == 'd') fs::create_directory(p);
        if (c.kind == 'p') ::mkfifo(p.c_str(), 0600);
        if (c.old) {
            const timespec times[2] = {{old, 0}, {old, 0}};
            ::utimensat(AT_FDCWD, p.c_str(), times, AT_SYMLINK_NOFOLLOW);
            // victim is aged too, so the link is kept only because it is a link, not because its
            // target is recent.
            if (c.kind == 'l') ::utimensat(AT_FDCWD, path("victim").c_str(), times, 0);
        }
    }
    // Only the first case qualifies, and the return value is the number of entries removed.
    EXPECT_EQ(platform::remove_stale_temporaries(dir_), 1);
    for (const auto& c : cases)
        EXPECT_EQ(fs::exists(fs::symlink_status(path(c.name))), !c.removed) << c.name;
    // victim still holds "keep", so the link was not followed.
    EXPECT_EQ(slurp(path("victim")), "keep");

    // A save into the folder clears the stale ones too.
    put(path(".luminar-save-" + dead + "-Ab3dE9.tmp"), "stale");
    const timespec times[2] = {{old, 0}, {old, 0}};
    ::utimensat(AT_FDCWD, path(".luminar-save-" + dead + "-Ab3dE9.tmp").c_str(), times, 0);
    // Shows that a save into the folder also removes an old temporary of a dead process.
    platform::OutputFile f(path("new.txt"));
    f.commit();
    EXPECT_FALSE(fs::exists(path(".luminar-save-" + dead + "-Ab3dE9.tmp")));
}

} // namespace
