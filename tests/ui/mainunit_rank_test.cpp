// The "Tunervalg" page: ranked in the background while shown, renewed when a setting
// changes, and a double-click chooses the tuner as the list does.
#include <QAction>
#include <QClipboard>
#include <QDoubleSpinBox>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>
#include <QStyleOptionViewItem>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QTableWidget>
#include <set>

#include "app/tunerrank.h"
#include "draw/rankcolors.h"
#include "io/numtext.h"
#include "support/qt_print.h"
#include "support/window_fixture.h"
#include "support/posix_only.h"

namespace {

class RankPageTest : public TWindowFixture {
 protected:
  TMainForm& OpenMeasured() {
    TMainForm& f = Open();
    Dialogs.Files.push_back(TestFile("antennas/magloop_20m_cal__20m310322.s1p"));
    Control<QPushButton>(f, "btnOpenS1P").click();
    EXPECT_EQ(Model(f).Measurement().size(), 500u);
    return f;
  }

  bool Ranked() const { return Model(*Form).RankingValid() && Control<QTableWidget>(*Form, "sgRank").rowCount() > 0; }

  int Column(TRankColumnKind kind) const {
    const auto& cols = Model(*Form).RankTable().Columns;
    for (size_t c = 0; c < cols.size(); ++c)
      if (cols[c].Kind == kind) return static_cast<int>(c);
    return -1;
  }

  // The table row of the tuner whose name starts so; −1 if none.
  int TableRow(const QString& nameStart) const {
    const int name = Column(TRankColumnKind::Name);
    const QTableWidget& table = Control<QTableWidget>(*Form, "sgRank");
    for (int r = 0; r < table.rowCount(); ++r)
      if (table.item(r, name)->text().startsWith(nameStart)) return r;
    return -1;
  }

  // On the tuner's name, as the user double-clicks it: in the columns kept in view when
  // they show, else in the table.
  void DoubleClick(int row) {
    QTableWidget* t = &Control<QTableWidget>(*Form, "sgRank");
    QTableView* kept = &Control<QTableView>(*Form, "sgRankFrozen");
    const int name = Column(TRankColumnKind::Name);
    QApplication::processEvents();  // the rows are laid out before the table scrolls to one
    t->scrollToItem(t->item(row, name));
    QApplication::processEvents();
    QTableView* view = kept->isVisible() && !kept->isColumnHidden(name) ? kept : t;
    const QPoint at = view->visualRect(view->model()->index(row, name)).center();
    // A double-click arrives after the first click's press and release.
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, at);
  }
};

TEST_F(RankPageTest, ShowingThePageRanksInTheBackground) {
  TMainForm& f = OpenMeasured();
  QTabWidget& pcBottom = Control<QTabWidget>(f, "pcBottom");
  QLabel& lblRank = Control<QLabel>(f, "lblRank");
  QProgressBar& pbRank = Control<QProgressBar>(f, "pbRank");
  QTableWidget& sgRank = Control<QTableWidget>(f, "sgRank");
  EXPECT_EQ(pcBottom.tabText(2), "Tunervalg");
  EXPECT_FALSE(Model(f).RankingRunning());  // nothing is ranked while the page is hidden

  pcBottom.setCurrentWidget(&Control<QWidget>(f, "tsRank"));
  EXPECT_TRUE(Model(f).RankingRunning());
  EXPECT_EQ(lblRank.text(), "Regner …");
  EXPECT_TRUE(pbRank.isVisible());
  ASSERT_TRUE(WaitFor([this] { return Ranked(); }));
  EXPECT_FALSE(pbRank.isVisible());
  EXPECT_FALSE(Model(f).RankingRunning());

  // The same ranking as the one computed on the test's own thread.
  const TRankResult expected =
      ComputeRanking(PrepareRanking(Model(f).Selection().Defs, Model(f).Fields(), Model(f).Measurement()));
  ASSERT_FALSE(expected.Entries.empty());
  EXPECT_EQ(sgRank.rowCount(), static_cast<int>(expected.Entries.size()));
  EXPECT_EQ(sgRank.item(0, Column(TRankColumnKind::Name))->text(), expected.Entries[0].Name);
  EXPECT_EQ(sgRank.item(0, Column(TRankColumnKind::BandsMatched))->text(), BandsMatchedText(expected.Entries[0]));
  EXPECT_EQ(lblRank.text(), KeepUnitsWithNumbers(RankCaption(expected)));

  // The SWR cells are filled with the map's colour for their SWR; header hints are shown.
  const int swr = Column(TRankColumnKind::Swr);
  ASSERT_GE(swr, 0);
  const TRankCell& cell = Model(f).RankTable().Rows[0][static_cast<size_t>(swr)];
  EXPECT_EQ(sgRank.item(0, swr)->background().color(), QColor::fromRgb(RankSwrColor(cell.Swr)));
  EXPECT_EQ(sgRank.horizontalHeaderItem(swr)->toolTip(), Model(f).RankTable().Columns[static_cast<size_t>(swr)].Hint);
}

