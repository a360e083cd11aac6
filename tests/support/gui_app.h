// Text drawing and widgets need a GUI application; the tests run it on the offscreen
// platform, with one screen of the window's designed size, 1280 × 800. Every test program
// that draws creates it once through this.
#pragma once

#include <QApplication>

inline void EnsureGuiApplication() {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" VINDULO_FIXTURES_DIR "/offscreen_1280x800.json");
  if (!QCoreApplication::instance()) {
    static int argc = 1;
    static char name[] = "test_ui";
    static char* argv[] = {name, nullptr};
    new QApplication(argc, argv);
  }
}
