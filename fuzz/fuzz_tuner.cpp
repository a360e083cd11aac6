// Any bytes as a .tuner file: the reader either fails with a message or returns a
// definition that, written back (with the file's other content), reads again.
#include <cstddef>
#include <cstdint>

#include "io/tunerlib.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  const QString path = QStringLiteral("/fuzz/tuner.tuner");
  TTunerDef def;
  QString error;
  if (!LoadTunerDefFromData(bytes, path, def, error)) {
    if (error.isEmpty()) __builtin_trap();
    return 0;
  }
  const QByteArray written = TunerDefToData(def, bytes);
  TTunerDef again;
  if (!LoadTunerDefFromData(written, path, again, error)) __builtin_trap();
  if (again.Kobling != def.Kobling || again.L.size() != def.L.size() || again.C.size() != def.C.size() ||
      again.Bits.size() != def.Bits.size() || again.ElementKind != def.ElementKind || again.Navn != def.Navn)
    __builtin_trap();
  return 0;
}
