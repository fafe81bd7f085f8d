// A drawing file of any bytes, read as one format (FLAREPAT_FUZZ_CAD_TYPE: 1 CDL, 2 DXF,
// 3 IGES), then written in all three formats and read back, all in memory. What must hold:
// - every read succeeds and makes only points, lines and arcs with finite coordinates, layers
//   1 to 254 and views 1 to 6;
// - every writer succeeds on what a reader made;
// - IGES keeps every element with its type and layer;
// - CDL and DXF settle after one round: writing what was read from our own output gives the
//   same bytes again;
// - CDL lines stand alone: a point record appended to the file adds just that point.

#include "CadFile.h"
#include "FuzzSupport.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <sstream>
#include <string>
#include <string_view>

#ifndef FLAREPAT_FUZZ_CAD_TYPE
#error "FLAREPAT_FUZZ_CAD_TYPE names the format read first"
#endif

namespace {

const char* extension(int type) {
    return type == cad_cdl ? "cdl" : type == cad_dxf ? "dxf" : "igs";
}

std::string describe(const TElement& e) {
    std::ostringstream s;
    s.precision(17);
    s << "type " << e.Etype() << " layer " << e.Layer() << " view " << e.view();
    for (int k = 1; k <= 6; ++k)
        s << ' ' << e.GetCoord(k);
    return s.str();
}

// Reads Bytes as Type into Doc (emptied first) and checks every element. A DXF or IGES file
// without a drawable entity is refused and leaves Doc empty; false then.
bool read_checked(TCadDocument& Doc, int Type, std::string_view Bytes, const std::string& Name,
                  const char* Stage) {
    Doc.Elements.Clear();
    Doc.Settings.merge_cad = false;
    Doc.Settings.cad_type = Type;
    const int result = make_cad_from_bytes(Doc.Settings, Doc.Elements, Bytes, Name);
    const bool read = result == (Type == cad_cdl ? 0 : -1);
    FUZZ_CHECK(read || (Type != cad_cdl && Doc.Elements.Count() == 0),
               std::string(Stage) + ": read failed with " + std::to_string(result));
    if (!read) return false;
    for (const TElement& e : Doc.Elements) {
        bool finite = true;
        for (int k = 1; k <= 6; ++k)
            finite = finite && std::isfinite(e.GetCoord(k));
        FUZZ_CHECK(finite, std::string(Stage) + ": " + describe(e));
        FUZZ_CHECK(e.Etype() >= 1 && e.Etype() <= 3, std::string(Stage) + ": " + describe(e));
        FUZZ_CHECK(e.Layer() >= 1 && e.Layer() <= 254, std::string(Stage) + ": " + describe(e));
        FUZZ_CHECK(e.view() >= 1 && e.view() <= 6, std::string(Stage) + ": " + describe(e));
    }
    return true;
}

// Writes Doc as Type in memory, by the writer a save uses; a writer reports a failure by
// throwing.
std::string write_checked(TCadDocument& Doc, int Type, const std::string& Name, const char* Stage) {
    Doc.Settings.cad_type = Type;
    try {
        return save_cad_to_bytes(Doc.Settings, Doc.Elements, Name);
    } catch (const std::exception& e) {
        FUZZ_CHECK(false,
                   std::string(Stage) + ": " + extension(Type) + " writer failed " + e.what());
    }
    return {};
}

void round_trip(const TCadDocument& Source, int Type) {
    const std::string name = std::string("out.") + extension(Type);
    TCadDocument first;
    // What the reader took from the file besides the elements.
    first.Settings.arc_view = Source.Settings.arc_view;
    first.Settings.metric_machine = Source.Settings.metric_machine;
    first.Elements.Assign(Source.Elements);
    const std::string written = write_checked(first, Type, name, "first write");
    TCadDocument second;
    if (!read_checked(second, Type, written, name, "first re-read")) {
        // Only a drawing with nothing to write may come back refused.
        bool live = false;
        for (const TElement& e : first.Elements)
            live = live || !e.Deleted();
        FUZZ_CHECK(!live, std::string(extension(Type)) + ": a written drawing was refused");
        return;
    }

    if (Type == cad_iges) {
        FUZZ_CHECK(second.Elements.Count() == first.Elements.Count(),
                   std::to_string(first.Elements.Count()) + " written, " +
                       std::to_string(second.Elements.Count()) + " read");
        for (int i = 0; i < first.Elements.Count(); ++i) {
            const TElement& a = first.Elements[i];
            const TElement& b = second.Elements[i];
            FUZZ_CHECK(a.Etype() == b.Etype() && a.Layer() == b.Layer(),
                       describe(a) + " came back as " + describe(b));
        }
    }

    const std::string settled = write_checked(second, Type, name, "second write");
    TCadDocument third;
    read_checked(third, Type, settled, name, "second re-read");
    FUZZ_CHECK(third.Elements.Count() == second.Elements.Count(),
               std::to_string(second.Elements.Count()) + " written, " +
                   std::to_string(third.Elements.Count()) + " read");
    if (Type == cad_iges) return; // arcs go through their end points and may move in the last digit
    FUZZ_CHECK(write_checked(third, Type, name, "third write") == settled,
               std::string(extension(Type)) + " output does not settle");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Everything stays in memory: the writers and readers are the ones a save and an open use.
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const std::string name = std::string("in.") + extension(FLAREPAT_FUZZ_CAD_TYPE);
    TCadDocument doc;
    if (!read_checked(doc, FLAREPAT_FUZZ_CAD_TYPE, input, name, "read")) return 0;
    if (FLAREPAT_FUZZ_CAD_TYPE == cad_cdl) {
        const std::string appended = std::string(input) + "\nPOINT  1.5,2.5,-3.5,1,5\n";
        TCadDocument more;
        read_checked(more, cad_cdl, appended, "appended.cdl", "read with a point appended");
        FUZZ_CHECK(more.Elements.Count() == doc.Elements.Count() + 1,
                   std::to_string(doc.Elements.Count()) + " elements, then " +
                       std::to_string(more.Elements.Count()));
        const TElement& last = more.Elements[more.Elements.Count() - 1];
        FUZZ_CHECK(last.Etype() == 1 && last.GetCoord(1) == 1.5 && last.GetCoord(2) == 2.5 &&
                       last.GetCoord(3) == -3.5 && last.Layer() == 5,
                   describe(last));
    }
    for (int type : {cad_cdl, cad_dxf, cad_iges})
        round_trip(doc, type);
    return 0;
}