TEST_F(RankPageTest, WithoutAMeasurementThePageSaysWhy) {
  TMainForm& f = Open();
  QLabel& lblRank = Control<QLabel>(f, "lblRank");
  Control<QTabWidget>(f, "pcBottom").setCurrentWidget(&Control<QWidget>(f, "tsRank"));
  ASSERT_TRUE(WaitFor([&] { return Model(f).RankingValid(); }));
  EXPECT_EQ(Control<QTableWidget>(f, "sgRank").rowCount(), 0);
  EXPECT_FALSE(Control<QProgressBar>(f, "pbRank").isVisible());
  EXPECT_TRUE(lblRank.text().contains("S1P"));
  EXPECT_NE(lblRank.text(), "Regner …");

  // Loading one while the page is shown ranks it.
  Dialogs.Files.push_back(TestFile("antennas/magloop_20m_cal__20m310322.s1p"));
  Control<QPushButton>(f, "btnOpenS1P").click();
  EXPECT_FALSE(Model(f).RankingValid());
  ASSERT_TRUE(WaitFor([this] { return Ranked(); }));
}

TEST_F(RankPageTest, APageShownAtStartIsRankedOnceTheWindowIsReady) {
  TMainForm& f = OpenMeasured();
  Control<QTabWidget>(f, "pcBottom").setCurrentWidget(&Control<QWidget>(f, "tsRank"));
  ASSERT_TRUE(WaitFor([this] { return Ranked(); }));
  const QString first = Control<QTableWidget>(f, "sgRank").item(0, 0)->text();
  f.close();
  Form.reset();  // the settings keep the page and the measurement

  TMainForm& again = Open();
  EXPECT_EQ(Control<QTabWidget>(again, "pcBottom").currentWidget(), &Control<QWidget>(again, "tsRank"));
  ASSERT_TRUE(WaitFor([this] { return Ranked(); }));
  EXPECT_EQ(Control<QTableWidget>(again, "sgRank").item(0, 0)->text(), first);
}

TEST_F(RankPageTest, ASettingRenewsTheRankingAndTheFrequencyDoesNot) {
  TMainForm& f = OpenMeasured();
  QTabWidget& pcBottom = Control<QTabWidget>(f, "pcBottom");
  QWidget& tsRank = Control<QWidget>(f, "tsRank");
  QDoubleSpinBox& edPower = Control<QDoubleSpinBox>(f, "edPower");
  QTableWidget& sgRank = Control<QTableWidget>(f, "sgRank");
  pcBottom.setCurrentWidget(&tsRank);
  ASSERT_TRUE(WaitFor([this] { return Ranked(); }));

  Control<QDoubleSpinBox>(f, "edFreq").setValue(14.2);
  EXPECT_TRUE(Model(f).RankingValid());
  EXPECT_FALSE(Model(f).RankingRunning());

  // 500 W: over the rating of the 100 W tuners, not of the 1 kW one.
  edPower.setValue(500.0);
  EXPECT_FALSE(Model(f).RankingValid());
  EXPECT_TRUE(Model(f).RankingRunning());
  EXPECT_EQ(Control<QLabel>(f, "lblRank").text(), "Regner …");
  ASSERT_TRUE(WaitFor([this] { return Ranked(); }));
  const int power = Column(TRankColumnKind::Power);
  ASSERT_GE(power, 0);
  const QColor warning = QColor::fromRgb(static_cast<QRgb>(kRankWarningRgb));
  const int small = TableRow("Relé-L 7×7, binær");
  const int large = TableRow("Relé-L 8×8");
  ASSERT_GE(small, 0);
  ASSERT_GE(large, 0);
  EXPECT_EQ(sgRank.item(small, power)->foreground().color(), warning);
  EXPECT_NE(sgRank.item(large, power)->foreground().color(), warning);

  // Hidden, a change only marks it out of date; shown again, it is ranked afresh.
  pcBottom.setCurrentIndex(0);
  edPower.setValue(50.0);
  EXPECT_FALSE(Model(f).RankingValid());
  EXPECT_FALSE(Model(f).RankingRunning());
  pcBottom.setCurrentWidget(&tsRank);
  ASSERT_TRUE(WaitFor([this] { return Ranked(); }));
  EXPECT_NE(sgRank.item(small, power)->foreground().color(), warning);
}

