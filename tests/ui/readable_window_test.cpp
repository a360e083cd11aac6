// What the window shows can be read: designed colours that really paint, texts that fit
// or give way in a chosen order, and Qt's own texts in Norwegian.
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFontMetrics>
#include <QImage>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <memory>

#include "draw/smithchart.h"
#include "support/posix_only.h"
#include "support/window_fixture.h"
#include "ui/chartpanel.h"
#include "ui/qttexts.h"
#include "ui/tunerpanel.h"
#include "ui/widgets.h"

namespace {

// The darkest pixel of a widget as drawn: the colour of its text at full coverage.
QRgb DarkestPixel(QWidget& w) {
  // Grabbing renders the widget into a pixmap even when it is not on screen. The search starts at
  // white, so a widget that paints no text on white returns white, whose grey value 255 fails the
  // upper bounds used below. The result is the text colour only while the text is darker than its
  // background.
  const QImage img = w.grab().toImage();
  QRgb darkest = qRgb(255, 255, 255);
  for (int y = 0; y < img.height(); ++y)
    for (int x = 0; x < img.width(); ++x)
      if (qGray(img.pixel(x, y)) < qGray(darkest)) darkest = img.pixel(x, y);
  return darkest;
}

}  // namespace

// The name gives way first, down to its start and end; then the rest is cut at its end,
// the range before the warning that leads it.
TEST(ElidedLabel, TheNameStaysRecognisableThenTheWarning) {
  EnsureGuiApplication();
  TElidedLabel label(nullptr);
  const QString name = "lwa_dipole_EW__B-EW_AntennaImpedance_062222.s1p";
  const QString rest = "  –  gjelder ikke 50.500 MHz  –  1001 punkter, 5.000 – 75.000 MHz (målt mot 50 Ω)";
  const QString full = name + ": 1001 punkter, 5.000 – 75.000 MHz (målt mot 50 Ω)  –  gjelder ikke 50.500 MHz";
  const QFontMetrics fm = label.fontMetrics();
  const QString shortest = name.left(TElidedLabel::kNameHead) + u'…' + name.right(TElidedLabel::kNameTail);
  EXPECT_EQ(TElidedLabel::ShortenedName(name, fm, 0), shortest);
  EXPECT_EQ(TElidedLabel::ShortenedName("kort.s1p", fm, 0), "kort.s1p");
  const int whole = fm.horizontalAdvance(name + rest);
  const int warning = fm.horizontalAdvance(shortest + "  –  gjelder ikke 50.500 MHz");
  const struct {
    const char* what;
    int width;
    bool wholeName, wholeRest, wholeWarning;
  } cases[] = {{"room for all", whole + 20, true, true, true},
               {"name shortened", whole - 60, false, true, true},
               {"the range cut", warning + 40, false, false, true},
               {"the warning cut", warning - 40, false, false, false},
               {"narrower than the name's ends", fm.horizontalAdvance(shortest) - 30, false, false, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    label.resize(c.width, 20);
    label.SetParts(name, rest, full);
    const QString shown = label.text();
    EXPECT_LE(fm.horizontalAdvance(shown), label.contentsRect().width());
    EXPECT_EQ(label.toolTip(), full);
    EXPECT_TRUE(shown.startsWith(name.left(8))) << shown.toStdString();
    EXPECT_EQ(shown.startsWith(name), c.wholeName) << shown.toStdString();
    if (c.width >= fm.horizontalAdvance(shortest)) {
      EXPECT_TRUE(shown.startsWith(name.left(TElidedLabel::kNameHead)));
    }
    EXPECT_EQ(shown.contains(name.right(TElidedLabel::kNameTail)), c.width >= fm.horizontalAdvance(shortest));
    EXPECT_EQ(shown.endsWith(rest), c.wholeRest) << shown.toStdString();
    EXPECT_EQ(shown.contains("gjelder ikke 50.500 MHz"), c.wholeWarning) << shown.toStdString();
  }
}

TEST(ChartDrawing, LegendWrapsInsideItsWidth) {
  EnsureGuiApplication();
  const TLegend legend = BuildLegend(kViewCoupling);
  const int width = 160;
  // The image is 100 pixels wider than the legend may be, so anything drawn past the limit lands
  // on white pixels that the scan below can inspect.
  QImage img(width + 100, 800, QImage::Format_RGB32);
  img.fill(Qt::white);
  {
    // The inner scope destroys the painter, which ends the painting before the pixels are read.
    QPainter p(&img);
    DrawLegend(p, legend, width);
  }
  // Nothing is drawn beyond the width, and the rows grew to hold the wrapped lines.
  for (int y = 0; y < img.height(); ++y)
    for (int x = width; x < img.width(); ++x) ASSERT_EQ(img.pixel(x, y) & 0xFFFFFF, 0xFFFFFFu) << x << "," << y;
  // Without a width, LegendSize measures the unwrapped rows. That size must exceed 160 pixels,
  // otherwise the legend would fit anyway and the test would prove nothing about wrapping.
  const QSize wrapped = LegendSize(legend, &img, width), oneLine = LegendSize(legend, &img);
  EXPECT_EQ(wrapped.width(), width);
  EXPECT_GT(wrapped.height(), oneLine.height());
  EXPECT_GT(oneLine.width(), width);
}

TEST(ChartDrawing, CaptionIsShortenedToTheChartAndSaysSo) {
  EnsureGuiApplication();
  QImage img(400, 60, QImage::Format_RGB32);
  const QString caption = "Kart for 7.100 MHz  ·  Relé-L med ekstra C på antennesiden (Pi)  ·  Stige 450 Ω (WM-551) 20.00 m";
  // A width of 0 means no limit: the caption must then be reported as not shortened, although the
  // same text is too long for 200 pixels.
  for (const int width : {200, 0}) {
    // The red fill is renewed for each width so that untouched pixels can be told from drawn ones.
    img.fill(qRgb(200, 0, 0));
    QPainter p(&img);
    const bool shortened = DrawMapCaption(p, caption, "Antennemålingen gjelder 5.000 – 75.000 MHz", width);
    p.end();
    EXPECT_EQ(shortened, width > 0);
    // With width 200 the scan covers x from 200 to 399 on row 12. With width 0 the condition fails
    // at once and nothing is scanned.
    for (int x = width; width > 0 && x < img.width(); ++x)
      EXPECT_EQ(img.pixel(x, 12) & 0xFFFFFF, qRgb(200, 0, 0) & 0xFFFFFFu);
  }
  // A short caption with no second text fits in 200 pixels, so a limit by itself must not count as
  // shortening.
  QPainter p(&img);
  EXPECT_FALSE(DrawMapCaption(p, "Kart", QString(), 200));
}

TEST(QtTexts, DialogsAndMenusOfQtSpeakNorwegian) {
  EnsureGuiApplication();
  // The texts are installed before the widgets are made, since Qt's dialogs fetch their translated
  // texts while they are being built.
  ASSERT_TRUE(InstallNorwegianQtTexts());
  QFileDialog files(nullptr, "Åpne", QDir::tempPath());
  // A native dialog has no Qt child widgets to search, so Qt's own must be forced for the lookups
  // below to find anything.
  files.setOption(QFileDialog::DontUseNativeDialog);
  files.setAcceptMode(QFileDialog::AcceptOpen);
  // Looks a label up by the object name Qt gives it. A missing label yields an empty string, so
  // the comparison fails instead of dereferencing null.
  const auto labelText = [&](const char* name) {
    const QLabel* l = files.findChild<QLabel*>(QString::fromLatin1(name));
    return l ? l->text() : QString();
  };
  EXPECT_EQ(labelText("lookInLabel"), "Se i:");
  EXPECT_EQ(labelText("fileNameLabel"), "Fil&navn:");
  EXPECT_EQ(labelText("fileTypeLabel"), "Filtype:");
  const QDialogButtonBox* buttons = files.findChild<QDialogButtonBox*>("buttonBox");
  ASSERT_NE(buttons, nullptr);
  EXPECT_EQ(buttons->button(QDialogButtonBox::Open)->text(), "&Åpne");
  EXPECT_EQ(buttons->button(QDialogButtonBox::Cancel)->text(), "Avbryt");

  QMessageBox box(QMessageBox::Warning, "Vindulo", "tekst", QMessageBox::Ok | QMessageBox::Cancel);
  EXPECT_EQ(box.button(QMessageBox::Ok)->text(), "OK");
  EXPECT_EQ(box.button(QMessageBox::Cancel)->text(), "Avbryt");
  QInputDialog name;
  // QInputDialog creates its child widgets only when it is about to be shown, so findChild would
  // return null without this call.
  name.show();
  const QDialogButtonBox* nameButtons = name.findChild<QDialogButtonBox*>();
  ASSERT_NE(nameButtons, nullptr);
  EXPECT_EQ(nameButtons->button(QDialogButtonBox::Cancel)->text(), "Avbryt");
  name.hide();

  QLineEdit edit;
  // The caller owns the menu, which is also a child of the line edit. Declared after the edit, it
  // is destroyed first and detaches itself, so it is not deleted twice.
  const std::unique_ptr<QMenu> menu(edit.createStandardContextMenu());
  QStringList texts;
  // An action's text may carry its shortcut after a tab: "&Kopier\tCtrl+C" becomes "&Kopier".
  for (const QAction* a : menu->actions()) texts << a->text().section(u'\t', 0, 0);
  EXPECT_TRUE(texts.contains("&Kopier")) << texts.join(" | ").toStdString();
  EXPECT_TRUE(texts.contains("&Lim inn"));
  EXPECT_TRUE(texts.contains("Merk alt"));
}

TEST_F(MainWindowTest, ColoursOnTheColumnAndTheBarReallyPaint) {
  TMainForm& f = Open();
  // The header bars fill with their own colour, not the column's button face.
  const QImage header = Control<QWidget>(f, "hdrGroup0").grab().toImage();
  // The sample lies three pixels in from the top right corner. The mask drops the alpha byte so
  // that only red, green and blue are compared.
  EXPECT_EQ(header.pixel(header.width() - 3, 3) & 0xFFFFFF, qRgb(220, 226, 232) & 0xFFFFFFu);
  for (const char* name : {"lblCableInfo", "lblStatus"}) {
    SCOPED_TRACE(name);
    // The range rejects both failures: black text would give 0, and a label that painted no text
    // would give the much lighter background.
    const int grey = qGray(DarkestPixel(Control<QWidget>(f, name)));
    EXPECT_GE(grey, 100);
    EXPECT_LE(grey, 120);
  }
  // Out of the measurement's range, the bar's text is dark red.
  Dialogs.Files.push_back(TestFile("antennas/magloop_20m_cal__20m310322.s1p"));
  // The file must be queued before the click, because the click is what asks for it. The wait then
  // lets the reading finish before the frequency is changed.
  Control<QPushButton>(f, "btnOpenS1P").click();
  ASSERT_TRUE(WaitFor([&] { return !Model(f).MeasurementReading(); }));
  Control<QDoubleSpinBox>(f, "edFreq").setValue(7.1);
  // A dark red such as (160, 0, 0) has a grey value of 55, dark enough to win over a light
  // background. The margin of 12 leaves room for antialiasing.
  const QRgb red = DarkestPixel(Control<QWidget>(f, "lblS1P"));
  EXPECT_NEAR(qRed(red), 160, 12);
  EXPECT_LE(qGreen(red), 12);
}

TEST_F(MainWindowTest, TheReadoutStaysInViewBelowTheColumn) {
  TMainForm& f = Open();
  f.resize(1280, 800);
  QApplication::processEvents();
  TPaintBox& chart = Control<TPaintBox>(f, "pbSmith");
  const QPoint centre(chart.width() / 2, chart.height() / 2);
  // The event is built by hand and sent straight to the chart, so the real pointer's position
  // plays no part. The readout is filled by this move.
  QMouseEvent move(QEvent::MouseMove, QPointF(centre), QPointF(chart.mapToGlobal(centre)), Qt::NoButton, Qt::NoButton,
                   Qt::NoModifier);
  QApplication::sendEvent(&chart, &move);
  QApplication::processEvents();
  QLabel& lblInfo = Control<QLabel>(f, "lblInfo");
  // The geometry below means something only when the readout has text, so an empty label stops the
  // test here.
  ASSERT_TRUE(lblInfo.text().startsWith("Antenne: Z = "));
  // Every line of the readout lies inside the window, whatever the column's scroll position.
  const QRect inWindow(lblInfo.mapTo(&f, QPoint(0, 0)), lblInfo.size());
  EXPECT_TRUE(f.rect().contains(inWindow)) << inWindow.y() << "+" << inWindow.height();
  // Lying inside the window is not enough: the label must also be as tall as its wrapped text
  // needs at this width, or lines would be cut off.
  EXPECT_GE(lblInfo.height(), lblInfo.heightForWidth(lblInfo.width()));
  // Since the label is no descendant of the scroll area, scrolling the column cannot move it out
  // of view.
  EXPECT_FALSE(Control<QScrollArea>(f, "pnlRight").isAncestorOf(&lblInfo));
}

TEST_F(MainWindowTest, ClosedListsShowTheChosenItemInFull) {
  TMainForm& f = Open();
  QComboBox& cables = Control<QComboBox>(f, "cbCableType");
  for (int i = 0; i < cables.count(); ++i) {
    // Each item is chosen in turn because the tooltip must follow the selection, while the opened
    // list must be wide enough for all of them.
    cables.setCurrentIndex(i);
    EXPECT_EQ(cables.toolTip(), cables.itemText(i));
    EXPECT_GE(cables.view()->minimumWidth(), cables.fontMetrics().horizontalAdvance(cables.itemText(i)));
  }
  // The two ladder lines of the same wire differ at the end of their names; the closed list shows that end.
  QStyleOptionComboBox option;
  option.initFrom(&cables);
  // The style is asked for the text field inside the closed box, which leaves out the arrow and
  // the frame that the widget's own width includes.
  const int textRoom = cables.style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, &cables).width();
  EXPECT_GE(textRoom, cables.fontMetrics().horizontalAdvance("Stige 450 Ω (WM-551, T"));
  QComboBox& tuners = Control<QComboBox>(f, "cbTuner");
  tuners.setCurrentIndex(Row("Relé-L 7×7, binær"));
  // The newline after the name shows that this tooltip holds more than the chosen item's name,
  // unlike the cable list's.
  EXPECT_TRUE(tuners.toolTip().startsWith(tuners.currentText() + "\n"));
}

