// The language of the program's texts in a test: a test that checks English output holds
// an EnglishTexts for its duration, which puts back the language that was installed.
#pragma once

#include <gtest/gtest.h>

#include <QCoreApplication>

#include "io/language.h"

class LanguageGuard {
 public:
  explicit LanguageGuard(TLanguage language) : FBefore(InstalledLanguage()) {
    InstallLanguage(*QCoreApplication::instance(), language);
  }
  ~LanguageGuard() { InstallLanguage(*QCoreApplication::instance(), FBefore); }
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
