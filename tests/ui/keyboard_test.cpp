// The window from the keyboard alone: Tab through the column in the order it shows, group
// headers that open with Space or Enter, tables that Tab leaves and Enter acts on, and
// the shortcuts of the main commands.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QClipboard>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <vector>

#include "support/window_fixture.h"
#include "support/posix_only.h"
#include "ui/tunereditor.h"
#include "ui/widgets.h"

namespace {

class KeyboardTest : public TWindowFixture {
 protected:
  TMainForm& OpenActive() {
    TMainForm& f = Open();
    f.activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&f));
    return f;
  }

  // A key as the user presses it, into whatever has the focus.
  void Press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QWidget* to = QApplication::focusWidget() ? QApplication::focusWidget() : Form.get();
    QTest::keyClick(to, key, modifiers);
  }

  static QWidget* Focused() {
    QWidget* w = QApplication::focusWidget();
    // A spin box's text field has the focus on the box's behalf.
    while (w && w->parentWidget() && w->parentWidget()->focusProxy() == w) w = w->parentWidget();
    return w;
  }

  // Presses Tab until `until` has the focus (at most `limit` times); the controls met on
  // the way, in order.
  std::vector<QWidget*> TabUntil(const QWidget* until, int limit = 80) {
    std::vector<QWidget*> met;
    for (int i = 0; i < limit && Focused() != until; ++i) {
      Press(Qt::Key_Tab);
      met.push_back(Focused());
    }
    return met;
  }

  // The controls of the column that take the focus by Tab, in the order they show: top
  // to bottom, left to right within a row.
  static std::vector<QWidget*> ColumnInVisualOrder(const TMainForm& f) {
    QWidget& content = *Control<QScrollArea>(f, "pnlRight").widget();
    std::vector<QWidget*> shown;
    for (QWidget* w : content.findChildren<QWidget*>()) {
      if (!w->isVisibleTo(&content) || !w->isEnabled() || !(w->focusPolicy() & Qt::TabFocus)) continue;
      if (qobject_cast<QAbstractSpinBox*>(w->parentWidget())) continue;  // a spin box's text field
      shown.push_back(w);
    }
    const auto at = [&content](const QWidget* w) { return w->mapTo(&content, QPoint(0, 0)); };
    std::sort(shown.begin(), shown.end(), [&](const QWidget* a, const QWidget* b) {
      // One row: tops within a few pixels of each other.
      if (std::abs(at(a).y() - at(b).y()) > 4) return at(a).y() < at(b).y();
      return at(a).x() < at(b).x();
    });
    return shown;
  }

  static QStringList Names(const std::vector<QWidget*>& widgets) {
    QStringList names;
    for (const QWidget* w : widgets) names << (w ? w->objectName() + "/" + w->metaObject()->className() : "none");
    return names;
  }

  void OpenAllGroups(const TMainForm& f) {
    for (int g = 0; g < 7; ++g)
      if (!GroupExpanded(f, g)) ClickGroupHeader(f, g);
    QApplication::processEvents();
  }
};

}  // namespace

