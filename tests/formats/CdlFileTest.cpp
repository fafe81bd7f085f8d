// The CDL format: records as written, every reader rule, and a round trip.
#include "DrawingFileSupport.h"
#include "CdlFile.h"

#include <system_error>

using namespace cadio_test;

namespace {

// Each test gets its own Doc and scratch files named through Path; Read hands text to the CDL
// reader and returns that same Doc.
class CdlFile : public TScratch {
  protected:
    // Reads the given text as a CDL file into a fresh drawing.
    TCadDocument& Read(const std::string& text, TAlphaColor background = 0xFFEEF5FD) {
        // make_cad takes a path, so the text goes to in.cdl first; cad_type cad_cdl makes the load
        // use the CDL reader.
        write_file(Path("in.cdl"), text);
        Doc.Settings.cad_type = cad_cdl;
        // A CDL load is expected to return 0, where the DXF fixture expects -1; a failure is only
        // recorded, so the caller still gets Doc back to check.
        EXPECT_EQ(make_cad(Doc.Settings, Doc.Elements, Path("in.cdl"), background), 0);
        return Doc;
    }
    // Every Read in a test lands in this one document, and with merge_cad off each read replaces
    // the elements already there.
    TCadDocument Doc;
};

// Adds twelve elements, one of each written kind (types 1, 2, 3, 4, 6, 7, 9, text 5 and 13), then
// three lines; the golden file fixes how the deleted and hidden ones come out.
void add_all_types(TCadDocument& d) {
    add(d, 1, 0xFF00FF00, 0.5, -0.25, 0);
    add(d, 2, 0xFFFF0000, 0, 0, 0, 10, 5, 0, 2);
    add(d, 3, 0xFF000000, 1, 2, 0, 5, 0, 360, 1, 3);
    add(d, 4, 0xFF000080, -1.5, 2.25, 3, 0.125, 0, 0, 0, 4, 2);
    add(d, 6, 0xFFFFFFFF, 1, 2, 3, 4, 0, 0, 1, 5);
    add(d, 7, 0xFF32CD32, 1, 2, 3, 4, 0, 0, 1, 6);
    add(d, 9, 0xFF008080, 1, 2, 3, 4, 5, 6, 1, 7);
    make_element(d.Elements, 5, 0xFF000000, 1, 2, 3, 4, 0, 0, 0, 1, 1, "text", 1);
    add(d, 13, 0xFF000000, 1, 2, 0, 4, 5);
    add(d, 2, 0xFF000000, 9, 9, 9, 8, 8, 8);       // deleted below
    add(d, 2, 0xFF000000, 7, 7, 7, 6, 6, 6, 1, 9); // on a hidden layer
    add(d, 2, 0xFF123456, -12345.6789, 0.0001, -0.00001, 0, -0.25, 1);
    // Index 9 is the tenth add, the 9,9,9 to 8,8,8 line.
    d.Elements[9].SetDeleted(true);
    d.Settings.visible_layer[9] = false;
}

} // namespace

// A document never loaded from a file still holds four default views, and their VIEW records are
// written ahead of the single POINT.
TEST_F(CdlFile, FreshDrawingWritesTheFourDefaultViewsFirst) {
    add(Doc, 1, 0xFF00FF00, 0.5, -0.25, 0);
    ASSERT_TRUE(write_cdl(Doc.Settings, Doc.Elements, Path("out.cdl")));
    expect_golden("fresh_point.cdl", read_file(Path("out.cdl")));
    // A successful write records the output path as the drawing's file name.
    EXPECT_EQ(Doc.Settings.cdl_filename, Path("out.cdl"));
}

TEST_F(CdlFile, EveryRecordKindAsWritten) {
    // A load without VIEW records leaves only the plan view to write.
    Read("");
    add_all_types(Doc);
    // save_cad writes CDL because Read left cad_type at cad_cdl.
    ASSERT_TRUE(save_cad(Doc.Settings, Doc.Elements, Path("out.cdl")));
    expect_golden("all_types.cdl", read_file(Path("out.cdl")));
}

