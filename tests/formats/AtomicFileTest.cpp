// Whose file a save replaces: a file the user may not write is refused, and another user's file
// stays theirs. Root may write anything, so as root the user who is refused is played by a
// child process that has given up root for an unprivileged uid.
#include "AtomicFile.h"
#include "DrawingFileSupport.h"

#include <cerrno>
#include <filesystem>
#include <functional>
#include <system_error>

#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace cadio_test;

namespace {

constexpr uid_t nobody = 65534;

// Runs Save as an unprivileged user: in a child that drops root when we are root, else here.
// Save's result is an exit code (0 for what the test expects); -1 when the child failed.
int as_unprivileged_user(const std::function<int()>& Save) {
    if (::geteuid() != 0) return Save();
    const pid_t child = ::fork();
    if (child == 0) {
        if (::setgroups(0, nullptr) != 0 || ::setgid(nobody) != 0 || ::setuid(nobody) != 0)
            ::_exit(100);
        ::_exit(Save());
    }
    int status = 0;
    if (child < 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
}

struct stat stat_of(const std::string& name) {
    struct stat st {};
    ::stat(name.c_str(), &st);
    return st;
}

} // namespace

class AtomicFileOwner : public TScratch {
  protected:
    void SetUp() override {
        TScratch::SetUp();
        // A folder everybody may write in, so that only the file's own bits decide.
        std::filesystem::create_directory(Path("shared"));
        std::filesystem::permissions(Path("shared"), std::filesystem::perms::all);
        Doc.Settings.cad_type = cad_cdl;
        add(Doc, 2, 0xFF000000, 0, 0, 0, 10, 10, 0);
    }
    TCadDocument Doc;
};

TEST_F(AtomicFileOwner, AFileTheUserMayNotWriteIsRefusedWithTheReason) {
    const std::string name = Path("shared/read-only.cdl");
    write_file(name, "earlier");
    std::filesystem::permissions(name, std::filesystem::perms(0444));
    if (::geteuid() == 0) {
        ASSERT_EQ(::chown(name.c_str(), nobody, nobody), 0);
    }
    const int outcome = as_unprivileged_user([&] {
        TAtomicFile file;
        if (file.Create(name)) return 1;
        if (file.Error() != EACCES) return 2;
        try {
            save_cad(Doc.Settings, Doc.Elements, name);
            return 3;
        } catch (const std::system_error& e) {
            return std::string(e.what()).find("Permission denied") != std::string::npos ? 0 : 4;
        }
    });
    EXPECT_EQ(outcome, 0);
    EXPECT_EQ(read_file(name), "earlier");
    EXPECT_EQ(files_in(Path("shared")), 1);
}

// Root saving a user's file: the file stays the user's, with its mode.
TEST_F(AtomicFileOwner, ReplacingKeepsTheOwnerAndMode) {
    if (::geteuid() != 0) GTEST_SKIP() << "only root can save a file owned by someone else";
    const std::string name = Path("shared/theirs.cdl");
    write_file(name, "earlier");
    ASSERT_EQ(::chown(name.c_str(), nobody, nobody), 0);
    ASSERT_EQ(::chmod(name.c_str(), 0640), 0);
    const ino_t before = stat_of(name).st_ino;
    ASSERT_TRUE(save_cad(Doc.Settings, Doc.Elements, name));
    const struct stat after = stat_of(name);
    EXPECT_NE(after.st_ino, before); // replaced, not written over
    EXPECT_EQ(after.st_uid, nobody);
    EXPECT_EQ(after.st_gid, nobody);
    EXPECT_EQ(after.st_mode & 07777, 0640u);
    EXPECT_EQ(read_file(name).rfind("VIEW", 0), 0u);
}

// A user who may write someone else's file but cannot give a new one away writes into it.
TEST_F(AtomicFileOwner, AFileWhoseOwnerCannotBeKeptIsWrittenInPlace) {
    if (::geteuid() != 0) GTEST_SKIP() << "needs a file owned by another user";
    const std::string name = Path("shared/roots.cdl");
    write_file(name, std::string(5000, 'x'));
    ASSERT_EQ(::chmod(name.c_str(), 0666), 0);
    const struct stat before = stat_of(name);
    const int outcome =
        as_unprivileged_user([&] { return save_cad(Doc.Settings, Doc.Elements, name) ? 0 : 1; });
    EXPECT_EQ(outcome, 0);
    const struct stat after = stat_of(name);
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(after.st_uid, before.st_uid);
    EXPECT_EQ(after.st_gid, before.st_gid);
    EXPECT_EQ(after.st_mode & 07777, 0666u);
    // The earlier, longer text is gone whole.
    EXPECT_EQ(read_file(name).find('x'), std::string::npos);
    EXPECT_EQ(read_file(name).rfind("VIEW", 0), 0u);
    EXPECT_EQ(files_in(Path("shared")), 1);
}
