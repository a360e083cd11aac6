// Any bytes as a .tuner file: the reader either fails with a message or returns a
// definition that, written back (with the file's other content), reads again.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <initializer_list>

#include "io/tunerlib.h"

namespace {

// Whatever a file says, no number the reader returns may be infinite or NaN.
bool AllFinite(const TTunerDef& d) {
  for (const double v : {d.QSpole, d.QKondensator, d.Kontaktmotstand_mOhm, d.Seriemotstand_mOhm,
                         d.Inngangskapasitans_pF, d.MinimumL_uH, d.Kontaktinduktans_nH, d.EkstraCAntenne_pF,
                         d.LavesteFrekvens_MHz, d.MaksEffektW})
    if (!std::isfinite(v)) return false;
  for (const TDoubleArr* list : {&d.L, &d.C, &d.EkstraCAntenneList, &d.QSpoleFreqs_MHz, &d.QSpoleValues})
    for (const double v : *list)
      if (!std::isfinite(v)) return false;
  for (size_t k = 0; k < 3; ++k)
    if (!std::isfinite(d.ElementMin[k]) || !std::isfinite(d.ElementMax[k])) return false;
  for (const TLineSection& bit : d.Bits)
    if (!std::isfinite(bit.Length_m)) return false;
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  const QString path = QStringLiteral("/fuzz/tuner.tuner");
  TTunerDef def;
  QString error;
  if (!LoadTunerDefFromData(bytes, path, def, error)) {
    if (error.isEmpty()) __builtin_trap();
    return 0;
  }
  if (!AllFinite(def)) __builtin_trap();
  const QByteArray written = TunerDefToData(def, bytes);
  TTunerDef again;
  if (!LoadTunerDefFromData(written, path, again, error)) __builtin_trap();
  if (again.Kobling != def.Kobling || again.L.size() != def.L.size() || again.C.size() != def.C.size() ||
      again.Bits.size() != def.Bits.size() || again.ElementKind != def.ElementKind || again.Navn != def.Navn)
    __builtin_trap();
  return 0;
}
