#pragma once
// What the window remembers between runs: its geometry and tab, the sheet
// entries, the folder last used for each kind of file and the recent job files.
// Kept with QSettings under the organisation and application names.

#include <QByteArray>
#include <QString>
#include <QStringList>

// The kinds of file whose folders are remembered apart.
enum class TFileKind { Job, Drawing, Print };

class TAppSettings {
  public:
    static constexpr int MaxRecentFiles = 8;

    QByteArray Geometry() const;
    void SetGeometry(const QByteArray& value);
    int Tab() const; // -1 when none was kept
    void SetTab(int value);

    // The sheet entries; null when never kept (the window's defaults stay).
    QString SheetEntry(const char* name) const;
    void SetSheetEntry(const char* name, const QString& text);

    // The folder last used for kind, else the user's documents folder (else home).
    QString StartFolder(TFileKind kind) const;
    // Remembers the folder holding file_name for kind.
    void RememberFile(TFileKind kind, const QString& file_name);

    // Most recent first, at most MaxRecentFiles, no duplicates.
    QStringList RecentFiles() const;
    void AddRecentFile(const QString& file_name);
    void RemoveRecentFile(const QString& file_name);
};
