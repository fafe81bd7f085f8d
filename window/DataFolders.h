#pragma once
// The per-user data folder (the default job file and the dialogs' start
// folder) and the folder that holds the help page.

#include <stdexcept>
#include <string>

// Raised when the data folder cannot be created; names the folder.
class EDataFolderError : public std::runtime_error {
  public:
    explicit EDataFolderError(const std::string& folder);
    const std::string& Folder() const { return FFolder; }

  private:
    std::string FFolder;
};

// <user data location>/Vextral/Flarepat/ with a trailing "/", created with its
// parents when missing (Library/Application Support on macOS,
// $XDG_DATA_HOME or ~/.local/share on Linux). Throws EDataFolderError.
std::string GetMyAppData();

// The folder holding Flarepat.html, with a trailing "/": the bundle's
// Contents/Resources, <prefix>/share/flarepat when installed, else the
// source tree's resources/ for a program run from its build folder.
std::string get_install_path();

// The same for an executable living in exe_dir.
std::string install_path_for(const std::string& exe_dir);
