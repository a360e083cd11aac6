#include "io/ini.h"

#include <QHash>
#include <vector>

#include "io/fileio.h"
#include "io/numtext.h"
#include "io/usertext.h"

// The file is kept as its lines, so that comments, blank lines and everything the
// program does not know are written back where they stood.
namespace {

struct TLine {
  bool IsKey = false;
  QString Key;    // trimmed, as written
  QString Value;  // trimmed, quotes removed
  QString Raw;    // the line as read, for lines that are not keys
  // The line's bytes as read (without its line break); written back unchanged until
  // the program writes the key, so lines it does not own keep their encoding and quotes.
  QByteArray Bytes;
  bool FromFile = false;
};

struct TSection {
  QString Name;  // as written; empty for the lines before the first section
  QByteArray HeaderBytes;  // the header line as read; empty for a section the program added
  std::vector<TLine> Lines;
};

QString TrimBlanks(QStringView s) {
  qsizetype a = 0, b = s.size();
  while (a < b && (s[a] == u' ' || s[a] == u'\t')) ++a;
  while (b > a && (s[b - 1] == u' ' || s[b - 1] == u'\t')) --b;
  return s.mid(a, b - a).toString();
}

bool SameName(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

bool IsBlankLine(const TLine& l) { return !l.IsKey && TrimBlanks(l.Raw).isEmpty(); }

// Quotes keep leading and trailing blanks, and a value that is itself quoted.
QString QuotedIfNeeded(const QString& v) {
  if (v.isEmpty()) return v;
  const bool outerBlank = v.front() == u' ' || v.front() == u'\t' || v.back() == u' ' || v.back() == u'\t';
  const bool quoted = v.size() >= 2 && v.front() == u'"' && v.back() == u'"';
  return outerBlank || quoted ? u'"' + v + u'"' : v;
}

}  // namespace

struct TIniFile::TImpl {
  // Sections[0] holds the lines before the first section header.
  std::vector<TSection> Sections{TSection{}};
  // Case-folded name → index into Sections, so that a file of many sections reads in
  // linear time.
  QHash<QString, size_t> Index;

  TSection* Find(const QString& name) {
    const auto it = Index.constFind(name.toCaseFolded());
    return it == Index.cend() ? nullptr : &Sections[it.value()];
  }
  TSection& Add(const QString& name) {
    Index.insert(name.toCaseFolded(), Sections.size());
    Sections.push_back(TSection{name, {}, {}});
    return Sections.back();
  }
  void Reindex() {
    Index.clear();
    for (size_t i = 1; i < Sections.size(); ++i) Index.insert(Sections[i].Name.toCaseFolded(), i);
  }
  const TSection* Find(const QString& name) const { return const_cast<TImpl*>(this)->Find(name); }

