#include <gtest/gtest.h>

#include "io/tunerkinds.h"
#include "io/tunerlib.h"

namespace {

// Each kind's words, as files, the editor, the tuner list, the ranking and the command
// line use them; a kind added to the table shows up in all of them at once.
TEST(TunerKinds, EveryKindHasItsWordsEverywhere) {
  const struct {
    TTunerKind kind;
    const char* fileWord;
    const char* name;
    const char* caption;  // beside the tuner's name, with the variant the file gives
    const char* variant;
    const char* evaluation;
    int32_t elements;
  } cases[] = {
      {TTunerKind::RelayL, "L", "L (releer)", "", "", "relay", 0},
      {TTunerKind::BalancedL, "BalansertL", "balansert L", "balansert L", "", "relay", 0},
      {TTunerKind::Line, "Linje", "linjetuner", "linjetuner", "", "line", 0},
      {TTunerKind::SteplessT, "T", "T (trinnløs)", "T lavpass", "Lavpass", "stepless", 3},
      {TTunerKind::SteplessPi, "Pi", "Pi (trinnløs)", "Pi høypass", "Høypass", "stepless", 3},
  };
  ASSERT_EQ(std::size(cases), kTunerKinds.size());
  for (const auto& c : cases) {
    SCOPED_TRACE(c.fileWord);
    const QString word = QString::fromUtf8(c.fileWord);
    EXPECT_EQ(KindFileWord(c.kind), word);
    EXPECT_EQ(KindOfFileWord(word), c.kind);
    EXPECT_EQ(KoblingKind(word), c.kind);
    EXPECT_EQ(NormalFileWord(word.toLower()), word);
    EXPECT_EQ(NormalFileWord(word.toUpper()), word);
    EXPECT_EQ(KindName(c.kind), QString::fromUtf8(c.name));
    EXPECT_EQ(KindCaption(word, QString::fromUtf8(c.variant)), QString::fromUtf8(c.caption));
    EXPECT_STREQ(KindEvaluationWord(c.kind), c.evaluation);
    EXPECT_EQ(KindInfo(c.kind).Elements, c.elements);
    EXPECT_LE(static_cast<size_t>(c.elements), kSteplessElements);
    TTunerSpec spec;
    SetTunerKind(spec, c.kind);
    EXPECT_EQ(TunerKindOf(spec), c.kind);
  }
  // A file word matches only in its normal spelling; the reader normalises the case first.
  for (const char* other : {"l", "PI", "linje", "X", "", "T "}) {
    SCOPED_TRACE(other);
    EXPECT_FALSE(KindOfFileWord(QString::fromUtf8(other)).has_value());
  }
  EXPECT_EQ(NormalFileWord("X"), "X");
  EXPECT_EQ(KindCaption("X", ""), "");
}

TEST(TunerKinds, ChoicesAndDefaultVariantsFollowTheTable) {
  EXPECT_EQ(KindChoices(), (QStringList{"L", "BalansertL", "Linje", QString::fromUtf8("T høypass"), "T lavpass",
                                        "Pi lavpass", QString::fromUtf8("Pi høypass")}));
  // The first variant of a kind is the one a file without Variant gets.
  EXPECT_EQ(NormalizeVariant("T", ""), QString::fromUtf8("Høypass"));
  EXPECT_EQ(NormalizeVariant("Pi", "?"), "Lavpass");
  EXPECT_EQ(NormalizeVariant("L", ""), QString::fromUtf8("Høypass"));
}

}  // namespace
