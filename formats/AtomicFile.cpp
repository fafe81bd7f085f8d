#include "AtomicFile.h"

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <random>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
constexpr std::size_t write_chunk = 1 << 20;
constexpr int max_link_depth = 40; // what the system itself allows
} // namespace

std::string follow_links(const std::string& FileName) {
    namespace fs = std::filesystem;
    fs::path path(FileName);
    for (int depth = 0; depth < max_link_depth; ++depth) {
        std::error_code ec;
        if (!fs::is_symlink(fs::symlink_status(path, ec))) return path.string();
        const fs::path to = fs::read_symlink(path, ec);
        if (ec) return path.string();
        path = to.is_absolute() ? to : path.parent_path() / to;
    }
    return FileName;
}

TAtomicFile::~TAtomicFile() {
    if (!FCommitted) Discard();
}

bool TAtomicFile::TryCreate() {
    // A name of our own beside the target, so that the rename stays within one file system.
    std::random_device random;
    for (int attempt = 0; attempt < 100; ++attempt) {
        FTemp = FTarget + ".tmp" + std::to_string(::getpid()) + "-" + std::to_string(random());
        FFd = ::open(FTemp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (FFd >= 0) return true;
        FError = errno;
        if (errno != EEXIST) return false;
    }
    return false;
}

bool TAtomicFile::Create(const std::string& FileName) {
    FError = 0;
    FCommitted = false;
    FMode = -1;
    FInPlace = FTruncated = false;
    FTemp.clear();
    if (FileName.empty()) {
        FError = ENOENT;
        return false;
    }
    FTarget = follow_links(FileName);
    struct stat st {};
    if (::stat(FTarget.c_str(), &st) == 0) {
        if (S_ISDIR(st.st_mode)) {
            FError = EISDIR;
            return false;
        }
        if (!S_ISREG(st.st_mode)) {
            // A FIFO or a device: renaming a file over it would destroy it.
            FFd = ::open(FTarget.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
            if (FFd >= 0) return true;
            FError = errno;
            return false;
        }
        // The rename needs only the folder's permission; the user is to be refused a file
        // they could not open for writing themselves.
        if (::faccessat(AT_FDCWD, FTarget.c_str(), W_OK, AT_EACCESS) != 0) {
            FError = errno;
            return false;
        }
        FMode = static_cast<int>(st.st_mode & 07777);
    }
    if (!TryCreate() && !TryCreate()) {
        FTemp.clear();
        return false;
    }
    FError = 0;
    if (FMode >= 0) KeepOwner(st);
    return FError == 0;
}

void TAtomicFile::KeepOwner(const struct stat& Old) {
    struct stat mine {};
    if (::fstat(FFd, &mine) != 0) {
        FError = errno;
        Discard();
        return;
    }
    if (mine.st_uid == Old.st_uid && mine.st_gid == Old.st_gid) return;
    if (::fchown(FFd, Old.st_uid, Old.st_gid) == 0) return;
    // Someone else's file that we may write but not give away: written in place, so that it
    // stays theirs.
    Discard();
    FFd = ::open(FTarget.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
    if (FFd < 0) {
        FError = errno;
        return;
    }
    FInPlace = true;
    FMode = -1;
}

void TAtomicFile::Write(std::string_view Text) {
    FBuffer.append(Text);
    if (FBuffer.size() >= write_chunk) Flush();
}

void TAtomicFile::Flush() {
    // The earlier text goes only when the new one is on its way.
    if (FInPlace && !FTruncated && FError == 0 && FFd >= 0) {
        if (::ftruncate(FFd, 0) != 0) FError = errno;
        FTruncated = true;
    }
    std::size_t done = 0;
    while (done < FBuffer.size() && FError == 0 && FFd >= 0) {
        const ssize_t n = ::write(FFd, FBuffer.data() + done, FBuffer.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            FError = errno;
        } else {
            done += static_cast<std::size_t>(n);
        }
    }
    FBuffer.clear();
}

bool TAtomicFile::Commit() {
    if (FFd < 0) return false;
    Flush();
    const bool replacing = !FTemp.empty();
    if (replacing && FError == 0 && FMode >= 0 && ::fchmod(FFd, static_cast<mode_t>(FMode)) != 0)
        FError = errno;
    if ((replacing || FInPlace) && FError == 0 && ::fsync(FFd) != 0 && errno != EINVAL &&
        errno != EROFS)
        FError = errno;
    if (::close(FFd) != 0 && FError == 0) FError = errno;
    FFd = -1;
    if (replacing && FError == 0 && std::rename(FTemp.c_str(), FTarget.c_str()) != 0)
        FError = errno;
    if (FError != 0) {
        Discard();
        return false;
    }
    FCommitted = true;
    return true;
}

void TAtomicFile::Discard() {
    if (FFd >= 0) {
        ::close(FFd);
        FFd = -1;
    }
    if (!FTemp.empty()) {
        ::unlink(FTemp.c_str());
        FTemp.clear();
    }
}

int write_file_atomically(const std::string& FileName, std::string_view Bytes) {
    TAtomicFile file;
    if (!file.Create(FileName)) return file.Error();
    file.Write(Bytes);
    if (file.Commit()) return 0;
    return file.Error() != 0 ? file.Error() : EIO;
}
