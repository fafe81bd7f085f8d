// Helper for template_peer.py: prints a tiling as text, or writes a template PDF, for a pattern
// given by its radii and sector angle.
//   template_peer_tool tiles R r ANGLE PAPER portrait|landscape
//   template_peer_tool pdf R r ANGLE mm|in PAPER portrait|landscape OUT.pdf
#include "ConeTemplate.h"
#include "VectorPdf.h"

#include <QGuiApplication>

#include <cstdio>
#include <cstdlib>
#include <string>

int main(int argc, char** argv) {
    // Both commands need at least the command word, R, r, ANGLE and one more field, so fewer than
    // seven arguments is a usage error.
    if (argc < 7) return 2;
    const std::string what = argv[1];
    TWindowState state;
    state.large_radius = std::atof(argv[2]);
    state.small_radius = std::atof(argv[3]);
    state.flat_angle = std::atof(argv[4]);
    // The pdf form puts its unit word at argv[5], which shifts paper and orientation one place
    // right. For example, "tiles 500 100 120 a4 portrait" gives at = 5, so the paper is argv[5]
    // and the orientation argv[6].
    const int at = what == "pdf" ? 6 : 5;
    TTileSettings settings;
    const auto paper = paper_from_name(argv[at]);
    // An unknown paper name or a missing orientation word exits with status 2, like any other
    // usage error.
    if (!paper || argc <= at + 1) return 2;
    settings.paper = *paper;
    // Any word other than "landscape" means portrait.
    settings.landscape = std::string(argv[at + 1]) == "landscape";

    if (what == "tiles") {
        const TVectorGroup outline = pattern_outline(state);
        const auto t = tile_pattern(outline, settings);
        if (!t) return 1;
        // Prints rows before columns, then the covered box as left, bottom, right, top. One line
        // per tile follows, in the order of t->tiles, with label, row, column and the tile's box
        // in the same order.
        std::printf("grid %d %d %.9f %.9f %.9f %.9f\n", t->rows, t->columns, t->covered.left,
                    t->covered.bottom, t->covered.right, t->covered.top);
        for (const TTile& tile : t->tiles)
            std::printf("tile %s %d %d %.9f %.9f %.9f %.9f\n", tile.label.c_str(), tile.row,
                        tile.column, tile.area.left, tile.area.bottom, tile.area.right,
                        tile.area.top);
        return 0;
    }
    // The pdf form needs the output path at argv[8], hence argc > 8. An unknown command also falls
    // through to status 2.
    if (what == "pdf" && argc > 8) {
        // The offscreen platform is set before QGuiApplication is built, so the PDF can be made
        // without a display.
        qputenv("QT_QPA_PLATFORM", "offscreen");
        QGuiApplication app(argc, argv);
        // Any unit word other than "in" means millimetres.
        const TLengthUnit unit =
            std::string(argv[5]) == "in" ? TLengthUnit::Inch : TLengthUnit::Millimetre;
        TWindowControls controls;
        controls.PartNumber = "peer";
        const auto t = job_template(controls, state, settings, unit);
        if (!t) return 1;
        std::string why;
        if (!write_pdf_pages(t->pages, argv[8], "peer", &why)) {
            std::fprintf(stderr, "%s\n", why.c_str());
            return 1;
        }
        std::printf("pages %zu\n", t->pages.size());
        return 0;
    }
    return 2;
}
