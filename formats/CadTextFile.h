// Line-oriented file access for the drawing readers and writers.
//
// Reading streams through a fixed buffer: a line longer than the cap is cut and the rest of it
// skipped, so a hostile file cannot make a reader hold it whole. Writing goes to a temporary
// file beside the target that replaces the target only once everything is written, so a failed
// save never destroys an earlier file.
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

class TAtomicFile {
  public:
    TAtomicFile() = default;
    TAtomicFile(const TAtomicFile&) = delete;
    TAtomicFile& operator=(const TAtomicFile&) = delete;
    // Removes the temporary file unless Commit succeeded.
    ~TAtomicFile();

    // Creates the temporary file beside FileName, with a second try when the first fails.
    // False when it cannot be created; Error() holds the system error code.
    bool Create(const std::string& FileName);
    void Write(std::string_view Text);
    // Writes out, closes and renames over the target. False, leaving the target untouched,
    // when any write, the close or the rename failed.
    bool Commit();
    int Error() const { return FError; }

  private:
    bool TryCreate();
    void Flush();
    void Discard();

    std::string FTarget;
    std::string FTemp;
    int FFd = -1;
    std::string FBuffer;
    int FError = 0;
    bool FCommitted = false;
};
