#pragma once
// One QApplication for the whole test program (the platform is offscreen). It
// is never destroyed: at exit Qt's own statics may already be gone.

#include <QApplication>

inline QApplication& test_application() {
    static int argc = 1;
    static char name[] = "app_tests";
    static char* argv[] = {name, nullptr};
    static QApplication* app = new QApplication(argc, argv);
    return *app;
}
