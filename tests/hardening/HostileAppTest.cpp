// The job data file and the two save commands against hostile input and a hostile file
// system: entries too large for a job file, a folder the user may not write to and a full file
// system. A save that fails says so, names the file, and leaves the earlier file byte for byte
// as it was and no stray file beside it.
#include "CadDraw.h"
#include "CadDrawFMXOps.h"
#include "CadFile.h"
#include "ConeDataFile.h"
#include "FuzzReplay.h"
#include "HardeningSupport.h"
#include "IniFile.h"
#include "SaveCad.h"

#include <csignal>
#include <string>
#include <vector>
#include <sys/resource.h>
#include <unistd.h>

using namespace hardening;

namespace {

class HostileApp : public TScratch {
  protected:
    int FilesInDir() const {
        int n = 0;
        for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(Dir))
            ++n;
        return n;
    }
};

TWindowControls sample_entries() {
    TWindowControls c;
    c.PartNumber = "P-7";
    c.DiameterA = "20";
    c.DiameterB = "10";
    c.HeightF = "5";
    c.SheetWidth = "100";
    c.SheetHeight = "200";
    return c;
}

// In a child: a folder the process may not write to. As root no mode bit stops a write, so the
// child gives up root first.
int enter_read_only(const std::filesystem::path& Dir) {
    std::filesystem::permissions(
        Dir, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec |
                 std::filesystem::perms::group_read | std::filesystem::perms::group_exec |
                 std::filesystem::perms::others_read | std::filesystem::perms::others_exec);
    if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) return 98;
    return 0;
}

// In a child: a full file system, as a file size limit; the signal is ignored so that the
// write fails with EFBIG instead.
void enter_full_file_system(rlim_t Bytes) {
    std::signal(SIGXFSZ, SIG_IGN);
    const rlimit limit{Bytes, Bytes};
    ::setrlimit(RLIMIT_FSIZE, &limit);
}

} // namespace

// Save Data never writes a job file that Open would refuse: entries beyond the size of a job
// file, typed or read from an 8-bit file that grows as UTF-8, are refused with the earlier
// file kept.
TEST_F(HostileApp, JobFileTooLargeToOpenIsNotWritten) {
    const std::string file = Path("job.cone");
    const std::string earlier = "[Flarepat]\nPartNumber=earlier\n";
    std::vector<std::string> messages;
    const TMessageSink sink = [&](const std::string& m) { messages.push_back(m); };

    write_file(file, earlier);
    TWindowControls big = sample_entries();
    big.DiameterA = std::string(5 << 20, '7');
    EXPECT_FALSE(save_data(file, big, sink));
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages[0].find("\"" + file + "\""), std::string::npos) << messages[0];
    EXPECT_NE(messages[0].find("1 MiB"), std::string::npos) << messages[0];
    EXPECT_EQ(read_file(file), earlier);
    EXPECT_EQ(FilesInDir(), 1);

    // 700 KB of Latin-1 letters open (each is one byte in the file) but are two bytes each in
    // UTF-8: saving would write 1.4 MB.
    const std::string latin1 = "[Flarepat]\nPartNumber=" + std::string(700000, '\xE9') + "\n";
    write_file(file, latin1);
    TWindowControls read;
    ASSERT_TRUE(load_data(file, read, sink));
    EXPECT_EQ(read.PartNumber.size(), 1400000u);
    messages.clear();
    EXPECT_FALSE(save_data(file, read, sink));
    EXPECT_EQ(messages.size(), 1u);
    EXPECT_EQ(read_file(file), latin1);

    // Large entries that fit are saved and open again as they were.
    TWindowControls fits = sample_entries();
    fits.PartNumber = std::string(900000, 'x');
    ASSERT_TRUE(save_data(file, fits, sink));
    TWindowControls back;
    ASSERT_TRUE(load_data(file, back, sink));
    EXPECT_EQ(back.PartNumber, fits.PartNumber);
    EXPECT_EQ(back.DiameterA, "20");
}

