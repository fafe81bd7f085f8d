#pragma once
// Calculate measures texts with the platform's fonts, so a GUI application object must exist;
// a batch run needs no display for it.

#include <QGuiApplication>

#include <cstdio>
#include <memory>

// The application object a command needs, made offscreen unless a platform is chosen; null when
// one exists already. Its start-up warnings (no runtime folder, and the like) would mix with
// the command's messages on stderr; errors still show.
inline std::unique_ptr<QGuiApplication> headless_gui() {
    if (QGuiApplication::instance()) return nullptr;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "flarepat-cli";
    static char* argv[] = {name, nullptr};
    const QtMessageHandler previous =
        qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& text) {
            if (type == QtCriticalMsg || type == QtFatalMsg)
                std::fprintf(stderr, "%s\n", qPrintable(text));
        });
    auto gui = std::make_unique<QGuiApplication>(argc, argv);
    qInstallMessageHandler(previous);
    return gui;
}
