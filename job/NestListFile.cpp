/*
 * Reads and writes the nest list through TIniFile, all within one section. load_nest_list reads
 * Clearance and Margin, then the numbered keys Sheet1, Sheet2, ... and Job1 with Quantity1, Job2
 * with Quantity2, and so on. It stops at the first empty or missing key and refuses the whole list
 * on the first bad value. save_nest_list writes the same keys into the file as it stands and
 * empties leftover numbered keys, so a shorter list reads back at its own length. nest_job_path
 * and nest_job_name turn the job names a list holds into paths, and paths back into names.
 */
#include "NestListFile.h"

#include "IniFile.h"

#include <charconv>
#include <cmath>
#include <filesystem>
#include <system_error>

namespace {

// The shortest text that reads back as the same double, e.g. 0.1 gives "0.1"; it falls back to "0"
// if to_chars fails.
std::string number_text(double v) {
    char buf[64];
    const auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
    return ec == std::errc() ? std::string(buf, end) : "0";
}

// The whole text must be one finite number, so "12 " with a trailing blank, "12mm", "inf" and ""
// all give nothing.
std::optional<double> number_of(const std::string& text) {
    double v = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, v);
    if (ec != std::errc() || ptr != end || !std::isfinite(v)) return std::nullopt;
    return v;
}

std::string indexed(const char* key, std::size_t k) {
    return key + std::to_string(k);
}

// Only spaces are cut, not tabs. Text made only of spaces erases to "", since npos + 1 wraps to 0.
std::string trimmed(std::string t) {
    t.erase(0, t.find_first_not_of(' '));
    t.erase(t.find_last_not_of(' ') + 1);
    return t;
}

} // namespace

std::optional<TStockSheet> stock_sheet_of(const std::string& text) {
    // The first 'x' splits the two sizes, so "2000 x 1000" gives width 2000 and height 1000. A
    // missing 'x', or a size of 0, gives nothing.
    const std::size_t x = text.find('x');
    if (x == std::string::npos) return std::nullopt;
    const auto w = number_of(trimmed(text.substr(0, x)));
    const auto h = number_of(trimmed(text.substr(x + 1)));
    if (!w || !h || !(*w > 0) || !(*h > 0)) return std::nullopt;
    return TStockSheet{*w, *h};
}

std::string nest_job_path(const std::string& list_file, const std::string& job_file) {
    const std::filesystem::path job(job_file);
    // For example, list "/a/b/order.nest" and job "../jobs/p.job" give "/a/jobs/p.job".
    if (job.is_absolute()) return job_file;
    return (std::filesystem::path(list_file).parent_path() / job).lexically_normal().string();
}

std::string nest_job_name(const std::string& list_file, const std::string& job_path) {
    std::error_code ec;
    const auto folder = std::filesystem::absolute(list_file, ec).parent_path();
    const auto job = std::filesystem::absolute(job_path, ec).lexically_normal();
    if (ec) return job_path;
    // List "/a/order.nest" and job "/a/jobs/p.job" give "jobs/p.job". Job "/b/p.job" gives
    // "../b/p.job", which starts with ".." and so is kept absolute. An empty relative path, when
    // there is no common root, also keeps the job absolute.
    const auto relative = job.lexically_relative(folder.lexically_normal());
    if (relative.empty() || *relative.begin() == "..") return job.string();
    return relative.string();
}

