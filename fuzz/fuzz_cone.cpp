// A ".cone" job file of any bytes. What must hold: it opens; every entry is one line of valid
// UTF-8 without blanks at either end; Save Data over it succeeds and opening it again gives the
// same entries; saving once more writes the same bytes. All in memory, by the loader and the
// saver the file commands use.

#include "ConeDataFile.h"
#include "FuzzSupport.h"
#include "IniFile.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace {

std::string entries_of(const TWindowControls& c) {
    std::string s = c.FullCone ? "full" : "half";
    for (const std::string* e : {&c.PartNumber, &c.DiameterA, &c.DiameterB, &c.HeightF, &c.Angle,
                                 &c.SideLength, &c.SheetWidth, &c.SheetHeight, &c.ClearenceEdit})
        s += "|" + *e;
    return s;
}

void check_entry(const std::string& e) {
    FUZZ_CHECK(e.find_first_of("\r\n") == std::string::npos, e);
    FUZZ_CHECK(utf8_from_8bit(e) == e, "not UTF-8: " + e);
    if (!e.empty()) {
        FUZZ_CHECK(e.front() != ' ' && e.front() != '\t', e);
        FUZZ_CHECK(e.back() != ' ' && e.back() != '\t', e);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string file = "job.cone";
    const std::string input(reinterpret_cast<const char*>(data), size);
    std::string messages;
    const TMessageSink sink = [&](const std::string& m) { messages += m + "\n"; };

    TWindowControls first;
    const bool opened = load_data_from_text(input, file, first, sink);
    if (size > TIniFile::MaxFileSize) {
        FUZZ_CHECK(!opened, "a file over the limit opened");
        return 0;
    }
    // A file with no key of a job is refused by name and changes nothing.
    if (!opened) {
        FUZZ_CHECK(messages.find("is not a Flarepat job file") != std::string::npos, messages);
        return 0;
    }
    for (const std::string* e :
         {&first.PartNumber, &first.DiameterA, &first.DiameterB, &first.HeightF, &first.Angle,
          &first.SideLength, &first.SheetWidth, &first.SheetHeight, &first.ClearenceEdit})
        check_entry(*e);

    std::string saved;
    FUZZ_CHECK(save_data_to_text(input, file, first, saved, sink), messages);
    TWindowControls second;
    FUZZ_CHECK(load_data_from_text(saved, file, second, sink), messages);
    FUZZ_CHECK(entries_of(second) == entries_of(first),
               entries_of(first) + "\nopened again as\n" + entries_of(second));
    std::string again;
    FUZZ_CHECK(save_data_to_text(saved, file, second, again, sink), messages);
    FUZZ_CHECK(again == saved, "the second save wrote other bytes");
    return 0;
}
