// The language of the program's texts in a test: a test that checks English output holds
// an EnglishTexts for its duration, which puts back the language that was installed.
#pragma once

#include <gtest/gtest.h>

#include <QCoreApplication>

#include "io/language.h"

class LanguageGuard {
 public:
  // Needs the test program's application (a test that has none fails here).
  explicit LanguageGuard(TLanguage language) : FBefore(InstalledLanguage()) {
    if (QCoreApplication* app = QCoreApplication::instance()) EXPECT_TRUE(InstallLanguage(*app, language));
    else ADD_FAILURE() << "no application to install the language into";
  }
  ~LanguageGuard() {
    if (QCoreApplication* app = QCoreApplication::instance()) InstallLanguage(*app, FBefore);
  }
  LanguageGuard(const LanguageGuard&) = delete;
  LanguageGuard& operator=(const LanguageGuard&) = delete;

 private:
  TLanguage FBefore;
};

class EnglishTexts : public LanguageGuard {
 public:
  EnglishTexts() : LanguageGuard(TLanguage::English) {}
};

// A test fixture whose tests all run in English.
class EnglishTextsTest : public ::testing::Test {
 private:
  EnglishTexts FEnglish;
};
