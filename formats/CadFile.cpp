/*
 * Sends drawing reads and writes to the CDL, DXF or IGES reader or writer chosen by
 * Settings.cad_type, working from a file or from bytes in memory. Both read entry points go
 * through read_drawing. It snapshots the settings the readers change and reads into a separate
 * element list. On failure it restores the snapshot; on success it moves the new elements into the
 * drawing. Saving to bytes runs the same writers into a TStringSink, so the bytes match what a
 * file save writes.
 */
#include "CadFile.h"

#include "AtomicFile.h"
#include "CadDrawFMXOps.h"
#include "CdlFile.h"
#include "DxfFile.h"
#include "IgesFile.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cstdint>
#include <cmath>
#include <limits>
#include <system_error>
#include <utility>

namespace {

// Only s is upper-cased, so suffix must be given in upper case: "a.cdl" matches ".CDL".
bool ends_with_nocase(std::string_view s, std::string_view suffix) {
    if (s.size() < suffix.size()) return false;
    for (std::size_t i = 0; i < suffix.size(); ++i) {
        char c = s[s.size() - suffix.size() + i];
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
        if (c != suffix[i]) return false;
    }
    return true;
}

} // namespace

int cad_type_from_extension(std::string_view FileName) {
    // Only the part after the last '/' is checked. Example "dir/part.igs" gives IGES, while
    // "notes.txt" and an empty name give DXF.
    const std::size_t slash = FileName.find_last_of('/');
    const std::string_view base =
        slash == std::string_view::npos ? FileName : FileName.substr(slash + 1);
    if (ends_with_nocase(base, ".CDL")) return cad_cdl;
    if (ends_with_nocase(base, ".IGS")) return cad_iges;
    return cad_dxf;
}

// ---------------------------------------------------------------------------------------------

namespace {

// What a reader changes in the settings besides the elements, kept to be put back when the
// read fails.
struct TReadState {
    // Copies each setting a reader may change, so Restore puts back exactly these and nothing
    // else.
    explicit TReadState(const TSettings& s)
        : arc_view(s.arc_view), cdl_filename(s.cdl_filename), merge_cad(s.merge_cad),
          metric_machine(s.metric_machine), min{s.min_x, s.min_y, s.min_z}, max{s.max_x, s.max_y,
                                                                                s.max_z} {}
    void Restore(TSettings& s) const {
        s.arc_view = arc_view;
        s.cdl_filename = cdl_filename;
        s.merge_cad = merge_cad;
        s.metric_machine = metric_machine;
        s.min_x = min[0], s.min_y = min[1], s.min_z = min[2];
        s.max_x = max[0], s.max_y = max[1], s.max_z = max[2];
    }
    std::array<TArcView, 5> arc_view;
    std::string cdl_filename;
    bool merge_cad, metric_machine;
    std::array<double, 3> min, max;
};

} // namespace

namespace {

// The read of make_cad, from the file or, when Bytes is given, from those bytes.
int read_drawing(TSettings& Settings, TElements& Elements, const std::string& FileName,
                 const std::string_view* Bytes, TAlphaColor Background, TReadReport* Report) {
    // A local report stands in when the caller gave none, so the code below can always write to
    // Report; either report is cleared first.
    TReadReport unused;
    if (!Report) Report = &unused;
    *Report = {};
    // Taken before the arc-view reset, so a failed read also brings back the earlier arc views.
    // After the reset only view 1 is valid, with the identity matrix.
    const TReadState before(Settings);
    for (TArcView& v : Settings.arc_view)
        v.valid = false;
    Settings.arc_view[1].m = {1, 0, 0, 0, 1, 0, 0, 0, 1};
    Settings.arc_view[1].valid = true;
    // The -1 for an empty name without bytes comes after the arc-view reset, so that reset has
    // already happened.
    if (FileName.empty() && !Bytes) return -1;
    Settings.abort2 = false;
    TLineReader bytes;
    if (Bytes) bytes.OpenBytes(*Bytes);
    // The file is read into a list of its own, which takes the drawing's place only when the
    // read succeeded: a failed read leaves the drawing as it was.
    const bool merge = Settings.merge_cad;
    TElements fresh;
    int result = 0;
    bool ok = false;
    switch (Settings.cad_type) {
    case cad_iges:
        ok = Bytes ? read_iges(Settings, fresh, bytes, FileName, Background, Report)
                   : read_iges(Settings, fresh, FileName, Background, Report);
        // The IGES and DXF readers return true on success, which becomes -1, and 0 on failure.
        result = ok ? -1 : 0;
        break;
    case cad_dxf:
        ok = Bytes ? read_dxf2(Settings, fresh, bytes, FileName, Background, Report)
                   : read_dxf2(Settings, fresh, FileName, Background, Report);
        result = ok ? -1 : 0;
        break;
    default:
        Settings.cad_type = cad_cdl;
        // The CDL reader returns 0 on success or a system error code, which is turned into the
        // report's Problem text.
        result = Bytes ? read_cdl(Settings, fresh, bytes, FileName, Background)
                       : read_cdl(Settings, fresh, FileName, Background);
        ok = result == 0;
        if (!ok) Report->Problem = std::error_code(result, std::generic_category()).message();
        break;
    }
    // On failure fresh is simply dropped and the snapshot restored, so Elements is untouched.
    if (!ok) {
        before.Restore(Settings);
        return result;
    }
    // merge was read before the read because merge_cad is among the settings a reader may change.
    // Without merging the drawing is replaced. With it the new elements are appended and the
    // extents recomputed over the combined list, since that list now also holds the earlier
    // elements.
    if (!merge) Elements.Clear();
    Elements.TakeAll(fresh);
    if (merge) recompute_extents(Settings, Elements);
    return result;
}

} // namespace

int make_cad(TSettings& Settings, TElements& Elements, const std::string& FileName,
             TAlphaColor Background, TReadReport* Report) {
    return read_drawing(Settings, Elements, FileName, nullptr, Background, Report);
}

int make_cad_from_bytes(TSettings& Settings, TElements& Elements, std::string_view Bytes,
                        const std::string& Name, TAlphaColor Background, TReadReport* Report) {
    // The address of Bytes marks the read as coming from memory; the parameter lives for the whole
    // call.
    return read_drawing(Settings, Elements, Name, &Bytes, Background, Report);
}

bool save_cad(TSettings& Settings, const TElements& Elements, const std::string& FileName) {
    // Any cad_type other than DXF or IGES writes CDL, matching the reader, which falls back to CDL
    // the same way.
    switch (Settings.cad_type) {
    case cad_dxf:
        return write_dxf(Settings, Elements, FileName);
    case cad_iges:
        return write_iges(Settings, Elements, FileName);
    default:
        return write_cdl(Settings, Elements, FileName);
    }
}

std::string save_cad_to_bytes(TSettings& Settings, const TElements& Elements,
                              const std::string& Name) {
    TStringSink bytes;
    switch (Settings.cad_type) {
    case cad_dxf:
        write_dxf_to(Settings, Elements, Name, bytes);
        break;
    case cad_iges:
        write_iges_to(Settings, Elements, Name, bytes);
        break;
    default:
        write_cdl_to(Settings, Elements, Name, bytes);
        break;
    }
    // The collected text is moved out rather than copied.
    return std::move(bytes.Text);
}