// Tab from the tuner list reaches the closed "Tunerdata" header, Space opens it, a typed
// value applies with Enter, Tab goes on to the last field of the column, and F5 computes.
TEST_F(KeyboardTest, AWalkFromTheTunerListToTheLastFieldAndAMap) {
  TMainForm& f = OpenActive();
  QWidget& header = GroupHeader(f, 2);
  ASSERT_FALSE(GroupExpanded(f, 2));
  Control<QComboBox>(f, "cbTuner").setFocus(Qt::TabFocusReason);
  TabUntil(&header, 30);
  ASSERT_EQ(Focused(), &header);
  Press(Qt::Key_Space);
  EXPECT_TRUE(GroupExpanded(f, 2));
  EXPECT_TRUE(Control<QWidget>(f, "pnlTunerData").isVisible());

  QDoubleSpinBox& edLStep = Control<QDoubleSpinBox>(f, "edLStep");
  Press(Qt::Key_Tab);
  ASSERT_EQ(Focused(), &edLStep);
  Press(Qt::Key_A, Qt::ControlModifier);
  QTest::keyClicks(QApplication::focusWidget(), "150");
  EXPECT_DOUBLE_EQ(edLStep.value(), 100.0);  // nothing applies while the number is typed
  Press(Qt::Key_Return);
  EXPECT_DOUBLE_EQ(edLStep.value(), 150.0);
  EXPECT_TRUE(Control<QTimer>(f, "tmrAuto").isActive());  // the map follows the new step

  QWidget& last = Control<QWidget>(f, "edPower");
  const std::vector<QWidget*> met = TabUntil(&last);
  ASSERT_EQ(Focused(), &last) << Names(met).join(", ").toStdString();
  // The view of the column follows the focus.
  QScrollArea& column = Control<QScrollArea>(f, "pnlRight");
  const QPoint inViewport = last.mapTo(column.viewport(), QPoint(0, 0));
  EXPECT_TRUE(column.viewport()->rect().contains(QRect(inViewport, last.size()))) << inViewport.y();

  ASSERT_TRUE(WaitFor([this] { return Finished(); }));
  const int before = Model(f).CalcCount();
  Press(Qt::Key_F5);
  EXPECT_EQ(Model(f).CalcCount(), before + 1);
  EXPECT_FALSE(Control<QTimer>(f, "tmrAuto").isActive());
  EXPECT_TRUE(WaitFor([this] { return Finished(); }));
  Close();
}

// Whatever the tuner kind, Tab goes through the column's controls as they show, top to
// bottom and left to right: the antenna-side capacitors of a listed relay tuner before the
// row of buttons under them, the overlays of a stepless tuner never.
TEST_F(KeyboardTest, TabFollowsTheColumnTopToBottomForEveryTunerKind) {
  TMainForm& f = OpenActive();
  OpenAllGroups(f);
  // The feed line on, so its fields take the focus too.
  Control<QAbstractButton>(f, "cbCable").click();
  const char* const tuners[] = {"Egendefinert", "Relé-L med ekstra C", "Balansert relé-L",
                                "Linjetuner",   "T lavpass",           "Pi høypass"};
  for (const char* tuner : tuners) {
    SCOPED_TRACE(tuner);
    const int row = Row(tuner);
    ASSERT_GE(row, 0);
    Control<QComboBox>(f, "cbTuner").setCurrentIndex(row);
    QApplication::processEvents();
    const std::vector<QWidget*> expected = ColumnInVisualOrder(f);
    ASSERT_GE(expected.size(), 20u);
    expected.front()->setFocus(Qt::TabFocusReason);
    std::vector<QWidget*> met{Focused()};
    for (size_t i = 1; i < expected.size(); ++i) {
      Press(Qt::Key_Tab);
      met.push_back(Focused());
    }
    EXPECT_EQ(Names(met), Names(expected));
    if (QString(tuner).startsWith("Relé-L med ekstra C")) {
      const auto at = [&](const char* name) {
        return std::find(met.begin(), met.end(), &Control<QWidget>(f, name)) - met.begin();
      };
      EXPECT_LT(at("edCAntText"), at("btnTunerNew"));
    }
  }
  Close();
}

// A header takes the focus by Tab, shows a frame while it has it, and opens and closes its
// group with Space and Enter; Alt and the title's underlined letter bring the focus to it.
TEST_F(KeyboardTest, HeaderBarsTakeTheFocusAndOpenWithSpaceOrEnter) {
  TMainForm& f = OpenActive();
  QWidget& header = GroupHeader(f, 3);  // "Antenne"
  QWidget& group = Control<QWidget>(f, "gbAnt");
  const QImage unfocused = header.grab().toImage();
  header.setFocus(Qt::TabFocusReason);
  ASSERT_TRUE(header.hasFocus());
  const QImage focused = header.grab().toImage();
  ASSERT_EQ(focused.size(), unfocused.size());
  // The frame runs along the edges.
  int framed = 0;
  for (int x = 0; x < focused.width(); ++x) framed += focused.pixel(x, 1) != unfocused.pixel(x, 1);
  EXPECT_GT(framed, focused.width() * 3 / 4);

  const struct {
    Qt::Key Key;
    bool OpenAfter;
  } presses[] = {{Qt::Key_Space, false}, {Qt::Key_Space, true}, {Qt::Key_Return, false}, {Qt::Key_Enter, true}};
  for (const auto& p : presses) {
    SCOPED_TRACE(QKeySequence(p.Key).toString().toStdString());
    Press(p.Key);
    EXPECT_EQ(GroupExpanded(f, 3), p.OpenAfter);
    EXPECT_EQ(group.isVisible(), p.OpenAfter);
    EXPECT_TRUE(header.hasFocus());
  }

  // "Tuner&data" is closed at first start: Alt+D brings the focus to its header and opens it.
  ASSERT_FALSE(GroupExpanded(f, 2));
  Control<QComboBox>(f, "cbTuner").setFocus();
  Press(Qt::Key_D, Qt::AltModifier);
  EXPECT_TRUE(GroupHeader(f, 2).hasFocus());
  EXPECT_TRUE(GroupExpanded(f, 2));
  Close();
}

