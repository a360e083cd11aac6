/*
 * Builds JSON and CSV text in memory. The JSON writer appends to one string, while a stack with
 * one flag per open container decides commas, line breaks and indentation. Values and opening
 * brackets pass through Key first, which puts the separator and any name in place. Callers must
 * close each container with its matching End call, and give names inside objects but a null key
 * inside arrays.
 */
#include "cli/textout.h"

#include <charconv>
#include <cstdio>
#include <cmath>

#include "io/numtext.h"

namespace {

// Works on UTF-8 bytes. Quotes, backslashes and control characters are escaped; letters such as
// "Ω" pass through unchanged, which JSON allows.
std::string Quoted(const QString& s) {
  std::string out = "\"";
  for (const char c : s.toStdString()) {
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      default:
        if (static_cast<unsigned char>(c) < 0x20) {
          char buf[8];
          std::snprintf(buf, sizeof buf, "\\u%04x", static_cast<unsigned>(static_cast<unsigned char>(c)));
          out += buf;
        } else {
          out += c;
        }
    }
  }
  return out + "\"";
}

}  // namespace

std::string NumberText(double x) { return ShortestDot(x); }
std::string NumberText(float x) { return ShortestDot(x); }

// For example, 5,"x" becomes "5,""x""", while plain text is returned without quotes.
std::string CsvField(const QString& text) {
  const std::string s = text.toStdString();
  if (s.find_first_of(",\"\n\r") == std::string::npos) return s;
  std::string quoted = "\"";
  for (const char c : s) {
    if (c == '"') quoted += '"';
    quoted += c;
  }
  return quoted + '"';
}

// With no container open this is the outermost value, and no separator is written. Otherwise a
// comma goes before all but the first element, and the indent is two spaces per open container.
void TJsonWriter::Key(const char* key) {
  if (!FFirst.empty()) {
    if (!FFirst.back()) FOut += ",";
    FFirst.back() = false;
    FOut += "\n" + std::string(2 * FFirst.size(), ' ');
  }
  if (key) FOut += Quoted(QString::fromUtf8(key)) + ": ";
}

TJsonWriter& TJsonWriter::BeginObject(const char* key) {
  Key(key);
  FOut += "{";
  FFirst.push_back(true);
  return *this;
}

TJsonWriter& TJsonWriter::EndObject() {
  // Read before the pop, since afterwards back() would be the parent's flag or the stack would be
  // empty. An empty object stays "{}" on one line; otherwise the bracket lines up with the
  // parent's level.
  const bool empty = FFirst.back();
  FFirst.pop_back();
  if (!empty) FOut += "\n" + std::string(2 * FFirst.size(), ' ');
  FOut += "}";
  return *this;
}

TJsonWriter& TJsonWriter::BeginArray(const char* key) {
  Key(key);
  FOut += "[";
  FFirst.push_back(true);
  return *this;
}

TJsonWriter& TJsonWriter::EndArray() {
  const bool empty = FFirst.back();
  FFirst.pop_back();
  if (!empty) FOut += "\n" + std::string(2 * FFirst.size(), ' ');
  FOut += "]";
  return *this;
}

TJsonWriter& TJsonWriter::Number(const char* key, double value) {
  Key(key);
  const std::string text = NumberText(value);
  FOut += text.empty() ? "null" : text;
  return *this;
}

TJsonWriter& TJsonWriter::Integer(const char* key, long long value) {
  Key(key);
  FOut += std::to_string(value);
  return *this;
}

TJsonWriter& TJsonWriter::Bool(const char* key, bool value) {
  Key(key);
  FOut += value ? "true" : "false";
  return *this;
}

TJsonWriter& TJsonWriter::String(const char* key, const QString& value) {
  Key(key);
  FOut += Quoted(value);
  return *this;
}

TJsonWriter& TJsonWriter::Pair(const char* key, const char* first, double a, const char* second, double b) {
  BeginObject(key);
  Number(first, a);
  Number(second, b);
  return EndObject();
}
