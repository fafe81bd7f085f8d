/*
 * Writes elements as DXF text: an optional HEADER section holding $INSUNITS, then an ENTITIES
 * section with one entity for each point, line, arc or circle. write_entity builds group-code and
 * value lines into a string. write_dxf_to passes that string to the sink each time it reaches 64
 * KiB. Each entity ends with the 0 code, and the next entity's name or the closing ENDSEC follows
 * it.
 */
#include "DxfFile.h"

#include "CadColorTables.h"
#include "CadDrawFMXOps.h"
#include "CadFields.h"
#include "AtomicFile.h"
#include "CadTextFile.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdint>
#include <string_view>
#include <system_error>

namespace {

// ---------------------------------------------------------------------------------------------
// Writer

void append_int(std::string& out, long long n) {
    char buffer[24];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, n);
    out.append(buffer, result.ptr);
}

// "\r\n", the code, "\r\n" and the value.
void group(std::string& out, const char* code, double value) {
    // Each group opens with the line break that ends the previous value, so a value is never
    // followed by its own line break.
    out += "\r\n";
    out += code;
    out += "\r\n";
    out += str_real(value);
}

void write_entity(std::string& out, const TElement& e, const TSettings& settings) {
    const coordsx& c = e.Coords();
    switch (e.Etype()) {
    case 1:
        out += "POINT\r\n8\r\n";
        break;
    case 2:
        out += "LINE\r\n8\r\n";
        break;
    case 3:
        out += "ARC\r\n8\r\n";
        break;
    case 4:
        out += "CIRCLE\r\n8\r\n";
        break;
    default:
        return;
    }
    // Group 8 takes the name held in settings for layers 0 to 254 when that name is non-empty;
    // otherwise it takes the layer number.
    const int layer = e.Layer();
    if (layer >= 0 && layer < 255 && !settings.layer_name[static_cast<std::size_t>(layer)].empty())
        out += settings.layer_name[static_cast<std::size_t>(layer)];
    else
        append_int(out, layer);
    // The X value of group 10 follows the layer directly, and groups 20 and 30 come after it.
    out += "\n10\r\n";
    out += str_real(c[1]);
    group(out, "20", c[2]);
    group(out, "30", c[3]);
    switch (e.Etype()) {
    case 2:
        group(out, "11", c[4]);
        group(out, "21", c[5]);
        group(out, "31", c[6]);
        break;
    case 3:
        // An arc carries its radius and its start and end angles as groups 40, 50 and 51.
        group(out, "40", c[4]);
        group(out, "50", c[5]);
        group(out, "51", c[6]);
        break;
    case 4:
        group(out, "40", c[4]);
        break;
    default:
        break;
    }
    out += "\r\n62\r\n";
    // Group 62 carries the colour number from get_dxf_color.
    append_int(out, get_dxf_color(e.LineColor()));
    out += "\r\n0\n";
}

} // namespace

bool write_dxf(TSettings& Settings, const TElements& Elements, const std::string& FileName) {
    save_text_atomically(
        FileName, [&](TTextSink& file) { write_dxf_to(Settings, Elements, FileName, file); });
    return true;
}

void write_dxf_to(TSettings& Settings, const TElements& Elements, const std::string& Name,
                  TTextSink& file) {
    Settings.cdl_filename = Name;
    std::string out;
    // The HEADER section appears only for a nonzero units code.
    if (Settings.dxf_insunits != 0)
        out += "  0\r\nSECTION\r\n  2\r\nHEADER\r\n  9\r\n$INSUNITS\r\n 70\r\n" +
               std::to_string(Settings.dxf_insunits) + "\r\n  0\r\nENDSEC\r\n";
    out += "  0\r\nSECTION\r\n  2\r\nENTITIES\r\n  0\n";
    for (const TElement& e : Elements) {
        if (e.Deleted() || !layer_visible(Settings, e.Layer())) continue;
        write_entity(out, e, Settings);
        if (out.size() >= (1 << 16)) {
            file.Write(out);
            out.clear();
        }
    }
    // The last entity's trailing 0 code introduces ENDSEC, which is followed by 0 and EOF.
    out += "ENDSEC\r\n0\r\nEOF\n";
    file.Write(out);
}
