#pragma once
// The job data file (".cone"): the entry texts of a job, exactly as typed, in
// the INI section "Flarepat". Opening fills the entries; nothing is calculated.

#include "ConeJob.h"

#include <string>

inline constexpr const char* cone_data_section = "Flarepat";
inline constexpr const char* default_data_file_name = "test.cone";
// What the open and save dialogs offer.
inline constexpr const char* cone_file_description = "Cone";
inline constexpr const char* cone_file_extension = "cone";

// Sets the ten entries, the plate, pieces and nesting entries and the cone type from file_name;
// a missing key reads as empty text, and any cone type but "HalfCone" checks Full Cone. The Given
// key (which three dimensions the saved calculation used) sets TypedOrder and Computed so that a
// calculation uses those three again; without it the entries count as given all at once. Nothing
// else in c changes. A file that is not there or cannot be read, or that holds no key of a job,
// is told to sink with the reason, leaves c untouched and returns false.
bool load_data(const std::string& file_name, TWindowControls& c, const TMessageSink& sink);
// The same from the bytes of a job file held in memory; file_name stands for its name in the
// messages. Bytes over the file size limit are refused like such a file.
bool load_data_from_text(const std::string& bytes, const std::string& file_name, TWindowControls& c,
                         const TMessageSink& sink);

// Writes the ten entries (and the plate, pieces and nesting entries given or already there, and
// Given when some dimension holds what a calculation computed) into file_name,
// keeping the other sections and keys the file already holds. The earlier file stays intact unless
// the new one was written completely. A failure is told to sink and returns false.
bool save_data(const std::string& file_name, const TWindowControls& c, const TMessageSink& sink);
// What save_data would write over a file holding bytes (empty for a new file), into saved, in
// memory. A failure is told to sink and returns false, leaving saved as it was.
bool save_data_to_text(const std::string& bytes, const std::string& file_name,
                       const TWindowControls& c, std::string& saved, const TMessageSink& sink);

// Writes the example job default_data_file_name into data_folder (which ends
// with "/") unless something of that name is already there. A failure is told
// to sink and returns false.
bool create_default_data(const std::string& data_folder, const TMessageSink& sink);

// The same example job written to file_name, unless something of that name is
// already there.
bool create_example_job(const std::string& file_name, const TMessageSink& sink);
