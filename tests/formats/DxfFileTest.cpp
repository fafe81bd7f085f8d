// The DXF writer byte for byte, and the reader: entities, colours, layers, extrusion planes
// and old-style polylines.
#include "DrawingFileSupport.h"
#include "DxfFile.h"

#include <system_error>

using namespace cadio_test;

namespace {

// Each test gets a Doc; Read loads DXF text through make_cad, and Described lists the elements in
// creation order for whole-list comparison.
class DxfFile : public TScratch {
  protected:
    // Reads DXF text (group code and value lines joined by "\n") into a fresh drawing.
    TCadDocument& Read(const std::string& text, TAlphaColor background = 0xFFEEF5FD) {
        write_file(Path("in.dxf"), text);
        Doc.Settings.cad_type = cad_dxf;
        // A completed DXF read is expected to return -1 here; a missing file gives 0 instead.
        EXPECT_EQ(make_cad(Doc.Settings, Doc.Elements, Path("in.dxf"), background), -1);
        return Doc;
    }
    std::vector<std::string> Described() const {
        std::vector<std::string> out;
        for (const TElement& e : Doc.Elements)
            out.push_back(describe(e));
        return out;
    }
    TCadDocument Doc;
};

// Wraps entity groups in one ENTITIES section followed by the EOF marker.
std::string entities(const std::string& body) {
    return "0\nSECTION\n2\nENTITIES\n" + body + "0\nENDSEC\n0\nEOF\n";
}

// A closed (70 = 1) polyline on layer 2 with three vertices after its header point; it reads as
// three line segments, the third running from 4,5 back to the first vertex 1,1.
const std::string closed_triangle = "0\nPOLYLINE\n8\n2\n66\n1\n70\n1\n10\n0\n20\n0\n30\n0\n"
                                    "0\nVERTEX\n8\n2\n10\n1\n20\n1\n30\n0\n"
                                    "0\nVERTEX\n8\n2\n10\n4\n20\n1\n30\n0\n"
                                    "0\nVERTEX\n8\n2\n10\n4\n20\n5\n30\n0\n"
                                    "0\nSEQEND\n";

} // namespace

// Besides matching the golden file, the write sets cdl_filename to the DXF path.
TEST_F(DxfFile, OneLineAsWritten) {
    add(Doc, 2, 0xFFFF0000, 0, 0, 0, 10, 5, 0);
    ASSERT_TRUE(write_dxf(Doc.Settings, Doc.Elements, Path("line.dxf")));
    expect_golden("line.dxf", read_file(Path("line.dxf")));
    EXPECT_EQ(Doc.Settings.cdl_filename, Path("line.dxf"));
    // Read back: the same line, with the default linetype 1.
    TCadDocument back;
    back.Settings.cad_type = cad_dxf;
    ASSERT_EQ(make_cad(back.Settings, back.Elements, Path("line.dxf")), -1);
    ASSERT_EQ(back.Elements.Count(), 1);
    EXPECT_EQ(describe(back.Elements[0]), "2 0 0 0 10 5 0 #ffff0000 L1 t1 v1");
}

// Index 6 is the 9,9,9 to 8,8,8 line, marked deleted, and layer 9 is hidden; cad_type cad_dxf
// makes save_cad write DXF, and the golden file fixes how both are treated.
TEST_F(DxfFile, EveryEntityKindAsWritten) {
    add(Doc, 1, 0xFF00FF00, 0.5, -0.25, 0);
    add(Doc, 2, 0xFFFF0000, 0, 0, 0, 10, 5, 0, 2);
    add(Doc, 3, 0xFF000000, 1, 2, 0, 5, 0, 360, 1, 3);
    add(Doc, 4, 0xFF000080, -1.5, 2.25, 3, 0.125, 0, 0, 0, 4, 2);
    add(Doc, 6, 0xFFFFFFFF, 1, 2, 3, 4, 0, 0, 1, 5);
    make_element(Doc.Elements, 5, 0xFF000000, 1, 2, 3, 4, 0, 0, 0, 1, 1, "text", 1);
    add(Doc, 2, 0xFF000000, 9, 9, 9, 8, 8, 8);
    add(Doc, 2, 0xFF000000, 7, 7, 7, 6, 6, 6, 1, 9);
    add(Doc, 2, 0xFF123456, -12345.6789, 0.0001, -0.00001, 0, -0.25, 1);
    Doc.Elements[6].SetDeleted(true);
    Doc.Settings.visible_layer[9] = false;
    Doc.Settings.cad_type = cad_dxf;
    ASSERT_TRUE(save_cad(Doc.Settings, Doc.Elements, Path("all.dxf")));
    expect_golden("all_types.dxf", read_file(Path("all.dxf")));
}

