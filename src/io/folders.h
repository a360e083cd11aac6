// Where the program keeps its files. Every folder path ends in "/".
#pragma once

#include <QString>

// The executable's folder, or the folder SetProgramFolder chose (tests).
QString ProgramFolder();
// Points ProgramFolder at another folder; an empty path returns to the executable's.
void SetProgramFolder(const QString& folder);

QString PredefinedFolder();
// "egne"; with `create` the folder (and missing parents) is made if it is not there.
QString OwnFolder(bool create = false);
// Old folder 1 ("tunere" beside the executable) and old folder 2 ("egne" in the
// per-user folder), read once by the migration.
QString OldFolder1();
QString OldFolder2();
// The per-user folder of earlier versions ("Vindulo"), holding old folder 2 and the old settings file.
QString UserAppFolder();

QString SettingsPath();
QString OldSettingsPath();

// Whether two paths name the same file as the file system sees it (letter case
// ignored where the file system ignores it).
bool SameFileName(const QString& a, const QString& b);