  static const TLine* FindKey(const TSection* s, const QString& key) {
    if (!s) return nullptr;
    for (const TLine& l : s->Lines)
      if (l.IsKey && SameName(l.Key, key)) return &l;
    return nullptr;
  }
};

TIniFile::TIniFile() : FImpl(std::make_unique<TImpl>()) {}
TIniFile::~TIniFile() = default;

bool TIniFile::LoadFile(const QString& path, QString& error) {
  QByteArray data;
  if (!ReadWholeFile(path, kSettingsFileMaxBytes, data, error)) return false;
  LoadData(data);
  return true;
}

void TIniFile::LoadData(const QByteArray& data) {
  FImpl->Sections.assign(1, TSection{});
  FImpl->Index.clear();
  QByteArrayView bytes(data);
  if (bytes.startsWith("\xEF\xBB\xBF")) bytes = bytes.sliced(3);
  TSection* current = &FImpl->Sections[0];
  const qsizetype n = bytes.size();
  qsizetype pos = 0;
  while (pos < n) {
    qsizetype end = pos;
    while (end < n && bytes[end] != '\r' && bytes[end] != '\n') ++end;
    const QByteArrayView rawBytes = bytes.sliced(pos, end - pos);
    pos = end;
    if (pos < n && bytes[pos] == '\r') ++pos;
    if (pos < n && bytes[pos] == '\n' && (pos == end || bytes[end] == '\r')) ++pos;

    const QString raw = DecodeTextLine(rawBytes);
    const QString line = TrimBlanks(raw);
    if (line.size() >= 2 && line.front() == u'[' && line.back() == u']') {
      const QString name = TrimBlanks(QStringView(line).mid(1, line.size() - 2));
      // A section that appears twice is one section, written back at its first place.
      current = FImpl->Find(name);
      if (!current) {
        current = &FImpl->Add(name);
        current->HeaderBytes = rawBytes.toByteArray();
      }
      continue;
    }
    TLine entry;
    entry.Bytes = rawBytes.toByteArray();
    entry.FromFile = true;
    const qsizetype eq = line.indexOf(u'=');
    if (!line.startsWith(u';') && eq > 0) {
      entry.Key = TrimBlanks(QStringView(line).left(eq));
      entry.Value = TrimBlanks(QStringView(line).mid(eq + 1));
      if (entry.Value.size() >= 2 && entry.Value.front() == u'"' && entry.Value.back() == u'"')
        entry.Value = entry.Value.mid(1, entry.Value.size() - 2);
      entry.IsKey = !entry.Key.isEmpty();
    }
    if (!entry.IsKey) entry.Raw = raw;
    current->Lines.push_back(std::move(entry));
  }
}

bool TIniFile::SectionExists(const QString& section) const { return FImpl->Find(section) != nullptr; }

int TIniFile::SectionKeyCount(const QString& section) const {
  const TSection* s = FImpl->Find(section);
  if (!s) return 0;
  int count = 0;
  for (const TLine& l : s->Lines) count += l.IsKey ? 1 : 0;
  return count;
}

QStringList TIniFile::Sections() const {
  QStringList out;
  for (size_t i = 1; i < FImpl->Sections.size(); ++i) out << FImpl->Sections[i].Name;
  return out;
}

QStringList TIniFile::Keys(const QString& section) const {
  QStringList out;
  if (const TSection* s = FImpl->Find(section))
    for (const TLine& l : s->Lines)
      if (l.IsKey) out << l.Key;
  return out;
}

bool TIniFile::KeyExists(const QString& section, const QString& key) const {
  return TImpl::FindKey(FImpl->Find(section), key) != nullptr;
}

QString TIniFile::ReadString(const QString& section, const QString& key, const QString& def) const {
  const TLine* l = TImpl::FindKey(FImpl->Find(section), key);
  return l ? l->Value : def;
}

int TIniFile::ReadInteger(const QString& section, const QString& key, int def) const {
  bool ok = false;
  const int v = ReadString(section, key, QString()).trimmed().toInt(&ok, 10);
  return ok ? v : def;
}

bool TIniFile::ReadBool(const QString& section, const QString& key, bool def) const {
  const QString v = ReadString(section, key, QString());
  if (v.isEmpty()) return def;
  return v.at(0) == u'1';
}

double TIniFile::ReadFloat(const QString& section, const QString& key, double def) const {
  double v = 0.0;
  return ParseLocalNumber(ReadString(section, key, QString()).trimmed(), v) ? v : def;
}

void TIniFile::WriteString(const QString& section, const QString& key, const QString& value) {
  QString v = value;
  v.replace(u'\r', u' ').replace(u'\n', u' ');
  TSection* s = FImpl->Find(section);
  if (!s) s = &FImpl->Add(section);
  for (TLine& l : s->Lines) {
    if (l.IsKey && SameName(l.Key, key)) {
      if (l.Value != v || !l.FromFile) {
        l.Value = v;
        l.FromFile = false;
      }
      return;
    }
  }
  // After the section's last key, so that comments and blank lines that end it stay last.
  auto at = s->Lines.end();
  while (at != s->Lines.begin() && !(at - 1)->IsKey) --at;
  if (at == s->Lines.begin()) at = s->Lines.end();
  TLine entry;
  entry.IsKey = true;
  entry.Key = key;
  entry.Value = v;
  s->Lines.insert(at, std::move(entry));
}

void TIniFile::WriteInteger(const QString& section, const QString& key, int value) {
  WriteString(section, key, QString::number(value));
}

void TIniFile::WriteBool(const QString& section, const QString& key, bool value) {
  WriteString(section, key, value ? QStringLiteral("1") : QStringLiteral("0"));
}

void TIniFile::WriteFloat(const QString& section, const QString& key, double value) {
  WriteString(section, key, FormatGeneralLocal(value));
}

void TIniFile::EraseSection(const QString& section) {
  const TSection* s = FImpl->Find(section);
  if (!s) return;
  auto& all = FImpl->Sections;
  all.erase(all.begin() + (s - all.data()));
  FImpl->Reindex();
}

void TIniFile::DeleteKey(const QString& section, const QString& key) {
  if (TSection* s = FImpl->Find(section))
    std::erase_if(s->Lines, [&](const TLine& l) { return l.IsKey && SameName(l.Key, key); });
}

QByteArray TIniFile::ToData() const {
  QByteArray out;
  bool first = true;
  for (size_t i = 0; i < FImpl->Sections.size(); ++i) {
    const TSection& s = FImpl->Sections[i];
    // Blank lines at the end of a section are replaced by the one blank line that separates sections.
    size_t used = s.Lines.size();
    while (used > 0 && IsBlankLine(s.Lines[used - 1])) --used;
    if (i == 0 && used == 0) continue;
    if (!first) out += "\r\n";
    first = false;
    if (i > 0) out += (s.HeaderBytes.isEmpty() ? (u'[' + s.Name + u']').toUtf8() : s.HeaderBytes) + "\r\n";
    for (size_t k = 0; k < used; ++k) {
      const TLine& l = s.Lines[k];
      out += l.FromFile ? l.Bytes : (l.Key + u'=' + QuotedIfNeeded(l.Value)).toUtf8();
      out += "\r\n";
    }
  }
  return out;
}

bool TIniFile::SaveFile(const QString& path, QString& error) const {
  return WriteFileAtomically(path, ToData(), error);
}

bool ParseLocalNumber(const QString& text, double& out) {
  // No value has thousands separators, so "," and "." both mark the decimals: a file
  // written under one locale keeps its values when it is read under another.
  if (text.contains(u',') && text.contains(u'.')) return false;
  QString t = text;
  t.replace(u',', u'.');
  return ParseNumber(t, out);
}
