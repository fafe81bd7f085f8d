// Reading IGES files of other programs: transformation matrices, composite curves, conic arcs,
// copious data and B-spline curves, and what is skipped. Expected values are worked out by
// hand here; OcctIgesPeerTest checks a file Open CASCADE writes.
#include "DrawingFileSupport.h"
#include "IgesFile.h"

#include <algorithm>
#include <cmath>
#include <map>

using namespace cadio_test;

namespace {

std::string field8(long long n) {
    const std::string s = std::to_string(n);
    return std::string(s.size() < 8 ? 8 - s.size() : 0, ' ') + s;
}

// An IGES file built entry by entry: each entity one directory pair and its parameter lines,
// a record longer than 64 columns cut after a comma.
class TIges {
  public:
    // Returns the directory number of the entry.
    long long Add(int entity, const std::string& parameters, long long matrix = 0, int form = 0,
                  int level = 0) {
        const long long de = 2 * static_cast<long long>(Count++) + 1;
        const long long pointer = Lines + 1;
        std::string record = std::to_string(entity) + "," + parameters + ";";
        std::vector<std::string> pieces;
        while (record.size() > 64) {
            const std::size_t cut = record.rfind(',', 63) + 1;
            pieces.push_back(record.substr(0, cut));
            record.erase(0, cut);
        }
        pieces.push_back(record);
        write_igs(Directory,
                  field8(entity) + field8(pointer) + field8(0) + field8(1) + field8(level) +
                      field8(0) + field8(matrix) + field8(0) + "00000000",
                  "D" + f_str(7, de));
        write_igs(Directory,
                  field8(entity) + field8(0) + field8(3) +
                      field8(static_cast<long long>(pieces.size())) + field8(form),
                  "D" + f_str(7, de + 1));
        for (const std::string& piece : pieces)
            write_igs(Parameters, piece + std::string(64 - piece.size(), ' ') + field8(de),
                      "P" + f_str(7, ++Lines));
        return de;
    }
    std::string Text() const {
        std::string out;
        write_igs(out, "", "S0000001");
        write_igs(out, "1H,,1H;,,,,,,,,,,,,,2,2HMM,,,,,;", "G0000001");
        return out + Directory + Parameters;
    }

