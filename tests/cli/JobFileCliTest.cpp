// flarepat-cli calc on job files: entries from the file, options over them,
// --save-job, --example.

#include "TempFolder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <sys/wait.h>

namespace fs = std::filesystem;
using ::testing::HasSubstr;

namespace {

// Exit status, or -1 if the run did not exit normally, with both outputs.
struct TRun {
    int Status = -1;
    std::string Out, Err;
};

// Output goes to two files in the test's folder. The shell's > truncates them, so each call reads
// only its own run.
TRun calc(const TTempFolder& folder, const std::string& args) {
    const std::string out = folder.File("stdout"), err = folder.File("stderr");
    // args are pasted in unquoted, so the tests quote each path themselves.
    const std::string command =
        std::string("'") + FLAREPAT_CLI + "' calc " + args + " >'" + out + "' 2>'" + err + "'";
    const int status = std::system(command.c_str());
    TRun run;
    run.Status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.Out = read_bytes(out);
    run.Err = read_bytes(err);
    return run;
}

TEST(CalcJobFile, EntriesComeFromTheJobAndOptionsOverrideThem) {
    TTempFolder folder;
    const std::string job = folder.File("job.cone");
    const std::string saved = folder.File("saved.cone");
    // CRLF line ends, and DiameterA given as an expression.
    write_bytes(job, "[Flarepat]\r\n"
                     "PartNumber=J-1\r\n"
                     "ConeType=HalfCone\r\n"
                     "DiameterA=2*10\r\n"
                     "DiameterB=10\r\n"
                     "HeightF=4\r\n"
                     "SheetWidth=100\r\n"
                     "SheetHeight=200\r\n"
                     "Clearence=.5\r\n");

    // --height replaces the file's HeightF of 4.
    const TRun from_job =
        calc(folder, "'" + job + "' --height 5 --save-job '" + saved + "' --json");
    ASSERT_EQ(from_job.Status, 0) << from_job.Err;
    // Written as given, before the calculation refilled the entries, with the three it used.
    EXPECT_EQ(read_bytes(saved), "[Flarepat]\n"
                                 "PartNumber=J-1\n"
                                 "ConeType=HalfCone\n"
                                 "DiameterA=2*10\n"
                                 "DiameterB=10\n"
                                 "HeightF=5\n"
                                 "Angle=\n"
                                 "SideLength=\n"
                                 "SheetWidth=100\n"
                                 "SheetHeight=200\n"
                                 "Clearence=.5\n"
                                 "Given=DiameterA,DiameterB,HeightF\n"
                                 "\n");

    // The same job given entirely as options must give identical JSON.
    const TRun from_options =
        calc(folder, "--part-number J-1 --half --diameter-a '2*10' --diameter-b 10 --height 5 "
                     "--sheet-width 100 --sheet-height 200 --clearance .5 --json");
    ASSERT_EQ(from_options.Status, 0) << from_options.Err;
    EXPECT_EQ(from_job.Out, from_options.Out);

    // The saved job read back gives that output again, so it reproduces the run.
    const TRun saved_again = calc(folder, "'" + saved + "' --json");
    EXPECT_EQ(saved_again.Out, from_options.Out);
}

// A job's Given key chooses its three dimensions over the priority rows, --save-job writes the
// three the calculation used, and a dimension given as an option is used over the file's.
TEST(CalcJobFile, TheGivenKeyChoosesTheThreeAndOptionsComeAfterIt) {
    TTempFolder folder;
    const std::string job = folder.File("five.cone");
    const std::string saved = folder.File("saved.cone");
    // Five dimensions where three suffice; the Given key names the three to use.
    write_bytes(job, "[Flarepat]\nDiameterA=22\nDiameterB=33\nHeightF=44\nAngle=55\n"
                     "SideLength=66\nGiven=DiameterB,Angle,SideLength\n");
    const TRun used = calc(folder, "'" + job + "' --json --save-job '" + saved + "'");
    ASSERT_EQ(used.Status, 0) << used.Err;
    // A = B + 2 L cos(55), H = L sin(55)
    EXPECT_THAT(used.Out, HasSubstr("\"DiameterA\":\"108.7121\""));
    EXPECT_THAT(used.Out, HasSubstr("\"HeightF\":\"54.064\""));
    EXPECT_THAT(read_bytes(saved), HasSubstr("\nGiven=DiameterB,Angle,SideLength\n"));

    // The height given as an option joins the givens and SideLength leaves them, so HeightF is 50
    // and Angle stays 55.
    const TRun over = calc(folder, "'" + job + "' --height 50 --json --save-job '" + saved + "'");
    ASSERT_EQ(over.Status, 0) << over.Err;
    EXPECT_THAT(over.Out, HasSubstr("\"HeightF\":\"50\""));
    EXPECT_THAT(over.Out, HasSubstr("\"Angle\":\"55\""));
    // The saved Given now holds DiameterB, HeightF and Angle, in the order these keys stand in the
    // file.
    EXPECT_THAT(read_bytes(saved), HasSubstr("\nGiven=DiameterB,HeightF,Angle\n"));
}

// A job's nesting choices nest as the options would; options override them, --save-job keeps
// what was used, and a choice that is none stops the command like any unreadable job.
TEST(CalcJobFile, TheJobsNestingChoicesNestLikeTheOptions) {
    TTempFolder folder;
    const std::string job = folder.File("nest.cone");
    const std::string saved = folder.File("saved.cone");
    // A cone whose sheet and clearance allow nesting; each case appends its own keys.
    const std::string cone = "[Flarepat]\nDiameterA=20\nDiameterB=10\nHeightF=5\n"
                             "SheetWidth=100\nSheetHeight=200\nClearence=1\n";
    // Show, Margin and Quantity are the file's counterparts of --nest, --margin and --quantity.
    write_bytes(job, cone + "Show=best\nMargin=10\nQuantity=7\n");
    const TRun from_job = calc(folder, "'" + job + "' --json");
    // The file is rewritten without those keys before the options run, so the two runs differ only
    // in where the choices come from.
    write_bytes(job, cone);
    const TRun from_options =
        calc(folder, "'" + job + "' --nest best --margin 10 --quantity 7 --json");
    ASSERT_EQ(from_job.Status, 0) << from_job.Err;
    EXPECT_THAT(from_job.Out, HasSubstr("\"strategy\":\"best\""));
    EXPECT_THAT(from_job.Out, HasSubstr("\"quantity\":7,"));
    EXPECT_EQ(from_job.Out, from_options.Out);
    // The job now has no nesting keys, so no report appears.
    EXPECT_THAT(calc(folder, "'" + job + "' --json").Out, ::testing::Not(HasSubstr("\"nest\"")));

    write_bytes(job, cone + "Show=best\nMargin=10\nQuantity=7\n");
    // --margin 5 overrides Margin=10. The saved job keeps the file's Show and Quantity along with
    // the margin actually used.
    ASSERT_EQ(calc(folder, "'" + job + "' --margin 5 --save-job '" + saved + "'").Status, 0);
    EXPECT_THAT(read_bytes(saved), HasSubstr("\nShow=best\nMargin=5\nQuantity=7\n"));

    // An unreadable nesting value in a job gives status 1 and a message led by the file's path,
    // while the same value as an option is a usage error with status 2.
    write_bytes(job, cone + "Margin=wide\n");
    const TRun bad = calc(folder, "'" + job + "'");
    EXPECT_EQ(bad.Status, 1);
    EXPECT_THAT(bad.Err, HasSubstr(job + ": --margin takes a plain number, not 'wide'"));
}

TEST(CalcJobFile, ExampleJobIsWrittenWhenMissingAndNeverOverwritten) {
    TTempFolder folder;
    const std::string job = folder.File("test.cone");
    // The file does not exist yet, so --example writes the example job there and then calculates
    // from it.
    const TRun first = calc(folder, "--example '" + job + "' --json");
    EXPECT_EQ(first.Status, 0) << first.Err;
    EXPECT_THAT(read_bytes(job), HasSubstr("[Flarepat]\nPartNumber=123456\nConeType=FullCone\n"));
    EXPECT_THAT(first.Out, HasSubstr("\"PartNumber\":\"123456\""));

    // A file already present is left untouched and used as the job.
    write_bytes(job, "[Flarepat]\nPartNumber=mine\nDiameterA=20\nDiameterB=10\nHeightF=5\n");
    const TRun second = calc(folder, "--example '" + job + "' --json");
    EXPECT_EQ(second.Status, 0) << second.Err;
    EXPECT_EQ(read_bytes(job),
              "[Flarepat]\nPartNumber=mine\nDiameterA=20\nDiameterB=10\nHeightF=5\n");
    EXPECT_THAT(second.Out, HasSubstr("\"PartNumber\":\"mine\""));
}

TEST(CalcJobFile, UnreadableJobsStopTheCommand) {
    TTempFolder folder;
    const std::string missing = folder.File("missing.cone");
    const std::string huge = folder.File("huge.cone");
    // Over a million bytes: semicolons following two valid lines.
    write_bytes(huge, "[Flarepat]\nDiameterA=20\n" + std::string(1100000, ';'));
    const std::string saved = folder.File("saved.cone");
    // Neither a missing nor an oversized job may produce output or a saved job, and the message
    // quotes the path.
    for (const std::string& job : {missing, huge}) {
        const TRun run = calc(folder, "'" + job + "' --save-job '" + saved + "'");
        EXPECT_EQ(run.Status, 1) << job;
        EXPECT_THAT(run.Err, HasSubstr("\"" + job + "\""));
        EXPECT_EQ(run.Out, "");
        EXPECT_FALSE(fs::exists(saved));
    }
    // --example without a path is a usage error.
    EXPECT_EQ(calc(folder, "--example").Status, 2);
}

// A job file's count past its limit fails the command naming the key and the limit.
TEST(CalcJobFile, PiecesCountsPastTheirLimitsAreRefusedByKey) {
    TTempFolder folder;
    // As options, counts past their limit are usage errors with status 2. The same counts in a job
    // file fail with status 1 and a message led by the file's path.
    const std::pair<const char*, const char*> cases[] = {
        {"Courses=1000000000", "Courses takes a whole number from 1 to 100"},
        {"Bends=1000000000", "Bends takes a whole number from 1 to 1000"},
        {"Segments=1000000000", "Segments takes a whole number from 1 to 360, or auto"},
    };
    for (const auto& [key, message] : cases) {
        // The same path is rewritten for each case.
        const std::string job = folder.File("pieces.cone");
        write_bytes(job, std::string("[Flarepat]\nDiameterA=2000\nDiameterB=1000\nHeightF=500\n"
                                     "SheetWidth=3000\nSheetHeight=1500\n") +
                             key + "\n");
        const TRun run = calc(folder, "'" + job + "'");
        EXPECT_EQ(run.Status, 1) << key;
        EXPECT_EQ(run.Err, job + ": " + message + "\n") << key;
        EXPECT_EQ(run.Out, "") << key;
    }
}

// Job files are 8-bit text: an entry given on the command line in a legacy 8-bit code (not
// UTF-8) reaches the job file byte for byte, and a value may start with a dash.
TEST(CalcJobFile, EntriesFromOptionsAreKeptByteForByte) {
    TTempFolder folder;
    const std::string saved = folder.File("saved.cone");
    // \337 is octal for the byte written as \xDF below, passed through the shell's printf. --half
    // follows --diameter-b, so it is taken as B's value and the cone stays full.
    const TRun run = calc(folder, "--part-number \"$(printf 'Ma\\337e')\" --diameter-b --half "
                                  "--diameter-a 20 --save-job '" +
                                      saved + "'");
    EXPECT_EQ(run.Status, 1) << run.Err; // no diameter B and no height: refused, but saved
    const std::string text = read_bytes(saved);
    // The byte arrives as it was given. The literal is split because \xDFe would be read as a
    // single hex escape.
    EXPECT_THAT(text, HasSubstr("PartNumber=Ma\xDF"
                                "e\n"));
    EXPECT_THAT(text, HasSubstr("DiameterB=--half\n"));
    EXPECT_THAT(text, HasSubstr("ConeType=FullCone\n"));
}

} // namespace
