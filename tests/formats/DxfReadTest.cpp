// Reading what other programs write: pairs, blocks and insertions, LWPOLYLINE, curves,
// meshes, what is skipped and when a read fails. The files ezdxf wrote for this are compared
// with ezdxf's own reading in ezdxf_read_peer.py; here the values are worked out by hand.
#include "CurveGeometry.h"
#include "DrawingFileSupport.h"
#include "DxfFile.h"

#include <cmath>
#include <map>

using namespace cadio_test;

namespace {

class DxfRead : public TScratch {
  protected:
    // Reads DXF text into a fresh drawing; the result of make_cad.
    int Read(const std::string& text) {
        write_file(Path("in.dxf"), text);
        return ReadFile(Path("in.dxf"));
    }
    int ReadFile(const std::string& file, int type = cad_dxf) {
        Doc.Elements.Clear();
        Doc.Settings.cad_type = type;
        return make_cad(Doc.Settings, Doc.Elements, file, 0xFFEEF5FD, &Report);
    }
    std::vector<std::string> Described() const {
        std::vector<std::string> out;
        for (const TElement& e : Doc.Elements)
            out.push_back(describe(e));
        return out;
    }
    TCadDocument Doc;
    TReadReport Report;
};

std::string entities(const std::string& body) {
    return "0\nSECTION\n2\nENTITIES\n" + body + "0\nENDSEC\n0\nEOF\n";
}

std::string blocks(const std::string& body) {
    return "0\nSECTION\n2\nBLOCKS\n" + body + "0\nENDSEC\n";
}

std::string block(const std::string& name, const std::string& base, const std::string& body) {
    return "0\nBLOCK\n2\n" + name + "\n70\n0\n" + base + body + "0\nENDBLK\n";
}

const std::string unit_line = "0\nLINE\n10\n1\n20\n1\n11\n2\n21\n1\n"; // (1,1)-(2,1)

} // namespace

TEST_F(DxfRead, NamesAreReadOnlyAsEntityNames) {
    // ezdxf's file: a TEXT "LINE", a TEXT "EOF", a line on a layer named CIRCLE, and a block
    // named CIRCLE holding a line (0,0)-(1,0), inserted at (10,0).
    ASSERT_EQ(ReadFile(fixture("peer/names.dxf").string()), -1) << Report.Problem;
    EXPECT_EQ(Described(), (std::vector<std::string>{"2 1 2 0 3 4 0 #ff00ff00 L1 t1 v1",
                                                     "2 10 0 0 11 0 0 #ff00ff00 L1 t1 v1"}));
    EXPECT_EQ(Report.Skipped, (std::map<std::string, int>{{"TEXT", 2}}));
}

