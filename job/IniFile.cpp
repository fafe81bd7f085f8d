/*
 * Holds an INI file in memory as a list of sections, each a list of lines, and writes it back
 * whole. The constructor reads the file's bytes, or FromBytes takes them from memory.
 * utf8_from_8bit turns the bytes into UTF-8, and Parse splits the text into sections, key=value
 * pairs and other lines kept as text. ReadString, ValueExists and WriteString find sections and
 * keys by comparing them without regard to ASCII case. Text rebuilds the file from the same lists,
 * and UpdateFile writes it through TAtomicFile; failures on either side throw TIniFileError.
 */
#include "IniFile.h"

#include "AtomicFile.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <system_error>
#include <utility>

namespace fs = std::filesystem;

namespace {

// The message for an errno value from the generic category, used after fopen, fread and
// TAtomicFile failures.
std::string error_text(int error) {
    return std::error_code(error, std::generic_category()).message();
}

[[noreturn]] void fail_open(const std::string& file_name, const std::string& cause) {
    throw TIniFileError("Cannot open file \"" + file_name + "\". " + cause);
}

[[noreturn]] void fail_save(const std::string& file_name, const std::string& cause) {
    throw TIniFileError("Cannot save file \"" + file_name + "\". " + cause);
}

// Only A to Z are folded, so the bytes of UTF-8 sequences are compared exactly as they are.
char lower_ascii(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

bool same_text_ignoring_case(const std::string& a, const std::string& b) {
    // The lengths must match first; then "Margin" and "MARGIN" are equal, but "Margin " and
    // "Margin" are not.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return lower_ascii(x) == lower_ascii(y);
           });
}

std::string trimmed(const std::string& s) {
    const auto first = s.find_first_not_of(" \t");
    if (first == std::string::npos) return {};
    const auto last = s.find_last_not_of(" \t");
    return s.substr(first, last - first + 1);
}

// A line break inside a key or value would end the line early and let the
// rest read as a key or section of its own.
std::string one_line(std::string s) {
    std::replace(s.begin(), s.end(), '\r', ' ');
    std::replace(s.begin(), s.end(), '\n', ' ');
    return s;
}

// The length of the valid UTF-8 sequence starting at i, or 0 when the byte there cannot start one
// or its continuation bytes are wrong or run past the end. 0xC0, 0xC1, 0xF5 and above, and a lone
// continuation byte never start a sequence.
std::size_t utf8_sequence_length(const std::string& s, std::size_t i) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    const auto cont = [&](std::size_t k, unsigned lo = 0x80, unsigned hi = 0xBF) {
        return k < s.size() && byte(k) >= lo && byte(k) <= hi;
    };
    const unsigned b = byte(i);
    if (b < 0x80) return 1;
    if (b >= 0xC2 && b <= 0xDF) return cont(i + 1) ? 2 : 0;
    if (b >= 0xE0 && b <= 0xEF) {
        // No overlong forms and no surrogates.
        const unsigned lo = (b == 0xE0) ? 0xA0 : 0x80;
        const unsigned hi = (b == 0xED) ? 0x9F : 0xBF;
        return (cont(i + 1, lo, hi) && cont(i + 2)) ? 3 : 0;
    }
    if (b >= 0xF0 && b <= 0xF4) {
        // After 0xF0 the second byte must be 0x90 or more, so there is no overlong form, and after
        // 0xF4 it must be at most 0x8F, which keeps the code point within the Unicode range.
        const unsigned lo = (b == 0xF0) ? 0x90 : 0x80;
        const unsigned hi = (b == 0xF4) ? 0x8F : 0xBF;
        return (cont(i + 1, lo, hi) && cont(i + 2) && cont(i + 3)) ? 4 : 0;
    }
    return 0;
}

// Closes the file on every way out of read_whole_file, including the throws that come after fopen.
struct TFileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};
using TFilePtr = std::unique_ptr<std::FILE, TFileCloser>;