// The matrix goes out column by column (m[0], m[3], m[6], m[1], ...), so -2.5e-7 in m[1] is the
// fourth value and 1/3 in m[2] the seventh; 1/3 needs all 16 digits to read back equal.
TEST_F(CdlFile, ViewMatrixValuesUseAPointAndReadBackExactly) {
    Doc.Settings.arc_view[2].m = {0.1, -2.5e-7, 1.0 / 3.0, 0, 0, 0, 0, 0, 123456789.125};
    // With views 1, 3 and 4 invalid, the file holds only the one VIEW line compared below.
    Doc.Settings.arc_view[1].valid = false;
    Doc.Settings.arc_view[3].valid = false;
    Doc.Settings.arc_view[4].valid = false;
    ASSERT_TRUE(write_cdl(Doc.Settings, Doc.Elements, Path("v.cdl")));
    EXPECT_EQ(read_file(Path("v.cdl")),
              "VIEW   2,0.1,0,0,-2.5e-07,0,0,0.3333333333333333,0,123456789.125\n");
    TCadDocument back;
    back.Settings.cad_type = cad_cdl;
    make_cad(back.Settings, back.Elements, Path("v.cdl"));
    EXPECT_TRUE(back.Settings.arc_view[2].valid);
    EXPECT_EQ(back.Settings.arc_view[2].m, Doc.Settings.arc_view[2].m);
}

