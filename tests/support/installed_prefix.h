// An installed program below a folder of the test's own: <root>prefix/bin/ for the
// executable (the program folder), <root>prefix/share/vindulo/ for its data, and the
// user's XDG folders <root>xdg-config and <root>xdg-data. The environment comes back
// when the test ends.
#pragma once

#include <QDir>
#include <QString>

#include "io/folders.h"
#include "support/env_guard.h"

class TInstalledPrefix {
 public:
  // `root` ends in a slash; the data folder is left to the test.
  void Make(const QString& root) {
    Prefix = root + "prefix/";
    Bin = Prefix + "bin/";
    QDir().mkpath(Bin);
    Config.Set(root + "xdg-config");
    Data.Set(root + "xdg-data");
    SetProgramFolder(Bin);
  }

  QString Prefix, Bin;
  EnvGuard Config{"XDG_CONFIG_HOME"}, Data{"XDG_DATA_HOME"};
};