  private:
    int Count = 0;
    long long Lines = 0;
    std::string Directory, Parameters;
};

class IgesRead : public TScratch {
  protected:
    int Read(const TIges& file) {
        write_file(Path("in.igs"), file.Text());
        Doc.Elements.Clear();
        Doc.Settings.cad_type = cad_iges;
        return make_cad(Doc.Settings, Doc.Elements, Path("in.igs"), 0, &Report);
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

} // namespace

TEST_F(IgesRead, MatricesPlaceTheirEntities) {
    TIges f;
    // A quarter turn about z and a shift by (10, 0, 1); a mirror in x chained after it.
    const long long turn = f.Add(124, "0.,-1.,0.,10.,1.,0.,0.,0.,0.,0.,1.,1.");
    const long long mirror = f.Add(124, "-1.,0.,0.,0.,0.,1.,0.,0.,0.,0.,1.,0.", turn);
    f.Add(110, "1.,0.,0.,3.,0.,0.", turn);
    f.Add(116, "1.,2.,0.", mirror);
    f.Add(100, "0.,1.,0.,2.,0.,1.,1.", turn); // centre (1,0), from (2,0) to (1,1)
    f.Add(100, "0.,1.,0.,2.,0.,1.,1.", mirror);
    ASSERT_EQ(Read(f), -1) << Report.Problem;
    EXPECT_EQ(Described(), (std::vector<std::string>{
                               "2 10 1 1 10 3 1 #ff00ff00 L1 t1 v1",
                               "1 8 -1 1 0 0 0 #ff00ff00 L1 t1 v1",
                               "3 10 1 1 1 90 180 #ff00ff00 L1 t1 v1",
                               "3 10 -1 1 1 180 270 #ff00ff00 L1 t1 v1",
                           }));
    EXPECT_EQ(Report.Skipped, (std::map<std::string, int>{}));
}

TEST_F(IgesRead, CurvesComeAsLines) {
    TIges f;
    f.Add(106, "1,3,5.,0.,0.,1.,0.,1.,1.", 0, 11); // a path at z = 5
    f.Add(106, "2,2,0.,0.,0.,0.,0.,7.", 0, 2);     // two points
    f.Add(106, "1,3,0.,0.,0.,2.,0.,2.,2.", 0, 63); // a closed triangle
    f.Add(126, "2,1,0,0,1,0,0.,0.,1.,2.,2.,1.,1.,1.,0.,0.,0.,1.,0.,0.,1.,1.,0.,0.,2.", 0, 0, 4);
    ASSERT_EQ(Read(f), -1) << Report.Problem;
    // The B-spline of degree 1 is its control polygon, each span cut into equal pieces.
    double spline = 0;
    std::vector<std::string> rest;
    for (const TElement& e : Doc.Elements) {
        if (e.Layer() == 4) {
            spline += std::hypot(e.Coord(4) - e.Coord(1), e.Coord(5) - e.Coord(2));
            // On the control polygon (0,0)-(1,0)-(1,1).
            EXPECT_LT(std::min(std::fabs(e.Coord(2)), std::fabs(e.Coord(1) - 1)), 1e-12)
                << describe(e);
        } else {
            rest.push_back(describe(e));
        }
    }
    EXPECT_NEAR(spline, 2, 1e-12);
    EXPECT_EQ(rest, (std::vector<std::string>{
                        "2 0 0 5 1 0 5 #ff00ff00 L1 t1 v1", "2 1 0 5 1 1 5 #ff00ff00 L1 t1 v1",
                        "1 0 0 0 0 0 0 #ff00ff00 L1 t1 v1", "1 0 0 7 0 0 0 #ff00ff00 L1 t1 v1",
                        "2 0 0 0 2 0 0 #ff00ff00 L1 t1 v1", "2 2 0 0 2 2 0 #ff00ff00 L1 t1 v1",
                        "2 2 2 0 0 0 0 #ff00ff00 L1 t1 v1"}));
}

TEST_F(IgesRead, ConicArcsAndCompositeCurves) {
    TIges f;
    // The ellipse x^2/16 + y^2/4 = 1, whole (start = end), on level 2.
    f.Add(104, "0.25,0.,1.,0.,0.,-4.,0.,4.,0.,4.,0.", 0, 1, 2);
    // The parabola y = x^2 / 4 from x = -2 to 2, on level 3.
    f.Add(104, "1.,0.,0.,0.,-4.,0.,0.,-2.,1.,2.,1.", 0, 3, 3);
    // A composite of two lines, shifted by (0, 0, 9) as a whole.
    const long long shift = f.Add(124, "1.,0.,0.,0.,0.,1.,0.,0.,0.,0.,1.,9.");
    const long long a = 2 * 3 + 1 + 2; // the directory numbers of the two members below
    f.Add(102, "2," + std::to_string(a) + "," + std::to_string(a + 2), shift);
    f.Add(110, "0.,0.,0.,1.,0.,0.");
    f.Add(110, "1.,0.,0.,1.,1.,0.");
    f.Add(128, "1,1,1,1,0,0,1,0,0,0.,0.,0.,0.");
    ASSERT_EQ(Read(f), -1) << Report.Problem;
    double ellipse = 0;
    std::vector<std::string> lines;
    for (const TElement& e : Doc.Elements) {
        ASSERT_EQ(e.Etype(), 2) << describe(e);
        const double len = std::hypot(e.Coord(4) - e.Coord(1), e.Coord(5) - e.Coord(2));
        if (e.Layer() == 2) {
            EXPECT_NEAR(e.Coord(1) * e.Coord(1) / 16 + e.Coord(2) * e.Coord(2) / 4, 1, 1e-12);
            ellipse += len;
        } else if (e.Layer() == 3) {
            EXPECT_NEAR(e.Coord(2), e.Coord(1) * e.Coord(1) / 4, 1e-12);
            EXPECT_GE(e.Coord(1), -2);
            EXPECT_LE(e.Coord(4), 2);
        } else {
            lines.push_back(describe(e));
        }
    }
    // The perimeter of the ellipse 4 x 2: 19.376896441095350.
    EXPECT_NEAR(ellipse, 19.37689644109535, 19.38 * 1e-4);
    EXPECT_EQ(lines, (std::vector<std::string>{"2 0 0 9 1 0 9 #ff00ff00 L1 t1 v1",
                                               "2 1 0 9 1 1 9 #ff00ff00 L1 t1 v1"}));
    EXPECT_EQ(Report.Skipped, (std::map<std::string, int>{{"IGES 128", 1}}));
}
