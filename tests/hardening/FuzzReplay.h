// Replays kept inputs through a fuzz target built into the test (see Replay*.cpp): each input
// must pass every invariant the target checks.
#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace hardening {

using TFuzzTarget = int (*)(const std::uint8_t*, std::size_t);

// The regular files of Folder whose name ends in Suffix (any name for an empty Suffix). A
// folder that is missing fails the test: a replay of nothing would pass unseen.
inline std::vector<std::filesystem::path> inputs_in(const std::filesystem::path& Folder,
                                                    const std::string& Suffix = "") {
    std::vector<std::filesystem::path> files;
    std::error_code ec;
    if (!std::filesystem::is_directory(Folder, ec)) {
        ADD_FAILURE() << "no folder " << Folder;
        return files;
    }
    for (const auto& entry : std::filesystem::directory_iterator(Folder, ec)) {
        const std::string name = entry.path().filename().string();
        if (entry.is_regular_file() && name.size() >= Suffix.size() &&
            name.compare(name.size() - Suffix.size(), Suffix.size(), Suffix) == 0)
            files.push_back(entry.path());
    }
    return files;
}

inline void replay(TFuzzTarget Target, const std::vector<std::filesystem::path>& Inputs) {
    ASSERT_FALSE(Inputs.empty());
    for (const auto& file : Inputs) {
        std::ifstream in(file, std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(in)), {});
        try {
            Target(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
        } catch (const std::exception& e) {
            ADD_FAILURE() << file << ": " << e.what();
        }
    }
}

inline std::filesystem::path fixtures(const std::string& Folder) {
    return std::filesystem::path(FLAREPAT_FIXTURES) / Folder;
}

} // namespace hardening
