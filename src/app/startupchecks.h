// What the window reports once it is shown: a program started from a temporary or
// archive folder, a missing folder of predefined tuners, a program folder it cannot
// write to, tuners copied from the old folders, and tuner files it could not read.
#pragma once

#include <QString>
#include <QStringList>
#include <vector>

enum class TMessageKind { Warning, Information, Error };

struct TStartupMessage {
  TMessageKind Kind = TMessageKind::Warning;
  QString Title;
  QString Text;  // lines separated by "\n"
};

// What the checks found about the folders.
struct TFolderFacts {
  QString ProgramFolder;     // with trailing "/"
  QString TempFolder;        // the user's temporary folder, with trailing "/"
  QString PredefinedFolder;
  QString OwnFolder;
  bool Installed = false;    // installed layout: the program folder is none of the user's business
  bool PredefinedExists = true;
  bool ProgramFolderWritable = true;
  QStringList MigratedNames;
  QStringList UnreadableFiles;
  QStringList NotedFiles;    // tuners read with a note (CatalogueNotes)
  QString SettingsFolder;    // installed: where the settings go
  QString SettingsProblem;   // why no settings can be stored there (a phrase); empty when they can
  bool NoHomeFolder = false;  // nothing is saved this session (SessionOnly)
};

// The facts about the settings folder and the home folder as they are now.
void CheckSettingsFolder(TFolderFacts& facts);

// The program runs from inside the temporary folder or straight out of a zip archive.
bool RunsFromTemporaryFolder(const QString& programFolder, const QString& tempFolder);

// The boxes to show, in order, each with one OK button.
std::vector<TStartupMessage> FolderCheckMessages(const TFolderFacts& facts);

// True if the program may create files in the folder: a probe file is created and removed.
bool WriteTest(const QString& folder);

// Removes what killed writers left in the program's own folders ("egne", the settings
// folder): temporary files of the atomic writer that nobody holds.
void RemoveLeftoversInOwnFolders();

// The box when the settings could not be saved at closing.
TStartupMessage SettingsNotSavedMessage(const QString& path, const QString& reason);
