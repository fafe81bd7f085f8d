/*
 * Reads and writes the user's settings through QSettings, keyed by the organisation and
 * application names. Each accessor opens its own store for one value and drops it at the end of
 * the call. The start folders for file dialogs fall back to the documents folder, then to the home
 * folder. The recent-file list is kept newest first, without empty entries or duplicates, and
 * capped at MaxRecentFiles.
 */
#include "AppSettings.h"

#include "AppIdentity.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

#include <memory>

namespace {

// Written back when it goes, after each change.
std::unique_ptr<QSettings> store() {
    return std::make_unique<QSettings>(QString::fromLatin1(organisation_name),
                                       QString::fromLatin1(application_name));
}

QString kind_key(TFileKind kind) {
    switch (kind) {
    case TFileKind::Job:
        return QStringLiteral("folders/job");
    case TFileKind::Drawing:
        return QStringLiteral("folders/drawing");
    case TFileKind::Print:
        return QStringLiteral("folders/print");
    }
    // Reached only for a value outside the three listed kinds.
    return QStringLiteral("folders/other");
}

const QString recent_key = QStringLiteral("recent/files");

} // namespace

QByteArray TAppSettings::Geometry() const {
    return store()->value("window/geometry").toByteArray();
}

void TAppSettings::SetGeometry(const QByteArray& value) {
    store()->setValue("window/geometry", value);
}

int TAppSettings::Tab() const {
    bool ok = false;
    const int tab = store()->value("window/tab").toInt(&ok);
    // A missing or non-numeric entry gives -1.
    return ok ? tab : -1;
}

void TAppSettings::SetTab(int value) {
    store()->setValue("window/tab", value);
}

QString TAppSettings::SheetEntry(const char* name) const {
    const QVariant v = store()->value(QStringLiteral("sheet/") + QLatin1String(name));
    // A missing key gives a null string, while a kept empty text comes back as an empty one.
    return v.isValid() ? v.toString() : QString();
}

void TAppSettings::SetSheetEntry(const char* name, const QString& text) {
    // An empty text is kept as such, so that it is not mistaken for "never kept".
    store()->setValue(QStringLiteral("sheet/") + QLatin1String(name), text.isNull() ? "" : text);
}

QString TAppSettings::StartFolder(TFileKind kind) const {
    const QString kept = store()->value(kind_key(kind)).toString();
    // A kept folder is used only while it still exists as a directory.
    if (!kept.isEmpty() && QFileInfo(kept).isDir()) return kept;
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (!documents.isEmpty() && QFileInfo(documents).isDir()) return documents;
    return QDir::homePath();
}

void TAppSettings::RememberFile(TFileKind kind, const QString& file_name) {
    // Only the file's folder is kept, as an absolute path.
    store()->setValue(kind_key(kind), QFileInfo(file_name).absolutePath());
}

QStringList TAppSettings::RecentFiles() const {
    QStringList files = store()->value(recent_key).toStringList();
    files.removeAll(QString());
    files.removeDuplicates();
    // Trimming from the end keeps the newest entries.
    while (files.size() > MaxRecentFiles)
        files.removeLast();
    return files;
}

void TAppSettings::AddRecentFile(const QString& file_name) {
    QStringList files = RecentFiles();
    const QString full = QFileInfo(file_name).absoluteFilePath();
    // An existing entry moves to the front: adding b to [a, b, c] gives [b, a, c].
    files.removeAll(full);
    files.prepend(full);
    while (files.size() > MaxRecentFiles)
        files.removeLast();
    store()->setValue(recent_key, files);
}

void TAppSettings::RemoveRecentFile(const QString& file_name) {
    QStringList files = RecentFiles();
    // Matching is by absolute path, so a relative name still finds its stored entry.
    files.removeAll(QFileInfo(file_name).absoluteFilePath());
    store()->setValue(recent_key, files);
}