// A wrapped line of the window never ends between a number and its unit: the readout,
// the cable information and the status line hold no-break spaces there, while the copied
// readout keeps ordinary spaces.
TEST_F(MainWindowTest, NumbersKeepTheirUnitsOnWrappedLines) {
  TMainForm& f = Open();
  Control<QCheckBox>(f, "cbCable").setChecked(true);
  ASSERT_TRUE(WaitFor([&] { return Model(f).CalcCount() > 1 && !Model(f).MapRunning(); }));
  QApplication::processEvents();
  TPaintBox& chart = Control<TPaintBox>(f, "pbSmith");
  MovePointer(chart, QPoint(chart.width() / 2 + 20, chart.height() / 2 - 10));
  const QRegularExpression breakable(QStringLiteral("\\d (V|A|dB|Ω|pF|µH|W|m|s|ms|MHz|%)(?!\\w)"));
  for (const char* name : {"lblInfo", "lblCableInfo", "lblStatus"}) {
    SCOPED_TRACE(name);
    const TWrapLabel& label = Control<TWrapLabel>(f, name);
    EXPECT_FALSE(label.text().contains(breakable)) << label.text().toStdString();
    EXPECT_TRUE(label.text().contains(QChar(0x00A0)));
    EXPECT_EQ(QString(label.text()).replace(QChar(0x00A0), u' '), label.PlainText());
  }
  const TWrapLabel& lblInfo = Control<TWrapLabel>(f, "lblInfo");
  EXPECT_TRUE(lblInfo.PlainText().contains(breakable)) << lblInfo.PlainText().toStdString();
  ASSERT_TRUE(ChooseFromContextMenu(f, chart, QPoint(chart.width() / 2 + 20, chart.height() / 2 - 10),
                                    QStringLiteral("Kopier avlesningen")));
  EXPECT_FALSE(QGuiApplication::clipboard()->text().contains(QChar(0x00A0)));
}

