// Dialogs for window tests: every box, question, prompt and file dialog is recorded
// and answered from a script; nothing is ever shown or waited for.
#pragma once

#include <QString>
#include <QStringList>
#include <deque>
#include <optional>
#include <vector>

#include "ui/dialogs.h"

struct TShownDialog {
  QString Kind;  // "warning", "information", "error", "question", "text", "open", "save", "folder"
  QString Title;
  QString Text;
  QStringList Buttons;
};

class TScriptedDialogs final : public TDialogs {
 public:
  std::vector<TShownDialog> Shown;
  static inline const QString kEscape = QStringLiteral("<Escape>");
  std::deque<QString> QuestionAnswers;          // the caption of the button to press, or kEscape
  std::vector<int> CancelButtons;               // each question's cancel choice
  std::deque<std::optional<QString>> TextAnswers;  // nullopt: cancel
  std::deque<QString> Files;                    // chosen files (empty: cancelled)
  std::deque<bool> FolderOpens;                 // whether a file manager opens the folder (none left: it does)

  void Warning(QWidget*, const QString& title, const QString& text) override { Shown.push_back({"warning", title, text, {}}); }
  void Information(QWidget*, const QString& title, const QString& text) override {
    Shown.push_back({"information", title, text, {}});
  }
  void Error(QWidget*, const QString& title, const QString& text) override { Shown.push_back({"error", title, text, {}}); }
  // kEscape as an answer closes the box with Escape or the close button.
  int Question(QWidget*, const QString& title, const QString& text, const QStringList& buttons,
               int cancelButton) override {
    Shown.push_back({"question", title, text, buttons});
    CancelButtons.push_back(cancelButton);
    if (QuestionAnswers.empty()) return cancelButton;
    const QString answer = QuestionAnswers.front();
    QuestionAnswers.pop_front();
    if (answer == kEscape) return cancelButton;
    return static_cast<int>(buttons.indexOf(answer));
  }
  bool AskText(QWidget*, const QString& title, const QString& prompt, QString& value) override {
    Shown.push_back({"text", title, prompt, {value}});
    if (TextAnswers.empty() || !TextAnswers.front()) {
      if (!TextAnswers.empty()) TextAnswers.pop_front();
      return false;
    }
    value = *TextAnswers.front();
    TextAnswers.pop_front();
    return true;
  }
  QString OpenFile(QWidget*, const QString& title, const QString& startFolder, const QStringList& filters) override {
    Shown.push_back({"open", title, startFolder, filters});
    return NextFile();
  }
  QString SaveFile(QWidget*, const QString& title, const QString& startPath, const QString& filter) override {
    Shown.push_back({"save", title, startPath, {filter}});
    return NextFile();
  }

  // Recorded as kind "folder" with the folder as its text; no file manager is started.
  bool OpenFolder(const QString& folder) override {
    Shown.push_back({"folder", {}, folder, {}});
    if (FolderOpens.empty()) return true;
    const bool opened = FolderOpens.front();
    FolderOpens.pop_front();
    return opened;
  }

  std::vector<TShownDialog> OfKind(const QString& kind) const {
    std::vector<TShownDialog> out;
    for (const TShownDialog& d : Shown)
      if (d.Kind == kind) out.push_back(d);
    return out;
  }

 private:
  QString NextFile() {
    if (Files.empty()) return {};
    const QString f = Files.front();
    Files.pop_front();
    return f;
  }
};
