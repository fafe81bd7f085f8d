#include "ConeDataFile.h"

#include "EntryReading.h"
#include "IniFile.h"

#include <algorithm>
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

// Why a job file cannot be opened before anything is read from it; empty when it can be tried.
std::string cannot_open(const std::string& file_name) {
    std::error_code ec;
    const auto status = std::filesystem::status(file_name, ec);
    if (status.type() == std::filesystem::file_type::not_found)
        return std::make_error_code(std::errc::no_such_file_or_directory).message();
    if (status.type() == std::filesystem::file_type::directory)
        return std::make_error_code(std::errc::is_a_directory).message();
    return {};
}

constexpr const char* dimension_keys[] = {"DiameterA", "DiameterB", "HeightF", "Angle",
                                          "SideLength"};
constexpr std::string TWindowControls::*dimension_entries[] = {
    &TWindowControls::DiameterA, &TWindowControls::DiameterB, &TWindowControls::HeightF,
    &TWindowControls::Angle, &TWindowControls::SideLength};

// The dimensions the last calculation used, as the Given key lists them; empty when the
// entries hold no calculation's completion (nothing computed in them).
std::string given_key(const TWindowControls& c) {
    if (std::none_of(c.Computed.begin(), c.Computed.end(), [](bool b) { return b; })) return {};
    std::string text;
    for (std::size_t i = 0; i < 5; ++i)
        if (!c.Computed[i] && !blank_entry(c.*dimension_entries[i]))
            text += (text.empty() ? "" : ",") + std::string(dimension_keys[i]);
    return text;
}

// The Given key chooses the same three on reopening: they count as typed last, and the
// other dimensions as what the solver filled in. A key that names no dimension (or none
// at all, as in older files) leaves the entries all given at once, as always.
void read_given_key(const std::string& text, TWindowControls& c) {
    c.TypedOrder = {};
    c.Computed = {};
    c.ComputedText = {};
    std::array<bool, 5> listed{};
    std::size_t start = 0;
    while (start <= text.size()) {
        const std::size_t comma = std::min(text.find(',', start), text.size());
        const std::string_view name =
            trimmed_entry(std::string_view(text).substr(start, comma - start));
        for (std::size_t i = 0; i < 5; ++i)
            if (name == dimension_keys[i] && !blank_entry(c.*dimension_entries[i]))
                listed[i] = true;
        start = comma + 1;
    }
    if (std::none_of(listed.begin(), listed.end(), [](bool b) { return b; })) return;
    for (std::size_t i = 0; i < 5; ++i) {
        c.TypedOrder[i] = listed[i] ? 1 : 0;
        c.Computed[i] = !listed[i] && !blank_entry(c.*dimension_entries[i]);
        if (c.Computed[i]) c.ComputedText[i] = c.*dimension_entries[i];
    }
}

constexpr TEntryKey nesting_keys[] = {
    {"Show", &TWindowControls::NestShow},
    {"Margin", &TWindowControls::NestMargin},
    {"Quantity", &TWindowControls::NestQuantity},
};

} // namespace

namespace {

// The entries of a job file already parsed into ini; load_data's rules.
bool read_job(const TIniFile& ini, TWindowControls& c, const TMessageSink& sink) {
    // A file that holds no key of a job is some other file: opening it would only empty
    // every entry.
    if (!holds_job_key(ini)) {
        if (sink)
            sink(ini.FileName() + " is not a Flarepat job file: it holds none of a job's entries.");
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
    read_given_key(ini.ReadString(cone_data_section, "Given", ""), read);
    // A job saved before these keys were kept leaves the shop's nesting choices alone.
    for (const auto& e : nesting_keys)
        if (ini.ValueExists(cone_data_section, e.Key))
            read.*e.Entry = ini.ReadString(cone_data_section, e.Key, "");
    c = std::move(read);
    return true;
}

// Writes the entries of c into ini; save_data's rules.
void write_job(TIniFile& ini, const TWindowControls& c) {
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
    // Then which three dimensions the calculation used, and the nesting choices.
    optional_key("Given", given_key(c));
    for (const auto& e : nesting_keys)
        optional_key(e.Key, c.*e.Entry);
}

} // namespace

bool load_data(const std::string& file_name, TWindowControls& c, const TMessageSink& sink) {
    try {
        // A name that is not there is a mistake (a mistyped name, a job moved since), not
        // an empty job.
        if (const std::string why = cannot_open(file_name); !why.empty()) {
            if (sink) sink("Cannot open " + file_name + ": " + why);
            return false;
        }
        return read_job(TIniFile(file_name), c, sink);
    } catch (const TIniFileError& e) {
        if (sink) sink(e.what());
        return false;
    }
}

bool load_data_from_text(const std::string& bytes, const std::string& file_name, TWindowControls& c,
                         const TMessageSink& sink) {
    try {
        return read_job(TIniFile::FromBytes(file_name, bytes), c, sink);
    } catch (const TIniFileError& e) {
        if (sink) sink(e.what());
        return false;
    }
}

bool save_data(const std::string& file_name, const TWindowControls& c, const TMessageSink& sink) {
    try {
        TIniFile ini(file_name);
        write_job(ini, c);
        ini.UpdateFile();
        return true;
    } catch (const TIniFileError& e) {
        if (sink) sink(e.what());
        return false;
    }
}

bool save_data_to_text(const std::string& bytes, const std::string& file_name,
                       const TWindowControls& c, std::string& saved, const TMessageSink& sink) {
    try {
        TIniFile ini = TIniFile::FromBytes(file_name, bytes);
        write_job(ini, c);
        saved = ini.TextToSave();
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
