// Open CASCADE as a peer of our IGES writer: it reads every point, line and arc we write, with
// the same geometry (converted to millimetres, as it always does), long records included. And
// as the writer of a file from another program: what we read of it has the length and the
// extent of what it wrote.
#include "DrawingFileSupport.h"
#include "IgesFile.h"

#include <BRepAdaptor_Curve.hxx>
#include <BRepBuilderAPI_MakeEdge.hxx>
#include <BRepBuilderAPI_MakeWire.hxx>
#include <BRep_Tool.hxx>
#include <GCPnts_AbscissaPoint.hxx>
#include <Geom_BSplineCurve.hxx>
#include <IGESControl_Controller.hxx>
#include <IGESControl_Writer.hxx>
#include <TColStd_Array1OfInteger.hxx>
#include <TColStd_Array1OfReal.hxx>
#include <TColgp_Array1OfPnt.hxx>
#include <gp_Circ.hxx>
#include <gp_Elips.hxx>
#include <Geom_Circle.hxx>
#include <Geom_Curve.hxx>
#include <Geom_Line.hxx>
#include <Geom_TrimmedCurve.hxx>
#include <IGESControl_Reader.hxx>
#include <IGESData_IGESModel.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Edge.hxx>
#include <TopoDS_Wire.hxx>

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

using namespace cadio_test;

namespace {

// Fixture holding the same points, lines and arcs as the peer tool's sample drawing, without its
// element of type 4. For an arc, Coord(1..3) is the centre, Coord(4) the radius and Coord(5),
// Coord(6) the start and end angles in degrees, as the checks below read them.
class OcctPeer : public TScratch {
  protected:
    void SetUp() override {
        TScratch::SetUp();
        add(Doc, 1, 0xFF00FF00, 1, 2, 0);
        add(Doc, 1, 0xFFFF0000, -3.5, 4.25, 1.5, 0, 0, 0, 0, 5);
        add(Doc, 2, 0xFFFF0000, 0, 0, 0, 10, 5, 0, 1, 1);
        // Coordinates with many digits, so the writer's parameter records may run past one line.
        add(Doc, 2, 0xFF0000FF, -12345.6789, -2345.6789, 0, 4567.8912, 5678.9123, 0, 2, 2);
        add(Doc, 2, 0xFFFFFF00, 1, 1, 2, 3, 3, 2, 1, 3);
        // The arcs cover a quarter from 0 to 90, a large arc far from the origin, a whole circle
        // (0 to 360) and one from 270 to 45 that crosses 0 degrees.
        add(Doc, 3, 0xFF00FFFF, 5, 5, 0, 2.5, 0, 90);
        add(Doc, 3, 0xFFFF00FF, -1234.5678, -2345.6789, 0, 1000.125, 12.5, 300.25, 1, 4);
        add(Doc, 3, 0xFF000000, 0, 0, 0, 3, 0, 360, 1, 2);
        add(Doc, 3, 0xFF808080, 20, -5, 0, 1.5, 270, 45, 1, 2);
    }

    // Writes the drawing and checks what Open CASCADE makes of it; Scale is the factor from
    // the file's unit to millimetres.
    void CheckPeerReads(double Scale) {
        const std::string path = Path("peer.igs");
        // Written with the document's settings: inches by default, millimetres once metric_machine
        // is set.
        ASSERT_TRUE(write_iges(Doc.Settings, Doc.Elements, path));
        IGESControl_Reader reader;
        ASSERT_EQ(reader.ReadFile(path.c_str()), IFSelect_RetDone);
        // Every entity we wrote, the transformation matrix among them.
        EXPECT_EQ(reader.Model()->NbEntities(), Doc.Elements.Count() + 1);
        reader.TransferRoots();
        // Each element becomes exactly one root shape. Shapes are matched to elements by writing
        // order, and reader.Shape counts from 1, hence i + 1 below.
        ASSERT_EQ(reader.NbShapes(), Doc.Elements.Count());
        // The tolerance grows with the conversion: for an inch file it is 2e-4 * 25.4 = 0.00508
        // mm.
        const double tol = 2e-4 * Scale;
        for (int i = 0; i < Doc.Elements.Count(); ++i) {
            SCOPED_TRACE(describe(Doc.Elements[i]));
            const TElement& e = Doc.Elements[i];
            const TopoDS_Shape shape = reader.Shape(i + 1);
            // Expected values are in file units and are scaled here, because Open CASCADE hands
            // back millimetres.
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
            // The edge's curve comes with its parameter range. A trimmed curve is unwrapped only
            // to test its kind; its end points are still taken from the trimmed curve.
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
            // Degrees to radians. The radius stays in file units because expect_point applies
            // Scale to the whole expected point.
            const double sa = e.Coord(5) / 57.2957795131, ea = e.Coord(6) / 57.2957795131;
            const double r = e.Coord(4);
            expect_point(curve->Value(first), e.Coord(1) + r * std::cos(sa),
                         e.Coord(2) + r * std::sin(sa), e.Coord(3));
            expect_point(curve->Value(last), e.Coord(1) + r * std::cos(ea),
                         e.Coord(2) + r * std::sin(ea), e.Coord(3));
            // Counter-clockwise sweep: a full circle is a whole turn.
            double sweep = std::fmod(e.Coord(6) - e.Coord(5) + 360.0, 360.0);
            // For 0 to 360, fmod(720, 360) is 0, so the whole circle is counted as 360 rather than
            // as no sweep.
            if (sweep == 0) sweep = 360;
            // The parameter range of a circle is in radians. For 270 to 45 the expected sweep is
            // fmod(45 - 270 + 360, 360) = 135.
            EXPECT_NEAR((last - first) * 57.2957795131, sweep, 1e-3);
        }
    }
    TCadDocument Doc;
};

} // namespace

