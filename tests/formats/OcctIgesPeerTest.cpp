// Open CASCADE as a peer of our IGES writer: it reads every point, line and arc we write, with
// the same geometry (converted to millimetres, as it always does), long records included.
#include "DrawingFileSupport.h"
#include "IgesFile.h"

#include <BRep_Tool.hxx>
#include <Geom_Circle.hxx>
#include <Geom_Curve.hxx>
#include <Geom_Line.hxx>
#include <Geom_TrimmedCurve.hxx>
#include <IGESControl_Reader.hxx>
#include <IGESData_IGESModel.hxx>
#include <TopoDS.hxx>

#include <cmath>

using namespace cadio_test;

namespace {

class OcctPeer : public TScratch {
  protected:
    void SetUp() override {
        TScratch::SetUp();
        add(Doc, 1, 0xFF00FF00, 1, 2, 0);
        add(Doc, 1, 0xFFFF0000, -3.5, 4.25, 1.5, 0, 0, 0, 0, 5);
        add(Doc, 2, 0xFFFF0000, 0, 0, 0, 10, 5, 0, 1, 1);
        add(Doc, 2, 0xFF0000FF, -12345.6789, -2345.6789, 0, 4567.8912, 5678.9123, 0, 2, 2);
        add(Doc, 2, 0xFFFFFF00, 1, 1, 2, 3, 3, 2, 1, 3);
        add(Doc, 3, 0xFF00FFFF, 5, 5, 0, 2.5, 0, 90);
        add(Doc, 3, 0xFFFF00FF, -1234.5678, -2345.6789, 0, 1000.125, 12.5, 300.25, 1, 4);
        add(Doc, 3, 0xFF000000, 0, 0, 0, 3, 0, 360, 1, 2);
        add(Doc, 3, 0xFF808080, 20, -5, 0, 1.5, 270, 45, 1, 2);
    }

    // Writes the drawing and checks what Open CASCADE makes of it; Scale is the factor from
    // the file's unit to millimetres.
    void CheckPeerReads(double Scale) {
        const std::string path = Path("peer.igs");
        ASSERT_TRUE(write_iges(Doc.Settings, Doc.Elements, path));
        IGESControl_Reader reader;
        ASSERT_EQ(reader.ReadFile(path.c_str()), IFSelect_RetDone);
        // Every entity we wrote, the transformation matrix among them.
        EXPECT_EQ(reader.Model()->NbEntities(), Doc.Elements.Count() + 1);
        reader.TransferRoots();
        ASSERT_EQ(reader.NbShapes(), Doc.Elements.Count());
        const double tol = 2e-4 * Scale;
        for (int i = 0; i < Doc.Elements.Count(); ++i) {
            SCOPED_TRACE(describe(Doc.Elements[i]));
            const TElement& e = Doc.Elements[i];
            const TopoDS_Shape shape = reader.Shape(i + 1);
            auto expect_point = [&](const gp_Pnt& p, double x, double y, double z) {
                EXPECT_NEAR(p.X(), x * Scale, tol);
                EXPECT_NEAR(p.Y(), y * Scale, tol);
                EXPECT_NEAR(p.Z(), z * Scale, tol);
            };
            if (e.Etype() == 1) {
                ASSERT_EQ(shape.ShapeType(), TopAbs_VERTEX);
                expect_point(BRep_Tool::Pnt(TopoDS::Vertex(shape)), e.Coord(1), e.Coord(2),
                             e.Coord(3));
                continue;
            }
            ASSERT_EQ(shape.ShapeType(), TopAbs_EDGE);
            double first = 0, last = 0;
            Handle(Geom_Curve) curve = BRep_Tool::Curve(TopoDS::Edge(shape), first, last);
            ASSERT_FALSE(curve.IsNull());
            Handle(Geom_Curve) basis = curve;
            if (auto trimmed = Handle(Geom_TrimmedCurve)::DownCast(curve))
                basis = trimmed->BasisCurve();
            if (e.Etype() == 2) {
                EXPECT_FALSE(Handle(Geom_Line)::DownCast(basis).IsNull());
                expect_point(curve->Value(first), e.Coord(1), e.Coord(2), e.Coord(3));
                expect_point(curve->Value(last), e.Coord(4), e.Coord(5), e.Coord(6));
                continue;
            }
            auto circle = Handle(Geom_Circle)::DownCast(basis);
            ASSERT_FALSE(circle.IsNull());
            EXPECT_NEAR(circle->Radius(), e.Coord(4) * Scale, tol);
            expect_point(circle->Location(), e.Coord(1), e.Coord(2), e.Coord(3));
            const double sa = e.Coord(5) / 57.2957795131, ea = e.Coord(6) / 57.2957795131;
            const double r = e.Coord(4);
            expect_point(curve->Value(first), e.Coord(1) + r * std::cos(sa),
                         e.Coord(2) + r * std::sin(sa), e.Coord(3));
            expect_point(curve->Value(last), e.Coord(1) + r * std::cos(ea),
                         e.Coord(2) + r * std::sin(ea), e.Coord(3));
            // Counter-clockwise sweep: a full circle is a whole turn.
            double sweep = std::fmod(e.Coord(6) - e.Coord(5) + 360.0, 360.0);
            if (sweep == 0) sweep = 360;
            EXPECT_NEAR((last - first) * 57.2957795131, sweep, 1e-3);
        }
    }
    TCadDocument Doc;
};

} // namespace

TEST_F(OcctPeer, ReadsOurInchFile) {
    CheckPeerReads(25.4);
}

TEST_F(OcctPeer, ReadsOurMillimetreFile) {
    Doc.Settings.metric_machine = true;
    CheckPeerReads(1.0);
}
