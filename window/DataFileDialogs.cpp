/*
 * Builds the filter text of the job data file commands, turns it into Qt name filters, sets up a
 * reused QFileDialog for opening or saving and runs it. The execute functions go from
 * prepare_open_dialog or prepare_save_dialog through prepare_dialog, which sets the filters,
 * default suffix and start folder, and then to chosen_file, which shows the dialog and returns the
 * name. File names cross between std::string and QString only through QFile::encodeName and
 * decodeName, so both directions use the same local file name encoding.
 */
#include "DataFileDialogs.h"

#include <QAbstractItemView>
#include <QCompleter>
#include <QFile>
#include <QFileDialog>

namespace {

const char* const all_files_filter = "All Files (*.*)|*.*";

// Example: "ConeFiles (*.cone)" with "*.cone" stays "ConeFiles (*.cone)"; "All Files (*.*)" with
// "*.*" becomes "All Files (*)"; a pattern "*.a;*.b" gives "(*.a *.b)". A text without a closing
// ")" is kept whole and the pattern is appended to it.
QString qt_filter_entry(QString text, QString pattern) {
    // The text's own "(...)" is replaced by the pattern Qt is to use.
    const int open = text.lastIndexOf(QLatin1Char('('));
    if (open >= 0 && text.endsWith(QLatin1Char(')'))) text = text.left(open).trimmed();
    pattern.replace(QLatin1Char(';'), QLatin1Char(' '));
    QStringList patterns = pattern.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    for (QString& p : patterns)
        if (p == QLatin1String("*.*")) p = QStringLiteral("*");
    return text + QStringLiteral(" (") + patterns.join(QLatin1Char(' ')) + QLatin1Char(')');
}

// Returns "" both on cancel and on an accepted dialog with nothing selected, so callers can test
// only for empty.
std::string chosen_file(QFileDialog& dialog) {
    const int answer = dialog.exec();
    // Return on a typed name closes the dialog but not the name's completion box, a window of
    // its own that would float over the drawing until the next click.
    for (QCompleter* completer : dialog.findChildren<QCompleter*>())
        if (QAbstractItemView* box = completer->popup()) box->hide();
    if (answer != QDialog::Accepted) return {};
    const QStringList files = dialog.selectedFiles();
    // Only the first selected file counts; the name is encoded for the local file system rather
    // than as UTF-8.
    return files.isEmpty() ? std::string() : QFile::encodeName(files.first()).toStdString();
}

void prepare_dialog(QFileDialog& dialog, const std::string& filter, const std::string& extension,
                    const std::string& data_folder) {
    dialog.setNameFilters(qt_name_filters(filter));
    dialog.setDefaultSuffix(QString::fromStdString(extension));
    dialog.setDirectory(QFile::decodeName(QByteArray::fromStdString(data_folder)));
}

} // namespace

// The description is joined straight to "Files" with no space, e.g. "Cone" and "cone" give
// "ConeFiles (*.cone)|*.cone|All Files (*.*)|*.*".
std::string data_file_filter(const std::string& description, const std::string& extension) {
    if (description.empty()) return all_files_filter;
    return description + "Files (*." + extension + ")|*." + extension + "|" + all_files_filter;
}

QStringList qt_name_filters(const std::string& filter) {
    const QStringList parts = QString::fromStdString(filter).split(QLatin1Char('|'));
    QStringList filters;
    // Parts are read two at a time as text and pattern; an odd last part without a pattern is
    // dropped, and "" gives one empty part and so no filter.
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2)
        filters << qt_filter_entry(parts[i], parts[i + 1]);
    return filters;
}

void prepare_open_dialog(QFileDialog& dialog, const std::string& description,
                         const std::string& extension, const std::string& data_folder) {
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::AnyFile);
    prepare_dialog(dialog, data_file_filter(description, extension), extension, data_folder);
}

void prepare_save_dialog(QFileDialog& dialog, const std::string& description,
                         const std::string& extension, const std::string& data_folder) {
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    // The save filter always names the job type, even without a description.
    prepare_dialog(
        dialog, description + "Files (*." + extension + ")|*." + extension + "|" + all_files_filter,
        extension, data_folder);
    // Clears any name left in the field by an earlier use of the same dialog; a caller may then
    // propose its own.
    dialog.selectFile(QString());
}

std::string file_open_execute(QFileDialog& OpenDialog1, const std::string& description,
                              const std::string& extension, const std::string& data_folder) {
    prepare_open_dialog(OpenDialog1, description, extension, data_folder);
    return chosen_file(OpenDialog1);
}

std::string file_save_execute(QFileDialog& SaveDialog1, const std::string& description,
                              const std::string& extension, const std::string& data_folder) {
    prepare_save_dialog(SaveDialog1, description, extension, data_folder);
    return chosen_file(SaveDialog1);
}