TEST_F(CdlFile, ReaderRules) {
    struct TCase {
        const char* line;
        const char* expected; // describe() of the one element made, or "" for none
    };
    // Traced examples: a CIRCLE centred at 1,2,3 becomes 1,-3,2 in view 2, -1,3,2 in view 3 and
    // -1,2,-3 in view 4, and view 9 leaves it as is; an ARC ending at 0.00004 reads as ending at
    // 0, and one from 30 to 30.00005 reads as a full 0 to 360 circle; layer 300 keeps its low
    // byte, 300 - 256 = 44.
    const TCase cases[] = {
        {"POINT  .5,-.25,.0,10,1,1", "1 0.5 -0.25 0 0 0 0 #ff00ff00 L1 t0 v1"},
        {"VPOINT 1,2,3,5,12,4", "1 1 2 3 0 0 0 #ffff0000 L4 t0 v1"},
        {"LINE   .0,.0,.0,10.0,5.0,.0,12,1,2,1", "2 0 0 0 10 5 0 #ffff0000 L1 t2 v1"},
        {"VLINE  1,2,3,4,5,6,3,9,2,4", "2 1 2 3 4 5 6 #ff0000ff L2 t4 v1"},
        {"ARC    1.0,2.0,0.0,5.0,45.0,0.00004,1,12,1,1,1", "3 1 2 0 5 45 0 #ffff0000 L1 t1 v1"},
        {"ARC    1,2,0,5,30,30.00005,3,1,1,1,1", "3 1 2 0 5 0 360 #ff008000 L1 t1 v3"},
        {"ARC    1,2,0,5,10,20,7,1,1,1,1", "3 1 2 0 5 10 20 #ff008000 L1 t1 v1"},
        {"ARC    1,2,0,0,10,20,1,1,1,1,1", ""},
        {"ARC    1,2,0,-3,10,20,1,1,1,1,1", ""},
        {"CIRCLE 1,2,3,4,1,9,1,1,,1", "3 1 2 3 4 0 360 #ff0000ff L1 t1 v1"},
        {"CIRCLE 1,2,3,4,2,9,1,1,,1", "3 1 -3 2 4 0 360 #ff0000ff L1 t1 v2"},
        {"CIRCLE 1,2,3,4,3,9,1,1,,1", "3 -1 3 2 4 0 360 #ff0000ff L1 t1 v2"},
        {"CIRCLE 1,2,3,4,4,9,1,1,,1", "3 -1 2 -3 4 0 360 #ff0000ff L1 t1 v1"},
        {"CIRCLE 1,2,3,4,9,9,1,1,,1", "3 1 2 3 4 0 360 #ff0000ff L1 t1 v1"},
        {"CIRCLE 1,2,3,0,1,9,1,1,,1", ""},
        // Layers keep their low eight bits; the factory moves 0 and 255 to 252.
        {"POINT  1,2,3,0,300", "1 1 2 3 0 0 0 #ff000000 L44 t0 v1"},
        {"POINT  1,2,3,0,0", "1 1 2 3 0 0 0 #ff000000 L252 t0 v1"},
        // Integer fields round halves to even.
        {"POINT  1,2,3,2.5,1.5", "1 1 2 3 0 0 0 #ff800000 L2 t0 v1"},
        // Colour codes: 16 and above read as 1, negative ones as silver.
        {"POINT  1,2,3,16,1", "1 1 2 3 0 0 0 #ff008000 L1 t0 v1"},
        {"POINT  1,2,3,-1,1", "1 1 2 3 0 0 0 #ffc0c0c0 L1 t0 v1"},
        // The "D" exponent, and a malformed number reading as 0.
        {"POINT  1.5D2,x,1e1,0,1", "1 150 0 10 0 0 0 #ff000000 L1 t0 v1"},
        // 23 commas: every field reads 0.
        {"POINT  1,2,3,12,1,,,,,,,,,,,,,,,,,,", "1 0 0 0 0 0 0 #ff000000 L252 t0 v1"},
        {"POINT  1,2,3,12,1,,,,,,,,,,,,,,,,,", "1 1 2 3 0 0 0 #ffff0000 L1 t0 v1"},
        // Lines the reader does not take.
        {"point  1,2,3,0,1", ""},
        {"SPLINE 1,2,3,4,5,6,1,1,1", ""},
        {"LINETYPE 1,2,3,4,5,6,1,1,1", ""},
        {"ARROW  1.0,2.0,3.0,4.0,1,15,5", ""},
        {"LEADER  3.0,4.0,1.0,2.0,.1,0,1,10,6", ""},
        {"WITNESS  1.0,2.0,4.0,5.0,1,5,7", ""},
        {"", ""},
        // Coordinates beyond the factory's limit, and ones that are not finite.
        {"POINT  2e9,0,0,0,1", ""},
        {"POINT  0,0,5e9,0,1", "1 0 0 0 0 0 0 #ff000000 L1 t0 v1"},
        {"POINT  1e999,0,0,0,1", ""},
        {"LINE   0,0,0,1,1,1D999,0,1,1", ""},
    };
    // Doc is reused by every case, but each Read replaces what the case before left, so the counts
    // below see only this line.
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.line);
        TCadDocument& d = Read(std::string(c.line) + "\n");
        if (*c.expected == '\0') {
            EXPECT_EQ(d.Elements.Count(), 0);
        } else {
            // ASSERT ends the test on a wrong count, so Elements[0] is never read from an empty
            // list.
            ASSERT_EQ(d.Elements.Count(), 1);
            EXPECT_EQ(describe(d.Elements[0]), c.expected);
        }
    }
}

// Code 0 reads as black and 15 as white; when that equals the background the reader gives silver
// instead, while white on black stays white.
TEST_F(CdlFile, ColoursThatWouldVanishReadAsSilver) {
    EXPECT_EQ(Read("POINT  1,2,3,0,1\n", 0xFF000000).Elements[0].LineColor(), 0xFFC0C0C0u);
    EXPECT_EQ(Read("POINT  1,2,3,15,1\n", 0xFFFFFFFF).Elements[0].LineColor(), 0xFFC0C0C0u);
    EXPECT_EQ(Read("POINT  1,2,3,15,1\n", 0xFF000000).Elements[0].LineColor(), 0xFFFFFFFFu);
}