TEST_F(OcctPeer, ReadsOurInchFile) {
    // 25.4 mm per inch, the unit of a file written with default settings.
    CheckPeerReads(25.4);
}

TEST_F(OcctPeer, ReadsOurMillimetreFile) {
    Doc.Settings.metric_machine = true;
    // A millimetre file needs no conversion.
    CheckPeerReads(1.0);
}

// Open CASCADE writes (in millimetres, as IGES curves) a rational B-spline (126), an ellipse
// arc (104), a circle in a tilted plane (100 with a matrix, 124), a circle arc off the origin,
// and a wire of a line and an arc (a composite curve, 102, of its members). What we read has
// the length of what it wrote, and its extent.
TEST_F(OcctPeer, ReadsCurvesOpenCascadeWrites) {
    // Every shape here is built in millimetres, which is also the unit the writer is given.
    std::vector<TopoDS_Shape> shapes;
    // A single cubic span: four poles, and knots 0 and 1 each of multiplicity 4. The unequal
    // weights make it rational, and the third pole lifts it out of the z = 0 plane.
    TColgp_Array1OfPnt poles(1, 4);
    poles.SetValue(1, gp_Pnt(0, 0, 0));
    poles.SetValue(2, gp_Pnt(10, 20, 0));
    poles.SetValue(3, gp_Pnt(30, -10, 5));
    poles.SetValue(4, gp_Pnt(40, 10, 0));
    TColStd_Array1OfReal weights(1, 4);
    weights.SetValue(1, 1);
    weights.SetValue(2, 0.5);
    weights.SetValue(3, 2);
    weights.SetValue(4, 1);
    TColStd_Array1OfReal knots(1, 2);
    knots.SetValue(1, 0);
    knots.SetValue(2, 1);
    TColStd_Array1OfInteger mults(1, 2);
    mults.SetValue(1, 4);
    mults.SetValue(2, 4);
    Handle(Geom_BSplineCurve) spline = new Geom_BSplineCurve(poles, weights, knots, mults, 3);
    shapes.push_back(BRepBuilderAPI_MakeEdge(spline).Edge());
    // Centre (60, 0, 0), normal along z and major axis along (1, 1, 0). The ellipse has radii 8
    // and 3 and is cut between parameters 0.3 and 4.0.
    const gp_Ax2 ellipse_axes(gp_Pnt(60, 0, 0), gp_Dir(0, 0, 1), gp_Dir(1, 1, 0));
    shapes.push_back(BRepBuilderAPI_MakeEdge(gp_Elips(ellipse_axes, 8, 3), 0.3, 4.0).Edge());
    // A whole circle of radius 6 whose normal (1, 2, 3) tilts its plane, so the file must place it
    // with a matrix.
    shapes.push_back(
        BRepBuilderAPI_MakeEdge(gp_Circ(gp_Ax2(gp_Pnt(0, 50, 10), gp_Dir(1, 2, 3)), 6)).Edge());
    shapes.push_back(
        BRepBuilderAPI_MakeEdge(gp_Circ(gp_Ax2(gp_Pnt(-30, 5, 0), gp_Dir(0, 0, 1)), 4), 1, 2.5)
            .Edge());
    // A line meets a quarter arc, centre (110, 5) and radius 5, at (110, 0, 0), where the arc runs
    // from 270 to 0 degrees up to (115, 5).
    const TopoDS_Edge side = BRepBuilderAPI_MakeEdge(gp_Pnt(100, 0, 0), gp_Pnt(110, 0, 0));
    const TopoDS_Edge bend =
        BRepBuilderAPI_MakeEdge(gp_Circ(gp_Ax2(gp_Pnt(110, 5, 0), gp_Dir(0, 0, 1)), 5),
                                gp_Pnt(110, 0, 0), gp_Pnt(115, 5, 0));
    shapes.push_back(BRepBuilderAPI_MakeWire(side, bend).Wire());

    // The controller is initialised before the writer is made.
    IGESControl_Controller::Init();
    IGESControl_Writer writer("MM", 0);
    double length = 0;
    // The extent is kept as min x, y, z then max x, y, z; the ±1e300 start lets the first point
    // set every component.
    std::array<double, 6> box{1e300, 1e300, 1e300, -1e300, -1e300, -1e300};
    auto widen = [](std::array<double, 6>& b, double x, double y, double z) {
        b = {std::min(b[0], x), std::min(b[1], y), std::min(b[2], z),
             std::max(b[3], x), std::max(b[4], y), std::max(b[5], z)};
    };
    for (const TopoDS_Shape& shape : shapes) {
        ASSERT_TRUE(writer.AddShape(shape));
        // A wire is broken into its edges, so the composite curve counts by its members.
        for (TopExp_Explorer edges(shape, TopAbs_EDGE); edges.More(); edges.Next()) {
            const BRepAdaptor_Curve curve(TopoDS::Edge(edges.Current()));
            length += GCPnts_AbscissaPoint::Length(curve);
            const double t0 = curve.FirstParameter(), t1 = curve.LastParameter();
            // 2001 evenly spaced parameters approximate each curve's extent; our arcs are sampled
            // the same way below.
            for (int i = 0; i <= 2000; ++i) {
                const gp_Pnt p = curve.Value(t0 + (t1 - t0) * i / 2000);
                widen(box, p.X(), p.Y(), p.Z());
            }
        }
    }
    writer.ComputeModel();
    const std::string path = Path("theirs.igs");
    ASSERT_TRUE(writer.Write(path.c_str()));

    TCadDocument ours;
    ours.Settings.cad_type = cad_iges;
    TReadReport report;
    // The read must give -1 and skip no entity, so every kind the writer used has to be
    // understood.
    ASSERT_EQ(make_cad(ours.Settings, ours.Elements, path, 0, &report), -1) << report.Problem;
    EXPECT_EQ(report.Skipped, (std::map<std::string, int>{}));
    double our_length = 0;
    std::array<double, 6> our_box{1e300, 1e300, 1e300, -1e300, -1e300, -1e300};
    // Everything must come back as lines or arcs; the B-spline and the ellipse become line pieces,
    // and anything else fails the test.
    for (const TElement& e : ours.Elements) {
        if (e.Etype() == 2) {
            our_length += std::hypot(e.Coord(4) - e.Coord(1), e.Coord(5) - e.Coord(2),
                                     e.Coord(6) - e.Coord(3));
            widen(our_box, e.Coord(1), e.Coord(2), e.Coord(3));
            widen(our_box, e.Coord(4), e.Coord(5), e.Coord(6));
        } else if (e.Etype() == 3) {
            double sweep = std::fmod(e.Coord(6) - e.Coord(5) + 360.0, 360.0);
            if (sweep == 0) sweep = 360;
            // Arc length is the radius times the sweep in radians. The z of each sampled point is
            // the centre's.
            our_length += e.Coord(4) * sweep / 57.29577951308232;
            for (int i = 0; i <= 2000; ++i) {
                const double a = (e.Coord(5) + sweep * i / 2000) / 57.29577951308232;
                widen(our_box, e.Coord(1) + e.Coord(4) * std::cos(a),
                      e.Coord(2) + e.Coord(4) * std::sin(a), e.Coord(3));
            }
        } else {
            ADD_FAILURE() << describe(e);
        }
    }
    // Line pieces are chords of the curves they replace, hence a relative tolerance of 0.1% rather
    // than an exact match.
    EXPECT_NEAR(our_length, length, 1e-3 * length);
    for (std::size_t k = 0; k < 6; ++k)
        EXPECT_NEAR(our_box[k], box[k], 0.01) << k;
}