// Tab and Shift+Tab leave a table at once; the arrows move the selected row; Enter on a row
// of the result table takes its frequency, on a ranking row chooses its tuner.
TEST_F(KeyboardTest, TablesAreLeftByTabAndActOnEnter) {
  TMainForm& f = OpenActive();
  Dialogs.Files.push_back(TestFile("antennas/magloop_20m_cal__20m310322.s1p"));
  Control<QPushButton>(f, "btnOpenS1P").click();
  ASSERT_TRUE(WaitFor([&] { return !Model(f).MeasurementReading() && TableDone(); }));
  QTableView& sgTable = Control<QTableView>(f, "sgTable");
  ASSERT_GT(sgTable.model()->rowCount(), 3);
  QDoubleSpinBox& edFreq = Control<QDoubleSpinBox>(f, "edFreq");

  sgTable.setFocus(Qt::TabFocusReason);
  sgTable.setCurrentIndex(sgTable.model()->index(0, 0));
  Press(Qt::Key_Down);
  Press(Qt::Key_Down);
  EXPECT_EQ(sgTable.currentIndex().row(), 2);
  EXPECT_TRUE(sgTable.selectionModel()->isRowSelected(2, QModelIndex()));
  const double before = edFreq.value();
  const double rowMHz = sgTable.model()->index(2, 0).data().toString().replace(',', '.').toDouble();
  Press(Qt::Key_Return);
  EXPECT_NEAR(edFreq.value(), rowMHz, 0.0005);
  EXPECT_NE(edFreq.value(), before);
  for (const Qt::KeyboardModifiers modifiers :
       {Qt::KeyboardModifiers(Qt::NoModifier), Qt::KeyboardModifiers(Qt::ShiftModifier)}) {
    sgTable.setFocus(Qt::TabFocusReason);
    Press(Qt::Key_Tab, modifiers);
    EXPECT_FALSE(sgTable.hasFocus());
  }

  QTabWidget& pcBottom = Control<QTabWidget>(f, "pcBottom");
  pcBottom.setCurrentWidget(&Control<QWidget>(f, "tsRank"));
  QTableWidget& sgRank = Control<QTableWidget>(f, "sgRank");
  ASSERT_TRUE(WaitFor([&] { return Model(f).RankingValid() && sgRank.rowCount() > 2; }));
  QApplication::processEvents();
  // The row of a listed tuner, reached by the arrows from the row above it.
  int name = -1;
  for (size_t c = 0; c < Model(f).RankTable().Columns.size(); ++c)
    if (Model(f).RankTable().Columns[c].Kind == TRankColumnKind::Name) name = static_cast<int>(c);
  ASSERT_GE(name, 0);
  int target = -1;
  for (int r = 1; r < sgRank.rowCount() && target < 0; ++r)
    if (sgRank.item(r, name)->text().startsWith("Relé-L 8×8")) target = r;
  ASSERT_GT(target, 0);
  sgRank.setFocus(Qt::TabFocusReason);
  sgRank.setCurrentCell(target - 1, 0);
  Press(Qt::Key_Down);
  ASSERT_EQ(sgRank.currentRow(), target);
  QComboBox& cbTuner = Control<QComboBox>(f, "cbTuner");
  Press(Qt::Key_Return);
  EXPECT_TRUE(WaitFor([&] { return cbTuner.currentText().startsWith("Relé-L 8×8"); }, 2000));
  sgRank.setFocus(Qt::TabFocusReason);
  Press(Qt::Key_Tab);
  EXPECT_FALSE(sgRank.hasFocus());
  Close();
}