// A tuner name too long for the closed list ends with "…" there, at a letter of the name,
// and the list's tooltip holds all of it.
TEST_F(MainWindowTest, ALongTunerNameEndsWithAnEllipsis) {
  QDir().mkpath(Folder + "egne");
  QFile shipped(QStringLiteral(VINDULO_DATA_DIR "/predefinerte/rele_l_7x7_binaer.tuner"));
  ASSERT_TRUE(shipped.open(QIODevice::ReadOnly));
  QString text = QString::fromUtf8(shipped.readAll());
  const QString longName = QStringLiteral("Relé-L for antennen på hytta med et navn som er alt for langt for lista");
  text.replace(QRegularExpression(QStringLiteral("Navn=[^\\r\\n]*")), QStringLiteral("Navn=") + longName);
  QFile own(Folder + "egne/langt_navn.tuner");
  ASSERT_TRUE(own.open(QIODevice::WriteOnly));
  own.write(text.toUtf8());
  own.close();
  TMainForm& f = Open();
  TElidedComboBox& cbTuner = Control<TElidedComboBox>(f, "cbTuner");
  const int row = Row(longName);
  ASSERT_GE(row, 0);
  cbTuner.setCurrentIndex(row);
  QApplication::processEvents();
  const QString shown = cbTuner.ShownText();
  ASSERT_TRUE(shown.endsWith(u'…')) << shown.toStdString();
  EXPECT_TRUE(cbTuner.currentText().startsWith(shown.chopped(1)));
  EXPECT_GT(shown.size(), 10);
  EXPECT_TRUE(cbTuner.toolTip().startsWith(cbTuner.currentText()));
  // A name that fits is shown whole.
  cbTuner.setCurrentIndex(Row("Egendefinert"));
  EXPECT_EQ(cbTuner.ShownText(), cbTuner.currentText());
}

