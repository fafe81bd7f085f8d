// Deleting, grouping, rotating and shifting elements; the point hit test, the isometric
// projection and the circle view conversion of CDL.
#include "CadDrawFMXOps.h"

#include <cmath>
#include <functional>

namespace {

// Index of E in its own list, or -1 when it has none or is not stored there.
int index_in_list(const TElement& E) {
    const TElements* List = E.FElements;
    return List == nullptr ? -1 : List->IndexOf(E);
}

// Marks E deleted through its list, so that UndeleteLast can bring it back.
void mark_deleted(TElement& E) {
    if (E.Deleted()) return; // keep the stamp of the first deletion
    const int Index = index_in_list(E);
    if (Index >= 0) {
        E.FElements->MarkDeleted(Index);
    } else {
        E.SetDeleted(true);
    }
}

// (u, v) turned by Angle degrees about (CenterX, CenterY). The radius obeys the 100000 rule
// of distance: a point that far away lands on the centre.
void rotate_pair(double& u, double& v, double CenterX, double CenterY, double Angle) {
    const double k = 57.2957795131;
    const double d = distance(CenterX, CenterY, u, v);
    const double Theta = get_angle_degrees(CenterX, CenterY, u, v);
    u = CenterX + d * std::cos((Angle + Theta) / k);
    v = CenterY + d * std::sin((Angle + Theta) / k);
}

// Turns the coordinates a and b of c (1-based) in the plane's pair.
void rotate_point(coordsx& c, int First, int Plane, double CenterX, double CenterY, double Angle) {
    switch (Plane) {
    case 1:
        rotate_pair(c[First], c[First + 1], CenterX, CenterY, Angle);
        break;
    case 2:
        rotate_pair(c[First], c[First + 2], CenterX, CenterY, Angle);
        break;
    case 3:
        rotate_pair(c[First + 1], c[First + 2], CenterX, CenterY, Angle);
        break;
    default:
        break; // no such plane: the copy stays where E is
    }
}

} // namespace

void delete_element(TElement& E) {
    E.SetHighlight(3);
    E.Draw(); // in the background colour: erased on screen
    E.SetHighlight(0);
    mark_deleted(E);
}

void delete_group(TElements& Elements) {
    for (int i = 0; i < Elements.Count(); ++i) {
        TElement& E = Elements[i];
        if (E.Deleted() || E.Highlight() != 2) continue;
        Elements.MarkDeleted(i);
        E.SetHighlight(0);
    }
}

void add_to_group(TElements& Elements, int Index) {
    if (Index < 0 || Index > Elements.Count() - 1) return;
    if (Index == 0) {
        for (TElement& E : Elements)
            if (!E.Deleted()) E.SetHighlight(2);
        if (TElementsOwner* Owner = Elements.GetCaddraw()) Owner->Redraw();
        return;
    }
    TElement& E = Elements[Index];
    if (E.Deleted()) return;
    E.SetHighlight(2);
    E.Draw();
}

void rotate_element(TElement& E, int Plane, double CenterX, double CenterY, double Angle) {
    E.SetDeleted(false);
    if (E.FElements == nullptr) return;
    const int Etype = E.Etype();
    if (Etype < 1 || Etype > 3) return;
    if (Plane == 4) Plane = 1;

    // Work on a copy: the new element may move E's storage.
    const TElement Source = E;
    TElements& List = *E.FElements;
    coordsx c = Source.Coords();
    rotate_point(c, 1, Plane, CenterX, CenterY, Angle);
    if (Etype == 1) c[4] = c[5] = c[6] = 0.0;
    if (Etype == 2) rotate_point(c, 4, Plane, CenterX, CenterY, Angle);
    if (Etype == 3 && Plane == 1) {
        c[5] += Angle;
        c[6] += Angle;
        if (c[5] > 360.0) {
            c[5] -= 360.0;
            c[6] -= 360.0;
        }
    }
    make_element(List, Etype, Source.LineColor(), c[1], c[2], c[3], c[4], c[5], c[6],
                 Source.FillColor(), Source.linetype(), Source.Layer(), 5, Source.view());
}

