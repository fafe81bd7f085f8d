// Saving a file so that a failed save never destroys the earlier one.
//
// A regular file is written to a temporary file beside it, which replaces it only once
// everything is written; the replacement keeps the earlier file's permission bits and owner. A
// file the user could not open for writing is refused, though the folder would allow the
// rename. Someone else's file whose owner cannot be kept (we may write it but not give a file
// away) is written in place instead, so that it stays theirs: that one save is not atomic,
// the file being emptied at the first write. A symbolic link is followed, so the file it names
// is replaced and the link stays. A target that is neither a regular file nor a folder (a
// FIFO, a device) cannot be replaced by a file: it is opened and written straight.
#pragma once

#include <string>
#include <string_view>
#include <system_error>

struct stat;

// Where a writer puts its text: a file being saved, or a string in memory. One writer serves
// both, so the bytes in memory are the bytes a save would write.
class TTextSink {
  public:
    virtual void Write(std::string_view Text) = 0;

  protected:
    TTextSink() = default;
    TTextSink(const TTextSink&) = default;
    TTextSink& operator=(const TTextSink&) = default;
    ~TTextSink() = default;
};

// Collects the text in Text.
class TStringSink final : public TTextSink {
  public:
    void Write(std::string_view Piece) override { Text.append(Piece); }
    std::string Text;
};

class TAtomicFile final : public TTextSink {
  public:
    TAtomicFile() = default;
    TAtomicFile(const TAtomicFile&) = delete;
    TAtomicFile& operator=(const TAtomicFile&) = delete;
    // Removes the temporary file unless Commit succeeded.
    ~TAtomicFile();

    // Opens the way to FileName: a temporary file beside the file the name leads to (with a
    // second try when the first fails), or that file itself when it is not a regular file.
    // False when it cannot be opened, FileName leads to a folder or to a file the user may not
    // write; Error() holds the system error code (EISDIR for a folder, EACCES for a file that
    // is not the user's to write).
    bool Create(const std::string& FileName);
    void Write(std::string_view Text) override;
    // Writes out and closes; for a regular file then renames over the target. False, leaving
    // a regular target untouched (unless written in place), when any write, the close or the
    // rename failed.
    bool Commit();
    int Error() const { return FError; }

  private:
    bool TryCreate();
    void KeepOwner(const struct stat& Old);
    void Flush();
    void Discard();

    std::string FTarget; // the file the name leads to, links followed
    std::string FTemp;   // empty when writing straight into the target
    int FFd = -1;
    int FMode = -1;        // permission bits of the file replaced, -1 for a new file
    bool FInPlace = false; // writing into the old file itself, truncated at the first write
    bool FTruncated = false;
    std::string FBuffer;
    int FError = 0;
    bool FCommitted = false;
};

// The file a name leads to: symbolic links followed (a relative link from its own folder), up
// to a depth of 40. A dangling link leads to the file it names. The name itself when it is no
// link, or when the links loop.
std::string follow_links(const std::string& FileName);

// Writes Bytes to FileName through a TAtomicFile: 0 when written, else the system error code
// (an earlier file of that name is then left as it was).
int write_file_atomically(const std::string& FileName, std::string_view Bytes);

// Saves FileName through a TAtomicFile whose text Write(TTextSink&) makes. Throws
// std::system_error, which says why, when the file cannot be created or written; an earlier
// file of that name is then left as it was.
template <class TWriter> void save_text_atomically(const std::string& FileName, TWriter&& Write) {
    TAtomicFile file;
    if (!file.Create(FileName))
        throw std::system_error(file.Error(), std::generic_category(), "cannot create " + FileName);
    Write(static_cast<TTextSink&>(file));
    if (!file.Commit())
        throw std::system_error(file.Error(), std::generic_category(), "cannot write " + FileName);
}
