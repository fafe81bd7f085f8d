#pragma once
// A small INI file: sections of "key=value" lines. The whole file is held in
// memory; everything it held (other sections, keys, comments, their order)
// is written back, and only the values written through it change.
//
// Text is UTF-8 inside. Bytes of the file that are not valid UTF-8 are taken
// as Latin-1, so an older 8-bit file still reads. Files are written as UTF-8
// without a byte-order mark, one LF per line.

#include <cstddef>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

// A file that cannot be read or written; what() names the file and the cause.
class TIniFileError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

class TIniFile {
  public:
    // Larger files are refused: a job file is a few hundred bytes, and a huge
    // one is surely not an INI text.
    static constexpr std::size_t MaxFileSize = 1024 * 1024;

    // Reads the file. A missing file reads as empty; a file that exists but
    // cannot be read, is not a plain file or is over MaxFileSize throws
    // TIniFileError.
    explicit TIniFile(std::string file_name);
    // The same from the bytes of such a file held in memory; nothing is read from disk.
    // file_name is kept for UpdateFile and the messages.
    static TIniFile FromBytes(std::string file_name, const std::string& bytes);

    const std::string& FileName() const { return FFileName; }

    // Sections and keys are found without regard to ASCII letter case.
    std::string ReadString(const std::string& section, const std::string& key,
                           const std::string& default_value) const;
    // Whether the section holds the key.
    bool ValueExists(const std::string& section, const std::string& key) const;
    // Updates the key in place, or appends it to its section, or appends the
    // section to the file.
    void WriteString(const std::string& section, const std::string& key, const std::string& value);

    // The file's text as UpdateFile writes it.
    std::string Text() const;
    // Text, refused by a TIniFileError naming the file when it is over MaxFileSize, which
    // could not be opened again.
    std::string TextToSave() const;

    // Writes TextToSave through write_file_replacing. Throws TIniFileError
    // naming the file.
    void UpdateFile() const;

  private:
    struct TLine {
        bool IsPair = false; // "key=value"; otherwise Text holds the line as read
        std::string Key, Value, Text;
    };
    struct TSection {
        bool HasHeader = true; // false for the lines before the first header
        std::string Name;
        std::vector<TLine> Lines;
    };

    struct TNoFile {};
    TIniFile(std::string file_name, TNoFile) : FFileName(std::move(file_name)) {}
    void Parse(const std::string& text);
    const TSection* FindSection(const std::string& name) const;
    TSection* FindSection(const std::string& name);

    std::string FFileName;
    std::vector<TSection> FSections;
};

// Bytes to UTF-8: valid UTF-8 sequences are kept, every other byte is taken
// as a Latin-1 character.
std::string utf8_from_8bit(const std::string& bytes);

// Writes text to file_name the way drawings are saved (TAtomicFile): a failed
// write leaves the earlier file as it was; links are followed and the mode
// kept. Throws TIniFileError naming file_name.
void write_file_replacing(const std::string& file_name, const std::string& text);