// While a dialog blocks the window, the readout box beside the pointer is not drawn over
// the chart; once it closes, the box is back.
TEST_F(MainWindowTest, TheReadoutBoxHidesWhileADialogIsOpen) {
  TMainForm& f = Open();
  Control<QCheckBox>(f, "cbPointerBox").setChecked(true);
  TPaintBox& chart = Control<TPaintBox>(f, "pbSmith");
  // Up and left of the centre: the box goes to the right of the pointer.
  const TChartRect rect = ChartRect(chart.width(), chart.height());
  const QPoint at = GammaToPixel(complex{-0.5, 0.4}, rect);
  MovePointer(chart, at);
  QApplication::processEvents();
  const QPoint inBox = at + QPoint(40, 30);
  const auto shownAt = [&](QPoint p) { return chart.grab().toImage().pixel(p) & 0xFFFFFF; };
  const QRgb withBox = shownAt(inBox);
  QDialog dialog(&f);
  dialog.open();  // window-modal, returns at once
  QApplication::processEvents();
  const QRgb blocked = shownAt(inBox);
  EXPECT_NE(blocked, withBox);
  const QImage& map = Control<TChartView>(f, "pbSmith").MapPicture().Image();
  EXPECT_EQ(blocked, map.pixel(inBox * map.devicePixelRatio()) & 0xFFFFFF);
  dialog.close();
  QApplication::processEvents();
  EXPECT_EQ(shownAt(inBox), withBox);
}

