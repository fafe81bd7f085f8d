#pragma once
// One QApplication for the whole test program (the platform is offscreen). It
// is never destroyed: at exit Qt's own statics may already be gone.
//
// The window keeps settings between runs; a test program keeps its own in a
// scratch folder, so that no run sees what the user or another run left.

#include <QApplication>
#include <QSettings>
#include <QTemporaryDir>

inline QApplication& test_application() {
    static QTemporaryDir* config = [] {
        auto* dir = new QTemporaryDir;
        qputenv("XDG_CONFIG_HOME", dir->path().toUtf8());
        return dir;
    }();
    static int argc = 1;
    static char name[] = "app_tests";
    static char* argv[] = {name, nullptr};
    static QApplication* app = new QApplication(argc, argv);
    (void)config;
    return *app;
}

// Forgets every setting the window kept, so that a test starts as a first run.
inline void forget_settings(const char* organisation, const char* application) {
    QSettings(organisation, application).clear();
}