TEST_F(RankPageTest, ADoubleClickChoosesTheTuner) {
  TMainForm& f = OpenMeasured();
  QComboBox& cbTuner = Control<QComboBox>(f, "cbTuner");
  Control<QTabWidget>(f, "pcBottom").setCurrentWidget(&Control<QWidget>(f, "tsRank"));
  ASSERT_TRUE(WaitFor([this] { return Ranked(); }));
  const int row = TableRow("Relé-L 8×8");
  ASSERT_GE(row, 0);
  const int listRow = Model(f).RankTable().ListRows[static_cast<size_t>(row)];
  ASSERT_NE(cbTuner.currentIndex(), listRow);

  QTableWidget& sgRank = Control<QTableWidget>(f, "sgRank");
  const int name = Column(TRankColumnKind::Name);
  const int custom = RankRowOfListRow(Model(f).RankTable(), 0);
  ASSERT_GE(custom, 0);
  EXPECT_TRUE(sgRank.item(custom, name)->font().bold());  // the tuner chosen in the list is marked
  EXPECT_FALSE(sgRank.item(row, name)->font().bold());
  const QString before = RankTableText(Model(f).RankTable(), {0, 1, 2, 3});

  DoubleClick(row);
  bool rankedAgain = false;
  ASSERT_TRUE(WaitFor(
      [&] {
        rankedAgain = rankedAgain || !Model(f).RankingValid() || Model(f).RankingRunning();
        return cbTuner.currentIndex() == listRow;
      },
      5000));
  EXPECT_TRUE(cbTuner.currentText().startsWith("Relé-L 8×8"));
  EXPECT_DOUBLE_EQ(Control<QDoubleSpinBox>(f, "edLStep").value(), 50.0);  // the file's values are in the fields
  EXPECT_TRUE(Dialogs.OfKind("question").empty());
  // The ranking stands, not computed again, and the mark has moved to the chosen tuner.
  EXPECT_FALSE(rankedAgain);
  EXPECT_TRUE(Model(f).RankingValid());
  EXPECT_FALSE(Model(f).RankingRunning());
  EXPECT_EQ(RankTableText(Model(f).RankTable(), {0, 1, 2, 3}), before);
  ASSERT_EQ(sgRank.rowCount(), static_cast<int>(Model(f).RankTable().Rows.size()));
  EXPECT_TRUE(sgRank.item(row, name)->font().bold());
  EXPECT_FALSE(sgRank.item(custom, name)->font().bold());
  EXPECT_EQ(sgRank.item(row, name)->toolTip(), "Valgt i tunerlista");
}

