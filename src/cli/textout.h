// Machine-readable output of vindulo-cli: numbers always with "." and the shortest
// text that reads back to the same value, and a small JSON writer that keeps the
// order in which fields are written.
#pragma once

#include <QString>
#include <string>
#include <vector>

// Shortest round-trip text of a number (ShortestDot): "0" for −0, "null" in JSON / empty
// in CSV for NaN and infinities.
std::string NumberText(double x);
std::string NumberText(float x);

// A CSV cell (UTF-8): as it is, or in double quotes with each quote doubled when it
// holds a comma, a quote or a line break.
std::string CsvField(const QString& text);

class TJsonWriter {
 public:
  TJsonWriter& BeginObject(const char* key = nullptr);
  TJsonWriter& EndObject();
  TJsonWriter& BeginArray(const char* key = nullptr);
  TJsonWriter& EndArray();
  TJsonWriter& Number(const char* key, double value);
  TJsonWriter& Integer(const char* key, long long value);
  TJsonWriter& Bool(const char* key, bool value);
  TJsonWriter& String(const char* key, const QString& value);
  // A complex value as {"R": re, "X": im} (or other part names).
  TJsonWriter& Pair(const char* key, const char* first, double a, const char* second, double b);
  std::string Text() const { return FOut + "\n"; }

 private:
  void Key(const char* key);
  std::string FOut;
  std::vector<bool> FFirst;  // per open container: no element written yet
};
