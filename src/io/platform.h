// The few things that differ between the systems the program runs on and are not
// file operations (those are in io/fileio): the program's arguments, its standard
// streams, and the folders the system names for the program and the user.
#pragma once

#include <QString>
#include <QStringList>

// The arguments after the program's name as the system gives them. On Linux they are
// bytes (a name that is not UTF-8 keeps its bytes, see DecodedPath); on Windows the
// UTF-16 command line, whatever the console's code page.
QStringList ProgramArguments(int argc, char** argv);
// Standard output and standard error carry bytes as they are written (no "\n" turned
// into "\r\n" on Windows), so text and PNG output are the same on every system.
void UseBinaryStandardStreams();
// A window program on Windows has no console; one started from a console answers
// --version there. Nothing to do elsewhere.
void AttachToParentConsole();
// The running executable's full path; empty when the system does not say.
QString ExecutablePath();

#ifdef _WIN32
// The user's roaming application-data folder (%APPDATA%, with "/" and no trailing
// "/"): the APPDATA variable when it is an absolute path, else the folder the system
// names; empty when there is none.
QString RoamingAppDataFolder();
// The user's local application-data folder (%LOCALAPPDATA%), found the same way.
QString LocalAppDataFolder();
// The user's profile folder (%USERPROFILE%); empty when there is none.
QString UserProfileFolder();
// The error of a failed Windows call as the program's words: the reason phrase of
// FileErrorText for the error number it amounts to, or "systemfeil nr. N".
QString WinErrorText(unsigned long winError);
int ErrnoOfWinError(unsigned long winError);
#endif
