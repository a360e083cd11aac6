/*
 * Pins the tab-separated text: the header and each row end in a newline, and a tab, CR or LF
 * inside a cell becomes one space.
 */
#include "app/tabtext.h"

#include <gtest/gtest.h>

TEST(TabSeparatedText, HeaderThenRowsWithTabsAndLineEnds) {
  const QString text = TabSeparatedText({"Frekvens (MHz)", "SWR"}, {{"7,100", "1,23"}, {"7,200", "> 100"}});
  EXPECT_EQ(text, QString("Frekvens (MHz)\tSWR\n7,100\t1,23\n7,200\t> 100\n"));
}

TEST(TabSeparatedText, TabsAndLineBreaksInsideACellCannotSplitIt) {
  const QString text = TabSeparatedText({"a\tb"}, {{"linje 1\r\nlinje 2"}, {""}});
  EXPECT_EQ(text, QString("a b\nlinje 1  linje 2\n\n"));
}
