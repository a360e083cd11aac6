// Dialogs for the tools that drive the window without a user: messages go to stderr,
// questions are cancelled, no file is chosen but the one file set to be opened next.
#pragma once

#include <cstdio>

#include "ui/dialogs.h"

class TSilentDialogs final : public TDialogs {
 public:
  void Warning(QWidget*, const QString& title, const QString& text) override { Print(title, text); }
  void Information(QWidget*, const QString& title, const QString& text) override { Print(title, text); }
  void Error(QWidget*, const QString& title, const QString& text) override { Print(title, text); }
  int Question(QWidget*, const QString& title, const QString& text, const QStringList&, int cancelButton) override {
    Print(title, text);
    return cancelButton;
  }
  bool AskText(QWidget*, const QString&, const QString&, QString&) override { return false; }
  QString OpenFile(QWidget*, const QString&, const QString&, const QStringList&) override {
    const QString file = NextOpenFile;
    NextOpenFile.clear();
    return file;
  }
  QString SaveFile(QWidget*, const QString&, const QString&, const QString&) override { return {}; }

  QString NextOpenFile;  // the next "open" answer, once

 private:
  static void Print(const QString& title, const QString& text) {
    std::fprintf(stderr, "[%s] %s\n", title.toUtf8().constData(), text.toUtf8().constData());
  }
};
