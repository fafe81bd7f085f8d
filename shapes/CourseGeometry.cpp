#include "CourseGeometry.h"

std::vector<TCourse> courses(const TCourseInput& in) {
    std::vector<TCourse> out;
    if (in.count < 1 || in.count > max_courses) return out;
    const double M = in.count;
    for (int k = 0; k < in.count; ++k) {
        // Equal slant means equal steps in diameter, height and pattern radius alike.
        const double f0 = k / M, f1 = (k + 1) / M;
        TCourse c;
        c.diameter_a = in.diameter_a + (in.diameter_b - in.diameter_a) * f0;
        c.diameter_b = in.diameter_a + (in.diameter_b - in.diameter_a) * f1;
        c.height = in.height / M;
        c.large_radius = in.large_radius + (in.small_radius - in.large_radius) * f0;
        c.small_radius = in.large_radius + (in.small_radius - in.large_radius) * f1;
        c.flat_angle = in.flat_angle; // every band keeps the cone's apex angle
        out.push_back(c);
    }
    return out;
}
