// The group methods of the element list: the group is the set of non-deleted elements with
// highlight 2.
#include "CadDrawFMXOps.h"

void TElements::AddToGroup(int Index) {
    add_to_group(*this, Index);
}

void TElements::ClearGroup() {
    for (TElement& E : FItems)
        if (E.Highlight() == 2) E.SetHighlight(0);
}

void TElements::DeleteGroup() {
    delete_group(*this);
}

void TElements::RotateGroup(double angle, double CenterX, double CenterY, int NumberOfTimes,
                            bool leave) {
    rotate_group(*this, NumberOfTimes, leave, angle, CenterX, CenterY);
}

// Moving the group belongs to the view, which also redraws it.
void TElements::ShiftGroup(double /*x*/, double /*Y*/, double /*Z*/, int /*NumberOfTimes*/,
                           bool /*leave*/) {}
