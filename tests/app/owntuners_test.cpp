/*
 * Checks how a tuner definition is built from the window's fields or a listed tuner, what each
 * button hands to the editor, and how the result is stored as the user's own file. The first two
 * tests work in memory on a small catalogue, picking a row with SelectRow before each request is
 * built. The store tests write real files below a temporary program folder. There the FileName
 * that one save fills in is passed to the next as the previous path, which tells a changed tuner
 * from a new one.
 */
#include <gtest/gtest.h>

#include "support/language_guard.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "app/owntuners.h"
#include "io/folders.h"
#include "support/files.h"
#include "support/small_disk.h"

namespace {

TTunerDef RelayDef(const char* name, bool own, const QString& file = QString()) {
  TTunerDef d;
  d.Navn = QString::fromUtf8(name);
  d.Kobling = QStringLiteral("L");
  d.L = {0.1e-6, 0.2e-6};
  d.C = {10e-12, 20e-12};
  d.MinimumL_uH = 0.2;
  d.Kontaktinduktans_nH = 20;
  d.Sikkerhet = QStringLiteral("Målt");
  d.IsOwn = own;
  d.FileName = file;
  return d;
}

// A catalogue of one predefined and one own tuner, listed in rows 2 and 4.
TTunerSelection TwoTuners() {
  TTunerSelection s;
  s.Defs = {RelayDef("Fabrikk", false, QStringLiteral("/p/fabrikk.tuner")),
            RelayDef("Min", true, QStringLiteral("/e/min.tuner"))};
  // Position is the list row and value the index into Defs: row 2 gives Defs[0] and row 4 gives
  // Defs[1]. Row 0 is the custom tuner, and rows 1 and 3 are separators that select nothing.
  s.ComboMap = {kCustomTunerRow, kSeparatorRow, 0, kSeparatorRow, 1};
  return s;
}

}  // namespace

TEST(OwnTunerFlows, BuildDefFromCurrent) {
  {
    SCOPED_TRACE("the custom binary tuner");
    TTunerSelection s = TwoTuners();
    TWindowFields w;
    s.SelectRow(0);
    w.edLStep = 100;
    w.seLBits = 3;
    w.edCStep = 10;
    w.seCBits = 2;
    w.edCAnt = 47;
    w.edMinL = 0.3;
    w.edLRelay = 15;
    w.edRk = 40;
    w.edRs = 25;
    w.edCIn = 8;
    const TTunerDef d = BuildDefFromCurrent(s, w);
    EXPECT_EQ(d.Navn, "");
    EXPECT_EQ(d.Type, "Frittstående");
    EXPECT_EQ(d.Kobling, "L");
    // Each bit doubles the step: three bits from 100 nH give 100, 200 and 400 nH, and two bits
    // from 10 pF give 10 and 20 pF.
    ASSERT_EQ(d.L.size(), 3u);
    EXPECT_NEAR(d.L[2], 400e-9, 1e-15);
    ASSERT_EQ(d.C.size(), 2u);
    EXPECT_NEAR(d.C[1], 20e-12, 1e-18);
    EXPECT_EQ(d.Sikkerhet, "Ukjent");
    EXPECT_EQ(d.Kondensatorside, "Begge sider");
    EXPECT_EQ(d.Kontaktmotstand_mOhm, 40);
    EXPECT_EQ(d.Seriemotstand_mOhm, 25);
    EXPECT_EQ(d.Inngangskapasitans_pF, 8);
    EXPECT_EQ(d.MinimumL_uH, 0.3);
    EXPECT_EQ(d.Kontaktinduktans_nH, 15);
    EXPECT_EQ(d.EkstraCAntenne_pF, 47);
    EXPECT_EQ(d.EkstraCAntenneList, (TDoubleArr{47e-12}));
    EXPECT_EQ(d.QSpole, 0.0);

    // Zero means no extra capacitor, so the list must be empty rather than hold one value of 0 F.
    w.edCAnt = 0;
    EXPECT_TRUE(BuildDefFromCurrent(s, w).EkstraCAntenneList.empty());
  }
  {
    SCOPED_TRACE("a listed tuner keeps its overrides");
    TTunerSelection s = TwoTuners();
    TWindowFields w;
    s.SelectRow(2);
    s.WorkingTunerDef();
    // RelayDef gave this tuner 0.2, so 0.5 in the result shows that the change in the working copy
    // is kept, while name and file still come from the listed tuner.
    s.WorkingCopy().MinimumL_uH = 0.5;
    const TTunerDef d = BuildDefFromCurrent(s, w);
    EXPECT_EQ(d.Navn, "Fabrikk");
    EXPECT_EQ(d.MinimumL_uH, 0.5);
    EXPECT_EQ(d.FileName, "/p/fabrikk.tuner");
  }
}

