// flarepat-cli convert and dump, run as the user runs them.
#include "DrawingFileSupport.h"

#include <array>
#include <cstdio>
#include <sys/wait.h>

using namespace cadio_test;

namespace {

// Exit status, or -1 if popen failed or the program did not exit normally, and the text read from
// the pipe.
struct TRun {
    int status;
    std::string out;
};

// Standard output, or with Errors the standard error alone.
TRun run_cli(const std::string& args, bool Errors = false) {
    // The order of the redirections matters. 2>&1 first points standard error at the pipe, then
    // >/dev/null discards standard output, so the pipe carries only the errors. Otherwise standard
    // error is discarded and the pipe carries standard output.
    const std::string command =
        std::string(FLAREPAT_CLI) + " " + args + (Errors ? " 2>&1 >/dev/null" : " 2>/dev/null");
    TRun result{-1, {}};
    // The command runs through the shell, so args are read as one shell line.
    std::FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) return result;
    std::array<char, 4096> buffer{};
    std::size_t n;
    // Reads in 4096-byte chunks until the program closes its output, appending exactly the bytes
    // each read returned.
    while ((n = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0)
        result.out.append(buffer.data(), n);
    const int status = ::pclose(pipe);
    // pclose returns a wait status, decoded the same way as std::system's.
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

} // namespace

class CliFileCommands : public TScratch {};

TEST_F(CliFileCommands, DumpListsTheElementsAsJson) {
    const TRun r = run_cli("dump " + fixture("line.dxf").string());
    EXPECT_EQ(r.status, 0);
    // One line entity from (0,0,0) to (10,5,0): its six coordinates, both colours as hex text, and
    // layer, linetype and view 1.
    EXPECT_EQ(r.out, "[{\"type\":2,\"c\":[0,0,0,10,5,0],\"line_color\":\"0xFFFF0000\","
                     "\"fill_color\":\"0x00000000\",\"layer\":1,\"linetype\":1,\"view\":1,"
                     "\"deleted\":false}]\n");
}

TEST_F(CliFileCommands, ConvertReadsAndWritesByExtension) {
    // The target's extension alone chooses the format written.
    EXPECT_EQ(run_cli("convert " + fixture("line.dxf").string() + " " + Path("l.cdl")).status, 0);
    EXPECT_EQ(read_file(Path("l.cdl")),
              "VIEW   1,1,0,0,0,1,0,0,0,1\nLINE   .0,.0,.0,10.0,5.0,.0,12,1,1,1\n");
    EXPECT_EQ(run_cli("convert " + Path("l.cdl") + " " + Path("l.txt")).status, 0);
    // The .txt written from l.cdl matches the fixture byte for byte, so the round trip through
    // .cdl keeps everything the fixture holds.
    EXPECT_EQ(read_file(Path("l.txt")), read_file(fixture("line.dxf")));
    // An upper-case .IGS extension is accepted.
    EXPECT_EQ(run_cli("convert " + fixture("point_inch.igs").string() + " " + Path("p.IGS")).status,
              0);
    const TRun dump = run_cli("dump " + Path("p.IGS"));
    EXPECT_EQ(dump.status, 0);
    // The IGES point at (1, 2) survives the conversion.
    EXPECT_NE(dump.out.find("\"type\":1,\"c\":[1,2,0,0,0,0]"), std::string::npos) << dump.out;
}

// An .svg name gets SVG: the drawing in plan, y up in the drawing and down in the viewBox.
TEST_F(CliFileCommands, ConvertWritesSvg) {
    ASSERT_EQ(run_cli("convert " + fixture("line.dxf").string() + " " + Path("l.SVG")).status, 0);
    const std::string line = read_file(Path("l.SVG"));
    EXPECT_EQ(line.rfind("<?xml", 0), 0u) << line;
    // The line spans 10 by 5, hence 10mm by 5mm. With y negated, the drawing's 0..5 becomes -5..0,
    // which is why the viewBox starts at -5.
    EXPECT_NE(line.find("width=\"10mm\" height=\"5mm\" viewBox=\"0 -5 10 5\""), std::string::npos)
        << line;
    EXPECT_NE(line.find("<g id=\"layer1\" fill=\"none\" stroke=\"#ff0000\""), std::string::npos)
        << line;
    // The end point (10, 5) is written as (10, -5).
    EXPECT_NE(line.find("<path d=\"M 0 0 L 10 -5\"/>"), std::string::npos) << line;

    // Points, lines and arcs on three layers, in two colours on layer 1: a group for each.
    ASSERT_EQ(run_cli("convert " + fixture("all_types.cdl").string() + " " + Path("a.svg")).status,
              0);
    const std::string all = read_file(Path("a.svg"));
    // There is one group per layer and colour. Layer 1 has two colours, so its second colour gets
    // a group of its own named layer1-2.
    for (const char* group : {"layer1\" fill=\"none\" stroke=\"#00ff00",
                              "layer1-2\" fill=\"none\" stroke=\"#ff0000", "layer3\"", "layer4\""})
        EXPECT_NE(all.find("<g id=\"" + std::string(group)), std::string::npos) << group << all;
    // Nothing is on layer 2, so it gets no group.
    EXPECT_EQ(all.find("layer2\""), std::string::npos) << all;
    // The full circle about (1, 2) of radius 5, from (6, 2) through (-4, 2), y flipped.
    EXPECT_NE(all.find("d=\"M 6 -2 A 5 5 0 0 0 -4 -2 A 5 5 0 0 0 6 -2\""), std::string::npos)
        << all;
    // An IGES file in inches is drawn in inches.
    ASSERT_EQ(run_cli("convert " + fixture("point_inch.igs").string() + " " + Path("p.svg")).status,
              0);
    // The width carries the inch unit.
    EXPECT_NE(read_file(Path("p.svg")).find("in\" height=\""), std::string::npos);
}

TEST_F(CliFileCommands, Failures) {
    // Unreadable or unwritable files give status 1, and a wrong number of arguments gives status
    // 2.
    EXPECT_EQ(run_cli("dump " + Path("missing.dxf")).status, 1);
    EXPECT_EQ(
        run_cli("convert " + fixture("line.dxf").string() + " " + Path("no/dir/x.dxf")).status, 1);
    EXPECT_EQ(
        run_cli("convert " + fixture("line.dxf").string() + " " + Path("no/dir/x.igs")).status, 1);
    EXPECT_EQ(run_cli("convert onlyone").status, 2);
    EXPECT_EQ(run_cli("dump").status, 2);
}

// What a read skips goes to standard error; a file with nothing to draw fails.
TEST_F(CliFileCommands, SkippedEntitiesAndFilesWithoutADrawing) {
    struct TCase {
        std::string args;
        int status;
        std::string errors;
    };
    const std::string insert = fixture("peer/insert.dxf").string();
    const std::string text = fixture("peer/text_only.dxf").string();
    const std::string binary = fixture("peer/binary.dxf").string();
    // Skipped entity kinds are counted and named in one line per file. A file left with nothing to
    // draw adds a second line and exits with status 1, as does a binary DXF.
    const TCase cases[] = {
        {"dump " + insert, 0,
         "flarepat-cli: " + insert + ": skipped 1 ATTRIB, 1 DIMENSION, 1 TEXT\n"},
        {"convert " + insert + " " + Path("i.cdl"), 0,
         "flarepat-cli: " + insert + ": skipped 1 ATTRIB, 1 DIMENSION, 1 TEXT\n"},
        {"dump " + text, 1,
         "flarepat-cli: " + text + ": skipped 1 MTEXT, 1 TEXT\nflarepat-cli: cannot read " + text +
             ": no drawable entity in it\n"},
        {"convert " + binary + " " + Path("b.cdl"), 1,
         "flarepat-cli: cannot read " + binary +
             ": a binary DXF file, which is not read (save it as ASCII DXF)\n"},
        {"dump " + fixture("line.dxf").string(), 0, ""},
    };
    for (const TCase& c : cases) {
        const TRun r = run_cli(c.args, true);
        EXPECT_EQ(r.status, c.status) << c.args;
        EXPECT_EQ(r.out, c.errors) << c.args;
    }
    // The refused binary read must leave no output file.
    EXPECT_FALSE(std::filesystem::exists(Path("b.cdl")));
}

TEST_F(CliFileCommands, CalcSavesThePatternAndTheSheet) {
    // Both save options in one run, written as DXF and IGES by extension.
    const TRun calc = run_cli("calc --diameter-a 100 --diameter-b 50 --height 40 --sheet-width "
                              "1000 --sheet-height 500 --save-pattern " +
                              Path("p.dxf") + " --save-sheet " + Path("s.igs"));
    ASSERT_EQ(calc.status, 0);
    // The pattern without its dimensioning (layer 2); the sheet with its nested copies.
    const std::string pattern = run_cli("dump " + Path("p.dxf")).out;
    EXPECT_NE(pattern.find("\"type\":3"), std::string::npos) << pattern;
    EXPECT_NE(pattern.find("\"type\":2"), std::string::npos) << pattern;
    // Layer 2 holds the dimensioning, which must not reach the saved pattern.
    EXPECT_EQ(pattern.find("\"layer\":2"), std::string::npos) << pattern;
    const std::string sheet = run_cli("dump " + Path("s.igs")).out;
    EXPECT_NE(sheet.find("\"type\":3"), std::string::npos) << sheet;
    EXPECT_NE(sheet.find("\"type\":2"), std::string::npos) << sheet;
    // Saving into a folder that does not exist fails the command with status 1.
    EXPECT_EQ(run_cli("calc --diameter-a 100 --diameter-b 50 --height 40 --save-pattern " +
                      Path("no/dir/p.dxf"))
                  .status,
              1);
}
