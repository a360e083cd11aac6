#include "ui/dialogs.h"

#include <QAbstractButton>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>

void TQtDialogs::Warning(QWidget* parent, const QString& title, const QString& text) {
  QMessageBox::warning(parent, title, text);
}

void TQtDialogs::Information(QWidget* parent, const QString& title, const QString& text) {
  QMessageBox::information(parent, title, text);
}

void TQtDialogs::Error(QWidget* parent, const QString& title, const QString& text) {
  QMessageBox::critical(parent, title, text);
}

int TQtDialogs::Question(QWidget* parent, const QString& title, const QString& text, const QStringList& buttons) {
  QMessageBox box(QMessageBox::Question, title, text, QMessageBox::NoButton, parent);
  QList<QAbstractButton*> made;
  for (const QString& caption : buttons) made.append(box.addButton(caption, QMessageBox::ActionRole));
  box.exec();
  return static_cast<int>(made.indexOf(box.clickedButton()));
}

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
