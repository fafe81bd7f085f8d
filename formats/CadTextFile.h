// Line-oriented reading for the drawing readers.
//
// Reading streams through a fixed buffer: a line longer than the cap is cut and the rest of it
// skipped, so a hostile file cannot make a reader hold it whole.
#pragma once

#include <cstddef>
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
    // The system error code of a failed open or of a read that failed part-way (a folder
    // opens but cannot be read); 0 while all is well.
    int Error() const { return FError; }

    // The next line without its end (LF, CR LF or a lone CR). False at the end of the file.
    // The view stays valid until the next call.
    bool ReadLine(std::string_view& Line);
    // Hands the last line out once more on the next ReadLine.
    void Unread() { FUnread = true; }

  private:
    bool Fill();

    std::FILE* FFile = nullptr;
    std::size_t FMaxLine;
    std::vector<char> FBuffer;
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
