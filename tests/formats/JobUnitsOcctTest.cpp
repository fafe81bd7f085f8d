// The job's units in the IGES files Save Cad writes, read by Open CASCADE: a millimetre job's
// pattern arrives at its size, an inch job's is converted to millimetres, and a job without
// units is written as it always was (inches).
#include "ConeSolver.h"
#include "PatternFixture.h"
#include "SaveCad.h"
#include "TempFolder.h"

#include <BRep_Tool.hxx>
#include <Geom_Circle.hxx>
#include <Geom_Curve.hxx>
#include <Geom_TrimmedCurve.hxx>
#include <IGESControl_Reader.hxx>
#include <TopoDS.hxx>

#include <algorithm>

namespace {

// The largest circle radius Open CASCADE reads from the file, in millimetres.
double largest_radius(const std::string& path) {
    IGESControl_Reader reader;
    if (reader.ReadFile(path.c_str()) != IFSelect_RetDone) return -1;
    reader.TransferRoots();
    double largest = 0;
    for (int i = 1; i <= reader.NbShapes(); ++i) {
        const TopoDS_Shape shape = reader.Shape(i);
        if (shape.ShapeType() != TopAbs_EDGE) continue;
        double first = 0, last = 0;
        Handle(Geom_Curve) curve = BRep_Tool::Curve(TopoDS::Edge(shape), first, last);
        if (auto trimmed = Handle(Geom_TrimmedCurve)::DownCast(curve))
            curve = trimmed->BasisCurve();
        if (auto circle = Handle(Geom_Circle)::DownCast(curve))
            largest = std::max(largest, circle->Radius());
    }
    return largest;
}

class JobUnitsIges : public TCalcFixture {};

TEST_F(JobUnitsIges, OpenCascadeReadsThePatternAtTheJobsSize) {
    struct TCase {
        const char* units;
        double to_mm;
    };
    TTempFolder folder;
    for (const TCase& k : {TCase{"mm", 1.0}, TCase{"in", 25.4}, TCase{"", 25.4}}) {
        SCOPED_TRACE(std::string("units '") + k.units + "'");
        Enter("1000", "500", "500", true);
        controls.Plate.Thickness = "10";
        controls.Plate.Units = k.units;
        ASSERT_TRUE(Calculate());
        const std::string path = folder.File(std::string("pattern-") + k.units + ".igs");
        ASSERT_TRUE(save_cad_file(result, result, path, {}));
        EXPECT_NEAR(largest_radius(path), state.large_radius * k.to_mm, 1e-3 * k.to_mm);
    }
}

} // namespace
