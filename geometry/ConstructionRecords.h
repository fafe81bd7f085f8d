#pragma once
// Small record builders shared by the construction routines (internal).

#include "CadDrawTypes.h"

namespace CadCalcFMXOps {

// A full circle record: constructions compute centre and radius, the caller's
// angles are put in afterwards.
inline TDArc circle(TDPoint Center, double Radius) {
    return TDArc{Center, Radius, 0.0, 0.0};
}

inline void set_angles(TDArc& A, double StartAngle, double EndAngle) {
    A.sa = StartAngle;
    A.ea = EndAngle;
}

} // namespace CadCalcFMXOps
