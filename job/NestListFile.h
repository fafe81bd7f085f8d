#pragma once
// The nest list file (".nest"): the jobs of an order by their job files, each with its
// quantity, the stock sheets, the clearance and the margin, as an INI file like the job files.
// Job files are named relative to the list's folder when they lie in it or below it, so that a
// folder of jobs and its list move together.

#include "ConeJob.h"
#include "NestList.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

inline constexpr const char* nest_list_section = "NestList";
inline constexpr const char* nest_list_extension = "nest";

struct TNestListJob {
    std::string job_file; // as the list names it: relative to the list's folder, or absolute
    std::int64_t quantity = 0;
};

struct TNestListDocument {
    std::vector<TNestListJob> jobs;
    std::vector<TStockSheet> sheets;
    double clearance = 0, margin = 0;
};

struct TNestListLoad {
    std::optional<TNestListDocument> list;
    std::string refusal; // names the file and the key at fault
};

TNestListLoad load_nest_list(const std::string& file_name);

// Writes the list, keeping whatever else the file holds. A failure is told to sink and
// returns false; the earlier file then stays as it was.
bool save_nest_list(const std::string& file_name, const TNestListDocument& list,
                    const TMessageSink& sink);

// "WIDTH x HEIGHT", both above 0; nothing for any other text.
std::optional<TStockSheet> stock_sheet_of(const std::string& text);

// The job file a list names, as a path to open: relative names are taken from the list's folder.
std::string nest_job_path(const std::string& list_file, const std::string& job_file);

// The name a list keeps for a job file: relative to the list's folder when the job lies in it or
// below it, else as given.
std::string nest_job_name(const std::string& list_file, const std::string& job_path);
