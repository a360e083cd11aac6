// Text drawing and widgets need a GUI application; the tests run it on the offscreen
// platform, with one screen of the window's designed size, 1280 × 800. Every test program
// that draws creates it once through this.
#pragma once

#include <QApplication>

inline void EnsureGuiApplication() {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
    // The platform's arguments are split at ':', so a Windows drive ("Z:") is left out:
    // the path then names the file on the current drive.
    QByteArray config = VINDULO_FIXTURES_DIR "/offscreen_1280x800.json";
    if (config.size() > 2 && config[1] == ':') config = config.mid(2);
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + config);
  }
  if (!QCoreApplication::instance()) {
    static int argc = 1;
    static char name[] = "test_ui";
    static char* argv[] = {name, nullptr};
    new QApplication(argc, argv);
  }
}
