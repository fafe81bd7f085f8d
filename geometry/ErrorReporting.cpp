// Result-code messages of the geometry routines.
#include "CadCalcFMXOps.h"

#include <string_view>
#include <utility>

namespace CadCalcFMXOps {

namespace {

// File and program-loading codes that share the reporting path with the geometry codes.
constexpr std::pair<int, std::string_view> CodeTexts[] = {
    {2, "FILE NOT FOUND"},
    {3, "PATH NOT FOUND"},
    {5, "FILE ACCESS DENIED"},
    {6, "Library Requires Seperate Data Segments"},
    {10, "Wrong Windows Version"},
    {11, "Invalid .EXE File"},
    {12, "OS/2 Application"},
    {13, "Dos 4.0 Application"},
    {14, "Unknown .EXE Type"},
    {15, "Earlier Windows Version"},
    {16, "Can't Load Second Instance"},
    {17, "EMS Error on Second Loading"},
    {18, "Can't Load Protected Mode Program"},
    {32, "Sharing Violation"},
    {100, "ATTEMPT TO READ PAST END OF FILE"},
    {101, "DISK IS FULL"},
    {102, "FILE NOT ASSIGNED"},
    {104, "FILE NOT OPEN FOR INPUT"},
    {105, "FILE NOT OPEN FOR OUTPUT"},
    {106, "INVALID NUMERIC FORMAT"},
    {150, "DISK IS WRITE PROTECTED"},
    {151, "UNKNOWN DRIVE"},
    {152, "DRIVE NOT READY"},
    {153, "UNKNOWN COMMAND"},
    {154, "CRC ERROR IN DATA"},
    {155, "BAD DRIVE REQUEST STRUCTURE LENGTH"},
    {156, "DISK SEEK ERROR"},
    {157, "UNKNOWN MEDIA TYPE"},
    {158, "SECTOR NOT FOUND"},
    {159, "PRINTER OUT OF PAPER"},
    {160, "DEVICE WRITE FAULT"},
    {161, "DEVICE READ FAULT"},
    {162, "HARDWARE FAILURE"},
    {0, ""},   // success: nothing to say
    {103, ""}, // "file not open" is expected on a close and not worth a message
};

} // namespace

std::string check_error_text(int Code) {
    const std::string_view Geometry = geometry_error_text(Code);
    if (!Geometry.empty()) return std::string(Geometry);
    for (const auto& [Known, Text] : CodeTexts)
        if (Known == Code) return std::string(Text);
    std::string Number;
    str_int2(Code, Number);
    return "I/O Error " + Number;
}

int CHECK_ERROR2(int Code) {
    error_box2(check_error_text(Code));
    return 0;
}

std::string error_box2(const std::string& Text) {
    return Text;
}

void str_int2(int N, std::string& S) {
    S = std::to_string(N);
}

} // namespace CadCalcFMXOps