TEST_F(DxfRead, InsertionsPlaceTheirBlock) {
    struct TCase {
        const char* name;
        std::string text;
        std::vector<std::string> expected;
    };
    const std::string b = block("B", "10\n1\n20\n1\n30\n0\n", unit_line);
    const TCase cases[] = {
        {"at its base point",
         blocks(b) + entities("0\nINSERT\n2\nB\n10\n5\n20\n6\n"),
         {"2 5 6 0 6 6 0 #ff00ff00 L1 t1 v1"}},
        {"scaled 2, turned 90, two columns 5 apart",
         blocks(b) +
             entities("0\nINSERT\n2\nb\n10\n10\n20\n10\n41\n2\n42\n2\n50\n90\n70\n2\n44\n5\n"),
         {"2 10 10 0 10 12 0 #ff00ff00 L1 t1 v1", "2 10 15 0 10 17 0 #ff00ff00 L1 t1 v1"}},
        {"two rows 3 apart",
         blocks(b) + entities("0\nINSERT\n2\nB\n71\n2\n45\n3\n"),
         {"2 0 0 0 1 0 0 #ff00ff00 L1 t1 v1", "2 0 3 0 1 3 0 #ff00ff00 L1 t1 v1"}},
        {"seen from below: x turns",
         blocks(b) + entities("0\nINSERT\n2\nB\n10\n5\n20\n0\n230\n-1\n"),
         {"2 -5 0 0 -6 0 0 #ff00ff00 L1 t1 v1"}},
        {"nested, each with its offset",
         blocks(b + block("N", "", "0\nINSERT\n2\nB\n10\n100\n20\n0\n")) +
             entities("0\nINSERT\n2\nN\n10\n0\n20\n7\n"),
         {"2 100 7 0 101 7 0 #ff00ff00 L1 t1 v1"}},
        {"a block inserted nowhere is not drawn",
         blocks(b) + entities(unit_line),
         {"2 1 1 0 2 1 0 #ff00ff00 L1 t1 v1"}},
        {"an arc turned with its block, and mirrored",
         blocks(block("A", "", "0\nARC\n10\n1\n20\n0\n40\n1\n50\n0\n51\n90\n")) +
             entities("0\nINSERT\n2\nA\n50\n90\n0\nINSERT\n2\nA\n41\n-1\n"),
         {"3 0 1 0 1 90 180 #ff00ff00 L1 t1 v1", "3 -1 0 0 1 90 180 #ff00ff00 L1 t1 v1"}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(Read(c.text), -1) << Report.Problem;
        EXPECT_EQ(Described(), c.expected);
    }
}

TEST_F(DxfRead, InsertFixtureDrawsNoUnusedBlockNorDimension) {
    ASSERT_EQ(ReadFile(fixture("peer/insert.dxf").string()), -1) << Report.Problem;
    // The block UNUSED reaches (200, 200); the dimension's block lies at y -20 to -15.
    for (const TElement& e : Doc.Elements) {
        for (int k : {1, 4}) {
            EXPECT_LT(e.GetCoord(k), 199) << describe(e);
            if (e.Etype() == 2 || k == 1) {
                EXPECT_FALSE(e.GetCoord(k + 1) > -21 && e.GetCoord(k + 1) < -14) << describe(e);
            }
        }
    }
    EXPECT_EQ(Report.Skipped,
              (std::map<std::string, int>{{"ATTRIB", 1}, {"DIMENSION", 1}, {"TEXT", 1}}));
}

TEST_F(DxfRead, LwPolylineSegmentsAndBulges) {
    struct TCase {
        const char* name;
        std::string body;
        std::vector<std::string> expected;
    };
    const TCase cases[] = {
        {"open, straight",
         "0\nLWPOLYLINE\n8\n3\n90\n3\n10\n0\n20\n0\n10\n4\n20\n0\n10\n4\n20\n3\n",
         {"2 0 0 0 4 0 0 #ff00ff00 L3 t1 v1", "2 4 0 0 4 3 0 #ff00ff00 L3 t1 v1"}},
        {"closed, with a counter-clockwise quarter circle",
         "0\nLWPOLYLINE\n70\n1\n10\n0\n20\n0\n42\n0.41421356237309503\n10\n2\n20\n0\n"
         "10\n2\n20\n2\n",
         {"3 1 1 0 1.41421 225 315 #ff00ff00 L1 t1 v1", "2 2 0 0 2 2 0 #ff00ff00 L1 t1 v1",
          "2 2 2 0 0 0 0 #ff00ff00 L1 t1 v1"}},
        {"clockwise quarter at elevation 2",
         "0\nLWPOLYLINE\n38\n2\n10\n1\n20\n0\n42\n-0.41421356237309503\n10\n0\n20\n1\n",
         {"3 1 1 2 1 180 270 #ff00ff00 L1 t1 v1"}},
        {"seen from below",
         "0\nLWPOLYLINE\n10\n1\n20\n0\n10\n2\n20\n3\n230\n-1\n",
         {"2 -1 0 0 -2 3 0 #ff00ff00 L1 t1 v1"}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(Read(entities(c.body)), -1) << Report.Problem;
        EXPECT_EQ(Described(), c.expected);
    }
}

// A polyline in a tilted plane lands where the arbitrary axis algorithm puts it.
TEST_F(DxfRead, TiltedPlanesFollowTheArbitraryAxis) {
    ASSERT_EQ(Read(entities("0\nLWPOLYLINE\n38\n4\n10\n1\n20\n2\n10\n3\n20\n2\n"
                            "210\n0\n220\n-1\n230\n0\n")),
              -1);
    // Ax = (0,0,1) x N = (1, 0, 0), Ay = N x Ax = (0, 0, 1): (x, y, elevation) -> (x, -e, y).
    EXPECT_EQ(Described(), (std::vector<std::string>{"2 1 -4 2 3 -4 2 #ff00ff00 L1 t1 v1"}));
}

TEST_F(DxfRead, CurvesAreFlattenedWithinTheTolerance) {
    // A rational quadratic quarter circle of radius 10, a full ellipse 2 x 1 turned 90 degrees,
    // and a half ellipse.
    const std::string w = "0.70710678118654757"; // the cosine of 45 degrees
    ASSERT_EQ(Read(entities("0\nSPLINE\n71\n2\n40\n0\n40\n0\n40\n0\n40\n1\n40\n1\n40\n1\n"
                            "10\n10\n20\n0\n30\n0\n10\n10\n20\n10\n30\n0\n10\n0\n20\n10\n30\n0\n"
                            "41\n1\n41\n" +
                            w +
                            "\n41\n1\n"
                            "0\nELLIPSE\n8\n2\n10\n50\n20\n0\n11\n0\n21\n2\n40\n0.5\n"
                            "0\nELLIPSE\n8\n3\n10\n0\n20\n50\n11\n2\n21\n0\n40\n0.5\n41\n0\n42\n"
                            "3.141592653589793\n")),
              -1);
    double quarter = 0, ellipse = 0, half = 0;
    TVec3 first{}, last{};
    for (const TElement& e : Doc.Elements) {
        ASSERT_EQ(e.Etype(), 2);
        const TVec3 a{e.GetCoord(1), e.GetCoord(2), 0}, b{e.GetCoord(4), e.GetCoord(5), 0};
        const double len = length(b - a);
        const TVec3 mid = 0.5 * (a + b);
        switch (e.Layer()) {
        case 1:
            // Ends and chord middles within 0.01 % of the size (the diagonal, 14.1).
            EXPECT_NEAR(length(a), 10, 1e-9);
            EXPECT_GT(length(mid), 10 - 1.42e-3);
            if (quarter == 0) first = a;
            last = b;
            quarter += len;
            break;
        case 2:
            EXPECT_NEAR(std::pow((a.x - 50) / 1, 2) + std::pow(a.y / 2, 2), 1, 1e-12);
            ellipse += len;
            break;
        case 3:
            EXPECT_NEAR(std::pow(a.x / 2, 2) + std::pow((a.y - 50) / 1, 2), 1, 1e-12);
            EXPECT_GE(a.y, 50 - 1e-12);
            half += len;
            break;
        default:
            ADD_FAILURE() << describe(e);
        }
    }
    EXPECT_NEAR(first.x, 10, 1e-12);
    EXPECT_NEAR(last.y, 10, 1e-12);
    EXPECT_NEAR(quarter, 5 * M_PI, 5 * M_PI * 1e-4);
    // The perimeter of an ellipse 2 x 1 is 9.688448220547675 (Ramanujan's second formula,
    // exact to 1e-9 here).
    EXPECT_NEAR(ellipse, 9.688448220547675, 9.69 * 1e-4);
    EXPECT_NEAR(half, 9.688448220547675 / 2, 4.85 * 1e-4);
}

// Angles and parameters of any size are reduced in whole turns: the curve starts and ends
// where the reduced values put it (worked out with Python's math.fmod), on the curve, and the
// read ends. Parameters that are not finite skip the entity and say so.
TEST_F(DxfRead, HugeAnglesAndParametersAreReducedInWholeTurns) {
    struct TCase {
        const char* name;
        std::string body;
        double x0, y0, x1, y1; // where the first line starts and the last one ends
    };
    // An ellipse 2 x 1 about the origin, and a unit arc in a block inserted 2 x 1.
    const auto ellipse_entity = [](const std::string& start, const std::string& end) {
        return "0\nELLIPSE\n10\n0\n20\n0\n11\n2\n21\n0\n40\n0.5\n" +
               (start.empty() ? "" : "41\n" + start + "\n") +
               (end.empty() ? "" : "42\n" + end + "\n");
    };
    const auto ellipse = [&](const std::string& start, const std::string& end) {
        return entities(ellipse_entity(start, end));
    };
    const auto stretched_arc = [](const std::string& start, const std::string& end) {
        return blocks(block("B", "",
                            "0\nARC\n10\n0\n20\n0\n40\n1\n50\n" + start + "\n51\n" + end + "\n")) +
               entities("0\nINSERT\n2\nB\n41\n2\n42\n1\n");
    };
    const double c80 = 2 * std::cos(80 * M_PI / 180), s80 = std::sin(80 * M_PI / 180);
    const double c280 = 2 * std::cos(280 * M_PI / 180), s280 = std::sin(280 * M_PI / 180);
    const TCase cases[] = {
        {"ellipse from 1e17 to a whole turn", ellipse("1e17", ""), 0.6501919828020637,
         0.9456810225308427, 2, 0},
        {"ellipse from -1e17 to 1e17", ellipse("-1e17", "1e17"), 0.6501919828020637,
         -0.9456810225308427, 0.6501919828020637, 0.9456810225308427},
        {"ellipse from 1e300 to -1e300", ellipse("1e300", "-1e300"), 1.499083611617712,
         -0.6619570086831917, 1.499083611617712, 0.6619570086831917},
        {"ellipse from 0 to 1e300", ellipse("0", "1e300"), 2, 0, 1.499083611617712,
         -0.6619570086831917},
        {"stretched arc from 0 to 1e17 degrees", stretched_arc("0", "1e17"), 2, 0, c280, s280},
        {"stretched arc from -1e17 to 0 degrees", stretched_arc("-1e17", "0"), c80, s80, 2, 0},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(Read(c.body), -1) << Report.Problem;
        ASSERT_GT(Doc.Elements.Count(), 1);
        for (const TElement& e : Doc.Elements) {
            ASSERT_EQ(e.Etype(), 2);
            for (int k : {1, 4})
                EXPECT_NEAR(std::pow(e.GetCoord(k) / 2, 2) + std::pow(e.GetCoord(k + 1), 2), 1,
                            1e-12);
        }
        const TElement& first = Doc.Elements[0];
        const TElement& last = Doc.Elements[Doc.Elements.Count() - 1];
        EXPECT_NEAR(first.GetCoord(1), c.x0, 1e-9);
        EXPECT_NEAR(first.GetCoord(2), c.y0, 1e-9);
        EXPECT_NEAR(last.GetCoord(4), c.x1, 1e-9);
        EXPECT_NEAR(last.GetCoord(5), c.y1, 1e-9);
    }
    for (const char* start : {"1e400", "-1e400"}) {
        SCOPED_TRACE(start);
        Report = {};
        EXPECT_EQ(Read(entities(ellipse_entity(start, "") + unit_line)), -1);
        EXPECT_EQ(Described(), (std::vector<std::string>{"2 1 1 0 2 1 0 #ff00ff00 L1 t1 v1"}));
        EXPECT_EQ(Report.Skipped, (std::map<std::string, int>{{"ELLIPSE", 1}}));
    }
}

// A bulge whose arc cannot be told from its chord is a straight side from vertex to vertex,
// in plan and in a block stretched 2 x 1; before, such a side was dropped (its radius was over
// the coordinate limit) or drawn as a whole circle (its sweep was shorter than an arc can be).
TEST_F(DxfRead, TinyBulgesAreStraightSides) {
    for (const char* bulge :
         {"1e-8", "1e-12", "1e-300", "4e-7", "-1e-8", "-1e-12", "-1e-300", "-4e-7"}) {
        SCOPED_TRACE(bulge);
        const std::string side =
            "0\nLWPOLYLINE\n10\n0\n20\n0\n42\n" + std::string(bulge) + "\n10\n100\n20\n0\n";
        EXPECT_EQ(Read(entities(side)), -1) << Report.Problem;
        EXPECT_EQ(Described(), (std::vector<std::string>{"2 0 0 0 100 0 0 #ff00ff00 L1 t1 v1"}));
        EXPECT_EQ(Read(blocks(block("B", "", side)) +
                       entities("0\nINSERT\n2\nB\n10\n5\n20\n1\n41\n2\n42\n1\n")),
                  -1)
            << Report.Problem;
        EXPECT_EQ(Described(), (std::vector<std::string>{"2 5 1 0 205 1 0 #ff00ff00 L1 t1 v1"}));
    }
    // A bulge just big enough for an arc element stays an arc: 4 atan(5e-7) is 0.000115 degrees.
    ASSERT_EQ(Read(entities("0\nLWPOLYLINE\n10\n0\n20\n0\n42\n5e-7\n10\n100\n20\n0\n")), -1);
    ASSERT_EQ(Doc.Elements.Count(), 1);
    EXPECT_EQ(Doc.Elements[0].Etype(), 3);
    EXPECT_NEAR(Doc.Elements[0].GetCoord(4), 100 / (2 * std::sin(2 * std::atan(5e-7))), 1);
}

TEST_F(DxfRead, MeshesGiveTheirEdges) {
    // Polyface of two triangles sharing an edge; the second hides its edge from vertex 3.
    const std::string polyface =
        "0\nPOLYLINE\n66\n1\n70\n64\n71\n4\n72\n2\n"
        "0\nVERTEX\n10\n0\n20\n0\n70\n192\n0\nVERTEX\n10\n4\n20\n0\n70\n192\n"
        "0\nVERTEX\n10\n4\n20\n3\n70\n192\n0\nVERTEX\n10\n0\n20\n3\n70\n192\n"
        "0\nVERTEX\n70\n128\n71\n1\n72\n2\n73\n3\n"
        "0\nVERTEX\n70\n128\n71\n1\n72\n3\n73\n-4\n0\nSEQEND\n";
    ASSERT_EQ(Read(entities(polyface)), -1);
    EXPECT_EQ(Described(), (std::vector<std::string>{"2 0 0 0 4 0 0 #ff00ff00 L1 t1 v1",
                                                     "2 4 0 0 4 3 0 #ff00ff00 L1 t1 v1",
                                                     "2 4 3 0 0 0 0 #ff00ff00 L1 t1 v1",
                                                     "2 4 3 0 0 3 0 #ff00ff00 L1 t1 v1"}));
    // A 2 x 2 polygon mesh closed in both directions draws each side once.
    const std::string mesh = "0\nPOLYLINE\n70\n49\n71\n2\n72\n2\n"
                             "0\nVERTEX\n10\n0\n20\n0\n0\nVERTEX\n10\n1\n20\n0\n"
                             "0\nVERTEX\n10\n0\n20\n1\n0\nVERTEX\n10\n1\n20\n1\n0\nSEQEND\n";
    ASSERT_EQ(Read(entities(mesh)), -1);
    EXPECT_EQ(Doc.Elements.Count(), 4);
}

TEST_F(DxfRead, WhatIsSkippedIsCounted) {
    ASSERT_EQ(Read(blocks(block("B", "", "0\nTEXT\n1\nx\n" + unit_line)) +
                   entities("0\nHATCH\n0\nTEXT\n0\nINSERT\n2\nB\n0\nINSERT\n2\nB\n"
                            "0\nINSERT\n2\nNONE\n0\nSPLINE\n71\n3\n" +
                            unit_line)),
              -1);
    EXPECT_EQ(Doc.Elements.Count(), 3);
    EXPECT_EQ(Report.Skipped, (std::map<std::string, int>{
                                  {"HATCH", 1}, {"INSERT", 1}, {"SPLINE", 1}, {"TEXT", 3}}));
}

TEST_F(DxfRead, FilesWithNoDrawingFail) {
    struct TCase {
        const char* name;
        std::string file;
        int type;
        const char* problem;
    };
    write_file(Path("noise.dxf"), "\x89PNG\r\n\x1a\n some bytes\n1\n2\n");
    write_file(Path("empty.dxf"), "");
    const TCase cases[] = {
        {"only texts", fixture("peer/text_only.dxf").string(), cad_dxf, "no drawable entity in it"},
        {"binary", fixture("peer/binary.dxf").string(), cad_dxf,
         "a binary DXF file, which is not read (save it as ASCII DXF)"},
        {"no DXF", Path("noise.dxf"), cad_dxf, "not a DXF file"},
        {"empty", Path("empty.dxf"), cad_dxf, "not a DXF file"},
        {"DXF read as IGES", fixture("line.dxf").string(), cad_iges, "not an IGES file"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        Doc.Elements.Clear();
        add(Doc, 1, 0xFF00FF00, 1, 2, 3);
        Doc.Settings.cad_type = c.type;
        EXPECT_EQ(make_cad(Doc.Settings, Doc.Elements, c.file, 0, &Report), 0);
        EXPECT_EQ(Report.Problem, c.problem);
        EXPECT_EQ(Doc.Elements.Count(), 1); // the drawing stays
    }
    EXPECT_EQ(Report.Skipped, (std::map<std::string, int>{}));
    ReadFile(fixture("peer/text_only.dxf").string());
    EXPECT_EQ(Report.Skipped, (std::map<std::string, int>{{"MTEXT", 1}, {"TEXT", 1}}));
}