TEST(OwnTunerFlows, WhatEachButtonOpens) {
  TTunerSelection s = TwoTuners();
  TWindowFields w;
  const QStringList all{QStringLiteral("Fabrikk"), QStringLiteral("Min")};
  {
    SCOPED_TRACE("Ny tuner");
    const TEditorRequest r = NewTunerRequest(s.Defs);
    EXPECT_EQ(r.Caption, "Ny tuner");
    EXPECT_EQ(r.Intro, "");
    EXPECT_EQ(r.OtherNames, all);
    EXPECT_EQ(r.PreviousPath, "");
    EXPECT_EQ(r.Def.Navn, "");
    EXPECT_EQ(r.Def.Kobling, "L");
    EXPECT_EQ(r.Def.Type, "Frittstående");
    EXPECT_EQ(r.Def.Kondensatorside, "Begge sider");
    EXPECT_EQ(r.Def.Sikkerhet, "Ukjent");
    EXPECT_EQ(r.Def.MinimumL_uH, 0.2);
    EXPECT_EQ(r.Def.Kontaktinduktans_nH, 20);
    EXPECT_TRUE(r.Def.L.empty());
  }
  const QString copyIntro = QStringLiteral("Kopien lagres som en egen tuner (mappen «egne»).");
  struct CopyCase {
    int32_t row;
    const char* name;
  } copies[] = {{0, ""}, {2, "Fabrikk (kopi)"}, {4, "Min (kopi)"}};
  for (const CopyCase& c : copies) {
    SCOPED_TRACE(c.row);
    s.SelectRow(c.row);
    const TEditorRequest r = CopyTunerRequest(s, w);
    EXPECT_EQ(r.Caption, "Kopier tuner");
    EXPECT_EQ(r.Intro, copyIntro);
    EXPECT_EQ(r.OtherNames, all);
    EXPECT_EQ(r.PreviousPath, "");
    EXPECT_EQ(r.Def.Navn, QString::fromUtf8(c.name));
  }
  {
    SCOPED_TRACE("Rediger on an own tuner");
    s.SelectRow(4);
    TEditorRequest r;
    ASSERT_TRUE(EditTunerRequest(s, r));
    EXPECT_EQ(r.Caption, "Rediger tuner");
    EXPECT_EQ(r.Intro, "");
    // The tuner's own name is left out, otherwise saving it under an unchanged name would count as
    // a clash. The previous path lets the save replace or move its file.
    EXPECT_EQ(r.OtherNames, QStringList{QStringLiteral("Fabrikk")});
    EXPECT_EQ(r.PreviousPath, "/e/min.tuner");
    EXPECT_EQ(r.Def.Navn, "Min");
  }
  {
    SCOPED_TRACE("Rediger on a predefined tuner");
    s.SelectRow(2);
    TEditorRequest r;
    ASSERT_TRUE(EditTunerRequest(s, r));
    EXPECT_EQ(r.Caption, "Rediger tuner – lagres som egen tuner");
    EXPECT_EQ(r.Intro, "«Fabrikk» er predefinert og endres ikke. Endringene lagres som en egen tuner "
                       "(mappen «egne») med navnet du gir her.");
    // The predefined tuner stays in the list, so its name remains taken. The empty previous path
    // makes the save create a new file and leave the predefined one alone.
    EXPECT_EQ(r.OtherNames, all);
    EXPECT_EQ(r.PreviousPath, "");
    EXPECT_EQ(r.Def.Navn, "Fabrikk (egen)");
    EnglishTexts english;
    ASSERT_TRUE(EditTunerRequest(s, r));
    EXPECT_EQ(r.Intro, QString::fromUtf8("“Fabrikk” is predefined and is not changed. The changes are saved as an own "
                                         "tuner (the folder “egne”) with the name you give here."));
    // The suffix stays Norwegian in English too; only the intro is translated.
    EXPECT_EQ(r.Def.Navn, "Fabrikk (egen)");
  }
  // The custom tuner, the two separators and a row past the end have no stored tuner to edit.
  for (const int32_t row : {0, 1, 3, 99}) {
    SCOPED_TRACE(row);
    s.SelectRow(row);
    TEditorRequest r;
    EXPECT_FALSE(EditTunerRequest(s, r));
  }
}

