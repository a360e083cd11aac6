// INI files as the tuner files and the settings file use them: sections and keys
// matched without regard to case, ";" comment lines, values in double quotes read
// without them, everything the program does not know (sections, keys, comments) kept
// in place when the file is written back, CR LF written, LF or CR accepted, a UTF-8
// byte-order mark tolerated. Each line is read as UTF-8, or as Latin-1 when it is not
// valid UTF-8; every line the program has not written goes back byte for byte, so
// comments, quotes and the encoding of what it does not own survive a rewrite. Sections are separated by one blank line when written.
// With a key given twice the first one counts.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <memory>

class TIniFile {
 public:
  TIniFile();
  ~TIniFile();
  TIniFile(const TIniFile&) = delete;
  TIniFile& operator=(const TIniFile&) = delete;

  // Replaces the content by the file's. A missing file is an error here; callers
  // that treat it as empty check existence first. What is not a regular file, or is
  // larger than kSettingsFileMaxBytes, is refused. `error` gets the reason in Norwegian.
  bool LoadFile(const QString& path, QString& error);
  // Replaces the content by text in INI form (UTF-8 or Latin-1, line by line).
  void LoadData(const QByteArray& data);

  bool SectionExists(const QString& section) const;
  // Number of keys in the section (0 when it is missing).
  int SectionKeyCount(const QString& section) const;
  QStringList Sections() const;
  QStringList Keys(const QString& section) const;
  bool KeyExists(const QString& section, const QString& key) const;

  QString ReadString(const QString& section, const QString& key, const QString& def) const;
  // Decimal integer; `def` when missing or not an integer.
  int ReadInteger(const QString& section, const QString& key, int def) const;
  // True when the value begins with "1", false for any other non-empty value, `def` when empty or missing.
  bool ReadBool(const QString& section, const QString& key, bool def) const;
  // Number with "," or "." as decimal separator (see ParseLocalNumber); `def` when missing or not a number.
  double ReadFloat(const QString& section, const QString& key, double def) const;

  // Line breaks in a value become blanks, so a value can never start a new key or section.
  void WriteString(const QString& section, const QString& key, const QString& value);
  void WriteInteger(const QString& section, const QString& key, int value);
  void WriteBool(const QString& section, const QString& key, bool value);
  // Shortest text with 15 significant digits and the user's regional separator.
  void WriteFloat(const QString& section, const QString& key, double value);

  void EraseSection(const QString& section);
  void DeleteKey(const QString& section, const QString& key);

  // The whole content as written to disk (CR LF, no byte-order mark; what the program
  // wrote in UTF-8, every other line in the bytes it was read with).
  QByteArray ToData() const;
  // Writes through the program's checked atomic writer (WriteFileAtomically): a failed
  // write leaves the old file; `error` gets the reason in Norwegian.
  bool SaveFile(const QString& path, QString& error) const;

 private:
  struct TImpl;
  std::unique_ptr<TImpl> FImpl;
};

// Reads a number written with "," or "." as its decimal separator, whatever the locale
// (a text with both is not a number). Strict grammar otherwise (see ParseNumber).
bool ParseLocalNumber(const QString& text, double& out);
