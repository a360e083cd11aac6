// Every kind of tuner described once: the Kobling its .tuner file stores, the name the
// user sees, its variants and its number of stepless elements. The file readers and
// writers, the editor's choice, the tuner list, the ranking and vindulo-cli take their
// words from here; how a kind is evaluated is core's (KindEvaluation).
//
// The stored Kobling never changes with the language; the shown names are the ones a
// translated interface replaces. Adding a kind: see TTunerKind in core/tunercore.h.
#pragma once

#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <optional>

#include "core/tunercore.h"

struct TTunerKindInfo {
  TTunerKind Kind;
  const char16_t* FileWord;     // Kobling as a file stores it, in its normal spelling
  const char16_t* Name;         // what the user reads: "balansert L", "T (trinnløs)", …
  bool NamedBesideTuner;        // the tuner list and messages name the kind after the tuner
  // The variants the kind is built in, the default (a file without Variant) first;
  // empty for a kind without variants.
  std::array<const char16_t*, 2> Variants;
  int32_t Elements;             // stepless elements the file holds as Element1 … ElementN
};

inline constexpr std::array<TTunerKindInfo, 5> kTunerKinds = {{
    {TTunerKind::RelayL, u"L", u"L (releer)", false, {nullptr, nullptr}, 0},
    {TTunerKind::BalancedL, u"BalansertL", u"balansert L", true, {nullptr, nullptr}, 0},
    {TTunerKind::Line, u"Linje", u"linjetuner", true, {nullptr, nullptr}, 0},
    {TTunerKind::SteplessT, u"T", u"T (trinnløs)", true, {u"Høypass", u"Lavpass"}, 3},
    {TTunerKind::SteplessPi, u"Pi", u"Pi (trinnløs)", true, {u"Lavpass", u"Høypass"}, 3},
}};

constexpr bool EveryKindListedOnce() {
  for (size_t i = 0; i < kTunerKinds.size(); ++i) {
    if (static_cast<size_t>(kTunerKinds[i].Kind) != i) return false;
    if (kTunerKinds[i].Elements < 0 || static_cast<size_t>(kTunerKinds[i].Elements) > kSteplessElements) return false;
  }
  return true;
}
static_assert(EveryKindListedOnce(), "kTunerKinds lists the kinds in their order, each once");

constexpr const TTunerKindInfo& KindInfo(TTunerKind kind) { return kTunerKinds[static_cast<size_t>(kind)]; }

// The kind a Kobling in its normal spelling names; nullopt for any other text.
std::optional<TTunerKind> KindOfFileWord(const QString& kobling);
// A known Kobling in any letter case in its normal spelling; other texts as given.
QString NormalFileWord(const QString& kobling);
QString KindFileWord(TTunerKind kind);
QString KindName(TTunerKind kind);
// The word the calculation's JSON gives the kind's evaluation: "relay", "line", "stepless".
const char* KindEvaluationWord(TTunerKind kind);
// The editor's topology choice: each kind's Kobling, a kind with variants once per
// variant ("T høypass"), in table order.
QStringList KindChoices();
// What the kind of a tuner is called after its name ("T høypass", "linjetuner"); empty for
// a plain relay tuner and for a Kobling the program does not know. Shown names (KindName,
// KindCaption, ShownKindChoice) are in the installed language.
QString KindCaption(const QString& kobling, const QString& variant);
// The editor's choice of a Kobling and variant as stored words ("T høypass", "Linje");
// the Kobling as it is for a kind without variants and for an unknown one.
QString KindChoice(const QString& kobling, const QString& variant);
// The shown name of one of KindChoices(); any other text as it is.
QString ShownKindChoice(const QString& choice);
