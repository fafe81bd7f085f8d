#include "ConeDataFile.h"

#include "IniFile.h"

#include <filesystem>
#include <system_error>

namespace {

// The entries a job file holds, in the order they are written.
struct TEntryKey {
    const char* Key;
    std::string TWindowControls::*Entry;
};

constexpr TEntryKey entries_before_cone_type[] = {
    {"PartNumber", &TWindowControls::PartNumber},
};
constexpr TEntryKey entries_after_cone_type[] = {
    {"DiameterA", &TWindowControls::DiameterA},     {"DiameterB", &TWindowControls::DiameterB},
    {"HeightF", &TWindowControls::HeightF},         {"Angle", &TWindowControls::Angle},
    {"SideLength", &TWindowControls::SideLength},   {"SheetWidth", &TWindowControls::SheetWidth},
    {"SheetHeight", &TWindowControls::SheetHeight}, {"Clearence", &TWindowControls::ClearenceEdit},
};

bool holds_job_key(const TIniFile& ini) {
    if (ini.ValueExists(cone_data_section, "ConeType")) return true;
    for (const auto& e : entries_before_cone_type)
        if (ini.ValueExists(cone_data_section, e.Key)) return true;
    for (const auto& e : entries_after_cone_type)
        if (ini.ValueExists(cone_data_section, e.Key)) return true;
    return false;
}

bool file_is_there(const std::string& file_name) {
    std::error_code ec;
    return std::filesystem::exists(file_name, ec);
}

} // namespace

bool load_data(const std::string& file_name, TWindowControls& c, const TMessageSink& sink) {
    try {
        const TIniFile ini(file_name);
        // A file that is there but holds no key of a job is some other file: opening it
        // would only empty every entry. A name that is not there reads as an empty job.
        if (!holds_job_key(ini) && file_is_there(file_name)) {
            if (sink)
                sink(file_name + " is not a Flarepat job file: it holds none of a job's entries.");
            return false;
        }
        TWindowControls read = c;
        for (const auto& e : entries_before_cone_type)
            read.*e.Entry = ini.ReadString(cone_data_section, e.Key, "");
        read.FullCone = ini.ReadString(cone_data_section, "ConeType", "") != "HalfCone";
        for (const auto& e : entries_after_cone_type)
            read.*e.Entry = ini.ReadString(cone_data_section, e.Key, "");
        visit_plate_entries(read.Plate, [&](const char* key, std::string& text) {
            text = ini.ReadString(cone_data_section, key, "");
        });
        visit_pieces_entries(read.Pieces, [&](const char* key, std::string& text) {
            text = ini.ReadString(cone_data_section, key, "");
        });
        c = std::move(read);
        return true;
    } catch (const TIniFileError& e) {
        if (sink) sink(e.what());
        return false;
    }
}

bool save_data(const std::string& file_name, const TWindowControls& c, const TMessageSink& sink) {
    try {
        TIniFile ini(file_name);
        for (const auto& e : entries_before_cone_type)
            ini.WriteString(cone_data_section, e.Key, c.*e.Entry);
        ini.WriteString(cone_data_section, "ConeType", c.FullCone ? "FullCone" : "HalfCone");
        for (const auto& e : entries_after_cone_type)
            ini.WriteString(cone_data_section, e.Key, c.*e.Entry);
        // The plate's keys come after the others, and only when given or already in the
        // file: a thin-sheet job's file stays as it always was.
        const auto optional_key = [&](const char* key, const std::string& text) {
            const bool in_file = ini.ReadString(cone_data_section, key, "\n") != "\n";
            if (!text.empty() || in_file) ini.WriteString(cone_data_section, key, text);
        };
        visit_plate_entries(c.Plate, optional_key);
        // The pieces' keys likewise, after the plate's.
        visit_pieces_entries(c.Pieces, optional_key);
        ini.UpdateFile();
        return true;
    } catch (const TIniFileError& e) {
        if (sink) sink(e.what());
        return false;
    }
}

bool create_default_data(const std::string& data_folder, const TMessageSink& sink) {
    return create_example_job(data_folder + default_data_file_name, sink);
}

bool create_example_job(const std::string& file_name, const TMessageSink& sink) {
    std::error_code ec;
    // Anything already there, even a dangling link, is the user's: leave it.
    // A folder that cannot be looked into falls through and fails on writing.
    const auto type = std::filesystem::symlink_status(file_name, ec).type();
    if (type != std::filesystem::file_type::not_found && type != std::filesystem::file_type::none)
        return true;
    try {
        TIniFile ini(file_name);
        static constexpr const char* defaults[][2] = {
            {"PartNumber", "123456"}, {"ConeType", "FullCone"}, {"DiameterA", "20"},
            {"DiameterB", "10"},      {"HeightF", "5"},         {"Angle", "45"},
            {"SheetWidth", "100"},    {"SheetHeight", "200"},   {"Clearence", ".1 "},
            {"SideLength", "10"},
        };
        for (const auto& kv : defaults)
            ini.WriteString(cone_data_section, kv[0], kv[1]);
        ini.UpdateFile();
        return true;
    } catch (const TIniFileError& e) {
        if (sink) sink(e.what());
        return false;
    }
}