// Gives each test its own empty program folder, so file names taken in one test can't affect
// another. TearDown resets the folder, which is global state.
class OwnTunerStore : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(FDir.isValid());
    SetProgramFolder(FDir.path());
  }
  void TearDown() override { SetProgramFolder(QString()); }
  QString Own(const char* file) const { return FDir.filePath(QStringLiteral("egne/") + QString::fromUtf8(file)); }

  QTemporaryDir FDir;
};

TEST_F(OwnTunerStore, NewAndMovedTuners) {
  TTunerDef def = RelayDef("Min tuner", false);
  QString error;
  ASSERT_TRUE(SaveAsOwnTuner(def, QString(), error)) << error.toStdString();
  // The file name comes from the tuner's name, in lower case with the space as an underscore. The
  // save also fills in FileName and IsOwn in the definition it was given.
  EXPECT_EQ(def.FileName, Own("min_tuner.tuner"));
  EXPECT_TRUE(def.IsOwn);

  // The same tuner in other letter case keeps its file.
  TTunerDef again = def;
  again.Navn = QStringLiteral("MIN TUNER");
  // Both spellings map to min_tuner.tuner. The previous path marks that file as this tuner's own,
  // so it is reused and no numbered name is chosen.
  ASSERT_TRUE(SaveAsOwnTuner(again, def.FileName, error));
  EXPECT_EQ(again.FileName, def.FileName);
  EXPECT_TRUE(QFile::exists(def.FileName));

  // A new name moves it: the new file is complete and the old one gone.
  TTunerDef moved = again;
  moved.Navn = QStringLiteral("Flyttet");
  moved.Merknad = QStringLiteral("ny merknad");
  ASSERT_TRUE(SaveAsOwnTuner(moved, def.FileName, error));
  EXPECT_EQ(moved.FileName, Own("flyttet.tuner"));
  EXPECT_FALSE(QFile::exists(def.FileName));
  TTunerDef read;
  ASSERT_TRUE(LoadTunerDef(moved.FileName, read, error)) << error.toStdString();
  EXPECT_EQ(read.Navn, "Flyttet");
  EXPECT_EQ(read.Merknad, "ny merknad");
  EXPECT_EQ(read.L.size(), 2u);

  // A new tuner whose name maps onto another tuner's file gets a file of its own.
  TTunerDef other = RelayDef("Flyttet!", false);
  // "Flyttet!" also maps to flyttet.tuner, but with no previous path that file belongs to another
  // tuner and must not be overwritten, hence the suffix _2.
  ASSERT_TRUE(SaveAsOwnTuner(other, QString(), error));
  EXPECT_EQ(other.FileName, Own("flyttet_2.tuner"));
  EXPECT_TRUE(QFile::exists(moved.FileName));
}

TEST_F(OwnTunerStore, FailedStoreLosesNothing) {
  {
    SCOPED_TRACE("egne cannot be made: a file has its name");
    QFile blocker(FDir.filePath("egne"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.write("keep");
    blocker.close();
    TTunerDef def = RelayDef("Ny", false);
    QString error;
    EXPECT_FALSE(SaveAsOwnTuner(def, QString(), error));
    EXPECT_TRUE(error.startsWith(QStringLiteral("Kunne ikke lagre tuneren i ") + OwnFolder() + QStringLiteral(":\n")))
        << error.toStdString();
    // The message must go on after the fixed heading, so that the user also sees a reason.
    EXPECT_GT(error.size(), (QStringLiteral("Kunne ikke lagre tuneren i ") + OwnFolder() + QStringLiteral(":\n")).size());
    EXPECT_EQ(ReadAll(FDir.filePath("egne")), "keep");
    // Frees the name, so that the next block can create the folder.
    ASSERT_TRUE(QFile::remove(FDir.filePath("egne")));
  }
  {
    SCOPED_TRACE("the renamed file cannot be written: the old file stays");
    TTunerDef def = RelayDef("Gammel", false);
    QString error;
    ASSERT_TRUE(SaveAsOwnTuner(def, QString(), error));
    const QByteArray before = ReadAll(def.FileName);
    // The new name's file cannot be written: the disk is full (root may write anywhere).
    VINDULO_NEEDS_FILE_SIZE_LIMIT();
    TTunerDef renamed = def;
    renamed.Navn = QStringLiteral("Ny");
    // The old file may go only after the new one is completely written; removing it first would
    // lose the tuner when the write fails.
    EXPECT_FALSE(WithFileSizeLimit(16, [&] { return SaveAsOwnTuner(renamed, def.FileName, error); }));
    EXPECT_TRUE(error.startsWith(QStringLiteral("Kunne ikke lagre tuneren i "))) << error.toStdString();
    EXPECT_EQ(ReadAll(def.FileName), before);
  }
}
