// Files from anywhere: truncated, garbled, absurd numbers, endless lines. The readers must
// keep what they can read, make no element with a coordinate that is not finite, and never
// read or write out of bounds (the suite runs under AddressSanitizer).
#include "DrawingFileSupport.h"
#include "CdlFile.h"
#include "DxfFile.h"
#include "IgesFile.h"

#include <cmath>
#include <random>

using namespace cadio_test;

namespace {

class Hostile : public TScratch {
  protected:
    // Reads bytes as the given format into a drawing that already holds one element.
    TCadDocument& Read(int type, const std::string& bytes) {
        write_file(Path("h"), bytes);
        Doc.Elements.Clear();
        Doc.Settings.cad_type = type;
        make_cad(Doc.Settings, Doc.Elements, Path("h"));
        for (const TElement& e : Doc.Elements)
            for (int k = 1; k <= 6; ++k)
                EXPECT_TRUE(std::isfinite(e.GetCoord(k))) << describe(e);
        return Doc;
    }
    TCadDocument Doc;
};

std::string sample_iges(TCadDocument& d, const std::string& path) {
    add(d, 1, 0xFF00FF00, 1, 2, 0);
    add(d, 2, 0xFFFF0000, -12345.6789, -23456.7891, -34567.8912, 45678.9123, 56789.1234, 7);
    add(d, 3, 0xFF0000FF, 1, 1, 0, 2, 30, 60);
    EXPECT_TRUE(write_iges(d.Settings, d.Elements, path));
    return read_file(path);
}

} // namespace

TEST_F(Hostile, TruncatedFilesKeepWhatWasRead) {
    TCadDocument source;
    const std::string iges = sample_iges(source, Path("s.igs"));
    ASSERT_TRUE(write_dxf(source.Settings, source.Elements, Path("s.dxf")));
    ASSERT_TRUE(write_cdl(source.Settings, source.Elements, Path("s.cdl")));
    const std::string dxf = read_file(Path("s.dxf"));
    const std::string cdl = read_file(Path("s.cdl"));
    for (std::size_t cut = 0; cut <= iges.size(); cut += 7)
        Read(cad_iges, iges.substr(0, cut));
    for (std::size_t cut = 0; cut <= dxf.size(); ++cut)
        Read(cad_dxf, dxf.substr(0, cut));
    for (std::size_t cut = 0; cut <= cdl.size(); ++cut)
        Read(cad_cdl, cdl.substr(0, cut));
    // Cut inside the last parameter record: the point and the line are complete.
    const std::size_t last_p = iges.find("100,");
    Read(cad_iges, iges.substr(0, last_p));
    ASSERT_EQ(Doc.Elements.Count(), 3);
    EXPECT_EQ(describe(Doc.Elements[0]), "1 1 2 0 0 0 0 #ff00ff00 L1 t1 v1");
    EXPECT_EQ(Doc.Elements[1].GetCoord(6), 7);
    EXPECT_EQ(describe(Doc.Elements[2]), "3 0 0 0 0 0 360 #ff0000ff L1 t1 v1");
}

TEST_F(Hostile, GarbledBytesNeverCrash) {
    TCadDocument source;
    const std::string iges = sample_iges(source, Path("s.igs"));
    ASSERT_TRUE(write_dxf(source.Settings, source.Elements, Path("s.dxf")));
    const std::string dxf = read_file(Path("s.dxf"));
    std::mt19937 random(12345);
    const char alphabet[] = "0123456789.,;-+eED PVIEWLINEARCPOINT\r\n\0\xff";
    for (int round = 0; round < 300; ++round) {
        std::string i = iges, d = dxf;
        for (int k = 0; k < 20; ++k) {
            i[random() % i.size()] = alphabet[random() % (sizeof alphabet - 1)];
            d[random() % d.size()] = alphabet[random() % (sizeof alphabet - 1)];
        }
        Read(cad_iges, i);
        Read(cad_dxf, d);
        std::string noise(200, ' ');
        for (char& c : noise)
            c = alphabet[random() % (sizeof alphabet - 1)];
        Read(cad_cdl, noise);
    }
}

