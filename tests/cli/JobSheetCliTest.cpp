// flarepat-cli calc --print: the job sheet as a PDF file, headless (no display,
// no platform chosen), on A4 or Letter.
#include "HeadlessCalc.h"
#include "PdfTools.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <unistd.h>

namespace {

using ::testing::HasSubstr;
namespace fs = std::filesystem;

class JobSheetCliTest : public ::testing::Test {
  protected:
    void SetUp() override {
        dir = fs::temp_directory_path() /
              ("jobsheet_cli_" + std::to_string(::getpid()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    // Runs the CLI on the example job with no display and no platform set;
    // returns its exit status, stderr in err.
    int Calc(const std::string& options) { return headless_example_calc(dir, options, err); }

    fs::path dir;
    std::string err;
};

} // namespace

// The default job's sheet headless: one A4 page named for the part, its lines
// in the text, drawings on the upper and the lower half of the page.
TEST_F(JobSheetCliTest, DefaultJobPrintsOneA4PageHeadless) {
    const std::string pdf = (dir / "sheet.pdf").string();
    ASSERT_EQ(Calc("--print '" + pdf + "'"), 0) << err;
    EXPECT_EQ(pdf_info(pdf, "Pages"), "1");
    EXPECT_EQ(pdf_info(pdf, "Title"), "Cone-123456");
    EXPECT_THAT(pdf_info(pdf, "Page size"), HasSubstr("(A4)"));
    const std::string text = pdf_text(pdf);
    for (const char* line : {"Date: ", "Cone Dimensions:", "Diameter A: 20", "Part Number: 123456",
                             "Large Radius: 14.1421", "Small Radius: 7.0711",
                             "Sheet:100 X 200 = 30 pcs.", "200 X 100 = 35 pcs."})
        EXPECT_THAT(text, HasSubstr(line));

    const TGrayPage page = render_first_page(pdf, (dir / "page").string(), 72);
    ASSERT_EQ(page.width, 595);
    // The pattern starts under the eighth text row, the sheet in the lower half.
    EXPECT_GT(page.dark_pixels(0, 170, 594, 380), 200);
    EXPECT_GT(page.dark_pixels(0, 480, 594, 780), 500);
}

TEST_F(JobSheetCliTest, PageSizes) {
    const struct {
        const char* option;
        const char* size;
    } cases[] = {{"--page-size Letter", "612 x 792 pts (letter)"},
                 {"--page-size=A4", "(A4)"},
                 {"--page-size letter", "612 x 792 pts (letter)"}};
    for (const auto& c : cases) {
        const std::string pdf = (dir / "sheet.pdf").string();
        fs::remove(pdf);
        ASSERT_EQ(Calc(std::string(c.option) + " --print '" + pdf + "'"), 0) << c.option << err;
        EXPECT_THAT(pdf_info(pdf, "Page size"), HasSubstr(c.size)) << c.option;
    }
}

// A page size the tool does not know is a usage error; a file that cannot be
// written fails the command with a message. Neither leaves a file behind.
TEST_F(JobSheetCliTest, BadPageSizeAndUnwritableFile) {
    const std::string pdf = (dir / "sheet.pdf").string();
    EXPECT_EQ(Calc("--page-size A5 --print '" + pdf + "'"), 2);
    EXPECT_THAT(err, HasSubstr("A5"));
    EXPECT_FALSE(fs::exists(pdf));

    const std::string nowhere = (dir / "no" / "such" / "sheet.pdf").string();
    EXPECT_EQ(Calc("--print '" + nowhere + "'"), 1);
    EXPECT_THAT(err, HasSubstr(nowhere));
    EXPECT_FALSE(fs::exists(nowhere));
}

// Both PDF outputs, the job sheet and the template, on a disk that fills: the command fails
// saying why, and an earlier file of that name stays whole. A name that is no valid UTF-8 is
// written as given.
TEST_F(JobSheetCliTest, PdfOutputsOnAFullDiskKeepTheEarlierFile) {
    const std::string job = (dir / "test.cone").string();
    ASSERT_EQ(Calc(""), 0) << err; // writes the example job
    const std::string errors = (dir / "stderr.txt").string();
    // The program with writes past Blocks of 512 bytes failing (EFBIG), as on a full disk.
    const auto calc_limited = [&](const std::string& options, int blocks) {
        int status = -1;
        command_output("trap '' XFSZ; ulimit -f " + std::to_string(blocks) +
                           "; env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM '" FLAREPAT_CLI
                           "' calc '" +
                           job + "' " + options + " >/dev/null 2>'" + errors + "'",
                       &status);
        err = command_output("cat '" + errors + "'");
        return status;
    };
    for (const char* option : {"--print", "--template"}) {
        const std::string old = (dir / "old.pdf").string();
        { std::ofstream(old) << "earlier"; }
        EXPECT_EQ(calc_limited(std::string(option) + " '" + old + "'", 8), 1) << option;
        EXPECT_THAT(err, HasSubstr("File too large")) << option;
        EXPECT_EQ(command_output("cat '" + old + "'"), "earlier") << option;
        // No temporary file stays beside it: the job, the errors and the old file.
        EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 3)
            << option;

        EXPECT_EQ(Calc(std::string(option) + " /dev/full"), 1) << option;
        EXPECT_THAT(err, HasSubstr("No space left on device")) << option;

        const std::string latin = (dir / "t\xe9.pdf").string();
        EXPECT_EQ(Calc(std::string(option) + " '" + latin + "'"), 0) << option << err;
        EXPECT_EQ(pdf_info(latin, "Pages"), std::string(option) == "--print" ? "1" : "2") << option;
        fs::remove(latin);
    }
}
