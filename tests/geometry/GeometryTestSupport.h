// Point comparison and a recording view for the geometry tests.
#pragma once

#include "CadDrawSettings.h"
#include "CadDrawTypes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <iomanip>
#include <ostream>
#include <vector>

// Twelve significant digits let failure messages show differences near the small tolerances used.
inline std::ostream& operator<<(std::ostream& Out, const TDPoint& P) {
    return Out << std::setprecision(12) << "(" << P.x << ", " << P.y << ", " << P.z << ")";
}

// The per-axis absolute difference may equal Tol, so Tol 0 demands exact equality. The tolerance's
// source text goes unused.
inline ::testing::AssertionResult PointsNear(const char* ActualText, const char* ExpectedText,
                                             const char* /*TolText*/, const TDPoint& Actual,
                                             const TDPoint& Expected, double Tol) {
    const bool Near = std::fabs(Actual.x - Expected.x) <= Tol &&
                      std::fabs(Actual.y - Expected.y) <= Tol &&
                      std::fabs(Actual.z - Expected.z) <= Tol;
    if (Near) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << ActualText << " is " << ::testing::PrintToString(Actual) << ", expected "
           << ExpectedText << " = " << ::testing::PrintToString(Expected) << " within " << Tol;
}

// x, y and z each within Tol.
#define EXPECT_NEAR_POINT(actual, expected, tol)                                                   \
    EXPECT_PRED_FORMAT3(PointsNear, actual, expected, tol)

inline TDPoint pt(double x, double y, double z = 0.0) {
    return TDPoint{x, y, z};
}
inline TDLine ln(double x1, double y1, double x2, double y2) {
    return TDLine{pt(x1, y1), pt(x2, y2)};
}
inline TDArc circle(double x, double y, double r) {
    return TDArc{pt(x, y), r, 0.0, 0.0};
}

// A view that records what the element operations ask of it.
class TRecordingOwner : public TElementsOwner {
  public:
    // A snapshot taken at draw time, so tests see for example background highlight 3 before the
    // element is marked deleted.
    struct TDraw {
        int Etype;
        int Highlight;
        bool Deleted;
    };
    TSettings Settings;
    std::vector<TDraw> Drawn;
    int Redraws = 0;

    // Returns the member by reference, so extents written by make_element land where tests read
    // them.
    TSettings& CadSettings() override { return Settings; }
    void DrawSingleElement(const TElement& E) override {
        Drawn.push_back(TDraw{E.Etype(), E.Highlight(), E.Deleted()});
    }
    // Only counted; nothing is repainted.
    void Redraw() override { ++Redraws; }
};
