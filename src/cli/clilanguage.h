// The language of vindulo-cli's human texts (help, messages, captions, the readout).
// The CSV and JSON output, the command and option names never change with it.
#pragma once

#include <QString>
#include <QStringList>

#include "io/language.h"

// Takes "--lang nb|en" (or "--lang=…") out of the arguments, wherever it stands. False
// with a message (in Norwegian: no language is chosen yet) when the value is missing or
// unknown or the option is given twice; `language` is then Norwegian.
bool TakeLanguageOption(QStringList& args, TLanguage& language, QString& error);

// While it lives, texts come out in Norwegian whatever the chosen language: the texts
// inside the CSV and JSON output are part of what scripts read and never change with it.
class TNorwegianOutputTexts {
 public:
  TNorwegianOutputTexts();
  ~TNorwegianOutputTexts();
  TNorwegianOutputTexts(const TNorwegianOutputTexts&) = delete;
  TNorwegianOutputTexts& operator=(const TNorwegianOutputTexts&) = delete;

 private:
  TLanguage FSaved;
};
