#pragma once
// A tall cone cut into bands of equal slant length, each a frustum of its own with its
// own pattern; band 1 at the large end. From the solved cone and its pattern radii, so
// the bands' patterns lie on the same fibre as the whole one.

#include <optional>
#include <vector>

// The most courses a cone is split into; each takes two lines of the job sheet.
inline constexpr int max_courses = 100;

struct TCourse {
    double diameter_a = 0, diameter_b = 0, height = 0;         // this band as a frustum
    double large_radius = 0, small_radius = 0, flat_angle = 0; // its pattern; degrees
};

struct TCourseInput {
    double diameter_a = 0, diameter_b = 0, height = 0;
    double large_radius = 0, small_radius = 0, flat_angle = 0;
    int count = 1;
};

// The bands, the first at the large end; none for a count below 1 or above max_courses.
std::vector<TCourse> courses(const TCourseInput& in);
