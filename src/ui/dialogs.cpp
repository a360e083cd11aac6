/*
 * Carries out the TDialogs interface with Qt's modal dialogs, each of which returns once the user
 * has answered. Question is split so that MakeQuestionBox can build the box without showing it.
 * AskExportPath goes only through the interface, so it works with whichever TDialogs it is given.
 * For the functions that return a path, an empty string means that the user cancelled.
 */
#include "ui/dialogs.h"

#include <QCoreApplication>
#include <QAbstractButton>
#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QUrl>

#include "app/exports.h"
#include "io/fileio.h"

void TQtDialogs::Warning(QWidget* parent, const QString& title, const QString& text) {
  QMessageBox::warning(parent, title, text);
}

void TQtDialogs::Information(QWidget* parent, const QString& title, const QString& text) {
  QMessageBox::information(parent, title, text);
}

void TQtDialogs::Error(QWidget* parent, const QString& title, const QString& text) {
  QMessageBox::critical(parent, title, text);
}

// The caller owns the box and the box owns its buttons, so the pointers in `made` hold only as
// long as the box lives.
std::unique_ptr<QMessageBox> MakeQuestionBox(QWidget* parent, const QString& title, const QString& text,
                                             const QStringList& buttons, int cancelButton,
                                             QList<QAbstractButton*>& made) {
  auto box = std::make_unique<QMessageBox>(QMessageBox::Question, title, text, QMessageBox::NoButton, parent);
  // Emptied first, so that an index in `made` equals the index in `buttons`.
  made.clear();
  for (qsizetype i = 0; i < buttons.size(); ++i)
    made.append(box->addButton(buttons[i], i == cancelButton ? QMessageBox::RejectRole : QMessageBox::ActionRole));
  // Escape and the close button of the title bar then mean this choice, and nothing else.
  if (cancelButton >= 0 && cancelButton < made.size()) box->setEscapeButton(made[cancelButton]);
  return box;
}

int TQtDialogs::Question(QWidget* parent, const QString& title, const QString& text, const QStringList& buttons,
                         int cancelButton) {
  QList<QAbstractButton*> made;
  const std::unique_ptr<QMessageBox> box = MakeQuestionBox(parent, title, text, buttons, cancelButton, made);
  box->exec();
  // With buttons of one's own, the result of exec is not their index, so the clicked button is
  // looked up instead. Gives -1 if none of them was clicked.
  return static_cast<int>(made.indexOf(box->clickedButton()));
}

// `value` is both the suggested text and the answer, and is left untouched on cancel. An empty
// text that is accepted still returns true.
bool TQtDialogs::AskText(QWidget* parent, const QString& title, const QString& prompt, QString& value) {
  bool ok = false;
  const QString answer = QInputDialog::getText(parent, title, prompt, QLineEdit::Normal, value, &ok);
  if (ok) value = answer;
  return ok;
}

QString TQtDialogs::OpenFile(QWidget* parent, const QString& title, const QString& startFolder,
                             const QStringList& filters) {
  QFileDialog dialog(parent, title, startFolder);
  dialog.setFileMode(QFileDialog::ExistingFile);
  dialog.setNameFilters(filters);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
  return dialog.selectedFiles().constFirst();
}

QString TQtDialogs::SaveFile(QWidget* parent, const QString& title, const QString& startPath, const QString& filter) {
  return QFileDialog::getSaveFileName(parent, title, startPath, filter);
}

// Has a body in the base class, so TQtDialogs inherits it; another implementation overrides it to
// keep the desktop out.
bool TDialogs::OpenFolder(const QString& folder) { return QDesktopServices::openUrl(QUrl::fromLocalFile(folder)); }

QString AskExportPath(TDialogs& dialogs, QWidget* parent, const QString& title, const QString& startPath,
                      const QString& filter, const QString& extension) {
  const QString chosen = dialogs.SaveFile(parent, title, startPath, filter);
  if (chosen.isEmpty()) return {};
  const QString path = WithExtension(chosen, extension);
  // An unchanged path was already confirmed in the save dialog. If "kart" became "kart.png", the
  // dialog asked only about "kart", so an existing "kart.png" needs its own question.
  if (path == chosen || !PathExists(path)) return path;
  const int answer = dialogs.Question(
      parent, title,
      QCoreApplication::translate("Dialogs", "Filen %1 finnes allerede. Vil du erstatte den?")
          .arg(QDir::toNativeSeparators(path)),
      {QCoreApplication::translate("Dialogs", "Erstatt"), QCoreApplication::translate("Dialogs", "Avbryt")}, 1);
  // Only button 0 replaces the file; button 1, which Escape also means, gives an empty path.
  return answer == 0 ? path : QString();
}
