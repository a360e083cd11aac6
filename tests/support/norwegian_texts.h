// Test programs that need no GUI application get a QCoreApplication with the program's
// Norwegian texts installed (the forms that depend on a count come from a translation)
// by including this header in one of their files.
#pragma once

#include <gtest/gtest.h>

#include <QCoreApplication>

#include "io/language.h"

class NorwegianTextsEnvironment : public ::testing::Environment {
 public:
  void SetUp() override {
    if (!QCoreApplication::instance()) {
      static int argc = 1;
      static char name[] = "test";
      static char* argv[] = {name, nullptr};
      new QCoreApplication(argc, argv);
    }
    InstallLanguage(*QCoreApplication::instance(), TLanguage::Norsk);
  }
};

inline ::testing::Environment* const kNorwegianTextsEnvironment =
    ::testing::AddGlobalTestEnvironment(new NorwegianTextsEnvironment);
