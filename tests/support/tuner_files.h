// Tuner files as a person writes them, for tests that put them in a folder.
#pragma once

#include <QByteArray>

// The smallest readable tuner: a name, one coil and one capacitor.
inline QByteArray SmallTunerFile(const char* navn) {
  return QByteArray("[Tuner]\r\nNavn=") + navn + "\r\nL_uH=1\r\nC_pF=10\r\n";
}

// A hand-made own tuner whose file name does not follow its name: a comment on top and
// one inside [Tuner], a key the program does not know and a section of the user's own.
inline const QByteArray kHandMadeTuner =
    "; Kjøpt brukt i 2019\r\n[Tuner]\r\nNavn=Min tuner\r\n; fra lokket\r\nSerienummer=ABC-123\r\n"
    "L_uH=0.1; 0.2\r\nC_pF=10; 20\r\n\r\n[Notater]\r\nStemt=ja\r\n";