// The columns that decide the order stay in view over the band columns, which scroll.
TEST_F(RankPageTest, TheDecidingColumnsStayInView) {
  TMainForm& f = OpenMeasured();
  f.resize(1280, 800);  // the designed size; the test screen is smaller
  Control<QTabWidget>(f, "pcBottom").setCurrentWidget(&Control<QWidget>(f, "tsRank"));
  ASSERT_TRUE(WaitFor([this] { return Ranked(); }));
  QTableWidget& sgRank = Control<QTableWidget>(f, "sgRank");
  QTableView& frozen = Control<QTableView>(f, "sgRankFrozen");
  const TRankTable& table = Model(f).RankTable();
  ASSERT_EQ(table.FrozenColumns, 6);
  // The page settles once the window's new size has reached the table (slower under a
  // sanitizer): then every deciding column is kept.
  EXPECT_TRUE(WaitFor([&] { return !frozen.isColumnHidden(table.FrozenColumns - 1); }, 10000));
  QApplication::processEvents();
  EXPECT_EQ(table.Columns[5].Kind, TRankColumnKind::WorstLoss);
  EXPECT_TRUE(frozen.isVisible());
  int width = 0;
  for (int c = 0; c < sgRank.columnCount(); ++c) {
    SCOPED_TRACE(c);
    EXPECT_EQ(frozen.isColumnHidden(c), c >= table.FrozenColumns);
    if (c < table.FrozenColumns) {
      EXPECT_EQ(frozen.columnWidth(c), sgRank.columnWidth(c));
      width += sgRank.columnWidth(c);
    }
  }
  EXPECT_EQ(frozen.width(), width);

  // Scrolled to the last band: the left edge still shows the rank and the tuner, in line
  // with the rows beside them.
  sgRank.horizontalScrollBar()->setValue(sgRank.horizontalScrollBar()->maximum());
  sgRank.verticalScrollBar()->setValue(sgRank.verticalScrollBar()->maximum());
  QApplication::processEvents();
  ASSERT_GT(sgRank.horizontalScrollBar()->maximum(), 0) << "the band columns fit; nothing to scroll";
  const int y = sgRank.visualItemRect(sgRank.item(sgRank.rowCount() - 1, 0)).center().y();
  EXPECT_GT(sgRank.horizontalHeader()->offset(), 0);
  EXPECT_TRUE(frozen.isVisible());
  EXPECT_EQ(frozen.geometry().left(), sgRank.frameWidth());
  const QModelIndex left = frozen.indexAt(QPoint(5, y));
  EXPECT_EQ(left.column(), 0);
  EXPECT_EQ(left.row(), sgRank.rowCount() - 1);
  // In line on the screen too, also where the kept headers have one line and the bands' two.
  const auto expectRowsInLine = [&] {
    const int last = sgRank.rowCount() - 1;
    const QRect keptCell = frozen.visualRect(frozen.model()->index(last, 0));
    const QRect bandCell = sgRank.visualRect(sgRank.model()->index(last, table.FrozenColumns));
    EXPECT_EQ(frozen.viewport()->mapTo(&f, keptCell.topLeft()).y(),
              sgRank.viewport()->mapTo(&f, bandCell.topLeft()).y());
  };
  expectRowsInLine();
  // A selected row does not turn the header bold (which cut its texts).
  EXPECT_FALSE(sgRank.horizontalHeader()->highlightSections());
  EXPECT_FALSE(frozen.horizontalHeader()->highlightSections());

  // In a narrower table (as at 144 dpi) fewer are kept: the first ones, as many as leave
  // the bands 150 px, and at least the rank and the tuner (in a table too narrow for
  // those, everything would scroll).
  std::set<int> keptCounts;
  for (const int formWidth : {1280, 1000, 900, 800, 700, 600, 500}) {
    SCOPED_TRACE(formWidth);
    f.resize(formWidth, 800);
    QApplication::processEvents();
    const int viewport = sgRank.viewport()->width();
    int keptWidth = 0, kept = 0;
    for (int c = 0; c < sgRank.columnCount(); ++c)
      if (!frozen.isColumnHidden(c)) {
        keptWidth += sgRank.columnWidth(c);
        EXPECT_EQ(c, kept++);  // the first columns, none skipped
      }
    if (!frozen.isVisible()) {
      keptCounts.insert(0);
      EXPECT_LT(viewport - sgRank.columnWidth(0) - sgRank.columnWidth(1), 150) << viewport;
      continue;
    }
    keptCounts.insert(kept);
    sgRank.verticalScrollBar()->setValue(sgRank.verticalScrollBar()->maximum());
    QApplication::processEvents();
    expectRowsInLine();
    EXPECT_GE(kept, 2);
    EXPECT_LE(kept, table.FrozenColumns);
    EXPECT_EQ(frozen.width(), keptWidth);
    EXPECT_GE(viewport - keptWidth, 150) << viewport;
    if (kept < table.FrozenColumns) {
      EXPECT_LT(viewport - keptWidth - sgRank.columnWidth(kept), 150) << viewport;
    }
  }
  // The window's least width still keeps some of them.
  EXPECT_EQ(keptCounts.count(0), 0u);
  EXPECT_TRUE(keptCounts.count(table.FrozenColumns) && keptCounts.size() >= 2)
      << "the sizes tried show all and some of the columns kept";
}