// found stays false only when nothing exists at the path, which the constructor reads as an empty
// file. Any other status error, and anything but a regular file, throws.
std::string read_whole_file(const std::string& file_name, bool& found) {
    std::error_code ec;
    const auto st = fs::status(file_name, ec);
    found = false;
    if (st.type() == fs::file_type::not_found) return {};
    if (ec) fail_open(file_name, ec.message());
    if (st.type() == fs::file_type::directory) fail_open(file_name, "It is a folder.");
    if (st.type() != fs::file_type::regular) fail_open(file_name, "It is not a plain file.");

    TFilePtr f(std::fopen(file_name.c_str(), "rb"));
    if (!f) fail_open(file_name, error_text(errno));
    found = true;
    // Read one byte past the limit rather than trusting the size on disk.
    std::string bytes(TIniFile::MaxFileSize + 1, '\0');
    const std::size_t got = std::fread(bytes.data(), 1, bytes.size(), f.get());
    if (std::ferror(f.get())) fail_open(file_name, error_text(errno));
    // A file of exactly MaxFileSize bytes leaves got at MaxFileSize and is kept; one byte more
    // fills the whole buffer and is refused.
    if (got > TIniFile::MaxFileSize) fail_open(file_name, "The file is larger than 1 MiB.");
    bytes.resize(got);
    return bytes;
}

} // namespace

// A lone byte is written as a two-byte sequence, so 0xE9 becomes 0xC3 0xA9. The output is valid
// UTF-8, so a second pass changes nothing, and the text at most doubles in size.
std::string utf8_from_8bit(const std::string& bytes) {
    std::string out;
    out.reserve(bytes.size());
    for (std::size_t i = 0; i < bytes.size();) {
        const std::size_t n = utf8_sequence_length(bytes, i);
        if (n > 0) {
            out.append(bytes, i, n);
            i += n;
        } else {
            const auto b = static_cast<unsigned char>(bytes[i]);
            out += static_cast<char>(0xC0 | (b >> 6));
            out += static_cast<char>(0x80 | (b & 0x3F));
            ++i;
        }
    }
    return out;
}

// A missing file leaves FSections empty; the first WriteString then creates the section, and
// UpdateFile creates the file.
TIniFile::TIniFile(std::string file_name) : FFileName(std::move(file_name)) {
    bool found = false;
    const std::string bytes = read_whole_file(FFileName, found);
    if (found) Parse(utf8_from_8bit(bytes));
}

TIniFile TIniFile::FromBytes(std::string file_name, const std::string& bytes) {
    TIniFile ini(std::move(file_name), TNoFile{});
    // The limit is checked on the bytes as given, before the conversion can grow them.
    if (bytes.size() > MaxFileSize) fail_open(ini.FFileName, "The file is larger than 1 MiB.");
    ini.Parse(utf8_from_8bit(bytes));
    return ini;
}

void TIniFile::Parse(const std::string& text) {
    std::size_t pos = 0;
    // A UTF-8 byte order mark at the very start is skipped and never written back.
    if (text.compare(0, 3, "\xEF\xBB\xBF") == 0) pos = 3;
    while (pos < text.size()) {
        // LF, CRLF and a lone CR all end a line.
        std::size_t end = text.find_first_of("\r\n", pos);
        if (end == std::string::npos) end = text.size();
        std::string line = trimmed(text.substr(pos, end - pos));
        pos = end;
        // CR followed by LF is consumed as one break. "\n\r" makes two breaks, and the second
        // gives an empty line, which is dropped.
        if (pos < text.size() && text[pos] == '\r') ++pos;
        if (pos < text.size() && text[pos] == '\n') ++pos;

        // The first line written back starts the file, where a byte order mark is dropped:
        // one behind blanks goes here already, so that a second save writes the same bytes.
        if (FSections.empty())
            while (line.compare(0, 3, "\xEF\xBB\xBF") == 0)
                line = trimmed(line.substr(3));
        // Blank lines are not kept; instead, Text writes one blank line after each section.
        if (line.empty()) continue;
        // A header's name is trimmed inside the brackets, so "[ Job ]" names the section "Job".
        if (line.front() == '[' && line.back() == ']' && line.size() >= 2) {
            FSections.push_back({true, trimmed(line.substr(1, line.size() - 2)), {}});
            continue;
        }
        // Lines before the first header go to a section without a header. FindSection never
        // returns that section, but Text still writes it first.
        if (FSections.empty()) FSections.push_back({false, {}, {}});
        TLine entry;
        const auto eq = line.find('=');
        // Only the first '=' splits, so "a=b=c" gives key "a" and value "b=c". Lines opening with
        // ';' or '#', and lines without '=', are kept as text and written back trimmed.
        if (line.front() != ';' && line.front() != '#' && eq != std::string::npos) {
            entry.IsPair = true;
            entry.Key = trimmed(line.substr(0, eq));
            entry.Value = trimmed(line.substr(eq + 1));
        } else {
            entry.Text = line;
        }
        FSections.back().Lines.push_back(std::move(entry));
    }
}

