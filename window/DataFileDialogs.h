#pragma once
// The open and save dialogs of the job data file commands.

#include <QStringList>

#include <string>

class QFileDialog;

// The filter as the commands describe it: pairs of a text and its pattern, all
// separated by "|", e.g. "ConeFiles (*.cone)|*.cone|All Files (*.*)|*.*".
// Without a description only "All Files (*.*)|*.*".
std::string data_file_filter(const std::string& description, const std::string& extension);

// The same filter in the form QFileDialog takes. Qt reads the patterns from
// the parentheses, and "*.*" there would hide files without an extension, so
// it becomes "*".
QStringList qt_name_filters(const std::string& filter);

// Set up the dialogs without showing them. Opening may name a file that does
// not exist (it reads as empty); its file name field is left as it was.
void prepare_open_dialog(QFileDialog& dialog, const std::string& description,
                         const std::string& extension, const std::string& data_folder);
void prepare_save_dialog(QFileDialog& dialog, const std::string& description,
                         const std::string& extension, const std::string& data_folder);

// Show the dialog; return the chosen file name, or "" when cancelled.
std::string file_open_execute(QFileDialog& OpenDialog1, const std::string& description,
                              const std::string& extension, const std::string& data_folder);
std::string file_save_execute(QFileDialog& SaveDialog1, const std::string& description,
                              const std::string& extension, const std::string& data_folder);