// A job file opened and saved from its bytes in memory behaves as the file: the same entries,
// the same refusals and messages, and Save Data's bytes.
TEST_F(HostileApp, JobTextLikeTheFile) {
    struct TCase {
        std::string what;
        std::string bytes;
    };
    std::vector<TCase> cases = {
        {"other sections, comments, CRLF, a BOM",
         "\xEF\xBB\xBF; shop notes\r\n[Shop]\r\nName=X\r\n[flarepat]\r\n DiameterA = 30 \r\n"
         "ConeType=HalfCone\r\nUnknown=1\r\n[Tail]\r\nk=v"},
        {"plate, pieces, Given and nesting keys",
         "[Flarepat]\nDiameterA=2000\nDiameterB=1000\nHeightF=500\nThickness=6\nUnits=mm\n"
         "Segments=4\nGiven=DiameterA,DiameterB,HeightF\nShow=best\nMargin=5\n"},
        {"Latin-1", "[Flarepat]\nPartNumber=Gr\xF6\xDF"
                    "e\n"},
        {"no key of a job", "[Flarepat]\nColour=red\n"},
        {"empty", ""},
        {"over the size limit",
         "[Flarepat]\nPartNumber=" + std::string(TIniFile::MaxFileSize, 'x')},
    };
    // And every job file kept for the fuzz target.
    for (const auto& entry : std::filesystem::directory_iterator(
             std::filesystem::path(FLAREPAT_SOURCE_DIR) / "tests/fixtures/fuzz/fuzz_cone"))
        cases.push_back({entry.path().filename().string(), read_file(entry.path().string())});
    const std::string file = Path("job.cone");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::string file_messages, text_messages;
        const TMessageSink to_file = [&](const std::string& m) { file_messages += m + "\n"; };
        const TMessageSink to_text = [&](const std::string& m) { text_messages += m + "\n"; };

        write_file(file, c.bytes);
        TWindowControls from_file = sample_entries(), from_text = sample_entries();
        const bool opened = load_data(file, from_file, to_file);
        EXPECT_EQ(load_data_from_text(c.bytes, file, from_text, to_text), opened);
        EXPECT_EQ(text_messages, file_messages);

        // Saving what was opened (the sample entries when nothing was) over the same bytes.
        std::string saved = "untouched";
        const bool saved_file = save_data(file, from_file, to_file);
        EXPECT_EQ(save_data_to_text(c.bytes, file, from_text, saved, to_text), saved_file);
        EXPECT_EQ(text_messages, file_messages);
        if (saved_file)
            EXPECT_EQ(saved, read_file(file));
        else
            EXPECT_EQ(saved, "untouched");
    }
}

TEST_F(HostileApp, SaveDataIntoAReadOnlyFolder) {
    const std::string file = Path("job.cone");
    const std::string earlier = "[Flarepat]\nPartNumber=earlier\n\n[Shop]\nA=1\n";
    write_file(file, earlier);
    const TChildResult child = run_in_child([&](FILE* out) {
        if (const int failed = enter_read_only(Dir)) return failed;
        const bool saved = save_data(file, sample_entries(),
                                     [&](const std::string& m) { std::fputs(m.c_str(), out); });
        return saved ? 1 : 0;
    });
    ASSERT_EQ(child.ExitCode, 0) << child.Text;
    EXPECT_EQ(child.Text.rfind("Cannot save file \"" + file + "\". ", 0), 0u) << child.Text;
    EXPECT_EQ(read_file(file), earlier);
    EXPECT_EQ(FilesInDir(), 1);
}

// Save Cad in each format into a read-only folder and onto a full file system.
TEST_F(HostileApp, SaveCadIntoAReadOnlyFolderOrOntoAFullFileSystem) {
    for (const char* name : {"old.cdl", "old.dxf", "old.igs"}) {
        for (const bool read_only : {true, false}) {
            const std::string what = std::string(name) + (read_only ? " read-only" : " full");
            const std::filesystem::path folder = Dir / what;
            std::filesystem::create_directories(folder);
            const std::string file = (folder / name).string();
            const std::string earlier = "earlier " + what;
            write_file(file, earlier);
            const TChildResult child = run_in_child([&](FILE* out) {
                TCadDraw view;
                for (int i = 0; i < 200; ++i)
                    make_element(view.Elements(), 2, 0xFF000000, i, i, 0, i + 1, i + 2, 0, 0, 1, 1,
                                 0, 1);
                if (read_only) {
                    if (const int failed = enter_read_only(folder)) return failed;
                } else {
                    enter_full_file_system(1000);
                }
                const bool saved = save_cad_file(
                    view, view, file, [&](const std::string& m) { std::fputs(m.c_str(), out); });
                return saved ? 1 : 0;
            });
            ASSERT_EQ(child.ExitCode, 0) << what << ": " << child.Text;
            EXPECT_EQ(child.Text.rfind("Could not save the drawing to " + file, 0), 0u)
                << what << ": " << child.Text;
            EXPECT_EQ(read_file(file), earlier) << what;
            EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder),
                                    std::filesystem::directory_iterator()),
                      1)
                << what;
        }
    }
}
