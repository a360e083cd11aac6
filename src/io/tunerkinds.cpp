#include "io/tunerkinds.h"

#include <QCoreApplication>

namespace {

constexpr char kContext[] = "TunerKinds";

// The shown words of the table and the editor's choices, marked for translation (the
// table holds them as it shows them in Norwegian); the stored Kobling is never translated.
[[maybe_unused]] constexpr const char* kShownWords[] = {
    QT_TRANSLATE_NOOP("TunerKinds", "L (releer)"),   QT_TRANSLATE_NOOP("TunerKinds", "balansert L"),
    QT_TRANSLATE_NOOP("TunerKinds", "linjetuner"),   QT_TRANSLATE_NOOP("TunerKinds", "T (trinnløs)"),
    QT_TRANSLATE_NOOP("TunerKinds", "Pi (trinnløs)"),
    //: the tuner editor's choice of kind: a relay L network
    QT_TRANSLATE_NOOP("TunerKinds", "L"),
    //: the tuner editor's choice of kind: a balanced relay L network
    QT_TRANSLATE_NOOP("TunerKinds", "BalansertL"),
    //: the tuner editor's choice of kind: a tuner of switched pieces of line
    QT_TRANSLATE_NOOP("TunerKinds", "Linje"),
    QT_TRANSLATE_NOOP("TunerKinds", "T høypass"),   QT_TRANSLATE_NOOP("TunerKinds", "T lavpass"),
    QT_TRANSLATE_NOOP("TunerKinds", "Pi lavpass"),  QT_TRANSLATE_NOOP("TunerKinds", "Pi høypass"),
};

QString Translated(const QString& word) { return QCoreApplication::translate(kContext, word.toUtf8().constData()); }

QString Text(const char16_t* s) { return QString::fromUtf16(s); }

// ASCII letters upper-cased, everything else as it is (a file's words are compared so).
QString AsciiUpperCased(const QString& s) {
  QString r = s;
  for (QChar& c : r)
    if (c >= u'a' && c <= u'z') c = QChar(c.unicode() - 32);
  return r;
}

}  // namespace

std::optional<TTunerKind> KindOfFileWord(const QString& kobling) {
  for (const TTunerKindInfo& k : kTunerKinds)
    if (kobling == QStringView(k.FileWord)) return k.Kind;
  return std::nullopt;
}

QString NormalFileWord(const QString& kobling) {
  const QString upper = AsciiUpperCased(kobling);
  for (const TTunerKindInfo& k : kTunerKinds)
    if (upper == AsciiUpperCased(Text(k.FileWord))) return Text(k.FileWord);
  return kobling;
}

QString KindFileWord(TTunerKind kind) { return Text(KindInfo(kind).FileWord); }

QString KindName(TTunerKind kind) { return Translated(Text(KindInfo(kind).Name)); }

const char* KindEvaluationWord(TTunerKind kind) {
  switch (KindEvaluation(kind)) {
    case TKindEvaluation::Relay: return "relay";
    case TKindEvaluation::Line: return "line";
    case TKindEvaluation::Stepless: return "stepless";
  }
  return "relay";
}

QStringList KindChoices() {
  QStringList choices;
  for (const TTunerKindInfo& k : kTunerKinds) {
    if (!k.Variants[0]) {
      choices.append(Text(k.FileWord));
      continue;
    }
    for (const char16_t* variant : k.Variants)
      if (variant) choices.append(Text(k.FileWord) + u' ' + Text(variant).toLower());
  }
  return choices;
}

QString KindCaption(const QString& kobling, const QString& variant) {
  const std::optional<TTunerKind> kind = KindOfFileWord(kobling);
  if (!kind) return {};
  const TTunerKindInfo& k = KindInfo(*kind);
  if (!k.NamedBesideTuner) return {};
  if (k.Variants[0]) return ShownKindChoice(KindChoice(kobling, variant));
  return KindName(*kind);
}

QString KindChoice(const QString& kobling, const QString& variant) {
  const std::optional<TTunerKind> kind = KindOfFileWord(kobling);
  if (!kind || !KindInfo(*kind).Variants[0]) return kobling;
  return kobling + u' ' + variant.toLower();
}

QString ShownKindChoice(const QString& choice) {
  return KindChoices().contains(choice) ? Translated(choice) : choice;
}
