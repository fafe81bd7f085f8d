/*
 * Makes a uniquely named folder under the system temp directory on construction, from two
 * random_device draws, and removes it with all its contents on destruction; copying is deleted so
 * only one object ever removes it. write_bytes and read_bytes move whole files as raw bytes.
 */
#pragma once
// A fresh folder per test, removed afterwards, and small file helpers.

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>

class TTempFolder {
  public:
    TTempFolder() {
        std::random_device random;
        FPath = std::filesystem::temp_directory_path() /
                ("jobfile-test-" + std::to_string(random()) + "-" + std::to_string(random()));
        std::filesystem::create_directories(FPath);
    }
    ~TTempFolder() {
        std::error_code ignored;
        // The error_code overload keeps a failed removal from throwing out of the destructor.
        std::filesystem::remove_all(FPath, ignored);
    }
    TTempFolder(const TTempFolder&) = delete;
    TTempFolder& operator=(const TTempFolder&) = delete;

    // The folder with a trailing "/", as the data folder is kept.
    std::string Folder() const { return FPath.string() + "/"; }
    std::string File(const std::string& name) const { return (FPath / name).string(); }
    const std::filesystem::path& Path() const { return FPath; }

  private:
    std::filesystem::path FPath;
};

inline void write_bytes(const std::string& file_name, const std::string& bytes) {
    std::ofstream out(file_name, std::ios::binary | std::ios::trunc);
    out << bytes;
}

inline std::string read_bytes(const std::string& file_name) {
    std::ifstream in(file_name, std::ios::binary);
    // A file that cannot be opened reads as an empty string.
    return std::string(std::istreambuf_iterator<char>(in), {});
}