void rotate_group(TElements& Elements, int NumberOfTimes, bool leave, double Angle, double CenterX,
                  double CenterY) {
    if (NumberOfTimes == 0) NumberOfTimes = 1;
    if (Angle == 0.0) return;
    const int Count = Elements.Count(); // the copies made below are not visited
    for (int i = 0; i < Count; ++i) {
        if (Elements[i].Deleted() || Elements[i].Highlight() != 2) continue;
        for (int k = 1; k <= NumberOfTimes; ++k) {
            double a = k * Angle;
            if (a > 360.0) a -= 360.0;
            rotate_element(Elements[i], 1, CenterX, CenterY, a);
        }
        Elements[i].SetHighlight(0);
        // Without a copy made the members stay where they are.
        if (!leave && NumberOfTimes >= 1) delete_element(Elements[i]);
    }
}

void shift_element(TElement& E, int Mode, double dx, double dy, double dz) {
    if (E.Deleted() || (Mode != 0 && Mode != 2)) return;
    const auto sub = [&E](int Index, double d) { E.SetCoord(Index, E.Coord(Index) - d); };
    switch (E.Etype()) {
    case 2:
    case 9:
        sub(1, dx);
        sub(2, dy);
        sub(3, dz);
        sub(4, dx);
        sub(5, dy);
        sub(6, dz);
        break;
    case 1:
    case 3:
    case 6:
        sub(1, dx);
        sub(2, dy);
        sub(3, dz);
        break;
    case 5:
        sub(1, dx);
        sub(2, dy);
        break;
    case 7:
        sub(1, dx);
        sub(2, dy);
        sub(3, dx);
        sub(4, dy);
        break;
    default:
        break;
    }
}

bool on_point(int View, const TElement& E, double x, double y, double z, double Scale,
              double Tolerance, double& H, double& V) {
    double Pu = 0.0, Pv = 0.0, Eu = 0.0, Ev = 0.0;
    switch (View) {
    case 1:
        Pu = x;
        Pv = y;
        Eu = E.Coord(1);
        Ev = E.Coord(2);
        break;
    case 2:
        Pu = x;
        Pv = z;
        Eu = E.Coord(1);
        Ev = E.Coord(3);
        break;
    case 3:
        Pu = y;
        Pv = z;
        Eu = E.Coord(2);
        Ev = E.Coord(3);
        break;
    default:
        return false;
    }
    if (!(distance(Pu, Pv, Eu, Ev) * Scale < Tolerance)) return false;
    H = Eu;
    V = Ev;
    return true;
}

void get_3d_point(double& sx, double& sy, double& sz, double x, double y, double z) {
    const double K1 = 0.9553164380543135;
    const double K60 = 1.0471975511962746;
    const double K30 = 0.5235987755981373;
    sx = (x + y) * std::sin(K1) * std::sin(K60);
    sy = ((y - x) * std::sin(K30) + z) * std::sin(K1);
    sz = z;
}

void fix_circle(double& x, double& y, double& z, int& View, int Code) {
    const double X = x, Y = y, Z = z;
    switch (Code) {
    case 1:
        View = 1;
        break;
    case 2:
        View = 2;
        x = X;
        y = -Z;
        z = Y;
        break;
    case 3:
        View = 2;
        x = -X;
        y = Z;
        z = Y;
        break;
    case 4:
        View = 1;
        x = -X;
        y = Y;
        z = -Z;
        break;
    case 6:
        View = 3;
        x = -Z;
        y = -X;
        z = Y;
        break;
    case 44:
        View = 1;
        x = -X;
        y = Y;
        z = Z;
        break;
    default:
        View = Code;
        break;
    }
}
