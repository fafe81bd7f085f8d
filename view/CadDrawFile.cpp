// TCadDraw's file properties and methods: the format selector and loading and saving the
// drawing through the readers and writers of the cadio library.
#include "CadDraw.h"

#include "CadFile.h"

#include <filesystem>

int TCadDraw::CadType() const {
    return FSettings.cad_type;
}

void TCadDraw::SetCadType(int Value) {
    FSettings.cad_type = Value >= cad_cdl && Value <= cad_iges ? Value : cad_cdl;
}

int TCadDraw::LoadFromFile(const std::string& filename) {
    std::error_code ec;
    if (!std::filesystem::exists(filename, ec)) return 1;
    FSettings.merge_cad = false;
    const int window = FSettings.current_plot_window;
    const int result = make_cad(filename);
    FSettings.current_plot_window = window;
    const bool read = FSettings.cad_type == cad_cdl ? result == 0 : result == -1;
    return read ? 0 : 2;
}

// The writers' results are not passed on; their exceptions (std::system_error) are.
void TCadDraw::SaveToFile(const std::string& filename) {
    save_cad(filename);
}

int TCadDraw::make_cad(const std::string& filename) {
    return ::make_cad(FSettings, FElements, filename, FBackgroundColor);
}

void TCadDraw::save_cad(const std::string& filename) {
    ::save_cad(FSettings, FElements, filename);
}
