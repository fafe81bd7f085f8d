// flarepat-cli calc: what it prints, its exit status, and its JSON.

#include "Json.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <limits>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

using ::testing::HasSubstr;
using ::testing::Not;

namespace {

// One run of the command. Status holds its exit code, or -1 if it did not exit normally or never
// ran. Out and Err hold the bytes written to standard output and standard error.
struct TRun {
    int Status = -1;
    std::string Out, Err;
};

// Reads the whole file in binary mode so the command's bytes come back unchanged, line ends
// included. A file that was never created reads as an empty string.
std::string slurp(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Runs flarepat-cli calc with args (already quoted for the shell).
TRun calc(const std::string& args) {
    // mkdtemp replaces the six X's in place, which is why the template is a writable array and not
    // a string literal.
    char dir[] = "/tmp/calc-cli-XXXXXX";
    // Without a folder there is nowhere to send the output, so the run comes back with status -1
    // and both texts empty, which fails any test that checks them.
    if (!mkdtemp(dir)) return {};
    const std::string out = std::string(dir) + "/out", err = std::string(dir) + "/err";
    // The program path is quoted, but args are pasted in unquoted. The shell splits them and runs
    // any command substitution the tests put in, and the two redirections keep standard output and
    // standard error apart.
    const std::string command =
        std::string("'") + FLAREPAT_CLI + "' calc " + args + " >'" + out + "' 2>'" + err + "'";
    const int status = std::system(command.c_str());
    TRun run;
    // std::system returns a wait status, so the exit code is read with WEXITSTATUS. A run ended by
    // a signal is reported as -1, so it never matches 0, 1 or 2.
    run.Status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.Out = slurp(out);
    run.Err = slurp(err);
    // Both files are removed first because rmdir only deletes an empty folder.
    std::remove(out.c_str());
    std::remove(err.c_str());
    rmdir(dir);
    return run;
}

// Both diameters and the height make the three dimensions. The sheet size and clearance make the
// nesting run too, and tests append further options to this text.
const std::string default_job = "--part-number 123456 --diameter-a 20 --diameter-b 10 --height 5 "
                                "--sheet-width 100 --sheet-height 200 --clearance .1";

TEST(CalcCli, PrintsTheResultLabels) {
    const TRun run = calc(default_job + " --half");
    ASSERT_EQ(run.Status, 0) << run.Err;
    // The radii are slant distances to the apex. The wall falls 5 in radius over a height of 5, so
    // its side is 7.0711, and the apex lies as far again beyond the small end, giving 14.1421. A
    // whole cone opens 360 x 10 / 14.1421 = 254.56 degrees, and --half halves that to 127.2792.
    EXPECT_THAT(run.Out, HasSubstr("Large Radius:  14.1421\n"
                                   "Small Radius:  7.0711\n"
                                   "Angle A:       127.2792\n"
                                   "Width X:       25.3432\n"
                                   "Height Y:      11.0025\n"
                                   "Inner Cord:    12.6716\n"));
    EXPECT_EQ(run.Err, "");
}

TEST(CalcCli, ARefusedCalculationFailsWithItsMessageOnStderr) {
    // Two diameters alone are only two entries, so the solver refuses and nothing reaches standard
    // output.
    const TRun run = calc("--diameter-a 20 --diameter-b 10");
    EXPECT_EQ(run.Status, 1);
    EXPECT_EQ(run.Out, "");
    EXPECT_THAT(run.Err, HasSubstr("Must have at least one dia and two other dims.\n"));
}

TEST(CalcCli, JsonCarriesMessagesEntriesStateAndLabels) {
    // The angle entry evaluates to 0 and is not one of the three dimensions used. The output
    // therefore shows the 45 degrees that diameters 20 and 10 with height 5 produce, and lists
    // Angle among the computed entries.
    const TRun ok = calc(default_job + " --angle 99*0 --json");
    ASSERT_EQ(ok.Status, 0) << ok.Err;
    EXPECT_THAT(ok.Out, HasSubstr("{\"ok\":true,\"messages\":[],"));
    EXPECT_THAT(ok.Out, HasSubstr("\"DiameterA\":\"20\""));
    EXPECT_THAT(ok.Out, HasSubstr("\"Angle\":\"45\""));
    EXPECT_THAT(ok.Out, HasSubstr("\"computed\":[\"Angle\",\"SideLength\"]"));
    EXPECT_THAT(ok.Out, HasSubstr("\"large_radius\":14.142135623730951,"));
    EXPECT_THAT(ok.Out, HasSubstr("\"given_angle\":false,"));
    EXPECT_THAT(ok.Out, HasSubstr("\"count_as_given\":30,\"count_turned\":35,"));
    EXPECT_THAT(ok.Out, HasSubstr("\"LargeRadius\":\"14.1421\""));
    // The sheet label keeps its \r\n line breaks, escaped in the JSON, and repeats count_as_given:
    // 30 pieces on the 100 by 200 sheet.
    EXPECT_THAT(ok.Out, HasSubstr("\"Label17\":\"Sheet:\\r\\n100 X 200 = 30 pcs.\\r\\n"));
    EXPECT_EQ(ok.Err, "");

    // Stopped by the solver: ok false, the entries as typed.
    const TRun refused = calc("--diameter-a 20 --diameter-b 10 --height 2*2.5 --angle 95 --json");
    EXPECT_EQ(refused.Status, 1);
    EXPECT_THAT(refused.Out, HasSubstr("{\"ok\":false,\"messages\":[\"Angle is too big\"],"));
    EXPECT_THAT(refused.Out, HasSubstr("\"HeightF\":\"2*2.5\""));
    EXPECT_THAT(refused.Out, HasSubstr("\"LargeRadius\":\"---\""));

    // No sheet size: the pattern only, nothing to say.
    const TRun no_sheet = calc("--diameter-a 20 --diameter-b 10 --height 5 --json");
    EXPECT_EQ(no_sheet.Status, 0);
    EXPECT_THAT(no_sheet.Out, HasSubstr("{\"ok\":true,\"messages\":[],"));
}

// Entries given all at once are chosen by the priority rows, and the cone is completed from
// those three only: a given is never overwritten, the other entries are recomputed.
TEST(CalcCli, MoreThanThreeEntriesKeepTheChosenGivens) {
    // Five entries where three suffice, and the priority rows pick both diameters and the height.
    // The wall then drops 10 in radius over 5 in height, so the angle is atan(5 / 10) = 26.5651
    // degrees and the side is sqrt(100 + 25) = 11.1803. These overwrite the typed 45 and 7.0711.
    const TRun run =
        calc("--diameter-a 30 --diameter-b 10 --height 5 --angle 45 --length 7.0711 --json");
    ASSERT_EQ(run.Status, 0) << run.Err;
    EXPECT_THAT(run.Out, HasSubstr("\"DiameterA\":\"30\",\"DiameterB\":\"10\",\"HeightF\":\"5\","
                                   "\"Angle\":\"26.5651\",\"SideLength\":\"11.1803\""));
    EXPECT_THAT(run.Out, HasSubstr("\"computed\":[\"Angle\",\"SideLength\"]"));
}

// Calculate goes on in the window after the drawing or the nesting refuses; a batch run has no
// result then: status 1, ok false, no file written.
TEST(CalcCli, ARefusedPatternOrNestingWritesNothing) {
    // One folder serves all four cases and both save paths are reused, so a file left by one case
    // would also fail the checks of every case after it.
    char dir[] = "/tmp/calc-refused-XXXXXX";
    ASSERT_TRUE(mkdtemp(dir));
    const std::string sheet = std::string(dir) + "/sheet.dxf",
                      pattern = std::string(dir) + "/pattern.dxf";
    // One case each for the flat pattern, the order of the diameters, the nesting and the plate
    // thickness, each paired with the start of the message it must give.
    const std::pair<std::string, std::string> cases[] = {
        {"--diameter-a 10.5 --diameter-b 10 --height 100 --sheet-width 100 --sheet-height 100",
         "Error: Flat angle is less than 1 degree"},
        {"--diameter-a 10 --diameter-b 20 --height 5 --sheet-width 100 --sheet-height 100",
         "Diameter B (20) is larger than Diameter A (10)"},
        {"--diameter-a 20 --diameter-b 10 --height 5 --sheet-width 100 --sheet-height 200 "
         "--clearance -5",
         "Clearance Between must not be negative"},
        {"--diameter-a 2000 --diameter-b 1000 --height 500 --thickness 999 --diameters outside",
         "Thickness 999 is too thick for Diameter B 1000: its inside diameter would be "
         "-1825.5987"},
    };
    for (const auto& [args, message] : cases) {
        const TRun run =
            calc(args + " --json --save-sheet '" + sheet + "' --save-pattern '" + pattern + "'");
        EXPECT_EQ(run.Status, 1) << args;
        EXPECT_THAT(run.Out, HasSubstr("{\"ok\":false,\"messages\":[\"" + message + "\""));
        // Each save was asked for, yet neither file may exist after a refusal.
        EXPECT_FALSE(std::ifstream(sheet).good()) << args;
        EXPECT_FALSE(std::ifstream(pattern).good()) << args;
        // The same arguments without --json must fail with the same text on standard error.
        const TRun plain = calc(args);
        EXPECT_EQ(plain.Status, 1) << args;
        EXPECT_THAT(plain.Err, HasSubstr(message));
    }
    // rmdir succeeds only if no file was written, so a case that wrote a file also leaves the
    // folder behind.
    rmdir(dir);
}

TEST(CalcCli, NestingIsReportedOnlyWhenAskedFor) {
    // Cone, sheet and clearance but no nesting option: the baseline that must carry no nest
    // report.
    const std::string fan = "--diameter-a 400 --diameter-b 200 --height 200 --sheet-width 1250 "
                            "--sheet-height 2500 --clearance 10 --json";
    const TRun plain = calc(fan);
    ASSERT_EQ(plain.Status, 0) << plain.Err;
    EXPECT_THAT(plain.Out, Not(HasSubstr("\"nest\"")));
    EXPECT_THAT(plain.Out, Not(HasSubstr("\"layouts\"")));

    const TRun best = calc(fan + " --nest best --margin 10 --quantity 20");
    ASSERT_EQ(best.Status, 0) << best.Err;
    EXPECT_THAT(best.Out, HasSubstr("\"nest\":{\"strategy\":\"best\",\"layout\":\"pairs "));
    // At 9 pieces a sheet, 20 pieces need 3 sheets: two full sheets take 18 and the last holds the
    // remaining 2.
    EXPECT_THAT(best.Out, HasSubstr("\"per_sheet\":9,"));
    EXPECT_THAT(best.Out, HasSubstr("\"quantity\":20,\"sheets\":3,\"last_sheet\":2,"));
    // The layouts list starts with the plain grid and its 6 pieces, fewer than the 9 of the pairs
    // layout chosen above.
    EXPECT_THAT(best.Out, HasSubstr("\"layouts\":[{\"name\":\"grid\",\"count\":6,"));

    // The grid stays the default; a margin alone asks for the report.
    const TRun grid = calc(fan + " --margin 10");
    ASSERT_EQ(grid.Status, 0) << grid.Err;
    // The grid strategy gives the same 6 pieces that the grid entry showed in the best report.
    EXPECT_THAT(grid.Out, HasSubstr("\"nest\":{\"strategy\":\"grid\",\"layout\":\"grid\","
                                    "\"per_sheet\":6,"));

    // An unknown strategy, a quantity of 0 or one that is not whole, and a margin that is not a
    // number are usage errors with status 2, not failed calculations.
    for (const char* bad : {"--nest tight", "--quantity 0", "--quantity 2.5", "--margin ten"}) {
        const TRun run = calc(fan + " " + bad);
        EXPECT_EQ(run.Status, 2) << bad;
    }
}

TEST(CalcCli, UsageErrors) {
    // A missing value, an unknown option, and a value joined with = to a flag that takes none each
    // end with status 2 and the usage text.
    for (const char* args : {"--diameter-a", "--bogus 1", "--half=1", "--json=yes"}) {
        const TRun run = calc(args);
        EXPECT_EQ(run.Status, 2) << args;
        EXPECT_THAT(run.Err, HasSubstr("usage: flarepat-cli calc")) << args;
    }
    // Asking for help is not an error: status 0, with the usage on standard output.
    const TRun help = calc("--help");
    EXPECT_EQ(help.Status, 0);
    EXPECT_THAT(help.Out, HasSubstr("--diameter-a"));
}

// Counts past what can be made, drawn and printed are usage errors naming the option and its
// limit; what the cone itself cannot take fails the calculation with its reason.
TEST(CalcCli, PiecesPastWhatAShopMakesAreRefusedByName) {
    const std::string cone = "--diameter-a 2000 --diameter-b 1000 --height 500 ";
    // Each count is far past its limit and is rejected as a usage error. Standard error names the
    // option and its range, and standard output stays empty.
    const std::pair<const char*, const char*> usage[] = {
        {"--courses 1000000000", "--courses takes a whole number from 1 to 100\n"},
        {"--bends 1000000000", "--bends takes a whole number from 1 to 1000\n"},
        {"--segments 1000000000", "--segments takes a whole number from 1 to 360, or auto\n"},
        {"--divider-steps 1e9", "--divider-steps takes a whole number from 1 to 1000\n"},
    };
    for (const auto& [args, message] : usage) {
        const TRun run = calc(cone + args + " --sheet-width 3000 --sheet-height 1500");
        EXPECT_EQ(run.Status, 2) << args;
        EXPECT_THAT(run.Err, HasSubstr(message)) << args;
        EXPECT_EQ(run.Out, "") << args;
    }
    // These counts are within the option limits, but the 2000, 1000, 500 cone cannot take them, so
    // the calculation fails with status 1 and its reason.
    const std::pair<const char*, const char*> refused[] = {
        {"--bends 2", "Bends: 2 bends form no cone; a whole cone needs at least 3, a half cone 2"},
        {"--segments 4 --ordinate-step 0.05", "Ordinate step .05 needs 14914 rows"},
        {"--courses 100 --height 10", "Courses: a course would be 5.001 wide"},
    };
    for (const auto& [args, message] : refused) {
        const TRun run = calc(cone + args);
        EXPECT_EQ(run.Status, 1) << args;
        EXPECT_THAT(run.Err, HasSubstr(message)) << args;
        EXPECT_EQ(run.Out, "") << args;
    }
}

TEST(CalcCli, HostileEntriesNeverCrash) {
    // Ten thousand nines make a number far beyond what a double can hold.
    const std::string long_text(10000, '9');
    // Over-long numbers, diameters in the wrong order, text and raw bytes where numbers go, and
    // values at the edges of the double range.
    const std::string args[] = {
        "--diameter-a " + long_text + " --diameter-b 10 --height 5",
        "--diameter-a 10 --diameter-b 20 --height 5 --sheet-width 100 --sheet-height 100",
        "--diameter-a 'abc,1' --diameter-b \"$(printf '\\377\\376')\" --height 5 --angle 45",
        "--part-number \"$(printf '\\303\\230\\001\\042\\134')\" --diameter-a 1e308 "
        "--diameter-b 1 --height 1e-300",
    };
    for (const auto& a : args) {
        const TRun run = calc("--json " + a);
        // Each of these may succeed or be refused, but a crash or a usage error fails the test.
        // Only the first 60 characters are printed so the long entry does not flood the log.
        EXPECT_TRUE(run.Status == 0 || run.Status == 1) << a.substr(0, 60) << run.Err;
        // Even a refusal must still print the labels object.
        EXPECT_THAT(run.Out, HasSubstr("\"labels\":")) << a.substr(0, 60);
    }
}

TEST(JsonWriter, EscapesTextAndKeepsItValidUtf8) {
    TJsonWriter j;
    j.BeginObject();
    j.Key("t");
    j.String("a\"b\\c\n\r\t\x01 \xC3\x98 \xE2\x82\xAC \xF0\x9F\x99\x82");
    j.Key("bad");
    // These byte sequences are not valid UTF-8. Going by the expected text, each byte of a
    // rejected sequence becomes one copy of bad, so the two-, three- and four-byte sequences turn
    // into two, three and four copies.
    j.String("\xFF x \xC3 \xC0\xAF \xED\xA0\x80 \xF4\x90\x80\x80");
    j.Key("n");
    j.BeginArray();
    // 0.1 and 20 print with no trailing digits and no decimal point.
    j.Number(0.1);
    j.Number(20);
    j.Number(-1e-300);
    // JSON has no infinity or NaN, so both are written as null.
    j.Number(std::numeric_limits<double>::infinity());
    j.Number(std::numeric_limits<double>::quiet_NaN());
    j.Integer(-7);
    j.Bool(true);
    j.EndArray();
    j.Key("e");
    j.BeginObject();
    // An object with no members still closes as {}.
    j.EndObject();
    j.EndObject();
    const std::string bad = "\xEF\xBF\xBD";
    EXPECT_EQ(j.Text(),
              "{\"t\":\"a\\\"b\\\\c\\n\\r\\t\\u0001 \xC3\x98 \xE2\x82\xAC \xF0\x9F\x99\x82\","
              "\"bad\":\"" +
                  bad + " x " + bad + " " + bad + bad + " " + bad + bad + bad + " " + bad + bad +
                  bad + bad +
                  "\","
                  "\"n\":[0.1,20,-1e-300,null,null,-7,true],\"e\":{}}");
}

} // namespace
