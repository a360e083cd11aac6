// Touchstone v1 one-port (.s1p) measurements.
#pragma once

#include <QByteArrayView>
#include <QString>
#include <vector>

#include "core/complex.h"

struct TS1PPoint {
  double FreqHz = 0.0;
  complex Z;  // antenna impedance, Ω
};

using TS1PData = std::vector<TS1PPoint>;

// Reads a whole file. On failure returns false with the reader's message in `error`
// and leaves `data` and `refOhm` untouched. What is not a regular file, and a file
// larger than kS1PFileMaxBytes, is refused unread.
bool LoadS1P(const QString& fileName, TS1PData& data, double& refOhm, QString& error);
// The same reader on the file's bytes (UTF-8 or, line by line, Latin-1) or on text
// already in memory (tests, fuzzing).
bool LoadS1PFromBytes(QByteArrayView bytes, TS1PData& data, double& refOhm, QString& error);
bool LoadS1PFromText(const QString& text, TS1PData& data, double& refOhm, QString& error);

// Linear interpolation of the impedance; false (and z = 0) outside the measured range.
bool S1PImpedanceAt(const TS1PData& data, double freqHz, complex& z);
