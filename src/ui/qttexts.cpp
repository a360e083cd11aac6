#include "ui/qttexts.h"

#include <QCoreApplication>

#include "io/language.h"

bool InstallNorwegianQtTexts() {
  QCoreApplication* app = QCoreApplication::instance();
  return app && InstallLanguage(*app, TLanguage::Norsk);
}