// The main commands have their keys, shown in the menus and the buttons' tooltips; each
// does what its button does.
TEST_F(KeyboardTest, ShortcutsDoWhatTheirButtonsDo) {
  TMainForm& f = OpenActive();
  // Ctrl+O: the open dialog (cancelled).
  Press(Qt::Key_O, Qt::ControlModifier);
  EXPECT_EQ(Dialogs.OfKind("open").size(), 1u);
  // Ctrl+2, Ctrl+3, Ctrl+1: the views.
  QButtonGroup& views = Control<QButtonGroup>(f, "rgViewButtons");
  for (const int view : {1, 2, 0}) {
    Press(static_cast<Qt::Key>(Qt::Key_1 + view), Qt::ControlModifier);
    EXPECT_EQ(views.checkedId(), view);
    EXPECT_EQ(Model(f).Fields().rgView, view);
  }
  // Ctrl+N: the editor of a new tuner; Ctrl+E only once a listed tuner is chosen.
  QStringList editors;
  SetEditTunerDefHook([&editors](TTunerEditorDialog& d) {
    editors << d.windowTitle();
    d.reject();
  });
  Press(Qt::Key_N, Qt::ControlModifier);
  Press(Qt::Key_E, Qt::ControlModifier);  // the custom tuner has nothing to edit
  EXPECT_EQ(editors.size(), 1);
  Control<QComboBox>(f, "cbTuner").setCurrentIndex(Row("Relé-L 7×7, binær"));
  Press(Qt::Key_E, Qt::ControlModifier);
  EXPECT_EQ(editors.size(), 2);
  SetEditTunerDefHook(nullptr);

  // The keys are named in the menus and on the buttons.
  QStringList menuKeys;
  for (QAction* menu : f.menuBar()->actions())
    for (QAction* a : menu->menu()->actions())
      if (!a->shortcut().isEmpty()) menuKeys << a->shortcut().toString();
  for (const char* key : {"Ctrl+O", "Ctrl+Q", "Ctrl+N", "Ctrl+E", "F5", "Ctrl+1", "Ctrl+2", "Ctrl+3"}) {
    SCOPED_TRACE(key);
    EXPECT_TRUE(menuKeys.contains(key)) << menuKeys.join(" ").toStdString();
  }
  // What the chart's right-click menu offers is in the menus as well.
  QAction* copyReadout = nullptr;
  for (QAction* menu : f.menuBar()->actions())
    for (QAction* a : menu->menu()->actions())
      if (a->text() == "&Kopier avlesningen") copyReadout = a;
  ASSERT_NE(copyReadout, nullptr);
  QGuiApplication::clipboard()->clear();
  copyReadout->trigger();
  EXPECT_TRUE(QGuiApplication::clipboard()->text().endsWith("\n" + Control<TWrapLabel>(f, "lblInfo").PlainText()));
  const struct {
    const char* Button;
    const char* Key;
  } tips[] = {{"btnCalc", "F5"}, {"btnOpenS1P", "Ctrl+O"}, {"btnTunerNew", "Ctrl+N"}, {"btnTunerEdit", "Ctrl+E"}};
  for (const auto& t : tips) {
    SCOPED_TRACE(t.Button);
    EXPECT_TRUE(
        Control<QWidget>(f, t.Button).toolTip().contains(QKeySequence(t.Key).toString(QKeySequence::NativeText)));
  }
  Close();
}

// Ctrl+Q closes the window as its close button does: with a changed listed tuner, the
// question about the changes comes first, and cancelling it keeps the window.
TEST_F(KeyboardTest, CtrlQAsksAboutUnsavedChanges) {
  TMainForm& f = OpenActive();
  Control<QComboBox>(f, "cbTuner").setCurrentIndex(Row("Relé-L 7×7, binær"));
  if (!GroupExpanded(f, 2)) ClickGroupHeader(f, 2);
  Control<QSpinBox>(f, "seLBits").setValue(5);
  Dialogs.QuestionAnswers.push_back(TScriptedDialogs::kEscape);
  Press(Qt::Key_Q, Qt::ControlModifier);
  ASSERT_EQ(Dialogs.OfKind("question").size(), 1u);
  EXPECT_TRUE(f.isVisible());
  Close();
}
