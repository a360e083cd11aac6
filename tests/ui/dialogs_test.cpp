#include "ui/dialogs.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QMessageBox>
#include <QTest>

#include "support/gui_app.h"

// The question box is shown without its own event loop here, so no test waits on it.
// Escape and the close button of its title bar choose the cancel button; without one,
// neither closes the box, which must then be answered with a button.
TEST(QuestionBox, EscapeAndTheCloseButtonChooseTheCancelButton) {
  EnsureGuiApplication();
  const QStringList buttons = {QStringLiteral("Lagre som ny …"), QStringLiteral("Forkast"), QStringLiteral("Avbryt")};
  for (const bool byEscape : {true, false}) {
    SCOPED_TRACE(byEscape ? "Escape" : "close button");
    QList<QAbstractButton*> made;
    const auto box = MakeQuestionBox(nullptr, QStringLiteral("Endret tuner"), QStringLiteral("?"), buttons, 2, made);
    ASSERT_EQ(made.size(), 3);
    box->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(box.get()));
    if (byEscape)
      QTest::keyClick(box.get(), Qt::Key_Escape);
    else
      box->close();
    EXPECT_TRUE(QTest::qWaitFor([&] { return !box->isVisible(); }, 5000));
    EXPECT_EQ(made.indexOf(box->clickedButton()), 2);
  }
  QList<QAbstractButton*> made;
  const auto box = MakeQuestionBox(nullptr, QStringLiteral("Spørsmål"), QStringLiteral("?"), buttons, -1, made);
  box->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(box.get()));
  QTest::keyClick(box.get(), Qt::Key_Escape);
  EXPECT_TRUE(box->isVisible());
  EXPECT_EQ(box->clickedButton(), nullptr);
  box->hide();
}
