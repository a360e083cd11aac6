// Runs a test body under a chosen default locale and restores the previous one.
#pragma once

#include <QLocale>

class LocaleGuard {
 public:
  explicit LocaleGuard(const QLocale& l) : FSaved(QLocale()) { QLocale::setDefault(l); }
  ~LocaleGuard() { QLocale::setDefault(FSaved); }
  LocaleGuard(const LocaleGuard&) = delete;
  LocaleGuard& operator=(const LocaleGuard&) = delete;

 private:
  QLocale FSaved;
};
