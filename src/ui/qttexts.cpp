#include "ui/qttexts.h"

#include <QCoreApplication>
#include <QTranslator>

bool InstallNorwegianQtTexts() {
  // Lives as long as the application; a second call reuses it.
  static QTranslator* translator = nullptr;
  if (translator) return true;
  auto* t = new QTranslator(QCoreApplication::instance());
  if (!t->load(QStringLiteral(":/translations/qt_nb.qm"))) {
    delete t;
    return false;
  }
  QCoreApplication::installTranslator(t);
  translator = t;
  return true;
}
