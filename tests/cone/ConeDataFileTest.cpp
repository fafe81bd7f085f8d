/*
 * Tests the cone job file, the INI-style `[Flarepat]` section that holds the window's typed
 * entries. `save_data` writes the entries in a fixed key order, keeping any other sections and
 * keys already in the file. `load_data` reads them back into a `TWindowControls` and leaves its
 * calculated results untouched. `create_default_data` writes an example job only when none exists.
 * Each test builds controls, writes or reads raw bytes in a `TTempFolder`, and checks the exact
 * file text, field values and messages gathered through a `TMessageSink`. Failing cases are also
 * covered: missing or oversized files, and writes cut short by a file size limit.
 */
#include "ConeDataFile.h"
#include "CalculateCommand.h"
#include "ConeSolver.h"
#include "IniFile.h"
#include "TempFolder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <csignal>
#include <random>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;
using ::testing::HasSubstr;

namespace {

// Collects every message passed to its sink, so a test can check both their count and their text.
// The sink's lambda captures `this`, so the `TMessages` object must outlive every call made
// through the sink.
struct TMessages {
    std::vector<std::string> Texts;
    TMessageSink Sink() {
        return [this](const std::string& m) { Texts.push_back(m); };
    }
};

// Entries exactly as typed. `DiameterA` and `DiameterB` are expressions, and the file keeps them
// as text rather than their values. `FullCone` false must come back as `ConeType=HalfCone`.
TWindowControls sample_entries() {
    TWindowControls c;
    c.PartNumber = "P-17";
    c.FullCone = false;
    c.DiameterA = "2*10";
    c.DiameterB = "SQRT(100)";
    c.HeightF = "5";
    c.Angle = "";
    c.SideLength = "";
    c.SheetWidth = "1000";
    c.SheetHeight = "2000";
    c.ClearenceEdit = ".5";
    return c;
}

// Compares only the ten fields that `save_data` writes, ignoring computed results and colours.
void expect_same_entries(const TWindowControls& a, const TWindowControls& b) {
    EXPECT_EQ(a.PartNumber, b.PartNumber);
    EXPECT_EQ(a.FullCone, b.FullCone);
    EXPECT_EQ(a.DiameterA, b.DiameterA);
    EXPECT_EQ(a.DiameterB, b.DiameterB);
    EXPECT_EQ(a.HeightF, b.HeightF);
    EXPECT_EQ(a.Angle, b.Angle);
    EXPECT_EQ(a.SideLength, b.SideLength);
    EXPECT_EQ(a.SheetWidth, b.SheetWidth);
    EXPECT_EQ(a.SheetHeight, b.SheetHeight);
    EXPECT_EQ(a.ClearenceEdit, b.ClearenceEdit);
}

// Everything load_data must leave alone.
void expect_same_results(const TWindowControls& a, const TWindowControls& b) {
    EXPECT_EQ(a.DiameterAColor, b.DiameterAColor);
    EXPECT_EQ(a.DiameterBColor, b.DiameterBColor);
    EXPECT_EQ(a.HeightFColor, b.HeightFColor);
    EXPECT_EQ(a.AngleColor, b.AngleColor);
    EXPECT_EQ(a.SideLengthColor, b.SideLengthColor);
    EXPECT_EQ(a.LargeRadius, b.LargeRadius);
    EXPECT_EQ(a.SmallRadius, b.SmallRadius);
    EXPECT_EQ(a.AngleA, b.AngleA);
    EXPECT_EQ(a.WidthX, b.WidthX);
    EXPECT_EQ(a.HeightY, b.HeightY);
    EXPECT_EQ(a.Cord, b.Cord);
    EXPECT_EQ(a.Label17, b.Label17);
}

// Gives every result field and colour a distinct value, so `expect_same_results` can tell whether
// `load_data` overwrote any of them. `PartNumber` and `DiameterA` also differ from
// `sample_entries`, so an entry that failed to load would show.
TWindowControls after_a_calculation() {
    TWindowControls c;
    c.PartNumber = "shown";
    c.DiameterA = "99";
    c.DiameterAColor = computed_color;
    c.AngleColor = computed_color;
    c.LargeRadius = "12.5";
    c.SmallRadius = "6.25";
    c.AngleA = "144";
    c.WidthX = "24";
    c.HeightY = "10.1";
    c.Cord = "7.3";
    c.Label17 = "4 as given\n5 turned";
    return c;
}

TEST(ConeDataFile, SavesTheEntriesInTheirOrderAndOpensThemAgain) {
    TTempFolder folder;
    const std::string file = folder.File("job.cone");
    TMessages messages;
    ASSERT_TRUE(save_data(file, sample_entries(), messages.Sink()));
    // The keys appear in a fixed order and empty entries are still written as empty keys. A blank
    // line closes the section.
    EXPECT_EQ(read_bytes(file), "[Flarepat]\n"
                                "PartNumber=P-17\n"
                                "ConeType=HalfCone\n"
                                "DiameterA=2*10\n"
                                "DiameterB=SQRT(100)\n"
                                "HeightF=5\n"
                                "Angle=\n"
                                "SideLength=\n"
                                "SheetWidth=1000\n"
                                "SheetHeight=2000\n"
                                "Clearence=.5\n"
                                "\n");

    const TWindowControls before = after_a_calculation();
    TWindowControls c = before;
    // Loading into controls that already hold results replaces only the entries, and no message is
    // sent.
    ASSERT_TRUE(load_data(file, c, messages.Sink()));
    expect_same_entries(c, sample_entries());
    expect_same_results(c, before);
    EXPECT_TRUE(messages.Texts.empty());
}

TEST(ConeDataFile, OnlyTheExactTextHalfConeChecksHalfCone) {
    // After trimming the blanks around the value, only the exact text `HalfCone` unchecks
    // `FullCone`. Case variants, other words and an empty value all check it.
    const std::pair<const char*, bool> cases[] = {
        {"HalfCone", false}, {"halfcone", true},     {"HALFCONE", true},
        {"Half Cone", true}, {"FullCone", true},     {"", true},
        {"HalfCone2", true}, {"  HalfCone ", false}, // blanks around a value are not part of it
    };
    TTempFolder folder;
    const std::string file = folder.File("type.cone");
    for (const auto& [type, full] : cases) {
        write_bytes(file, std::string("[Flarepat]\nConeType=") + type + "\n");
        TWindowControls c;
        // Starting from the opposite of the expected value proves that each case actually sets
        // `FullCone`.
        c.FullCone = !full;
        ASSERT_TRUE(load_data(file, c, {}));
        EXPECT_EQ(c.FullCone, full) << '"' << type << '"';
    }
}

TEST(ConeDataFile, SavingOverAFileKeepsItsOtherSectionsAndKeys) {
    TTempFolder folder;
    const std::string file = folder.File("other.cone");
    // CRLF line ends, a foreign section, an upper-case section name and a lower-case key.
    write_bytes(file,
                "[Shop]\r\nMachine=Laser 2\r\n\r\n[FLAREPAT]\r\ndiametera=1\r\nNote=keep\r\n");
    ASSERT_TRUE(save_data(file, sample_entries(), {}));
    // The section is matched regardless of case and keeps its spelling. The existing `diametera`
    // line is rewritten in place with the key's own case, and the unknown `Note` stays. The
    // remaining keys are appended in their usual order, and every line end becomes LF.
    EXPECT_EQ(read_bytes(file), "[Shop]\n"
                                "Machine=Laser 2\n"
                                "\n"
                                "[FLAREPAT]\n"
                                "DiameterA=2*10\n"
                                "Note=keep\n"
                                "PartNumber=P-17\n"
                                "ConeType=HalfCone\n"
                                "DiameterB=SQRT(100)\n"
                                "HeightF=5\n"
                                "Angle=\n"
                                "SideLength=\n"
                                "SheetWidth=1000\n"
                                "SheetHeight=2000\n"
                                "Clearence=.5\n"
                                "\n");
}

TEST(ConeDataFile, MissingKeysEmptyTheEntriesAndCheckFullCone) {
    TTempFolder folder;
    // A file that holds only `HeightF`.
    write_bytes(folder.File("partial.cone"), "[Flarepat]\nHeightF=7\n");
    const TWindowControls before = after_a_calculation();
    TWindowControls c = sample_entries();
    c.LargeRadius = before.LargeRadius;
    TMessages messages;
    ASSERT_TRUE(load_data(folder.File("partial.cone"), c, messages.Sink()));
    // A fresh `TWindowControls` with `HeightF` 7 and `ClearenceEdit` explicitly emptied. Each key
    // absent from the file must reset its entry rather than keep the value `sample_entries` put
    // there.
    TWindowControls expected;
    expected.ClearenceEdit = "";
    expected.HeightF = "7";
    expect_same_entries(c, expected);
    EXPECT_EQ(c.LargeRadius, before.LargeRadius);
    EXPECT_TRUE(messages.Texts.empty());
}

// A name that is not a file is a mistake, not an empty job: it is said, with why, and nothing
// changes.
TEST(ConeDataFile, ANameThatIsNoFileIsRefusedWithTheReason) {
    TTempFolder folder;
    // A directory with a job file's name, so that opening fails for a reason other than a missing
    // file. The message carries the system's reason after the path.
    fs::create_directory(folder.File("folder.cone"));
    const std::pair<const char*, const char*> cases[] = {
        {"missing.cone", "No such file or directory"}, {"folder.cone", "Is a directory"}};
    for (const auto& [name, why] : cases) {
        TWindowControls c = sample_entries();
        TMessages messages;
        EXPECT_FALSE(load_data(folder.File(name), c, messages.Sink())) << name;
        EXPECT_THAT(messages.Texts,
                    ::testing::ElementsAre("Cannot open " + folder.File(name) + ": " + why));
        // A refused load leaves every entry as it was.
        expect_same_entries(c, sample_entries());
    }
}

// Which three dimensions the calculation used is kept after the other keys, and chooses the
// same three on reopening, even where the priority rows would choose others; a file without
// the key reads as before.
TEST(ConeDataFile, TheGivenKeyChoosesTheSameThreeOnReopening) {
    TTempFolder folder;
    const std::string file = folder.File("given.cone");
    TWindowControls c = sample_entries();
    c.DiameterA = "108.7121";
    c.DiameterB = "33";
    c.HeightF = "54.064";
    c.Angle = "55";
    c.SideLength = "66";
    // The computed flags mark `DiameterA` and `HeightF`. The dimensions actually given are
    // therefore `DiameterB`, `Angle` and `SideLength`, which are saved in that order as `Given`
    // after `Clearence`.
    c.Computed = {true, false, true, false, false};
    ASSERT_TRUE(save_data(file, c, {}));
    EXPECT_THAT(read_bytes(file), ::testing::EndsWith("Clearence=.5\n"
                                                      "Given=DiameterB,Angle,SideLength\n\n"));

    // Writes the text, loads it into fresh controls and runs `CalculateClick`. It returns which
    // dimensions the solver's state took as given, in the order A, B, H, angle, length.
    const auto solve_opened = [&](const std::string& text) {
        write_bytes(file, text);
        TWindowControls opened;
        EXPECT_TRUE(load_data(file, opened, {}));
        TWindowState state;
        TConeJob job{opened, state, {}};
        EXPECT_TRUE(CalculateClick(job));
        return std::array<bool, 5>{state.given_a, state.given_b, state.given_h, state.given_angle,
                                   state.given_length};
    };
    const std::string entries = "[Flarepat]\nDiameterA=108.7121\nDiameterB=33\nHeightF=54.064\n"
                                "Angle=55\nSideLength=66\n";
    // In the second case, blanks around the names are trimmed and the order in the key does not
    // matter: A, angle and length are chosen.
    const std::pair<std::string, std::array<bool, 5>> cases[] = {
        {entries + "Given=DiameterB,Angle,SideLength\n", {false, true, false, true, true}},
        {entries + "Given= Angle , DiameterA,SideLength\n", {true, false, false, true, true}},
        // Older files, and keys that name no dimension given: the priority rows as always.
        {entries, {true, true, true, false, false}},
        {entries + "Given=Radius\n", {true, true, true, false, false}},
        // A pointed cone from its rim and wall: the height saved beside them is not used.
        {"[Flarepat]\nDiameterA=20\nDiameterB=0\nHeightF=11.1803\nSideLength=15\n"
         "Given=DiameterA,DiameterB,SideLength\n",
         {true, true, false, false, true}},
    };
    // Each case is calculated from a freshly opened file, so no state carries over between cases.
    for (const auto& [text, given] : cases)
        EXPECT_EQ(solve_opened(text), given) << text;
}

// The Sheet tab's nesting choices are kept after the other keys when chosen; absent keys leave
// the choices as they were.
TEST(ConeDataFile, NestingChoicesAreKeptWhenChosen) {
    TTempFolder folder;
    const std::string file = folder.File("nest.cone");
    TWindowControls c = sample_entries();
    // Nesting choices that are set are written as `Show`, `Margin` and `Quantity` after
    // `Clearence`.
    c.NestShow = "best";
    c.NestMargin = "10";
    c.NestQuantity = "7";
    ASSERT_TRUE(save_data(file, c, {}));
    EXPECT_THAT(read_bytes(file),
                ::testing::EndsWith("Clearence=.5\nShow=best\nMargin=10\nQuantity=7\n\n"));
    TWindowControls back;
    ASSERT_TRUE(load_data(file, back, {}));
    EXPECT_EQ(std::vector<std::string>({back.NestShow, back.NestMargin, back.NestQuantity}),
              std::vector<std::string>({"best", "10", "7"}));

    // A file without nesting keys must not reset the choices `c` already holds.
    write_bytes(file, "[Flarepat]\nDiameterA=20\n");
    ASSERT_TRUE(load_data(file, c, {}));
    EXPECT_EQ(std::vector<std::string>({c.NestShow, c.NestMargin, c.NestQuantity}),
              std::vector<std::string>({"best", "10", "7"}));
}

TEST(ConeDataFile, DefaultFileIsWrittenOnlyWhenMissing) {
    // `Clearence` carries a trailing blank and sits before `SideLength`. Loading still finds
    // `SideLength` and trims the value to `.1`.
    const std::string default_text = "[Flarepat]\n"
                                     "PartNumber=123456\n"
                                     "ConeType=FullCone\n"
                                     "DiameterA=20\n"
                                     "DiameterB=10\n"
                                     "HeightF=5\n"
                                     "Angle=45\n"
                                     "SheetWidth=100\n"
                                     "SheetHeight=200\n"
                                     "Clearence=.1 \n"
                                     "SideLength=10\n"
                                     "\n";
    TTempFolder folder;
    const std::string file = folder.File("test.cone");
    TMessages messages;

    ASSERT_TRUE(create_default_data(folder.Folder(), messages.Sink()));
    EXPECT_EQ(read_bytes(file), default_text);

    // A file edited by hand must survive the next call, because the default is written only when
    // the file is missing.
    write_bytes(file, "[Flarepat]\nPartNumber=changed by hand\n");
    ASSERT_TRUE(create_default_data(folder.Folder(), messages.Sink()));
    EXPECT_EQ(read_bytes(file), "[Flarepat]\nPartNumber=changed by hand\n");

    fs::remove(file);
    ASSERT_TRUE(create_default_data(folder.Folder(), messages.Sink()));
    EXPECT_EQ(read_bytes(file), default_text);
    EXPECT_TRUE(messages.Texts.empty());

    TWindowControls c;
    ASSERT_TRUE(load_data(file, c, {}));
    EXPECT_EQ(c.PartNumber, "123456");
    EXPECT_TRUE(c.FullCone);
    EXPECT_EQ(c.SideLength, "10");
    EXPECT_EQ(c.ClearenceEdit, ".1");

    TTempFolder unwritable;
    // A folder that does not exist. `test.cone` is appended to it, and the failure message names
    // that full path.
    const std::string missing_folder = unwritable.Folder() + "gone/";
    EXPECT_FALSE(create_default_data(missing_folder, messages.Sink()));
    ASSERT_EQ(messages.Texts.size(), 1u);
    EXPECT_THAT(messages.Texts[0], HasSubstr(missing_folder + "test.cone"));
}

TEST(ConeDataFile, NonAsciiPartNumberRoundTripsAsUtf8) {
    TTempFolder folder;
    const std::string file = folder.File("utf8.cone");
    TWindowControls c = sample_entries();
    // A part number made of multi-byte UTF-8 sequences of several lengths. It must be written and
    // read back byte for byte.
    c.PartNumber = "\xC3\x98"
                   "20 Gr\xC3\xB6\xC3\x9F"
                   "e \xE6\x9D\xB1\xE4\xBA\xAC \xF0\x9F\x99\x82";
    ASSERT_TRUE(save_data(file, c, {}));
    const std::string bytes = read_bytes(file);
    // 11 is the length of the section header line, so nothing, such as a byte-order mark, may come
    // before it.
    EXPECT_EQ(bytes.substr(0, 11), "[Flarepat]\n") << "no byte-order mark";
    EXPECT_THAT(bytes, HasSubstr("PartNumber=" + c.PartNumber + "\n"));

    TWindowControls back;
    ASSERT_TRUE(load_data(file, back, {}));
    EXPECT_EQ(back.PartNumber, c.PartNumber);

    // An 8-bit file from elsewhere reads as Latin-1.
    write_bytes(file, "[Flarepat]\r\nPartNumber=Gr\xF6\xDF"
                      "e \xC3\xB6\r\n");
    ASSERT_TRUE(load_data(file, back, {}));
    // The bytes that are not valid UTF-8 are each taken as Latin-1 and re-encoded as two UTF-8
    // bytes. The valid two-byte sequence later on the same line stays as it is.
    EXPECT_EQ(back.PartNumber, "Gr\xC3\xB6\xC3\x9F"
                               "e \xC3\xB6");
}

TEST(ConeDataFile, BinaryFileLoadsWhatKeysItCan) {
    TTempFolder folder;
    const std::string file = folder.File("binary.cone");
    // The fixed seed makes the junk bytes the same on every run.
    std::mt19937 random(7);
    std::string junk;
    for (int i = 0; i < 50000; ++i)
        junk += static_cast<char>(random() & 0xFF);
    // A 900000-byte line with no `=` sits between the two keys, with random bytes before and
    // after. `Angle` holds a NUL, which must not cut the value short.
    const std::string long_line(900000, 'x');
    write_bytes(file, junk + "\n[Flarepat]\nPartNumber=42\n" + long_line +
                          "\nAngle=" + std::string("a\0b", 3) + "\n" + junk);
    TWindowControls c = sample_entries();
    TMessages messages;
    ASSERT_TRUE(load_data(file, c, messages.Sink()));
    EXPECT_EQ(c.PartNumber, "42");
    EXPECT_EQ(c.Angle, std::string("a\0b", 3));
    EXPECT_TRUE(messages.Texts.empty());
}

TEST(ConeDataFile, FileOverOneMiBIsRefusedAndNothingChanges) {
    TTempFolder folder;
    const std::string file = folder.File("huge.cone");
    std::string text = "[Flarepat]\nPartNumber=huge\n";
    // Padded with comment characters to one byte over `TIniFile::MaxFileSize`, so only the size
    // causes the refusal.
    text.resize(TIniFile::MaxFileSize + 1, ';');
    write_bytes(file, text);

    const TWindowControls before = sample_entries();
    TWindowControls c = before;
    TMessages messages;
    EXPECT_FALSE(load_data(file, c, messages.Sink()));
    expect_same_entries(c, before);
    ASSERT_EQ(messages.Texts.size(), 1u);
    EXPECT_THAT(messages.Texts[0], HasSubstr("\"" + file + "\""));
    EXPECT_THAT(messages.Texts[0], HasSubstr("1 MiB"));

    // Saving over it would drop what it holds: refused too.
    EXPECT_FALSE(save_data(file, before, messages.Sink()));
    EXPECT_EQ(read_bytes(file), text);
    EXPECT_EQ(messages.Texts.size(), 2u);
}

// The file size limit makes the write fail part way, as a full disk would;
// as root a read-only folder would not stop it.
TEST(ConeDataFile, FailedSaveKeepsTheEarlierFile) {
    TTempFolder folder;
    const std::string file = folder.File("keep.cone");
    const std::string earlier = "[Flarepat]\nPartNumber=earlier\nDiameterA=20\n\n[Shop]\nA=1\n";
    write_bytes(file, earlier);

    // The pipe carries the child's message back to the parent.
    int pipe_fds[2];
    ASSERT_EQ(pipe(pipe_fds), 0);
    // Forking confines the file size limit and the ignored signal to the child, so the test
    // process can still write freely.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(pipe_fds[0]);
        // With `SIGXFSZ` ignored, a write past the limit fails with an error instead of killing
        // the child.
        std::signal(SIGXFSZ, SIG_IGN);
        // The limit is 4096 bytes, while the `PartNumber` alone is 64 KiB, so the save must fail
        // part way through.
        const rlimit limit{4096, 4096};
        setrlimit(RLIMIT_FSIZE, &limit);
        TWindowControls c = sample_entries();
        c.PartNumber = std::string(64 * 1024, 'P');
        std::string message;
        const bool saved = save_data(file, c, [&](const std::string& m) { message += m; });
        (void)!write(pipe_fds[1], message.data(), message.size());
        // `_exit` skips the `atexit` handlers and stdio flushing that the child inherited from the
        // test process.
        _exit(saved ? 0 : 1);
    }
    // The parent closes its write end, so the read loop sees end of file once the child exits.
    close(pipe_fds[1]);
    std::string message;
    char buffer[256];
    for (ssize_t n; (n = read(pipe_fds[0], buffer, sizeof buffer)) > 0;)
        message.append(buffer, static_cast<std::size_t>(n));
    close(pipe_fds[0]);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    // Exit status 1 means `save_data` returned false.
    EXPECT_EQ(WEXITSTATUS(status), 1) << "the failed save was reported as success";

    // The earlier content, including its foreign section, must be intact after the failed write.
    EXPECT_EQ(read_bytes(file), earlier);
    EXPECT_THAT(message, HasSubstr("\"" + file + "\""));
    EXPECT_THAT(message, HasSubstr("File too large"));
    // The earlier file is the only thing left in the folder, so no temporary or partial file
    // remains beside it.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder.Path()), fs::directory_iterator()), 1)
        << "the partial file was left behind";
}

} // namespace
