// Sets or removes an environment variable for one test and puts the old value back.
#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

class EnvGuard {
 public:
  explicit EnvGuard(const char* name) : FName(name), FOld(qgetenv(name)), FHad(qEnvironmentVariableIsSet(name)) {}
  ~EnvGuard() {
    if (FHad) qputenv(FName, FOld);
    else qunsetenv(FName);
  }
  EnvGuard(const EnvGuard&) = delete;
  EnvGuard& operator=(const EnvGuard&) = delete;
  // A null string removes the variable.
  void Set(const QString& value) const {
    if (value.isNull()) qunsetenv(FName);
    else qputenv(FName, QFile::encodeName(value));
  }

 private:
  const char* FName;
  QByteArray FOld;
  bool FHad;
};
