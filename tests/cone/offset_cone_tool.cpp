// Helper for offset_cone_check.py: prints the development of one part as JSON.
//   offset_cone_tool A B H E|flat CUT_A CUT_B short|long GENERATORS
#include "OffsetCone.h"

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

// Writes one path as a JSON member holding an array of [x, y, bulge] triples. Each number uses
// %.17g so a double reads back exactly. A comma and newline always follow, because every path is
// printed before later members and never closes the object.
void print_path(const char* name, const TBulgePath& path) {
    std::printf("\"%s\": [", name);
    for (std::size_t i = 0; i < path.vertices.size(); ++i) {
        const TBulgeVertex& v = path.vertices[i];
        std::printf("%s[%.17g, %.17g, %.17g]", i ? ", " : "", v.x, v.y, v.bulge);
    }
    std::printf("],\n");
}

} // namespace

int main(int argc, char** argv) {
    // Any argument count other than eight exits with status 2 and prints nothing. That keeps a
    // usage error apart from a refusal, which exits 0.
    if (argc != 9) return 2;
    TOffsetConeInput in;
    in.diameter_a = std::atof(argv[1]);
    in.diameter_b = std::atof(argv[2]);
    in.height = std::atof(argv[3]);
    // The fourth argument is either the word "flat" or the offset as a number. The offset is only
    // read when the word is not "flat", so with "flat" it keeps the value TOffsetConeInput starts
    // with.
    in.flat_side = std::string(argv[4]) == "flat";
    if (!in.flat_side) in.offset = std::atof(argv[4]);
    in.cut_a = std::atof(argv[5]);
    in.cut_b = std::atof(argv[6]);
    // Any word other than "long", "short" included, picks the shortest seam side.
    in.seam = std::string(argv[7]) == "long" ? TSeamSide::longest : TSeamSide::shortest;
    in.generators = std::atoi(argv[8]);

    const TOffsetConeSolution s = develop_offset_cone(in);
    // A refusal still exits 0. It prints an object with the refusal text and the caption of the
    // faulty entry, so the script compares refusals as data rather than by exit status.
    if (!s.ok()) {
        // The message has no quotes or backslashes of its own.
        std::printf("{\"refusal\": \"%s\", \"fault\": \"%s\"}\n", s.refusal.c_str(),
                    offset_entry_caption(s.fault));
        return 0;
    }
    const TOffsetPattern& p = s.pattern;
    std::printf("{\"cylinder\": %s,\n", p.cylinder ? "true" : "false");
    std::printf("\"offset\": %.17g, \"flat_angle\": %.17g, \"width\": %.17g, "
                "\"apex_distance\": %.17g,\n",
                p.offset, p.flat_angle, p.width, p.apex_distance);
    std::printf("\"angle_min\": %.17g, \"angle_max\": %.17g, \"length_min\": %.17g, "
                "\"length_max\": %.17g,\n",
                p.angle_min, p.angle_max, p.length_min, p.length_max);
    print_path("rim_a", p.rim_a);
    print_path("rim_b", p.rim_b);
    print_path("outline", p.outline);
    // Each generator row is eight numbers read by position, not by name: around, at_a, at_b,
    // true_length, then along and offset of chord_a, then of chord_b.
    std::printf("\"generators\": [");
    for (std::size_t i = 0; i < p.generators.size(); ++i) {
        const TGeneratorRow& r = p.generators[i];
        std::printf("%s[%.17g, %.17g, %.17g, %.17g, %.17g, %.17g, %.17g, %.17g]", i ? ", " : "",
                    r.around, r.at_a, r.at_b, r.true_length, r.chord_a.along, r.chord_a.offset,
                    r.chord_b.along, r.chord_b.offset);
    }
    // The generators array is the last member, so it alone closes the object without a trailing
    // comma.
    std::printf("]}\n");
    return 0;
}