// Returns the first section with a header whose name matches, so a section name repeated later in
// the file is never reached.
const TIniFile::TSection* TIniFile::FindSection(const std::string& name) const {
    for (const auto& s : FSections)
        if (s.HasHeader && same_text_ignoring_case(s.Name, name)) return &s;
    return nullptr;
}

TIniFile::TSection* TIniFile::FindSection(const std::string& name) {
    // The non-const overload reuses the const search; the cast applies to a section owned by this
    // non-const object.
    return const_cast<TSection*>(std::as_const(*this).FindSection(name));
}

// An empty value is returned as "", not as default_value; the default comes only when the section
// or the key is missing. When a key is repeated in a section, the first one wins.
std::string TIniFile::ReadString(const std::string& section, const std::string& key,
                                 const std::string& default_value) const {
    if (const TSection* s = FindSection(section))
        for (const auto& line : s->Lines)
            if (line.IsPair && same_text_ignoring_case(line.Key, key)) return line.Value;
    return default_value;
}

bool TIniFile::ValueExists(const std::string& section, const std::string& key) const {
    if (const TSection* s = FindSection(section))
        for (const auto& line : s->Lines)
            if (line.IsPair && same_text_ignoring_case(line.Key, key)) return true;
    return false;
}

void TIniFile::WriteString(const std::string& section, const std::string& key,
                           const std::string& value) {
    TSection* s = FindSection(section);
    if (!s) {
        // A new section goes at the end of the file, after any lines that come before the first
        // header.
        FSections.push_back({true, one_line(section), {}});
        s = &FSections.back();
    }
    for (auto& line : s->Lines) {
        // A key that is found again takes the caller's spelling, so writing "margin" over "Margin"
        // also changes the key's case in the file.
        if (line.IsPair && same_text_ignoring_case(line.Key, key)) {
            line.Key = one_line(key);
            line.Value = one_line(value);
            return;
        }
    }
    TLine line;
    line.IsPair = true;
    line.Key = one_line(key);
    line.Value = one_line(value);
    s->Lines.push_back(std::move(line));
}

// Each section is followed by one blank line, and every line ends with LF, whatever line breaks
// the file was read with.
std::string TIniFile::Text() const {
    std::string out;
    for (const auto& s : FSections) {
        if (s.HasHeader) out += "[" + s.Name + "]\n";
        for (const auto& line : s.Lines)
            out += line.IsPair ? line.Key + "=" + line.Value + "\n" : line.Text + "\n";
        out += "\n";
    }
    return out;
}

std::string TIniFile::TextToSave() const {
    std::string text = Text();
    // Opening refuses a file over the limit: writing one would lock the job out.
    if (text.size() > MaxFileSize) fail_save(FFileName, "The file would be larger than 1 MiB.");
    return text;
}

void TIniFile::UpdateFile() const {
    write_file_replacing(FFileName, TextToSave());
}

void write_file_replacing(const std::string& file_name, const std::string& text) {
    TAtomicFile file;
    if (!file.Create(file_name))
        fail_save(file_name, file.Error() == EISDIR ? "It is a folder." : error_text(file.Error()));
    file.Write(text);
    if (!file.Commit()) fail_save(file_name, error_text(file.Error()));
}
