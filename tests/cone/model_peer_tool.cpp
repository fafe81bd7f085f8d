// The rolled model of one pattern as JSON, for model_check.py:
//   model_peer_tool R r flat_angle half thickness k_factor pieces
// Prints {"rims": [[[x,y,z],...],...], "seams": ..., "generators": ..., "piece_seams": ...,
// "apex": [x,y,z] or null}, or the refusal on stderr with status 1.
#include "ConeModel.h"

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

void lines(const char* name, const std::vector<TPolyline3>& all) {
    std::printf("\"%s\": [", name);
    for (std::size_t i = 0; i < all.size(); ++i) {
        std::printf("%s[", i ? "," : "");
        for (std::size_t j = 0; j < all[i].size(); ++j)
            std::printf("%s[%.17g,%.17g,%.17g]", j ? "," : "", all[i][j].x, all[i][j].y,
                        all[i][j].z);
        std::printf("]");
    }
    std::printf("], ");
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 8) {
        std::fprintf(stderr, "usage: model_peer_tool R r flat_angle half thickness k pieces\n");
        return 2;
    }
    TModelInput in;
    in.large_radius = std::atof(argv[1]);
    in.small_radius = std::atof(argv[2]);
    in.flat_angle = std::atof(argv[3]);
    in.half = std::string(argv[4]) == "1";
    in.thickness = std::atof(argv[5]);
    in.k_factor = std::atof(argv[6]);
    in.pieces = std::atoi(argv[7]);
    const auto model = cone_model(in);
    if (!model) {
        std::fprintf(stderr, "%s\n", model_refusal(in).value_or("no model").c_str());
        return 1;
    }
    std::printf("{");
    lines("rims", model->rims);
    lines("seams", model->seams);
    lines("generators", model->generators);
    lines("piece_seams", model->piece_seams);
    if (model->apex)
        std::printf("\"apex\": [%.17g,%.17g,%.17g]}\n", model->apex->x, model->apex->y,
                    model->apex->z);
    else
        std::printf("\"apex\": null}\n");
    return 0;
}