TEST_F(DxfFile, EntitiesAndTheirValues) {
    struct TCase {
        const char* name;
        std::string body;
        std::vector<std::string> expected;
    };
    // Traced examples: extrusion 230 = -1 moves centre 5,0,0 to -5,0,-0 and angles 0..90 to
    // 90..180; normal 0,-1,0 gives view 2, 0,1.2,0.4 view 3, 1,0,0 view 5, -1,0,0 view 6, and the
    // tilted 0.7,0,0.7 stays in view 1; layer WALLS reads as 1, 300 as 252 and "  7.9" as 7;
    // colour 256, -3 or no 62 at all gives the default green.
    const TCase cases[] = {
        {"point",
         "0\nPOINT\n8\n4\n10\n1\n20\n2\n30\n3\n62\n5\n",
         {"1 1 2 3 0 0 0 #ff0000ff L4 t0 v1"}},
        {"circle is a full arc",
         "0\nCIRCLE\n8\n1\n10\n1\n20\n2\n30\n0\n40\n2\n62\n1\n",
         {"3 1 2 0 2 0 360 #ffff0000 L1 t1 v1"}},
        {"arc",
         "0\nARC\n8\n1\n10\n1\n20\n2\n30\n0\n40\n2\n50\n10\n51\n200\n6\n3\n",
         {"3 1 2 0 2 10 200 #ff00ff00 L1 t3 v1"}},
        {"arc seen from below is mirrored into plan",
         "0\nARC\n10\n5\n20\n0\n30\n0\n40\n1\n50\n0\n51\n90\n210\n0\n220\n0\n230\n-1\n",
         {"3 -5 0 -0 1 90 180 #ff00ff00 L1 t1 v1"}},
        {"mirror above 180",
         "0\nARC\n10\n5\n20\n0\n30\n2\n40\n1\n50\n270\n51\n400\n230\n-1\n",
         {"3 -5 0 -2 1 400 270 #ff00ff00 L1 t1 v1"}},
        {"front plane",
         "0\nARC\n10\n1\n40\n1\n50\n0\n51\n90\n210\n0\n220\n-1\n230\n0\n",
         {"3 1 0 0 1 0 90 #ff00ff00 L1 t1 v2"}},
        {"side plane",
         "0\nARC\n10\n1\n40\n1\n51\n90\n210\n0\n220\n1.2\n230\n0.4\n",
         {"3 1 0 0 1 0 90 #ff00ff00 L1 t1 v3"}},
        {"x plane",
         "0\nARC\n10\n1\n40\n1\n51\n90\n210\n1\n220\n0\n230\n0\n",
         {"3 1 0 0 1 0 90 #ff00ff00 L1 t1 v5"}},
        {"-x plane",
         "0\nARC\n10\n1\n40\n1\n51\n90\n210\n-1\n220\n0\n230\n0\n",
         {"3 1 0 0 1 0 90 #ff00ff00 L1 t1 v6"}},
        {"tilted plane",
         "0\nARC\n10\n1\n40\n1\n51\n90\n210\n0.7\n220\n0\n230\n0.7\n",
         {"3 1 0 0 1 0 90 #ff00ff00 L1 t1 v1"}},
        {"layers and linetypes by name",
         "0\nLINE\n8\nWALLS\n6\nDASHED\n11\n1\n0\nLINE\n8\n300\n6\n0\n11\n2\n"
         "0\nLINE\n8\n  7.9\n6\n4\n11\n3\n",
         {"2 0 0 0 1 0 0 #ff00ff00 L1 t1 v1", "2 0 0 0 2 0 0 #ff00ff00 L252 t1 v1",
          "2 0 0 0 3 0 0 #ff00ff00 L7 t4 v1"}},
        {"colours",
         "0\nPOINT\n62\n0\n0\nPOINT\n62\n16\n0\nPOINT\n62\n256\n0\nPOINT\n62\n-3\n",
         {"1 0 0 0 0 0 0 #ff000000 L1 t0 v1", "1 0 0 0 0 0 0 #ffffffff L1 t0 v1",
          "1 0 0 0 0 0 0 #ff00ff00 L1 t0 v1", "1 0 0 0 0 0 0 #ff00ff00 L1 t0 v1"}},
        {"closed polyline",
         closed_triangle,
         {"2 1 1 0 4 1 0 #ff00ff00 L2 t1 v1", "2 4 1 0 4 5 0 #ff00ff00 L2 t1 v1",
          "2 4 5 0 1 1 0 #ff00ff00 L1 t1 v1"}},
        {"closed 3D polyline (70 = 9: closed, 3D)",
         "0\nPOLYLINE\n70\n9\n0\nVERTEX\n10\n1\n20\n1\n30\n2\n0\nVERTEX\n10\n4\n20\n1\n"
         "0\nVERTEX\n10\n4\n20\n5\n0\nSEQEND\n",
         {"2 1 1 2 4 1 0 #ff00ff00 L1 t1 v1", "2 4 1 0 4 5 0 #ff00ff00 L1 t1 v1",
          "2 4 5 0 1 1 2 #ff00ff00 L1 t1 v1"}},
        {"open polyline (70 = 8: 3D)",
         "0\nPOLYLINE\n70\n8\n0\nVERTEX\n10\n1\n20\n1\n0\nVERTEX\n10\n4\n20\n1\n"
         "0\nVERTEX\n10\n4\n20\n5\n0\nSEQEND\n",
         {"2 1 1 0 4 1 0 #ff00ff00 L1 t1 v1", "2 4 1 0 4 5 0 #ff00ff00 L1 t1 v1"}},
        {"two polylines",
         closed_triangle + closed_triangle,
         {"2 1 1 0 4 1 0 #ff00ff00 L2 t1 v1", "2 4 1 0 4 5 0 #ff00ff00 L2 t1 v1",
          "2 4 5 0 1 1 0 #ff00ff00 L1 t1 v1", "2 1 1 0 4 1 0 #ff00ff00 L2 t1 v1",
          "2 4 1 0 4 5 0 #ff00ff00 L2 t1 v1", "2 4 5 0 1 1 0 #ff00ff00 L1 t1 v1"}},
        {"unknown entities and codes are skipped; a text value is no entity",
         "0\nTEXT\n1\nLINE?\n10\n5\n0\nLWPOLYLINE\n90\n2\n10\n1\n20\n1\n10\n2\n20\n2\n"
         "0\nPOINT\n999\nnote\n10\n7\n",
         {"2 1 1 0 2 2 0 #ff00ff00 L1 t1 v1", "1 7 0 0 0 0 0 #ff00ff00 L1 t0 v1"}},
        {"malformed numbers read as 0",
         "0\nPOINT\n10\n1,5\n20\nabc\n30\n2e1\n",
         {"1 0 0 20 0 0 0 #ff00ff00 L1 t0 v1"}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Clearing first keeps each case's list to what its own body produced.
        Doc.Elements.Clear();
        Read(entities(c.body));
        EXPECT_EQ(Described(), c.expected);
    }
}

// An arc with normal 0,-1,0 fills view 2's matrix and one with 0,1,0 view 3's, each marked valid;
// a later file without such arcs leaves both invalid again.
TEST_F(DxfFile, TiltedPlanesSetTheirArcViewMatrices) {
    Read(entities("0\nARC\n40\n1\n51\n9\n220\n-1\n230\n0\n0\nARC\n40\n1\n51\n9\n220\n1\n230\n0\n"));
    EXPECT_TRUE(Doc.Settings.arc_view[2].valid);
    EXPECT_EQ(Doc.Settings.arc_view[2].m, (std::array<double, 9>{1, 0, 0, 0, 0, 1, 0, -1, 0}));
    EXPECT_TRUE(Doc.Settings.arc_view[3].valid);
    EXPECT_EQ(Doc.Settings.arc_view[3].m, (std::array<double, 9>{-1, 0, 0, 0, 0, 1, 0, 1, 0}));
    Read(entities("0\nARC\n40\n1\n51\n9\n"));
    EXPECT_FALSE(Doc.Settings.arc_view[2].valid);
    EXPECT_FALSE(Doc.Settings.arc_view[3].valid);
}

// The POINT after EOF is never read, and abort2 is left set.
TEST_F(DxfFile, ReadingStopsAtTheEndMarker) {
    Read("0\nSECTION\n2\nENTITIES\n0\nPOINT\n10\n1\n0\nENDSEC\n0\nEOF\n0\nPOINT\n10\n2\n");
    ASSERT_EQ(Doc.Elements.Count(), 1);
    EXPECT_TRUE(Doc.Settings.abort2);
}

// A black point is written in a form that reads back green; colour 0 read against a black
// background turns silver.
TEST_F(DxfFile, BlackIsWrittenAsGreenAndColourZeroDependsOnTheBackground) {
    add(Doc, 1, 0xFF000000, 1, 1, 0);
    ASSERT_TRUE(write_dxf(Doc.Settings, Doc.Elements, Path("b.dxf")));
    TCadDocument back;
    back.Settings.cad_type = cad_dxf;
    make_cad(back.Settings, back.Elements, Path("b.dxf"));
    ASSERT_EQ(back.Elements.Count(), 1);
    EXPECT_EQ(back.Elements[0].LineColor(), 0xFF00FF00u);
    EXPECT_EQ(Read(entities("0\nPOINT\n62\n0\n"), 0xFF000000).Elements[0].LineColor(), 0xFFC0C0C0u);
}

// Codes padded with spaces and lines ending in CR LF, a bare CR or a bare LF all parse, so 1.5 and
// layer 3 come through.
TEST_F(DxfFile, MixedLineEndsAndPaddedCodesRead) {
    Read("  0\r\nSECTION\r\n  2\r\nENTITIES\r\n  0\rPOINT\r  8\r\n3\n 10\r\n1.5\r\n  0\nEOF\n");
    ASSERT_EQ(Doc.Elements.Count(), 1);
    EXPECT_EQ(describe(Doc.Elements[0]), "1 1.5 0 0 0 0 0 #ff00ff00 L3 t0 v1");
}

// read_dxf2 reports false for a missing file and make_cad returns 0, not the -1 of a completed
// read; the elements and cdl_filename stay as they were.
TEST_F(DxfFile, MissingFileChangesNothing) {
    add(Doc, 1, 0xFF000000, 9, 9, 9);
    EXPECT_FALSE(read_dxf2(Doc.Settings, Doc.Elements, Path("none.dxf"), 0));
    Doc.Settings.cad_type = cad_dxf;
    EXPECT_EQ(make_cad(Doc.Settings, Doc.Elements, Path("none.dxf")), 0);
    EXPECT_EQ(Doc.Elements.Count(), 1);
    EXPECT_TRUE(Doc.Settings.cdl_filename.empty());
}

TEST_F(DxfFile, FailuresRaiseAndKeepTheEarlierFile) {
    EXPECT_THROW(write_dxf(Doc.Settings, Doc.Elements, Path("no/dir/x.dxf")), std::system_error);
    write_file(Path("old.dxf"), "earlier");
    for (int i = 0; i < 100; ++i)
        add(Doc, 2, 0xFF000000, i, i, i, i + 1, i + 1, i + 1);
    {
        TFileSizeLimit limit(200);
        EXPECT_THROW(write_dxf(Doc.Settings, Doc.Elements, Path("old.dxf")), std::system_error);
    }
    EXPECT_EQ(read_file(Path("old.dxf")), "earlier");
    EXPECT_EQ(files_in(Dir), 1);
}
