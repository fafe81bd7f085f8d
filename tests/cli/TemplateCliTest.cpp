// flarepat-cli calc --template: the paper template as a PDF file, headless (no display, no
// platform chosen), on each paper and orientation.
#include "HeadlessCalc.h"
#include "PdfTools.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include <unistd.h>

namespace {

using ::testing::HasSubstr;
namespace fs = std::filesystem;

class TemplateCliTest : public ::testing::Test {
  protected:
    void SetUp() override {
        dir = fs::temp_directory_path() /
              ("template_cli_" + std::to_string(::getpid()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
        pdf = (dir / "template.pdf").string();
    }
    void TearDown() override { fs::remove_all(dir); }

    // Runs the CLI on the example job (A 20, B 10, H 5) with no display and no platform set;
    // returns its exit status, stderr in err.
    int Calc(const std::string& options) { return headless_example_calc(dir, options, err); }

    fs::path dir;
    std::string pdf, err;
};

} // namespace

TEST_F(TemplateCliTest, SmallPatternIsTheMapAndOneTile) {
    ASSERT_EQ(Calc("--template '" + pdf + "'"), 0) << err;
    EXPECT_EQ(pdf_info(pdf, "Pages"), "2");
    EXPECT_EQ(pdf_info(pdf, "Title"), "Cone-123456");
    EXPECT_THAT(pdf_info(pdf, "Page size"), HasSubstr("595 x 842 pts (A4)"));
    const std::string text = pdf_text(pdf);
    for (const char* words : {"Template, part 123456", "Large Radius: 14.1421", "A1",
                              "print at 100 % (actual size) and check this square", "100 mm"})
        EXPECT_THAT(text, HasSubstr(words));
}

TEST_F(TemplateCliTest, PapersAndOrientation) {
    const struct {
        const char* options;
        const char* size;
    } cases[] = {{"--paper Letter", "612 x 792 pts (letter)"},
                 {"--paper=letter --landscape", "792 x 612 pts (letter)"},
                 {"--paper A3", "842 x 1191 pts (A3)"},
                 {"--landscape", "842 x 595 pts (A4)"}};
    for (const auto& c : cases) {
        fs::remove(pdf);
        ASSERT_EQ(Calc(std::string(c.options) + " --template '" + pdf + "'"), 0)
            << c.options << err;
        EXPECT_THAT(pdf_info(pdf, "Page size"), HasSubstr(c.size)) << c.options;
    }
}

// An unknown paper is a usage error; a file that cannot be written fails the command with a
// message. Neither leaves a file behind.
TEST_F(TemplateCliTest, BadPaperAndUnwritableFile) {
    EXPECT_EQ(Calc("--paper A5 --template '" + pdf + "'"), 2);
    EXPECT_THAT(err, HasSubstr("A5"));
    EXPECT_FALSE(fs::exists(pdf));

    const std::string nowhere = (dir / "no" / "such" / "template.pdf").string();
    EXPECT_EQ(Calc("--template '" + nowhere + "'"), 1);
    EXPECT_THAT(err, HasSubstr(nowhere));
    EXPECT_FALSE(fs::exists(nowhere));
}
