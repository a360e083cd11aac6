// Tuner definitions: the record, the .tuner file format, the two folders, the
// catalogue, storing own tuners and the one-time migration of old folders.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "core/tunercore.h"
#include "io/fileio.h"
#include "io/tunerkinds.h"

struct TLineSection {
  int32_t Cable = 0;      // index into Cables
  double Length_m = 0.0;
};
using TLineSections = std::vector<TLineSection>;

// The file a definition was read from, as it was then: which file and its bytes. A save
// keeps the lines of these bytes that the program does not own, and the program removes
// or replaces that file only while it still is this file.
struct TTunerFileSource {
  TFileIdentity Identity;
  QByteArray Content;
};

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
  std::array<uint8_t, kSteplessElements> ElementKind{};  // 0 = capacitor, 1 = inductor
  std::array<double, kSteplessElements> ElementMin{};    // H or F
  std::array<double, kSteplessElements> ElementMax{};
  TDoubleArr QSpoleFreqs_MHz;
  TDoubleArr QSpoleValues;
  double MaksEffektW = 0.0;
  // Forbikobling: the tuner has a bypass relay. A file without the key has none; the
  // writer puts the key only when it has one, so older versions keep it as a key they
  // do not know.
  bool Forbikobling = false;
  QString Tilpasningsomraade;
  QString Kilde;
  QString Sikkerhet;
  QString Merknad;
  bool IsOwn = false;
  TTunerFileSource Source;  // not in the file; empty for a definition not read from one
  QString ReadNote;  // not in the file: what the reader left unused and the user should know
  // An EkstraCAntenne_pF list too long to use, as the file held it: written back unchanged
  // while the definition has no extra capacitors of its own, so a save keeps the values.
  QString EkstraCAntenneUnused;
};
using TTunerDefs = std::vector<TTunerDef>;

inline constexpr uint8_t kElementC = 0;
inline constexpr uint8_t kElementL = 1;

// --- Parsing and formatting of single values (file reader, writer, editor) ---

bool ParseValueList(const QString& text, double factor, TDoubleArr& out);
QString FormatValueList(const TDoubleArr& list, int decimals, double factor);
bool ParseElement(const QString& text, uint8_t& kind, double& minValue, double& maxValue);
// The reader's limits for one element given in µH (kind L) or pF (kind C): minimum > 0,
// maximum ≥ minimum, and both still positive and finite in henries or farads.
bool ElementValuesFit(uint8_t kind, double minText, double maxText, double& minValue, double& maxValue);
// The reader's message for element n that cannot be read.
QString ElementErrorText(int n);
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
std::array<uint8_t, kSteplessElements> ExpectedElementKinds(const QString& kobling, const QString& variant);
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
// Writes the definition to its FileName through the checked atomic writer. The lines
// the program does not own (other sections, comments, unknown keys, also inside
// [Tuner]) are kept where they stand: those of the existing file, or, for a new file,
// those of the file the definition was read from. A write-protected file is not
// replaced, and nothing is written unless the reader takes the text back as the same
// definition. On failure the reason (Norwegian) is in `error`; with `written` given it
// receives the new file's identity and bytes.
bool SaveTunerDef(const TTunerDef& def, QString& error, TTunerFileSource* written = nullptr);
// The file content SaveTunerDef writes, given the content it starts from (may be empty).
QByteArray TunerDefToData(const TTunerDef& def, const QByteArray& existing);
// Empty when the reader takes `data` back as `def`; otherwise the reader's message, or
// the key whose value would come back different.
QString ReadBackError(const TTunerDef& def, const QByteArray& data);

// Whether the file at `path` still is the one `source` was read from: the same file
// (identity) with the same bytes.
enum class TLoadedFileState { Unchanged, Changed, Missing };
TLoadedFileState LoadedFileState(const QString& path, const TTunerFileSource& source);

// --- Folders and catalogue ---

// The file name of a tuner's name, its base cut to 230 bytes so that "_<n>.tuner" fits.
// Numbers on both sides of a dash, comma or slash stay apart ("0,1–10 µH" gives
// "0_1-10_uh"); µ becomes "u", × "x".
QString TunerFileName(const QString& name);
// A path in "egne" that nothing (not even a dangling link) takes yet, or `current`;
// `current` also when it is the name (or a numbered "_<n>" form) the older rule, which
// dropped those separators, gave this name, so existing files keep their names.
QString UniqueOwnFileName(const QString& name, const QString& current);
// Appends the folder's readable definitions sorted by name; unreadable files go to
// `errors` (when given) as "<folder>\<file>: <error>".
void LoadTunerFolder(const QString& folder, bool isOwn, TTunerDefs& catalogue, QStringList* errors);
void LoadAllTuners(TTunerDefs& catalogue, QStringList* errors);
// The reader's notes about tuners in the catalogue, one line each: "<folder>/<file>: <note>".
QStringList CatalogueNotes(const TTunerDefs& catalogue);
// The refusal when `name` is taken in the folders as they are now by another tuner than
// the one stored at `previousPath`; empty when it is free.
QString NameTakenOnDisk(const QString& name, const QString& previousPath);
// Own tuners of a session without a folder for them have paths of their own, that no
// file operation ever sees.
bool IsSessionTunerPath(const QString& path);
void ForgetSessionTuners();
// Stores a new or edited own tuner in "egne" under a free file name, refused when another
// tuner of the folders as they are now has its name (NameTakenOnDisk). When the name moves
// it to another file, the previous file is removed once the new one is on disk, but only
// while it still is the file the definition was read from (def.Source); otherwise it is
// left and `notice` (when given) says so. A write-protected previous file is not moved.
// When the previous file cannot be removed, the new one is removed again, so the tuner
// is never there twice. False with the reason (Norwegian) on failure. On success `def`
// holds the stored tuner with its new file and source.
bool StoreOwnTuner(TTunerDef& def, const QString& previousPath, QString& error, QString* notice = nullptr);
// The same with the removal of the previous file done by `remove` (tests).
using TFileRemover = std::function<bool(const QString& path, QString& error)>;
bool StoreOwnTuner(TTunerDef& def, const QString& previousPath, const TFileRemover& remove, QString& error,
                   QString* notice);

// The MD5 digest (32 lowercase hex characters) of an old tuner file that is never
// copied by the migration; empty: none.
extern const char* const kKnownOldTunerDigest;
// Copies own tuners from an old folder into "egne". False with the reason when
// a copy cannot be written (the copies made before it stay).
bool MigrateOldFolder(const QString& oldFolder, QStringList& copied, QString& error);
bool MigrateOldFolders(QStringList& copied, QString& error);

inline std::optional<TTunerKind> TunerKindOf(const TTunerDef& def) { return KoblingKind(def.Kobling); }