TEST_F(CdlFile, ViewRecords) {
    // Entry 9 fills arc_view[4]; entry 2 gets nothing.
    Read("VIEW   9,1,0,0,0,1,0,0,0,1\n");
    EXPECT_TRUE(Doc.Settings.arc_view[4].valid);
    EXPECT_EQ(Doc.Settings.arc_view[4].m, (std::array<double, 9>{1, 0, 0, 0, 1, 0, 0, 0, 1}));
    EXPECT_FALSE(Doc.Settings.arc_view[2].valid);
    // Column by column in the file, row by row in the table.
    Read("VIEW   2,1,2,3,4,5,6,7,8,9\n");
    EXPECT_EQ(Doc.Settings.arc_view[2].m, (std::array<double, 9>{1, 4, 7, 2, 5, 8, 3, 6, 9}));
    // Entry numbers below 1 are no entry of the table.
    Read("VIEW   0.4,5,5,5,5,5,5,5,5,5\nVIEW   -7,5,5,5,5,5,5,5,5,5\n");
    // Neither 0.4 nor -7 names an entry, so view 1 keeps its identity matrix and views 2 to 4 stay
    // invalid.
    EXPECT_EQ(Doc.Settings.arc_view[1].m, (std::array<double, 9>{1, 0, 0, 0, 1, 0, 0, 0, 1}));
    EXPECT_FALSE(Doc.Settings.arc_view[2].valid);
    EXPECT_FALSE(Doc.Settings.arc_view[3].valid);
    EXPECT_FALSE(Doc.Settings.arc_view[4].valid);
}

// Without merge_cad the read drops the 9,9,9 point; with it the new point is appended, and the
// reader turns merge_cad off again.
TEST_F(CdlFile, ReadingReplacesOrMergesAndKeepsTheFileAsIs) {
    add(Doc, 1, 0xFF000000, 9, 9, 9);
    Read("POINT  1,2,3,0,1\n");
    EXPECT_EQ(Doc.Elements.Count(), 1);
    Doc.Settings.merge_cad = true;
    Read("POINT  4,5,6,0,1\n");
    EXPECT_EQ(Doc.Elements.Count(), 2);
    EXPECT_FALSE(Doc.Settings.merge_cad);
    EXPECT_EQ(Doc.Settings.cdl_filename, Path("in.cdl"));
    // The extents follow what was read.
    EXPECT_EQ(Doc.Settings.max_x, 4);
    EXPECT_EQ(Doc.Settings.min_y, 2);
}

// A missing file makes make_cad return ENOENT and keeps the element added before.
TEST_F(CdlFile, MissingFileChangesNothing) {
    add(Doc, 1, 0xFF000000, 9, 9, 9);
    Doc.Settings.cad_type = cad_cdl;
    EXPECT_EQ(make_cad(Doc.Settings, Doc.Elements, Path("none.cdl")), ENOENT);
    EXPECT_EQ(Doc.Elements.Count(), 1);
}

// A point, a line and an arc written and read back describe the same, so each value they carry
// survives the CDL text.
TEST_F(CdlFile, RoundTripKeepsEveryElementThatIsRead) {
    add(Doc, 1, 0xFF0000FF, 1.25, -2, 3, 0, 0, 0, 0, 3);
    add(Doc, 2, 0xFF800080, 0, 1, 2, 3, 4, 5, 4, 200);
    add(Doc, 3, 0xFFFFFF00, 1, 1, 0, 2, 30, 120, 3, 5, 2);
    ASSERT_TRUE(write_cdl(Doc.Settings, Doc.Elements, Path("rt.cdl")));
    TCadDocument back;
    back.Settings.cad_type = cad_cdl;
    ASSERT_EQ(make_cad(back.Settings, back.Elements, Path("rt.cdl")), 0);
    ASSERT_EQ(back.Elements.Count(), 3);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(describe(back.Elements[i]), describe(Doc.Elements[i]));
}

// A folder that does not exist makes write_cdl throw std::system_error, and unlike a successful
// write it leaves cdl_filename empty.
TEST_F(CdlFile, WriterFailsWithoutTouchingTheFolder) {
    EXPECT_THROW(write_cdl(Doc.Settings, Doc.Elements, Path("no/such/dir/x.cdl")),
                 std::system_error);
    EXPECT_TRUE(Doc.Settings.cdl_filename.empty());
}
