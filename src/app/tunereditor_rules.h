// The tuner editor's rules without its widgets: the texts its fields start with, the
// topology choice and its element labels, "Fyll binært", "Beregn biter", the bit
// status line, the checks on "Lagre" and the writing of the fields into a definition.
// The dialog shows a TEditorFields and hands it back; everything it decides is here.
#pragma once

#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <vector>

#include "io/tunerlib.h"

// The most bits a line tuner has (and that its file holds).
inline constexpr int32_t kMaxLineBits = 16;

// The fixed entries of the editor's choices, in the order they are offered.
const QStringList& KoblingEntries();     // "L", "BalansertL", "Linje", "T høypass", …
const QStringList& TypeEntries();        // "Frittstående", "Innebygd i transceiver"
const QStringList& SideEntries();        // "Begge sider", "Sendersiden", "Antennesiden"
const QStringList& SikkerhetEntries();   // "Målt", …, "Ukjent"
QStringList CableNames();                // the cable table's names, in table order

// The text of every field of the editor. Multi-line texts (the memos and the bit list)
// separate their lines with "\n".
struct TEditorFields {
  QString Navn;
  QString Type;
  QString Kobling;  // the topology choice's entry
  std::array<QString, kSteplessElements> ElementMin;
  std::array<QString, kSteplessElements> ElementMax;
  QString LList;  // coils, µH per relay
  QString CList;  // capacitors, pF per relay
  int32_t BinaryLCount = 7;
  QString BinaryLMin;  // µH
  int32_t BinaryCCount = 7;
  QString BinaryCMin;  // pF
  QString Kondensatorside;  // the side choice's entry
  QString EkstraC;          // pF list
  QString MinimumL;         // µH
  // Minimum L still holds what a new tuner of the chosen topology starts with: a new
  // definition (nothing in it yet) whose field the user has not typed in. Choosing
  // another topology then gives it that topology's start value (NewTunerMinimumL).
  bool MinimumLFollowsKind = false;
  QString Kontaktinduktans; // nH
  QString MaksEffekt;
  bool Forbikobling = false;
  QString QSpole;
  QString QSpoleMHz;  // "MHz:Q; …"
  QString QKondensator;
  QString Kontaktmotstand;
  QString Seriemotstand;
  QString Inngangskapasitans;
  QString Tilpasningsomraade;
  QString Sikkerhet;
  QString Kilde;
  QString Merknad;
  // The line-tuner group: section 1 at the antenna, section 2 at the transmitter.
  std::array<int32_t, 2> SectionCable{};  // index into the cable table
  std::array<int32_t, 2> SectionBits{4, 4};
  QString LavesteFrekvens;  // MHz
  QString BitList;          // one bit per line, from the antenna
};

// The limits of the editor's spin boxes.
inline constexpr int32_t kBinaryCountMin = 1, kBinaryCountMax = 12;
inline constexpr int32_t kSectionBitsMin = 2, kSectionBitsMax = 8;

// The field texts a definition opens with. An empty Kobling opens as "L".
TEditorFields EditorFieldsFromDef(const TTunerDef& def);

// "T høypass" → "T" and "Høypass", true; "Linje" → "Linje", empty variant, false.
bool SplitKoblingText(const QString& text, QString& kobling, QString& variant);
// The topology entry that shows a definition ("Pi lavpass", "BalansertL", …).
QString KoblingDisplayText(const TTunerDef& def);

// What the three element rows show for a topology entry.
struct TElementLabels {
  std::array<QString, kSteplessElements> Caption;
  std::array<QString, kSteplessElements> Unit;  // "µH", "pF" or empty
  bool Greyed = false;          // L, BalansertL, Linje: the rows do not apply
};
TElementLabels KoblingChanged(const QString& koblingText);

// Strictly positive number, "," accepted as decimal separator.
bool ParsePositiveNumber(const QString& text, double& value);
// The bit list's lines; `failingLine` counts every line from 1 (empty ones too) and is
// 0 when the parse failed only on the number of bits (not 1 … kMaxLineBits). A line
// refused for a length above kMaxLineBitLength_m leaves the reader's reason in `tooLong`
// (when given); any other failure leaves it empty.
bool ParseBitLines(const QString& list, TLineSections& bits, int32_t& failingLine, QString* tooLong = nullptr);
// The name (trimmed) equals one of the other tuners' names (each trimmed), ASCII
// letters compared without regard to case.
bool IsNameTaken(const QString& name, const QStringList& otherNames);

// A run of consecutive bits with the same cable, counted from the antenna.
struct TSectionRun {
  int32_t First = 0;
  int32_t Count = 0;
  int32_t Cable = 0;
  double DesignFreqMHz = 0.0;  // where its longest bit is a quarter wave; 0 without length
};
std::vector<TSectionRun> SectionRuns(const TLineSections& bits);

// "Fyll binært": the coil and capacitor lists as binary series from the smallest values
// and counts. False with the message (and nothing changed) when a smallest value is not
// a positive number.
bool FillBinaryClick(TEditorFields& fields, QString& message);
// "Beregn biter": the two sections' bits as binary fractions of a quarter wave at the
// lowest frequency. False with the message (and nothing changed) on a bad frequency or
// when both sections have the same cable.
bool ComputeBitsClick(TEditorFields& fields, QString& message);

// The status line under the bit list.
inline constexpr uint32_t kBitStatusErrorRgb = 0xA00000;  // RGB(160,0,0)
struct TBitStatus {
  QString Text;  // lines separated by "\n"; numbers in the regional format
  bool IsError = false;
};
TBitStatus BitsChanged(const QString& bitList);
// The same for the topology chosen: the bit list belongs to a line tuner, so for any
// other topology the line says nothing.
TBitStatus BitsChanged(const QString& bitList, const QString& koblingText);

// Minimum L of a new tuner of a topology, µH: a line tuner has no coil of its own and
// starts with none (0); the others with 0.2, the residual inductance of relays and wires.
double NewTunerMinimumL(const QString& koblingText);
// Another topology was chosen after `previousKobling`: a Minimum L that still follows
// the topology takes the new one's start value.
void KoblingChosen(TEditorFields& fields, const QString& previousKobling);
// The hint of the Minimum L field: what the value is for the chosen topology (a coil in
// series at the antenna of a line tuner, the lower limit of the coils otherwise).
QString MinimumLHint(const QString& koblingText);
// Beside the element limits of a stepless tuner: the coil elements whose typed minimum
// (or whole range) lies below Minimum L, which the calculation raises to it; empty when
// none does, for the other topologies, and for fields that cannot be read.
QString MinimumLRaisesText(const TEditorFields& fields);

// The field a failed check sends the user back to.
enum class TEditorField {
  Navn, Element1, Element2, Element3, LList, CList, BitList, EkstraC, MinimumL, Kontaktinduktans, QSpoleMHz
};
struct TEditorProblem {
  QString Message;
  TEditorField Focus = TEditorField::Navn;
};
// "Lagre": runs the checks in their order and stops at the first failure (its message in
// `problem`, `def` untouched). On success writes the fields into `def` (FileName and
// IsOwn stay as they are) and returns true.
bool AcceptEditorFields(const TEditorFields& fields, const QStringList& otherNames, TTunerDef& def,
                        TEditorProblem& problem);

// The label beside the bit list that names the cable types to type.
QString CableListText();
