// The Qt application the drawing benchmarks need (offscreen unless a platform is set).
#pragma once

#include <QCoreApplication>
#include <QGuiApplication>

inline void EnsureGuiApp() {
  if (QCoreApplication::instance()) return;
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  static int argc = 1;
  static char name[] = "vindulo-bench";
  static char* argv[] = {name, nullptr};
  static QGuiApplication app(argc, argv);
}
