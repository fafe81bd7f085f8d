/*
 * Tests for TIniFile reading, its size limit and its writing, and for utf8_from_8bit. Each test
 * writes raw bytes into a file inside a TTempFolder, builds a TIniFile on it, and checks what
 * ReadString or Text return, or the bytes that UpdateFile leaves on disk. WriteString only stages
 * a change; the file changes only when UpdateFile is called. Failures arrive as TIniFileError, and
 * the message names the path.
 */
#include "IniFile.h"
#include "TempFolder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sys/stat.h>

namespace fs = std::filesystem;
using ::testing::HasSubstr;

namespace {

// What labels the case in failure output. Text is written byte for byte, so a byte-order mark or a
// Latin-1 byte reaches the parser. Expected is what ReadString returns when "default" is the
// fallback.
struct TReadCase {
    const char* What;
    std::string Text;
    const char* Section;
    const char* Key;
    std::string Expected;
};

// The cases show the reading rules. Section and key match in any case, and blanks or tabs around a
// key and its value are trimmed. LF, CRLF or a lone CR all end a line, and a leading BOM is
// skipped. Only the first '=' splits a line, and the first of two equal keys wins. Lines starting
// with ';' or '#' are skipped, as are keys before any section. A stray Latin-1 byte becomes UTF-8.
TEST(IniFileRead, FindsValuesTheWayTheyAreWritten) {
    const TReadCase cases[] = {
        {"plain", "[Flarepat]\nPartNumber=1\n", "Flarepat", "PartNumber", "1"},
        {"key and section in other case", "[flarepat]\nPARTNUMBER=2\n", "Flarepat", "partnumber",
         "2"},
        {"CRLF and blanks around key and value", "[Flarepat]\r\n  A = 3 \t\r\n", "Flarepat", "A",
         "3"},
        {"lone CR", "[Flarepat]\rA=1\rB=4\r", "Flarepat", "B", "4"},
        {"byte-order mark", "\xEF\xBB\xBF[Flarepat]\nA=5\n", "Flarepat", "A", "5"},
        {"no final line end", "[Flarepat]\nA=6", "Flarepat", "A", "6"},
        {"equals sign in the value", "[Flarepat]\nA=2=x\n", "Flarepat", "A", "2=x"},
        {"same key in another section", "[Other]\nA=no\n[Flarepat]\nA=7\n", "Flarepat", "A", "7"},
        {"first of two equal keys", "[Flarepat]\nA=8\nA=no\n", "Flarepat", "A", "8"},
        {"missing key", "[Flarepat]\nA=1\n", "Flarepat", "B", "default"},
        {"missing section", "[Other]\nA=1\n", "Flarepat", "A", "default"},
        {"key before any section", "A=no\n[Flarepat]\n", "Flarepat", "A", "default"},
        {"comment", "[Flarepat]\n;A=no\n#A=no\n", "Flarepat", "A", "default"},
        {"empty value", "[Flarepat]\nA=\n", "Flarepat", "A", ""},
        {"Latin-1 byte", "[Flarepat]\nA=caf\xE9\n", "Flarepat", "A", "caf\xC3\xA9"},
        {"UTF-8 kept", "[Flarepat]\nA=caf\xC3\xA9\n", "Flarepat", "A", "caf\xC3\xA9"},
    };
    TTempFolder folder;
    const std::string file = folder.File("read.ini");
    // One file serves every case: each pass overwrites it and builds a fresh TIniFile, so no case
    // sees another's text.
    for (const auto& c : cases) {
        write_bytes(file, c.Text);
        const TIniFile ini(file);
        EXPECT_EQ(ini.ReadString(c.Section, c.Key, "default"), c.Expected) << c.What;
    }
}

// A file that does not exist is not an error: reads fall back to the default and Text is empty.
TEST(IniFileRead, MissingFileReadsEmpty) {
    TTempFolder folder;
    const TIniFile ini(folder.File("none.ini"));
    EXPECT_EQ(ini.ReadString("Flarepat", "A", "default"), "default");
    EXPECT_EQ(ini.Text(), "");
}

TEST(IniFileRead, RefusesFoldersAndFilesOverOneMiB) {
    TTempFolder folder;
    const std::string big = folder.File("big.ini");
    std::string text = "[Flarepat]\nA=1\n";
    // The padding is ';' comment characters up to exactly MaxFileSize bytes, so the key stays
    // readable at the limit. The "\n" appended below makes the file one byte too large.
    text.resize(TIniFile::MaxFileSize, ';');
    write_bytes(big, text);
    EXPECT_EQ(TIniFile(big).ReadString("Flarepat", "A", ""), "1") << "exactly 1 MiB is read";

    write_bytes(big, text + "\n");
    // A try, FAIL and catch is used instead of EXPECT_THROW so the message can be checked as well:
    // it must quote the path and state the limit.
    try {
        TIniFile ini(big);
        FAIL() << "a file over 1 MiB was read";
    } catch (const TIniFileError& e) {
        EXPECT_THAT(e.what(), HasSubstr("\"" + big + "\""));
        EXPECT_THAT(e.what(), HasSubstr("1 MiB"));
    }

    try {
        // A folder given as the file also throws, naming the folder.
        TIniFile ini(folder.Folder());
        FAIL() << "a folder was read";
    } catch (const TIniFileError& e) {
        EXPECT_THAT(e.what(), HasSubstr(folder.Folder()));
    }
}

// Each pair is input then expected output. Well-formed sequences of up to four bytes pass
// unchanged. Every byte of an overlong form, an encoded surrogate, a code point past U+10FFFF or a
// truncated sequence is taken as Latin-1, so 0xF6 becomes C3 B6. The embedded NUL, built with the
// length-taking constructor, survives.
TEST(Utf8From8Bit, KeepsValidSequencesAndTakesOtherBytesAsLatin1) {
    const std::pair<std::string, std::string> cases[] = {
        {"plain", "plain"},
        {"\xC3\xB6\xE2\x82\xAC\xF0\x9F\x99\x82", "\xC3\xB6\xE2\x82\xAC\xF0\x9F\x99\x82"},
        {"\xF6", "\xC3\xB6"},
        {"\x80", "\xC2\x80"},
        {"\xFF", "\xC3\xBF"},
        {"\xC0\xAF", "\xC3\x80\xC2\xAF"},                         // overlong form
        {"\xED\xA0\x80", "\xC3\xAD\xC2\xA0\xC2\x80"},             // surrogate
        {"\xF4\x90\x80\x80", "\xC3\xB4\xC2\x90\xC2\x80\xC2\x80"}, // beyond U+10FFFF
        {"a\xE2\x82", "a\xC3\xA2\xC2\x82"},                       // cut short at the end
        {std::string("a\0b", 3), std::string("a\0b", 3)},
    };
    for (const auto& [in, out] : cases)
        EXPECT_EQ(utf8_from_8bit(in), out) << ::testing::PrintToString(in);
}

// UpdateFile rewrites line ends as LF and drops blanks around '='. It puts a blank line before
// each section header and after each section. A key that already exists takes the spelling given
// to WriteString. A new key goes after its section's last line, and a new section goes at the end.
// Comments and lines without '=' keep their places.
TEST(IniFileWrite, KeepsEverythingElseInItsOrder) {
    TTempFolder folder;
    const std::string file = folder.File("keep.ini");
    write_bytes(file, "; made by hand\r\n"
                      "[Printer]\r\n"
                      "Copies = 2\r\n"
                      "\r\n"
                      "[Flarepat]\r\n"
                      "partnumber=old\r\n"
                      "; a note\r\n"
                      "loose line\r\n"
                      "Extra=keep me\r\n"
                      "[Last]\r\n"
                      "Z=26\r\n");
    TIniFile ini(file);
    ini.WriteString("Flarepat", "PartNumber", "new");
    ini.WriteString("Flarepat", "DiameterA", "2*10");
    ini.WriteString("Added", "Key", "v");
    ini.UpdateFile();
    EXPECT_EQ(read_bytes(file), "; made by hand\n"
                                "\n"
                                "[Printer]\n"
                                "Copies=2\n"
                                "\n"
                                "[Flarepat]\n"
                                "PartNumber=new\n"
                                "; a note\n"
                                "loose line\n"
                                "Extra=keep me\n"
                                "DiameterA=2*10\n"
                                "\n"
                                "[Last]\n"
                                "Z=26\n"
                                "\n"
                                "[Added]\n"
                                "Key=v\n"
                                "\n");
}

// Each line-break character in a value is written as a space, "\n" as one and "\r\n" as two. So
// the value cannot open an [Evil] section when the file is read back.
TEST(IniFileWrite, LineBreakInAValueStaysInThatValue) {
    TTempFolder folder;
    const std::string file = folder.File("break.ini");
    TIniFile ini(file);
    ini.WriteString("Flarepat", "A", "x\n[Evil]\r\nB=1");
    ini.UpdateFile();
    const TIniFile again(file);
    EXPECT_EQ(again.ReadString("Flarepat", "A", ""), "x [Evil]  B=1");
    EXPECT_EQ(again.ReadString("Evil", "B", "none"), "none");
}

// Writing through a symlink keeps the link and updates its target, which keeps mode 0640. The
// directory count of 2 (the real file and the link) shows that no temporary or backup file stays
// behind.
TEST(IniFileWrite, ReplacesTheFileButKeepsItsModeAndLinks) {
    TTempFolder folder;
    const std::string real = folder.File("real.ini");
    const std::string link = folder.File("link.ini");
    write_bytes(real, "[S]\nA=1\n");
    fs::permissions(real, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    fs::create_symlink(real, link);

    TIniFile ini(link);
    ini.WriteString("S", "A", "2");
    ini.UpdateFile();

    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(read_bytes(real), "[S]\nA=2\n\n");
    EXPECT_EQ(fs::status(real).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    // Nothing else is left beside the file.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder.Path()), fs::directory_iterator()), 2);
}

// Building the TIniFile and staging a value both succeed in a missing folder. Only UpdateFile
// throws, and its message quotes the file name.
TEST(IniFileWrite, MissingFolderIsReportedWithTheFileName) {
    TTempFolder folder;
    const std::string file = folder.File("no/such/folder.ini");
    TIniFile ini(file);
    ini.WriteString("S", "A", "1");
    try {
        ini.UpdateFile();
        FAIL() << "a file in a missing folder was reported as written";
    } catch (const TIniFileError& e) {
        EXPECT_THAT(e.what(), HasSubstr("\"" + file + "\""));
    }
}

} // namespace
