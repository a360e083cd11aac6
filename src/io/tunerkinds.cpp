#include "io/tunerkinds.h"

namespace {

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

QString KindName(TTunerKind kind) { return Text(KindInfo(kind).Name); }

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
  if (k.Variants[0]) return Text(k.FileWord) + u' ' + variant.toLower();
  return Text(k.Name);
}
