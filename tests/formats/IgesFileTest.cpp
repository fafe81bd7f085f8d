// IGES: the fixed-column writer byte for byte, continuation lines for long records, and the
// reader's directory and parameter rules.
#include "DrawingFileSupport.h"
#include "IgesFile.h"

#include <sstream>
#include <system_error>

using namespace cadio_test;

namespace {

class IgesFile : public TScratch {
  protected:
    void SetUp() override {
        TScratch::SetUp();
        FOldDir = std::filesystem::current_path();
        // Relative names, so that the Start line is the same on every machine.
        std::filesystem::current_path(Dir);
    }
    void TearDown() override {
        std::filesystem::current_path(FOldDir);
        TScratch::TearDown();
    }
    TCadDocument& Read(const std::string& name) {
        Doc.Elements.Clear();
        Doc.Settings.cad_type = cad_iges;
        EXPECT_EQ(make_cad(Doc.Settings, Doc.Elements, name), -1);
        return Doc;
    }
    TCadDocument Doc;
    std::filesystem::path FOldDir;
};

std::vector<std::string> lines_of(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// One 80-column line: data, then the sequence text ending in column 80.
std::string igs_line(const std::string& data, const std::string& sequence) {
    std::string out;
    write_igs(out, data, sequence);
    return out;
}

} // namespace

TEST_F(IgesFile, OnePointInInches) {
    add(Doc, 1, 0xFF00FF00, 1, 2, 0);
    ASSERT_TRUE(write_iges(Doc.Settings, Doc.Elements, "point_inch.igs"));
    const std::string text = read_file("point_inch.igs");
    expect_golden("point_inch.igs", text);
    const auto lines = lines_of(text);
    ASSERT_EQ(lines.size(), 10u);
    EXPECT_EQ(lines[8].substr(0, 15), "116,1.0,2.0,.0;");
    EXPECT_EQ(lines[8].substr(71), "3P0000002");
    EXPECT_EQ(lines[9].substr(0, 32), "S0000001G0000002D0000004P0000002");
    EXPECT_EQ(Doc.Settings.cdl_filename, "point_inch.igs");
}

TEST_F(IgesFile, MixedElementsInMillimetres) {
    Doc.Settings.metric_machine = true;
    add(Doc, 1, 0xFF00FF00, 1, 2, 0);
    add(Doc, 2, 0xFF800000, 0, 0, 0, 10, 5, 0, 22, 7);
    add(Doc, 3, 0xFF008080, 1, 2, 0, 5, 0, 360, 1, 254);
    add(Doc, 3, 0xFFC0C0C0, 0, 0, -1, 2, 90, 180, 0, 2, 3);
    add(Doc, 2, 0xFF000000, 1, 1, 1, 2, 2, 2, 1, 9); // hidden layer: not written
    add(Doc, 5, 0xFF000000, 1, 1, 4, 4);             // texts are not written
    Doc.Settings.visible_layer[9] = false;
    Doc.Settings.cad_type = cad_iges;
    ASSERT_TRUE(save_cad(Doc.Settings, Doc.Elements, "mixed_mm.igs"));
    expect_golden("mixed_mm.igs", read_file("mixed_mm.igs"));
}

TEST_F(IgesFile, StartLineHoldsTheLast70CharactersOfTheName) {
    const std::string name = std::string(96, 'n') + ".igs";
    ASSERT_TRUE(write_iges(Doc.Settings, Doc.Elements, name));
    const auto lines = lines_of(read_file(name));
    EXPECT_EQ(lines[0], igs_line(name.substr(30), "S0000001").substr(0, 80));
}

TEST_F(IgesFile, LongRecordsContinueOnFurtherLines) {
    add(Doc, 2, 0xFF0000FF, -12345.6789, -23456.7891, -34567.8912, 45678.9123, 56789.1234,
        -67891.2345, 1, 17);
    add(Doc, 1, 0xFF0000FF, 1, 2, 3);
    add(Doc, 3, 0xFF0000FF, -1234.5678, -2345.6789, -3456.7891, 1000.125, 12.5, 300.25);
    ASSERT_TRUE(write_iges(Doc.Settings, Doc.Elements, "long.igs"));
    const auto lines = lines_of(read_file("long.igs"));
    for (const std::string& line : lines) {
        EXPECT_EQ(line.size(), 80u) << line;
        if (line[72] == 'P') {
            // Parameter data stays within its 64 columns.
            EXPECT_EQ(line.substr(64, 1), " ") << line;
        }
    }
    // Directory: the line's record starts at P2 over two lines, the point at P4, the arc at P5.
    EXPECT_EQ(lines[5].substr(0, 16), "     110       2");
    EXPECT_EQ(lines[6].substr(24, 8), "       2");
    EXPECT_EQ(lines[7].substr(0, 16), "     116       4");
    EXPECT_EQ(lines[8].substr(24, 8), "       1");
    EXPECT_EQ(lines[9].substr(0, 16), "     100       5");
    EXPECT_EQ(lines[10].substr(24, 8), "       2");
    EXPECT_EQ(lines[12], igs_line("110,-12345.6789,-23456.7891,-34567.8912,45678.9123,56789.1234,",
                                  "3P0000002")
                             .substr(0, 80));
    EXPECT_EQ(lines[13], igs_line("-67891.2345;", "3P0000003").substr(0, 80));
    EXPECT_EQ(lines.back().substr(0, 32), "S0000001G0000002D0000008P0000006");

    // Read back: every record pairs with its own directory entry.
    Read("long.igs");
    ASSERT_EQ(Doc.Elements.Count(), 3);
    EXPECT_EQ(describe(Doc.Elements[0]),
              "2 -12345.7 -23456.8 -34567.9 45678.9 56789.1 -67891.2 #ff0000ff L17 t1 v1");
    EXPECT_EQ(Doc.Elements[0].GetCoord(6), -67891.2345);
    EXPECT_EQ(describe(Doc.Elements[1]), "1 1 2 3 0 0 0 #ff0000ff L1 t1 v1");
    EXPECT_NEAR(Doc.Elements[2].GetCoord(4), 1000.125, 1e-4);
    EXPECT_NEAR(Doc.Elements[2].GetCoord(5), 12.5, 1e-4);
    EXPECT_NEAR(Doc.Elements[2].GetCoord(6), 300.25, 1e-4);
    EXPECT_EQ(Doc.Elements[2].GetCoord(3), -3456.7891);
}

TEST_F(IgesFile, RoundTripAndReaderRules) {
    Doc.Settings.metric_machine = true;
    add(Doc, 1, 0xFF800000, 1, 2, 0, 0, 0, 0, 1, 300);
    add(Doc, 2, 0xFFFFFFFF, 0, 1, 2, 3, 4, 5, 2, 200);
    add(Doc, 3, 0xFF00FFFF, 1, 1, 0, 2, 0, 360, 3, 3);
    add(Doc, 3, 0xFF000080, 1, 1, 0, 2, 45, 135, 1, 3, 2);
    ASSERT_TRUE(write_iges(Doc.Settings, Doc.Elements, "rt.igs"));
    Doc.Settings.metric_machine = false;
    Read("rt.igs");
    EXPECT_TRUE(Doc.Settings.metric_machine);
    ASSERT_EQ(Doc.Elements.Count(), 4);
    // Maroon comes back red, white stays white; layer 300 was stored as 252.
    EXPECT_EQ(describe(Doc.Elements[0]), "1 1 2 0 0 0 0 #ffff0000 L252 t1 v1");
    EXPECT_EQ(describe(Doc.Elements[1]), "2 0 1 2 3 4 5 #ffffffff L200 t2 v1");
    // A full circle writes the same start and end point and reads back as 0 to 360; linetype
    // 3 is no IGES font this reader knows, so it reads as 1.
    EXPECT_EQ(describe(Doc.Elements[2]), "3 1 1 0 2 0 360 #ff00ffff L3 t1 v1");
    EXPECT_NEAR(Doc.Elements[3].GetCoord(5), 45, 1e-3);
    EXPECT_NEAR(Doc.Elements[3].GetCoord(6), 135, 1e-3);
    EXPECT_EQ(Doc.Elements[3].view(), 1); // the plane of an arc is not written
}

TEST_F(IgesFile, ForeignRecordsAndNumbers) {
    // A 124 entity with its own directory entry, a parameter in D notation, a colour and a
    // layer out of range, and a record split the way other writers split them.
    std::string text;
    write_igs(text, "foreign", "S0000001");
    write_igs(text, "1H,,1H;,,,,,,,,,,,,,1.,1,4HINCH,1,0.01,;", "G0000001");
    write_igs(text, "     124       1       1       1       1               0", "00000000D0000001");
    write_igs(text, "     124       0       3       1", "D0000002");
    write_igs(text, "     116       2       1       2       0       0       0", "00000000D0000003");
    write_igs(text, "     116       0      12       1     999", "D0000004");
    write_igs(text, "     110       3       1       1       0       0       0", "00000000D0000005");
    write_igs(text, "     110       0      99       1       0", "D0000006");
    write_igs(text, "124,1.,0.,0.,0.,0.,1.,0.,0.,0.,0.,1.,0.;", "1P0000001");
    write_igs(text, "116,1.5D2,2.0, 3.0;", "3P0000002");
    write_igs(text, "110,1.0,2.0,", "5P0000003");
    write_igs(text, "3.0,4.0,", "5P0000004");
    write_igs(text, "5.0,6.0;", "5P0000005");
    write_igs(text, "S0000001G0000001D0000006P0000005", "T0000001");
    write_file("foreign.igs", text);
    Read("foreign.igs");
    EXPECT_FALSE(Doc.Settings.metric_machine);
    ASSERT_EQ(Doc.Elements.Count(), 2);
    EXPECT_EQ(describe(Doc.Elements[0]), "1 150 2 3 0 0 0 #ff00ff00 L231 t2 v1");
    EXPECT_EQ(describe(Doc.Elements[1]), "2 1 2 3 4 5 6 #ff00ff00 L1 t1 v1");
}

TEST_F(IgesFile, ReaderMergesAndKeepsEarlierElements) {
    add(Doc, 1, 0xFF00FF00, 1, 2, 0);
    ASSERT_TRUE(write_iges(Doc.Settings, Doc.Elements, "m.igs"));
    Doc.Settings.merge_cad = true;
    Doc.Settings.cad_type = cad_iges;
    ASSERT_EQ(make_cad(Doc.Settings, Doc.Elements, "m.igs"), -1);
    ASSERT_EQ(Doc.Elements.Count(), 2);
    EXPECT_EQ(describe(Doc.Elements[1]), describe(Doc.Elements[0]));
}

TEST_F(IgesFile, FailuresRaiseOrReturnFalse) {
    EXPECT_THROW(write_iges(Doc.Settings, Doc.Elements, "no/dir/x.igs"), std::system_error);
    EXPECT_FALSE(read_iges(Doc.Settings, Doc.Elements, "none.igs", 0));
    write_file("old.igs", "earlier");
    for (int i = 0; i < 50; ++i)
        add(Doc, 1, 0xFF00FF00, i, i, i);
    {
        TFileSizeLimit limit(300);
        EXPECT_THROW(write_iges(Doc.Settings, Doc.Elements, "old.igs"), std::system_error);
    }
    EXPECT_EQ(read_file("old.igs"), "earlier");
    EXPECT_EQ(files_in(Dir), 1);
}

TEST(IgesText, Helpers) {
    EXPECT_EQ(f_str(7, 42), "0000042");
    EXPECT_EQ(f_str(2, 12345), "12345");
    EXPECT_EQ(space_str(3), "   ");
    EXPECT_EQ(space_str(-2), "");
    std::string out;
    write_igs(out, std::string(75, 'x'), "P0000001");
    EXPECT_EQ(out, std::string(75, 'x') + "P0000001\n");
}
