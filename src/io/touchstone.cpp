#include "io/touchstone.h"

// Placeholder until the reader is built.
bool LoadS1P(const QString&, TS1PData&, double&, QString& error) {
  error = QString();
  return false;
}
bool LoadS1PFromText(const QString&, TS1PData&, double&, QString& error) {
  error = QString();
  return false;
}
bool S1PImpedanceAt(const TS1PData&, double, complex& z) {
  z = {};
  return false;
}