TEST_F(Hostile, AbsurdNumbersInIges) {
    std::string text;
    // Directory entries with parameter pointers that name no record, negative and huge ones,
    // a negative layer and a huge line font.
    write_igs(text, "     116       2       1999999999       0       0       0",
              "00000000D0000001");
    write_igs(text, "     116       0       3       1      -5", "D0000002");
    write_igs(text, "     116-9999999       1       1       0       0       0", "00000000D0000003");
    write_igs(text, "     116       0       3       1       1", "D0000004");
    write_igs(text, "     11099999999       1       1       0       0       0", "00000000D0000005");
    write_igs(text, "     110       0       3       1       1", "D0000006");
    write_igs(text, "     116       4       1       1       0       0       0", "00000000D0000007");
    write_igs(text, "     116       0       3       1       1", "D0000008");
    write_igs(text, "116,1.0,2.0,3.0;", "1P0000002");
    write_igs(text, "116,1.0,nan,inf;", "3P0000003");
    write_igs(text, "116,1D999,2.0,3.0;", "5P0000004");           // paired, not finite: dropped
    write_igs(text, "116,1.0,2.0,3.0;", "7P0000009");             // pairs with nothing
    write_igs(text, "110,1.0,2.0,3.0,4.0,5.0,6.0;", "1P0000002"); // a second record at P2
    Read(cad_iges, text);
    // Entries 1 to 3 keep zero coordinates, entry 4 (pointer 4) lost its only record.
    ASSERT_EQ(Doc.Elements.Count(), 3);
    EXPECT_EQ(describe(Doc.Elements[0]), "1 1 2 3 0 0 0 #ff00ff00 L251 t1 v1");
    EXPECT_EQ(describe(Doc.Elements[1]), "1 0 0 0 0 0 0 #ff00ff00 L1 t1 v1");
    EXPECT_EQ(describe(Doc.Elements[2]), "2 0 0 0 0 0 0 #ff00ff00 L1 t1 v1");
}

TEST_F(Hostile, EndlessContinuationAndEndlessLines) {
    std::string text;
    write_igs(text, "     110       1       1       1       0       0       0", "00000000D0000001");
    write_igs(text, "     110       0       3       1       1", "D0000002");
    write_igs(text, "110,1.0,", "1P0000001");
    for (int i = 0; i < 5000; ++i)
        write_igs(text, "2.0,", "1P" + f_str(7, i + 2));
    write_igs(text, "3.0;", "1P0005002");
    Read(cad_iges, text);
    // A record of thousands of lines is no record of ours: the line keeps its zeros.
    ASSERT_EQ(Doc.Elements.Count(), 1);
    EXPECT_EQ(Doc.Elements[0].GetCoord(1), 0);

    // 30 MB without a line end, then a valid record.
    const std::string endless(30 << 20, 'x');
    Read(cad_cdl, endless + "\nPOINT  1,2,3,0,1\n");
    EXPECT_EQ(Doc.Elements.Count(), 1);
    Read(cad_dxf, "0\nPOINT\n10\n" + endless + "\n20\n5\n0\nEOF\n");
    ASSERT_EQ(Doc.Elements.Count(), 1);
    EXPECT_EQ(Doc.Elements[0].GetCoord(2), 5);
    Read(cad_iges, endless);
    EXPECT_EQ(Doc.Elements.Count(), 0);
}

TEST_F(Hostile, NonFiniteAndHugeValuesInCdlAndDxf) {
    Read(cad_cdl, "POINT  1e308,1e308,0,0,1\nLINE   0,0,0,1e999,0,0,0,1,1\n"
                  "ARC    0,0,0,1,0,1e999,1,0,1,1,1\nCIRCLE 0,0,0,1e999,1,0,1,1,,1\n"
                  "VIEW   1e300,1,2,3,4,5,6,7,8,1e999\nVIEW   1e300,9,9,9,9,9,9,9,9,9\n"
                  "POINT  1,1,1,1e300,-1e300\n");
    ASSERT_EQ(Doc.Elements.Count(), 1);
    EXPECT_EQ(describe(Doc.Elements[0]), "1 1 1 1 0 0 0 #ff008000 L252 t0 v1");
    EXPECT_EQ(Doc.Settings.arc_view[4].m, (std::array<double, 9>{9, 9, 9, 9, 9, 9, 9, 9, 9}));
    Read(cad_dxf, "0\nARC\n10\n1\n40\n1e999\n0\nLINE\n11\n-1e999\n0\nPOINT\n8\n1e300\n62\n-1e300\n"
                  "6\n1e300\n10\n4\n210\n1e300\n220\n1e300\n230\n1e300\n0\nEOF\n");
    ASSERT_EQ(Doc.Elements.Count(), 1);
    EXPECT_EQ(describe(Doc.Elements[0]), "1 4 0 0 0 0 0 #ff00ff00 L252 t0 v1");
}
