// Text drawing needs a GUI application, and a test program that only paints links no
// widgets: a QGuiApplication on the offscreen platform, registered once per program.
#pragma once

#include <gtest/gtest.h>

#include <QGuiApplication>

#include "io/language.h"

inline void EnsurePaintApplication() {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  if (!QCoreApplication::instance()) {
    static int argc = 1;
    static char name[] = "test_draw";
    static char* argv[] = {name, nullptr};
    InstallLanguage(*new QGuiApplication(argc, argv), TLanguage::Norsk);
  }
}

class PaintEnvironment : public ::testing::Environment {
 public:
  void SetUp() override { EnsurePaintApplication(); }
};

inline ::testing::Environment* const kPaintEnvironment = ::testing::AddGlobalTestEnvironment(new PaintEnvironment);
