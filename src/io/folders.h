// Where the program keeps its files. Every folder path ends in "/".
//
// Two layouts, decided here and nowhere else:
//  - portable: the program runs from a folder of its own (an unpacked archive, a build
//    folder) with `predefinerte` beside the executable; `egne` and `vindulo.ini` live
//    there too;
//  - installed: no `predefinerte` beside the executable, but the installed data folder
//    <prefix>/share/vindulo/predefinerte exists; the settings go to
//    $XDG_CONFIG_HOME/vindulo/ and own tuners to $XDG_DATA_HOME/vindulo/egne/.
// A program with neither counts as portable, so the start-up checks report the missing
// `predefinerte` folder as they always did.
#pragma once

#include <QString>

enum class TFolderLayout { Portable, Installed };

// The executable's folder, or the folder SetProgramFolder chose (tests).
QString ProgramFolder();
// Points ProgramFolder at another folder; an empty path returns to the executable's.
void SetProgramFolder(const QString& folder);

TFolderLayout FolderLayout();
// <prefix>/share/vindulo/ as seen from ProgramFolder (<prefix>/bin/), whether or not it exists.
QString InstalledDataFolder();
// The user's home folder: $HOME when it is an absolute path, else the one the user
// database (getpwuid) gives; empty when there is none (never the file system's root).
QString HomeFolder();
// $XDG_CONFIG_HOME/vindulo/ and $XDG_DATA_HOME/vindulo/ (defaults ~/.config, ~/.local/share);
// empty when the variable is not set and there is no home folder.
QString UserConfigFolder();
QString UserDataFolder();
// Installed without any folder for the user's files: settings and own tuners are kept
// for the session only, and nothing is written.
bool SessionOnly();

QString PredefinedFolder();
// "egne"; with `create` the folder (and missing parents) is made if it is not there.
// Empty when SessionOnly().
QString OwnFolder(bool create = false);
// Old folder 1 ("tunere" beside the executable) and old folder 2 ("egne" in the
// per-user folder), read once by the migration.
QString OldFolder1();
QString OldFolder2();
// The per-user folder of earlier versions ("Vindulo"), holding old folder 2 and the old settings file.
QString UserAppFolder();

// Empty when SessionOnly() or no settings folder can be named.
QString SettingsPath();
QString OldSettingsPath();

// Where a save dialog starts: the program folder when portable, the home folder when installed.
QString DefaultSaveFolder();

// Whether two paths name the same file as the file system sees it (letter case
// ignored where the file system ignores it).
bool SameFileName(const QString& a, const QString& b);
