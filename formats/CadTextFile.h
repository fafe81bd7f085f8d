// Line-oriented reading for the drawing readers.
//
// Reading streams through a fixed buffer: a line longer than the cap is cut and the rest of it
// skipped, so a hostile file cannot make a reader hold it whole. The bytes of a file already in
// memory are read in place, line by line the same way.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

class TLineReader {
  public:
    // Lines are cut after MaxLine characters.
    explicit TLineReader(std::size_t MaxLine = 4096);
    TLineReader(const TLineReader&) = delete;
    TLineReader& operator=(const TLineReader&) = delete;
    ~TLineReader();

    // False when the file cannot be opened; Error() then holds the system error code.
    bool Open(const std::string& FileName);
    // Reads Bytes, which must outlive the reader, as the contents of a file.
    void OpenBytes(std::string_view Bytes);
    // The size of the file opened (0 when unknown) or of the bytes.
    std::uintmax_t Size() const { return FSize; }
    // The system error code of a failed open or of a read that failed part-way (a folder
    // opens but cannot be read); 0 while all is well.
    int Error() const { return FError; }

    // The next line without its end (LF, CR LF or a lone CR). False at the end of the file.
    // The view stays valid until the next call.
    bool ReadLine(std::string_view& Line) {
        // Inline for the common case, a whole line in the buffer: a drawing file is millions
        // of short lines.
        if (!FUnread && !FSkipLF && FPos < FEnd) {
            const char* const begin = FBase + FPos;
            const char* const end = FBase + FEnd;
            const char* stop = begin;
            // Most bytes are printable, so one comparison clears them.
            while (stop != end &&
                   (static_cast<unsigned char>(*stop) > '\r' || (*stop != '\n' && *stop != '\r')))
                ++stop;
            // LF, or CR LF with both in the buffer; the rest takes the long way.
            const std::size_t ending = stop == end       ? 0
                                       : *stop == '\n'   ? 1
                                       : stop + 1 == end ? 0
                                       : stop[1] == '\n' ? 2
                                                         : 0;
            if (ending != 0) {
                const auto length = static_cast<std::size_t>(stop - begin);
                FPos += length + ending;
                FHaveLine = true;
                const std::string_view Got(begin, length < FMaxLine ? length : FMaxLine);
                FLast = Got;
                Line = Got;
                return true;
            }
        }
        return ReadLineSlow(Line);
    }
    // Hands the last line out once more on the next ReadLine.
    void Unread() { FUnread = true; }

  private:
    bool Fill();
    bool ReadLineSlow(std::string_view& Line);

    std::FILE* FFile = nullptr;
    std::size_t FMaxLine;
    std::vector<char> FBuffer;
    const char* FBase = nullptr; // the buffer, or the bytes read in place
    std::uintmax_t FSize = 0;
    std::size_t FPos = 0;
    std::size_t FEnd = 0;
    bool FEof = false;
    bool FSkipLF = false;   // the last line ended in CR; an LF right after it belongs to it
    std::string FLine;      // a line that crossed the end of the buffer
    std::string_view FLast; // the line handed out last
    bool FUnread = false;
    bool FHaveLine = false;
    int FError = 0;
};