TNestListLoad load_nest_list(const std::string& file_name) {
    TNestListLoad out;
    const auto refused = [&](const std::string& why) {
        out.refusal = file_name + ": " + why;
        return out;
    };
    std::error_code ec;
    // This check comes first because TIniFile reads a missing file as empty, which would load an
    // empty list instead of a refusal.
    if (!std::filesystem::is_regular_file(file_name, ec)) return refused("no such file");
    try {
        const TIniFile ini(file_name);
        const std::string s = nest_list_section;
        TNestListDocument list;
        // A missing key reads as "0", so a list without Clearance or Margin gets 0. A negative
        // value, or text that is not one plain number, refuses the list.
        const auto number = [&](const std::string& key, double& to) {
            const std::string text = ini.ReadString(s, key, "0");
            const auto v = number_of(text);
            if (!v || *v < 0) return false;
            to = *v;
            return true;
        };
        if (!number("Clearance", list.clearance))
            return refused("Clearance must be a number of 0 or more");
        if (!number("Margin", list.margin)) return refused("Margin must be a number of 0 or more");
        // Each list ends at its first missing or empty key.
        for (std::size_t k = 1; !ini.ReadString(s, indexed("Sheet", k), "").empty(); ++k) {
            // The limit is checked on the key past it, so exactly max_stock_sizes sheets still
            // load.
            if (k > max_stock_sizes)
                return refused("more than " + std::to_string(max_stock_sizes) + " sheets");
            const std::string text = ini.ReadString(s, indexed("Sheet", k), "");
            const auto sheet = stock_sheet_of(text);
            if (!sheet)
                return refused(indexed("Sheet", k) + " must be WIDTH x HEIGHT, not '" + text + "'");
            list.sheets.push_back(*sheet);
        }
        for (std::size_t k = 1; !ini.ReadString(s, indexed("Job", k), "").empty(); ++k) {
            if (k > max_nest_parts)
                return refused("more than " + std::to_string(max_nest_parts) + " jobs");
            TNestListJob job;
            job.job_file = ini.ReadString(s, indexed("Job", k), "");
            const std::string text = ini.ReadString(s, indexed("Quantity", k), "");
            // from_chars reads only digits with an optional minus, so "3.0", "+3", an empty or
            // missing Quantity, and 0 are all refused.
            std::int64_t q = 0;
            const auto [ptr, e] = std::from_chars(text.data(), text.data() + text.size(), q);
            if (e != std::errc() || ptr != text.data() + text.size() || q < 1 ||
                q > max_part_quantity)
                return refused(indexed("Quantity", k) + " must be a whole number from 1 to " +
                               std::to_string(max_part_quantity));
            job.quantity = q;
            list.jobs.push_back(std::move(job));
        }
        // list is set only when every key was read; a refusal or a TIniFileError leaves it empty.
        out.list = std::move(list);
    } catch (const TIniFileError& e) {
        out.refusal = e.what();
    }
    return out;
}

bool save_nest_list(const std::string& file_name, const TNestListDocument& list,
                    const TMessageSink& sink) {
    try {
        // Reading the existing file first keeps its other sections and keys; a missing file starts
        // empty.
        TIniFile ini(file_name);
        const std::string s = nest_list_section;
        ini.WriteString(s, "Clearance", number_text(list.clearance));
        ini.WriteString(s, "Margin", number_text(list.margin));
        // Keys of a longer list saved before are emptied: a list ends at its first empty key.
        const auto write_all = [&](const char* key, std::size_t count, auto&& text_of) {
            std::size_t k = 1;
            for (; k <= count; ++k)
                ini.WriteString(s, indexed(key, k), text_of(k - 1));
            // A list of 1 sheet saved over a list of 3 writes Sheet1, empties Sheet2 and Sheet3,
            // and stops at Sheet4, which does not exist. Loading then stops at the empty Sheet2.
            for (; ini.ValueExists(s, indexed(key, k)); ++k)
                ini.WriteString(s, indexed(key, k), "");
        };
        write_all("Sheet", list.sheets.size(), [&](std::size_t i) {
            return number_text(list.sheets[i].width) + " x " + number_text(list.sheets[i].height);
        });
        write_all("Job", list.jobs.size(), [&](std::size_t i) { return list.jobs[i].job_file; });
        write_all("Quantity", list.jobs.size(),
                  [&](std::size_t i) { return std::to_string(list.jobs[i].quantity); });
        // Nothing reaches the disk before this single write, so a failure anywhere above leaves
        // the file as it was.
        ini.UpdateFile();
        return true;
    } catch (const TIniFileError& e) {
        if (sink) sink(e.what());
    }
    return false;
}
