// AntScope2's .asd files: the points, the members that are skipped, the files refused.
#include <gtest/gtest.h>

#include "io/measurement.h"
#include "support/qt_print.h"

namespace {

struct TRead {
  bool Ok = false;
  TS1PData Data;
  double Ref = -1;
  QString Error;
};

// The text comes from memory under the made-up name "x.asd", and the loader's verdict, data and
// error text travel together, so a refused file can be checked the same way as a good one.
TRead Read(const QByteArray& bytes) {
  TRead r;
  r.Ok = LoadMeasurementFromBytes(bytes, QStringLiteral("x.asd"), r.Data, r.Ref, r.Error);
  return r;
}

}  // namespace

TEST(AsdMeasurement, AntScope2Files) {
  const TRead got = Read(
      "{\r\n  \"DotsNumber\": 3,\r\n  \"Version\": {\"Major\": 1, \"Tags\": [\"a\", null, true]},\r\n"
      "  \"Measurements\": [\r\n    {\"fq\": 14.0, \"r\": 50.5, \"x\": -3.0},\r\n"
      "    {\"fq\": 14.05, \"x\": 1},\r\n    {\"r\": 52, \"fq\": 14.1, \"x\": 2.5, \"swr\": 1.1}\r\n  ]\r\n}\r\n");
  ASSERT_TRUE(got.Ok) << got.Error.toStdString();
  // Three points go in, but the one at 14.05 has no "r" and is dropped. Index 1 is therefore the
  // point at 14.1, given in MHz and stored as 14.1e6 Hz. Its "r" stands before "fq" and it has an
  // extra "swr", so neither member order nor unknown members matter.
  ASSERT_EQ(got.Data.size(), 2u);
  EXPECT_DOUBLE_EQ(got.Data[1].FreqHz, 14.1e6);
  EXPECT_EQ(got.Data[1].Z, (complex{52, 2.5}));
  EXPECT_EQ(got.Data.Format, "ASD");
  EXPECT_EQ(got.Data.Source, "AntScope2");
  EXPECT_EQ(got.Data.Values, TS1PValues::Impedance);
  EXPECT_EQ(got.Data.Notes, QStringList{"1 punkt uten verdi hoppet over"});

  const struct {
    const char* name;
    QByteArray text;
    const char* error;
  } refused[] = {
      {"cut short", "{\"Measurements\": [{\"fq\": 14, \"r\": 50,\n", "Linje 2: AntScope2-filen er ikke gyldig JSON (venter «\"»)."},
      {"not a number", "{\"Measurements\": [{\"fq\": 14, \"r\": \"abc\", \"x\": 0}]}", "Linje 1: «abc» er ikke et tall."},
      {"no measurements", "{\"DotsNumber\": 0}", "AntScope2-filen har ingen målinger («Measurements» mangler)."},
      {"empty measurements", "{\"Measurements\": []}", "Fant ingen målepunkter i filen."},
      {"text after the end", "{\"Measurements\": [{\"fq\": 1, \"r\": 1, \"x\": 1}]} x",
       "Linje 1: AntScope2-filen er ikke gyldig JSON (mer tekst etter slutten)."},
      {"nested beyond reason", "{\"a\": " + QByteArray(100000, '[') + "}",
       "Linje 1: AntScope2-filen er ikke gyldig JSON (for dypt nøstet)."},
  };
  for (const auto& c : refused) {
    SCOPED_TRACE(c.name);
    const TRead bad = Read(c.text);
    EXPECT_FALSE(bad.Ok);
    EXPECT_EQ(bad.Error, QString::fromUtf8(c.error));
  }
}