// "Mapper …" opens the folder in the file manager; where there is none, the window says so
// and names the folder, so that it can be opened by hand.
TEST_F(MainWindowTest, AFolderThatCannotBeOpenedIsNamed) {
  TMainForm& f = Open();
  QPushButton& btnFolders = Control<QPushButton>(f, "btnFolders");
  EXPECT_TRUE(btnFolders.toolTip().contains("filbehandleren"));
  EXPECT_FALSE(btnFolders.toolTip().contains("Utforsker"));
  const struct {
    const char* entry;
    QString folder;
  } cases[] = {{"Åpne mappen med egne tunere", Folder + "egne/"},
               {"Åpne mappen med predefinerte tunere (bare lesing)", Folder + "predefinerte/"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.entry);
    for (const bool opens : {true, false}) {
      Dialogs.Shown.clear();
      Dialogs.FolderOpens.push_back(opens);
      ASSERT_TRUE(ChooseFromMenu(
          f, [&] { btnFolders.click(); }, QString::fromUtf8(c.entry)));
      ASSERT_EQ(Dialogs.OfKind("folder").size(), 1u);
      EXPECT_EQ(QDir::cleanPath(Dialogs.OfKind("folder")[0].Text), QDir::cleanPath(c.folder));
      const auto warnings = Dialogs.OfKind("warning");
      ASSERT_EQ(warnings.size(), opens ? 0u : 1u);
      if (opens) continue;
      EXPECT_TRUE(warnings[0].Text.startsWith("Fant ingen filbehandler")) << warnings[0].Text.toStdString();
      EXPECT_TRUE(warnings[0].Text.endsWith(QDir::toNativeSeparators(Dialogs.OfKind("folder")[0].Text)));
    }
  }
}
