// Helper of the peer tests: writes a known drawing in a format, or prints what our reader
// makes of a file, so that ezdxf and Open CASCADE can be checked against us.
//   cadio_peer_tool write FILE    (format by extension)
//   cadio_peer_tool dump FILE     (one line per element: type c1..c6 colour layer linetype view)
#include "CadDrawFMXOps.h"
#include "CadFile.h"

#include <cstdio>
#include <cstring>
#include <string>

namespace {

void sample(TCadDocument& d) {
    auto add = [&d](int type, TAlphaColor colour, double c1, double c2, double c3, double c4,
                    double c5, double c6, int linetype, int layer) {
        make_element(d.Elements, type, colour, c1, c2, c3, c4, c5, c6, 0, linetype, layer, 0, 1);
    };
    add(1, 0xFF00FF00, 1, 2, 0, 0, 0, 0, 0, 1);
    add(1, 0xFFFF0000, -3.5, 4.25, 1.5, 0, 0, 0, 0, 5);
    add(2, 0xFFFF0000, 0, 0, 0, 10, 5, 0, 1, 1);
    add(2, 0xFF0000FF, -12345.6789, -2345.6789, 0, 4567.8912, 5678.9123, 0, 2, 2);
    add(2, 0xFFFFFF00, 1, 1, 2, 3, 3, 2, 1, 3);
    add(3, 0xFF00FFFF, 5, 5, 0, 2.5, 0, 90, 1, 1);
    add(3, 0xFFFF00FF, -1234.5678, -2345.6789, 0, 1000.125, 12.5, 300.25, 1, 4);
    add(3, 0xFF000000, 0, 0, 0, 3, 0, 360, 1, 2);
    add(3, 0xFF808080, 20, -5, 0, 1.5, 270, 45, 1, 2);
    add(4, 0xFF008080, 7, 8, 0, 1.25, 0, 0, 1, 6);
}

void print(double v) {
    std::printf(" %.10g", v);
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) return 2;
    TCadDocument d;
    d.Settings.cad_type = cad_type_from_extension(argv[2]);
    if (std::strcmp(argv[1], "write") == 0) {
        sample(d);
        return save_cad(d.Settings, d.Elements, argv[2]) ? 0 : 1;
    }
    if (std::strcmp(argv[1], "dump") == 0) {
        const int result = make_cad(d.Settings, d.Elements, argv[2]);
        if (result == 0 && d.Settings.cad_type != cad_cdl) return 1;
        for (const TElement& e : d.Elements) {
            std::printf("%d", e.Etype());
            for (int k = 1; k <= 6; ++k)
                print(e.GetCoord(k));
            std::printf(" %08X %d %d %d\n", e.LineColor(), e.Layer(), e.linetype(), e.view());
        }
        return 0;
    }
    return 2;
}
