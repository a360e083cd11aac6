// Sets or removes an environment variable for one test and puts the old value back.
#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

#ifdef _WIN32
#include <stdlib.h>

#include <string>
#endif

class EnvGuard {
 public:
#ifdef _WIN32
  // Through the wide-character environment, which the program reads: a value with letters
  // outside the ANSI code page (a user folder "Łukasz") arrives whole.
  explicit EnvGuard(const char* name)
      : FName(QString::fromLatin1(name).toStdWString()), FOld(qEnvironmentVariable(name)), FHad(qEnvironmentVariableIsSet(name)) {}
  ~EnvGuard() { Put(FHad ? FOld : QString()); }
  // A null string removes the variable.
  void Set(const QString& value) const { Put(value); }
#else
  explicit EnvGuard(const char* name) : FName(name), FOld(qgetenv(name)), FHad(qEnvironmentVariableIsSet(name)) {}
  ~EnvGuard() {
    if (FHad) qputenv(FName, FOld);
    else qunsetenv(FName);
  }
  // A null string removes the variable.
  void Set(const QString& value) const {
    if (value.isNull()) qunsetenv(FName);
    else qputenv(FName, QFile::encodeName(value));
  }
#endif
  EnvGuard(const EnvGuard&) = delete;
  EnvGuard& operator=(const EnvGuard&) = delete;

 private:
#ifdef _WIN32
  // An empty value removes the variable on Windows.
  void Put(const QString& value) const { _wputenv_s(FName.c_str(), value.toStdWString().c_str()); }

  std::wstring FName;
  QString FOld;
#else
  const char* FName;
  QByteArray FOld;
#endif
  bool FHad;
};
