#include "CadTextFile.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <sys/stat.h>

namespace {
constexpr std::size_t read_chunk = 1 << 18;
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
    struct stat st {};
    if (::fstat(::fileno(FFile), &st) == 0 && S_ISREG(st.st_mode))
        FSize = static_cast<std::uintmax_t>(st.st_size);
    // A small file needs no more than its size (and a byte to see its end): most drawings
    // read are small, and a whole chunk made fresh for each costs more than reading them.
    const std::uintmax_t room = FSize > 0 ? FSize + 1 : read_chunk;
    FBuffer.resize(static_cast<std::size_t>(std::min<std::uintmax_t>(room, read_chunk)));
    FBase = FBuffer.data();
    return true;
}

void TLineReader::OpenBytes(std::string_view Bytes) {
    // The whole file is one buffer that never refills.
    FBase = Bytes.data();
    FPos = 0;
    FEnd = Bytes.size();
    FSize = Bytes.size();
    FEof = true;
}

bool TLineReader::Fill() {
    if (FEof || !FFile) return false;
    errno = 0;
    FEnd = std::fread(FBuffer.data(), 1, FBuffer.size(), FFile);
    FPos = 0;
    if (FEnd == 0) {
        // A read error ends the lines like the end of the file does; Error() tells them apart.
        if (std::ferror(FFile)) FError = errno != 0 ? errno : EIO;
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

bool TLineReader::ReadLineSlow(std::string_view& Line) {
    if (FUnread && FHaveLine) {
        FUnread = false;
        Line = FLast;
        return true;
    }
    FUnread = false;
    if (!FSkipLF && FPos < FEnd) {
        // The common case, a whole line in the buffer, with its CR LF taken at once.
        const char* begin = FBase + FPos;
        const char* end = FBase + FEnd;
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
            if (FBase[FPos] == '\n') {
                ++FPos;
                continue;
            }
        }
        const char* begin = FBase + FPos;
        const char* end = FBase + FEnd;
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
