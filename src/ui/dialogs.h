// Every message box, question, text prompt and file dialog of the window goes through
// this interface. The program passes TQtDialogs; tests pass a scripted one that records
// what was shown and answers as told, so no test ever waits on a dialog.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <memory>

class QAbstractButton;
class QMessageBox;
class QWidget;

class TDialogs {
 public:
  virtual ~TDialogs() = default;
  // A box with one OK button.
  virtual void Warning(QWidget* parent, const QString& title, const QString& text) = 0;
  virtual void Information(QWidget* parent, const QString& title, const QString& text) = 0;
  virtual void Error(QWidget* parent, const QString& title, const QString& text) = 0;
  // A question with named buttons, in the order given; the index of the chosen button.
  // Escape and the window's close button choose `cancelButton`; with −1 the box can only
  // be answered with a button.
  virtual int Question(QWidget* parent, const QString& title, const QString& text, const QStringList& buttons,
                       int cancelButton) = 0;
  // A one-line text prompt; false when cancelled.
  virtual bool AskText(QWidget* parent, const QString& title, const QString& prompt, QString& value) = 0;
  // An existing file chosen by the user, or empty. `filters` holds entries like
  // "Touchstone S1P (*.s1p *.S1P)".
  virtual QString OpenFile(QWidget* parent, const QString& title, const QString& startFolder,
                           const QStringList& filters) = 0;
  // A file name to save to, or empty.
  virtual QString SaveFile(QWidget* parent, const QString& title, const QString& startPath,
                           const QString& filter) = 0;
  // Opens `folder` in the desktop's file manager; false when there is none to open it.
  virtual bool OpenFolder(const QString& folder);
};

class TQtDialogs final : public TDialogs {
 public:
  void Warning(QWidget* parent, const QString& title, const QString& text) override;
  void Information(QWidget* parent, const QString& title, const QString& text) override;
  void Error(QWidget* parent, const QString& title, const QString& text) override;
  int Question(QWidget* parent, const QString& title, const QString& text, const QStringList& buttons,
               int cancelButton) override;
  bool AskText(QWidget* parent, const QString& title, const QString& prompt, QString& value) override;
  QString OpenFile(QWidget* parent, const QString& title, const QString& startFolder,
                   const QStringList& filters) override;
  QString SaveFile(QWidget* parent, const QString& title, const QString& startPath, const QString& filter) override;
};

// The save dialog of an export (a picture, values): it starts at `startPath`, and the
// chosen path gets ".<extension>" when its name does not end so. A file that is already
// there under the name so made, which the dialog did not ask about, is replaced only when
// the user says so. Empty when the user cancelled.
QString AskExportPath(TDialogs& dialogs, QWidget* parent, const QString& title, const QString& startPath,
                      const QString& filter, const QString& extension);

// The box TQtDialogs::Question shows, not yet shown; `made` gets its buttons in order.
std::unique_ptr<QMessageBox> MakeQuestionBox(QWidget* parent, const QString& title, const QString& text,
                                             const QStringList& buttons, int cancelButton,
                                             QList<QAbstractButton*>& made);