// Ctrl+C and "Kopier" copy the selected rows with the header, Ctrl+A selects them all.
TEST_F(RankPageTest, SelectedRowsCopyAsTabSeparatedText) {
  TMainForm& f = OpenMeasured();
  Control<QTabWidget>(f, "pcBottom").setCurrentWidget(&Control<QWidget>(f, "tsRank"));
  ASSERT_TRUE(WaitFor([this] { return Ranked(); }));
  QTableWidget& sgRank = Control<QTableWidget>(f, "sgRank");
  const TRankTable& table = Model(f).RankTable();
  ASSERT_GE(table.Rows.size(), 4u);
  QClipboard* clipboard = QGuiApplication::clipboard();
  sgRank.setFocus();

  // Two rows picked in the first columns, the second with Ctrl.
  QTableView& frozen = Control<QTableView>(f, "sgRankFrozen");
  const auto clickRow = [&frozen](int row, Qt::KeyboardModifiers keys) {
    QTest::mouseClick(frozen.viewport(), Qt::LeftButton, keys,
                      frozen.visualRect(frozen.model()->index(row, 1)).center());
  };
  clickRow(3, {});
  clickRow(1, Qt::ControlModifier);
  clipboard->setText("unchanged");
  QTest::keyClick(&sgRank, Qt::Key_C, Qt::ControlModifier);
  EXPECT_EQ(clipboard->text(), RankTableText(table, {1, 3}));

  // The menu's "Kopier" does the same.
  QAction* copy = nullptr;
  for (QAction* a : sgRank.actions())
    if (a->text() == "Kopier") copy = a;
  ASSERT_NE(copy, nullptr);
  clipboard->setText("unchanged");
  copy->trigger();
  EXPECT_EQ(clipboard->text(), RankTableText(table, {1, 3}));

  QTest::keyClick(&sgRank, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClick(&sgRank, Qt::Key_C, Qt::ControlModifier);
  TIntArr all(table.Rows.size());
  for (size_t r = 0; r < all.size(); ++r) all[r] = static_cast<int32_t>(r);
  const QString text = clipboard->text();
  EXPECT_EQ(text, RankTableText(table, all));
  // Exactly what the cells show.
  const QStringList lines = text.split('\n', Qt::SkipEmptyParts);
  ASSERT_EQ(lines.size(), sgRank.rowCount() + 1);
  for (int c = 0; c < sgRank.columnCount(); ++c) {
    EXPECT_EQ(lines[0].split('\t')[c], sgRank.horizontalHeaderItem(c)->text().replace('\n', ' '));
    EXPECT_EQ(lines[2].split('\t')[c], sgRank.item(1, c)->text());
  }
}

TEST_F(RankPageTest, ADoubleClickAsksAboutUnsavedChanges) {
  TMainForm& f = OpenMeasured();
  QComboBox& cbTuner = Control<QComboBox>(f, "cbTuner");
  QDoubleSpinBox& edMinL = Control<QDoubleSpinBox>(f, "edMinL");
  const int listed = Row("Relé-L 8×8");
  cbTuner.setCurrentIndex(listed);
  edMinL.setValue(edMinL.value() + 0.5);
  ASSERT_TRUE(Model(f).Selection().Modified);
  Control<QTabWidget>(f, "pcBottom").setCurrentWidget(&Control<QWidget>(f, "tsRank"));
  ASSERT_TRUE(WaitFor([this] { return Ranked(); }));
  const int row = TableRow("Relé-L 7×7, binær");
  ASSERT_GE(row, 0);

  Dialogs.QuestionAnswers.push_back("Avbryt");
  DoubleClick(row);
  ASSERT_TRUE(WaitFor([this] { return !Dialogs.OfKind("question").empty(); }, 5000));
  const auto questions = Dialogs.OfKind("question");
  ASSERT_EQ(questions.size(), 1u);
  EXPECT_EQ(questions[0].Title, "Endret tuner");
  EXPECT_EQ(cbTuner.currentIndex(), listed);  // the old tuner stays, still changed
  EXPECT_TRUE(Model(f).Selection().Modified);
  EXPECT_TRUE(Model(f).RankingValid());  // nothing changed, so the table stands
}

// The tuner shown is ranked as the window shows it: a change of "L-trinn" gives its row
// the changed tuner's numbers and "(endret)", the other rows stay as their files say.
// Choosing another tuner (the changes discarded) ranks the one left as its file says,
// and the bold row follows the tuner chosen.
TEST_F(RankPageTest, TheShownTunerIsRankedWithItsChanges) {
  TMainForm& f = OpenMeasured();
  QComboBox& cbTuner = Control<QComboBox>(f, "cbTuner");
  QTableWidget& sgRank = Control<QTableWidget>(f, "sgRank");
  const int e12 = Row("Relé-L 7×7, 0,1–10 µH");
  ASSERT_GT(e12, 0);
  cbTuner.setCurrentIndex(e12);
  Control<QTabWidget>(f, "pcBottom").setCurrentWidget(&Control<QWidget>(f, "tsRank"));
  ASSERT_TRUE(WaitFor([this] { return Ranked(); }));
  const int name = Column(TRankColumnKind::Name);
  const auto rowTexts = [&](int listRow) {
    QStringList texts;
    const int r = RankRowOfListRow(Model(f).RankTable(), listRow);
    EXPECT_GE(r, 0);
    for (int c = 0; r >= 0 && c < sgRank.columnCount(); ++c) texts << sgRank.item(r, c)->text();
    return texts;
  };
  const auto bold = [&](int listRow) {
    const int r = RankRowOfListRow(Model(f).RankTable(), listRow);
    return r >= 0 && sgRank.item(r, name)->font().bold();
  };
  const QString fileName = rowTexts(e12)[name];
  EXPECT_FALSE(fileName.endsWith("(endret)"));
  EXPECT_TRUE(bold(e12));
  const QStringList asFile = rowTexts(e12);
  const QStringList otherBefore = rowTexts(0);

  Control<QDoubleSpinBox>(f, "edLStep").setValue(120.0);
  ASSERT_TRUE(Model(f).Selection().Modified);
  EXPECT_FALSE(Model(f).RankingValid());
  ASSERT_TRUE(WaitFor([this] { return Ranked(); }));
  QStringList changed = rowTexts(e12);
  EXPECT_EQ(changed[name], fileName + " (endret)");
  EXPECT_TRUE(bold(e12));
  // In a column narrower than the name, the name is shortened and "(endret)" stays.
  {
    struct TOpen : QStyledItemDelegate {
      static auto Prepare() { return &TOpen::initStyleOption; }
    };
    const QModelIndex index = sgRank.model()->index(RankRowOfListRow(Model(f).RankTable(), e12), name);
    auto* delegate = dynamic_cast<QStyledItemDelegate*>(sgRank.itemDelegateForIndex(index));
    ASSERT_NE(delegate, nullptr);
    QStyleOptionViewItem option;
    option.widget = &sgRank;
    option.font = sgRank.font();
    option.rect = QRect(0, 0, 150, 20);
    (delegate->*TOpen::Prepare())(&option, index);
    EXPECT_TRUE(option.text.endsWith(QString::fromUtf8("… (endret)"))) << option.text.toStdString();
    EXPECT_LE(QFontMetrics(option.font).horizontalAdvance(option.text), 150);
  }
  // The numbers are those of the changed tuner, as the model ranks it on this thread.
  TTunerSelection selection = Model(f).Selection();
  const TRankShown shown = ShownTunerForRanking(selection, Model(f).Fields(), e12);
  const TRankTable expected = BuildRankTable(
      ComputeRanking(PrepareRanking(Model(f).Selection().Defs, Model(f).Fields(), Model(f).Measurement(), &shown)));
  const int expectedRow = RankRowOfListRow(expected, e12);
  ASSERT_GE(expectedRow, 0);
  for (int c = 0; c < sgRank.columnCount(); ++c) {
    SCOPED_TRACE(c);
    EXPECT_EQ(changed[c], expected.Rows[static_cast<size_t>(expectedRow)][static_cast<size_t>(c)].Text);
  }
  changed[name] = fileName;
  changed[0] = asFile[0];  // its place may move
  EXPECT_NE(changed, asFile) << "the change of L-trinn shows nowhere in its row";
  QStringList other = rowTexts(0);
  other[0] = otherBefore[0];
  EXPECT_EQ(other, otherBefore);

  const int large = Row("Relé-L 8×8");
  Dialogs.QuestionAnswers.push_back("Forkast");
  cbTuner.setCurrentIndex(large);
  ASSERT_EQ(cbTuner.currentIndex(), large);
  EXPECT_FALSE(Model(f).RankingValid());  // the tuner left was ranked with its changes
  ASSERT_TRUE(WaitFor([this] { return Ranked(); }));
  EXPECT_EQ(rowTexts(e12), asFile);
  EXPECT_TRUE(bold(large));
  EXPECT_FALSE(bold(e12));

  // Without changes, choosing another tuner keeps the ranking and only moves the mark.
  cbTuner.setCurrentIndex(e12);
  EXPECT_TRUE(Model(f).RankingValid());
  EXPECT_TRUE(bold(e12));
  EXPECT_FALSE(bold(large));
}

// Computed again after a change, the ranking keeps where the table was scrolled to and
// which tuners were selected, wherever their rows have moved.
TEST_F(RankPageTest, ARankingComputedAgainKeepsScrollAndSelection) {
  TMainForm& f = OpenMeasured();
  f.resize(900, 640);
  Control<QTabWidget>(f, "pcBottom").setCurrentWidget(&Control<QWidget>(f, "tsRank"));
  ASSERT_TRUE(WaitFor([this] { return Ranked(); }));
  QApplication::processEvents();
  QTableWidget& sgRank = Control<QTableWidget>(f, "sgRank");
  QScrollBar& vertical = *sgRank.verticalScrollBar();
  QScrollBar& horizontal = *sgRank.horizontalScrollBar();
  ASSERT_GT(vertical.maximum(), 0) << "all rows fit: nothing to scroll";
  ASSERT_GT(horizontal.maximum(), 0);
  const int name = Column(TRankColumnKind::Name);
  const auto selectedNames = [&] {
    QStringList names;
    for (const QModelIndex& index : sgRank.selectionModel()->selectedRows())
      names << sgRank.item(index.row(), name)->text();
    names.sort();
    return names;
  };
  const int a = TableRow("Relé-L 8×8"), b = TableRow("T lavpass");
  ASSERT_GE(a, 0);
  ASSERT_GE(b, 0);
  sgRank.setCurrentCell(a, name);
  sgRank.selectionModel()->select(sgRank.model()->index(b, 0),
                                  QItemSelectionModel::Select | QItemSelectionModel::Rows);
  const QStringList selected = selectedNames();
  ASSERT_EQ(selected.size(), 2);
  vertical.setValue(vertical.maximum() / 2 + 1);
  horizontal.setValue(horizontal.maximum() / 3 + 1);
  const int v = vertical.value(), h = horizontal.value();

  // 200 W: over the rating of some tuners, so rows move.
  Control<QDoubleSpinBox>(f, "edPower").setValue(200.0);
  ASSERT_TRUE(WaitFor([this] { return Ranked(); }));
  QApplication::processEvents();
  EXPECT_EQ(vertical.value(), v);
  EXPECT_EQ(horizontal.value(), h);
  EXPECT_EQ(selectedNames(), selected);
  ASSERT_TRUE(sgRank.currentIndex().isValid());
  EXPECT_TRUE(sgRank.item(sgRank.currentIndex().row(), name)->text().startsWith("Relé-L 8×8"));
}

}  // namespace
