// Tuner definitions: the record, the .tuner file format, the two folders, the
// catalogue, storing own tuners and the one-time migration of old folders.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "core/tunercore.h"

struct TLineSection {
  int32_t Cable = 0;      // index into Cables
  double Length_m = 0.0;
};
using TLineSections = std::vector<TLineSection>;

struct TTunerDef {
  QString Navn;
  QString FileName;
  QString Type;
  QString Kobling;
  TDoubleArr L;  // H
  TDoubleArr C;  // F
  double QSpole = 0.0;
  double QKondensator = 0.0;
  double Kontaktmotstand_mOhm = 0.0;
  double Seriemotstand_mOhm = 0.0;
  double Inngangskapasitans_pF = 0.0;
  double MinimumL_uH = 0.0;
  double Kontaktinduktans_nH = 0.0;
  QString Kondensatorside;
  double EkstraCAntenne_pF = 0.0;
  TDoubleArr EkstraCAntenneList;  // F
  TLineSections Bits;
  double LavesteFrekvens_MHz = 0.0;
  QString Variant;
  std::array<uint8_t, 3> ElementKind{};  // 0 = capacitor, 1 = inductor
  std::array<double, 3> ElementMin{};    // H or F
  std::array<double, 3> ElementMax{};
  TDoubleArr QSpoleFreqs_MHz;
  TDoubleArr QSpoleValues;
  double MaksEffektW = 0.0;
  QString Tilpasningsomraade;
  QString Kilde;
  QString Sikkerhet;
  QString Merknad;
  bool IsOwn = false;
};
using TTunerDefs = std::vector<TTunerDef>;

inline constexpr uint8_t kElementC = 0;
inline constexpr uint8_t kElementL = 1;

// --- Parsing and formatting of single values (file reader, writer, editor) ---

bool ParseValueList(const QString& text, double factor, TDoubleArr& out);
QString FormatValueList(const TDoubleArr& list, int decimals, double factor);
bool ParseElement(const QString& text, uint8_t& kind, double& minValue, double& maxValue);
QString FormatElement(uint8_t kind, double minValue, double maxValue);
bool ParseBit(const QString& text, TLineSection& bit);
QString FormatBit(const TLineSection& bit);
// The longest line piece a bit may give, in metres. The longest bit a design needs is a
// quarter wave at its lowest frequency: 750 m (times the velocity factor) at 0.1 MHz, the
// lowest frequency the program calculates. Longer pieces are typing errors, and the line
// search's work grows with the number of half waves the pieces span.
inline constexpr double kMaxLineBitLength_m = 1000.0;
enum class TBitFault { None, Syntax, TooLong };
// ParseBit that tells a length above kMaxLineBitLength_m apart from text that is no bit.
TBitFault ParseBitChecked(const QString& text, TLineSection& bit);
// For a bit refused as too long, what follows the name of its line in a message (the reader
// and the editor say the same).
QString BitTooLongReason(const QString& text);
bool ParseQPairs(const QString& text, TDoubleArr& freqs, TDoubleArr& qs);
QString FormatQPairs(const TDoubleArr& freqs, const TDoubleArr& qs);
bool ParseInductanceText(const QString& text, bool isNH, double& value);
bool ParseMinimumL(const QString& text, double& valueUH);
bool ParseContactL(const QString& text, double& valueNH);
// The kind of tuner a normalised Kobling names, decided here and nowhere else; nullopt for
// a text the program does not know, which reads as a relay tuner whose own relay values are
// not used (the window's binary banks stand in).
std::optional<TTunerKind> KoblingKind(const QString& kobling);
bool IsSteplessKobling(const QString& kobling);
bool IsLKobling(const QString& kobling);
std::array<uint8_t, 3> ExpectedElementKinds(const QString& kobling, const QString& variant);
QString NormalizeVariant(const QString& kobling, const QString& text);
int32_t CableIndexByName(const QString& text);
// "C (pF)" or "L (µH)".
QString ElementKindName(uint8_t kind);
// Equality with ASCII letters folded to one case (other characters compared as they are).
bool SameTextAscii(const QString& a, const QString& b);
// Byte-wise order of the UTF-8 names with ASCII letters folded to upper case.
int CompareNames(const QString& a, const QString& b);

// --- .tuner files ---

bool LoadTunerDef(const QString& path, TTunerDef& def, QString& error);
bool LoadTunerDefQuiet(const QString& path, TTunerDef& def);
// The reader on file content already in memory; `path` gives FileName and the default name.
bool LoadTunerDefFromData(const QByteArray& data, const QString& path, TTunerDef& def, QString& error);
// Writes the definition to its FileName through the checked atomic writer. Other
// sections of an existing file are kept. On failure the reason (Norwegian) is in `error`.
bool SaveTunerDef(const TTunerDef& def, QString& error);
// The file content SaveTunerDef writes, given the existing file's content (may be empty).
QByteArray TunerDefToData(const TTunerDef& def, const QByteArray& existing);

// --- Folders and catalogue ---

QString TunerFileName(const QString& name);
QString UniqueOwnFileName(const QString& name, const QString& current);
// Appends the folder's readable definitions sorted by name; unreadable files go to
// `errors` (when given) as "<folder>\<file>: <error>".
void LoadTunerFolder(const QString& folder, bool isOwn, TTunerDefs& catalogue, QStringList* errors);
void LoadAllTuners(TTunerDefs& catalogue, QStringList* errors);
// Stores a new or edited own tuner in "egne" under a free file name and removes the
// previous file when the name moved it. False with the reason (Norwegian) on failure.
bool StoreOwnTuner(TTunerDef& def, const QString& previousPath, QString& error);

// The MD5 digest (32 lowercase hex characters) of an old tuner file that is never
// copied by the migration; empty: none.
extern const char* const kKnownOldTunerDigest;
// Copies own tuners from an old folder into "egne". False with the reason when
// a copy cannot be written (the copies made before it stay).
bool MigrateOldFolder(const QString& oldFolder, QStringList& copied, QString& error);
bool MigrateOldFolders(QStringList& copied, QString& error);

inline std::optional<TTunerKind> TunerKindOf(const TTunerDef& def) { return KoblingKind(def.Kobling); }
