#include "CadTextFile.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <random>
#include <fcntl.h>
#include <unistd.h>

namespace {
constexpr std::size_t read_chunk = 1 << 18;
constexpr std::size_t write_chunk = 1 << 20;
} // namespace

// ---------------------------------------------------------------------------------------------
// TLineReader

TLineReader::TLineReader(std::size_t MaxLine) : FMaxLine(std::max<std::size_t>(MaxLine, 1)) {}

TLineReader::~TLineReader() {
    if (FFile) std::fclose(FFile);
}

bool TLineReader::Open(const std::string& FileName) {
    errno = 0;
    FFile = std::fopen(FileName.c_str(), "rb");
    if (!FFile) {
        FError = errno != 0 ? errno : ENOENT;
        return false;
    }
    FBuffer.resize(read_chunk);
    return true;
}

bool TLineReader::Fill() {
    if (FEof || !FFile) return false;
    FEnd = std::fread(FBuffer.data(), 1, FBuffer.size(), FFile);
    FPos = 0;
    if (FEnd == 0) {
        // A read error ends the file like its end does: what was read stays.
        FEof = true;
        return false;
    }
    return true;
}

namespace {

// The first LF or CR from begin, or end. Most bytes are printable, so one comparison
// clears them.
const char* line_end(const char* begin, const char* end) {
    while (begin != end &&
           (static_cast<unsigned char>(*begin) > '\r' || (*begin != '\n' && *begin != '\r')))
        ++begin;
    return begin;
}

} // namespace

bool TLineReader::ReadLine(std::string_view& Line) {
    if (FUnread && FHaveLine) {
        FUnread = false;
        Line = FLast;
        return true;
    }
    FUnread = false;
    if (!FSkipLF && FPos < FEnd) {
        // The common case, a whole line in the buffer, with its CR LF taken at once.
        const char* begin = FBuffer.data() + FPos;
        const char* end = FBuffer.data() + FEnd;
        const char* stop = line_end(begin, end);
        if (stop != end) {
            const auto length = static_cast<std::size_t>(stop - begin);
            FPos += length + 1;
            if (*stop == '\r') {
                if (stop + 1 == end)
                    FSkipLF = true; // the LF may come with the next buffer
                else if (stop[1] == '\n')
                    ++FPos;
            }
            FHaveLine = true;
            FLast = std::string_view(begin, std::min(length, FMaxLine));
            Line = FLast;
            return true;
        }
    }
    FLine.clear();
    bool any = false;
    for (;;) {
        if (FPos >= FEnd && !Fill()) break;
        if (FSkipLF) {
            FSkipLF = false;
            if (FBuffer[FPos] == '\n') {
                ++FPos;
                continue;
            }
        }
        const char* begin = FBuffer.data() + FPos;
        const char* end = FBuffer.data() + FEnd;
        const char* stop = line_end(begin, end);
        const auto length = static_cast<std::size_t>(stop - begin);
        FPos += length;
        if (stop != end && !any) {
            // The whole line lies in the buffer: hand it out from there.
            FSkipLF = *stop == '\r';
            ++FPos;
            FHaveLine = true;
            FLast = std::string_view(begin, std::min(length, FMaxLine));
            Line = FLast;
            return true;
        }
        any = true;
        if (FLine.size() < FMaxLine) FLine.append(begin, std::min(length, FMaxLine - FLine.size()));
        if (stop != end) {
            FSkipLF = *stop == '\r';
            ++FPos;
            FHaveLine = true;
            FLast = FLine;
            Line = FLast;
            return true;
        }
    }
    FHaveLine = any;
    if (!any) return false;
    FLast = FLine; // the last line had no line end
    Line = FLast;
    return true;
}

// ---------------------------------------------------------------------------------------------
// TAtomicFile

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
    FTarget = FileName;
    FError = 0;
    FCommitted = false;
    if (FileName.empty()) {
        FError = ENOENT;
        return false;
    }
    if (TryCreate() || TryCreate()) {
        FError = 0;
        return true;
    }
    FTemp.clear();
    return false;
}

void TAtomicFile::Write(std::string_view Text) {
    FBuffer.append(Text);
    if (FBuffer.size() >= write_chunk) Flush();
}

void TAtomicFile::Flush() {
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
    if (FError == 0 && ::fsync(FFd) != 0 && errno != EINVAL && errno != EROFS) FError = errno;
    if (::close(FFd) != 0 && FError == 0) FError = errno;
    FFd = -1;
    if (FError == 0 && std::rename(FTemp.c_str(), FTarget.c_str()) != 0) FError = errno;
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
