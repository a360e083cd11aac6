// vindulo-cli with file names in any script: the arguments reach it whole (on Windows as
// UTF-16, whatever the console's code page) and its own messages name the file as given.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "support/cli_run.h"
#include "support/files.h"

TEST(CliUnicodeNames, MeasurementAndOutputInFoldersWithAnyLetters) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString folder = dir.filePath(QString::fromUtf8("Målinger Ω ł 天线 😀"));
  ASSERT_TRUE(QDir().mkpath(folder));
  const QString s1p = folder + QString::fromUtf8("/dipol ø Ω.s1p");
  ASSERT_TRUE(QFile::copy(QStringLiteral(VINDULO_FIXTURES_DIR "/cli_three_points_r75.s1p"), s1p));

  const TCliRun summary = RunVinduloCli({"s1p", s1p});
  ASSERT_EQ(summary.Code, 0) << summary.Err.toStdString();
  EXPECT_TRUE(summary.Out.startsWith(QString::fromUtf8("dipol ø Ω.s1p: 3 punkter"))) << summary.Out.toStdString();

  const QString csv = folder + QString::fromUtf8("/tabell ł.csv");
  const TCliRun table = RunVinduloCli({"table", "--s1p", s1p, "--csv", csv});
  ASSERT_EQ(table.Code, 0) << table.Err.toStdString();
  EXPECT_TRUE(ReadAll(csv).startsWith("Frekvens (MHz),"));

  const TCliRun missing = RunVinduloCli({"s1p", folder + QString::fromUtf8("/finnes ikke ✓.s1p")});
  EXPECT_EQ(missing.Code, 1);
  EXPECT_TRUE(missing.Err.contains(QString::fromUtf8("finnes ikke ✓.s1p"))) << missing.Err.toStdString();
}
