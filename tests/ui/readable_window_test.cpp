// What the window shows can be read: designed colours that really paint, texts that fit
// or give way in a chosen order, and Qt's own texts in Norwegian.
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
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
#include <QScrollArea>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <memory>

#include "draw/smithchart.h"
#include "support/window_fixture.h"
#include "support/posix_only.h"
#include "ui/chartpanel.h"
#include "ui/qttexts.h"
#include "ui/widgets.h"

namespace {

// The darkest pixel of a widget as drawn: the colour of its text at full coverage.
QRgb DarkestPixel(QWidget& w) {
  const QImage img = w.grab().toImage();
  QRgb darkest = qRgb(255, 255, 255);
  for (int y = 0; y < img.height(); ++y)
    for (int x = 0; x < img.width(); ++x)
      if (qGray(img.pixel(x, y)) < qGray(darkest)) darkest = img.pixel(x, y);
  return darkest;
}

}  // namespace

TEST(ElidedLabel, TheWarningStaysAndTheNameGivesWayFirst) {
  EnsureGuiApplication();
  TElidedLabel label(nullptr);
  const QString lead = "gjelder ikke 50.500 MHz  –  ";
  const QString name = "lwa_dipole_EW__B-EW_AntennaImpedance_062222.s1p";
  const QString rest = ": 1001 punkter, 5.000 – 75.000 MHz (målt mot 50 Ω)";
  const QString full = name + rest + "  –  gjelder ikke 50.500 MHz";
  const QFontMetrics fm = label.fontMetrics();
  const int whole = fm.horizontalAdvance(lead + name + rest);
  const struct {
    const char* what;
    int width;
  } cases[] = {{"room for all", whole + 20}, {"name shortened", whole - 150}, {"only the lead", fm.horizontalAdvance(lead) + 30}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    label.resize(c.width, 20);
    label.SetParts(lead, name, rest, full);
    const QString shown = label.text();
    EXPECT_LE(fm.horizontalAdvance(shown), label.contentsRect().width());
    EXPECT_TRUE(shown.startsWith(lead.left(12)));
    EXPECT_EQ(label.toolTip(), full);
    if (c.width > whole) {
      EXPECT_EQ(shown, lead + name + rest);
    }
    if (c.width == whole - 150) {
      EXPECT_TRUE(shown.startsWith(lead + "lwa_"));
      EXPECT_TRUE(shown.endsWith(rest));
      EXPECT_TRUE(shown.contains(u'…'));
    }
  }
}

TEST(ChartDrawing, LegendWrapsInsideItsWidth) {
  EnsureGuiApplication();
  const TLegend legend = BuildLegend(kViewCoupling);
  const int width = 160;
  QImage img(width + 100, 800, QImage::Format_RGB32);
  img.fill(Qt::white);
  {
    QPainter p(&img);
    DrawLegend(p, legend, width);
  }
  // Nothing is drawn beyond the width, and the rows grew to hold the wrapped lines.
  for (int y = 0; y < img.height(); ++y)
    for (int x = width; x < img.width(); ++x) ASSERT_EQ(img.pixel(x, y) & 0xFFFFFF, 0xFFFFFFu) << x << "," << y;
  const QSize wrapped = LegendSize(legend, &img, width), oneLine = LegendSize(legend, &img);
  EXPECT_EQ(wrapped.width(), width);
  EXPECT_GT(wrapped.height(), oneLine.height());
  EXPECT_GT(oneLine.width(), width);
}

TEST(ChartDrawing, CaptionIsShortenedToTheChartAndSaysSo) {
  EnsureGuiApplication();
  QImage img(400, 60, QImage::Format_RGB32);
  const QString caption = "Kart for 7.100 MHz  ·  Relé-L med ekstra C på antennesiden (Pi)  ·  Stige 450 Ω (WM-551) 20.00 m";
  for (const int width : {200, 0}) {
    img.fill(qRgb(200, 0, 0));
    QPainter p(&img);
    const bool shortened = DrawMapCaption(p, caption, "Antennemålingen gjelder 5.000 – 75.000 MHz", width);
    p.end();
    EXPECT_EQ(shortened, width > 0);
    for (int x = width; width > 0 && x < img.width(); ++x)
      EXPECT_EQ(img.pixel(x, 12) & 0xFFFFFF, qRgb(200, 0, 0) & 0xFFFFFFu);
  }
  QPainter p(&img);
  EXPECT_FALSE(DrawMapCaption(p, "Kart", QString(), 200));
}

TEST(QtTexts, DialogsAndMenusOfQtSpeakNorwegian) {
  EnsureGuiApplication();
  ASSERT_TRUE(InstallNorwegianQtTexts());
  QFileDialog files(nullptr, "Åpne", QDir::tempPath());
  files.setOption(QFileDialog::DontUseNativeDialog);
  files.setAcceptMode(QFileDialog::AcceptOpen);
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
  name.show();
  const QDialogButtonBox* nameButtons = name.findChild<QDialogButtonBox*>();
  ASSERT_NE(nameButtons, nullptr);
  EXPECT_EQ(nameButtons->button(QDialogButtonBox::Cancel)->text(), "Avbryt");
  name.hide();

  QLineEdit edit;
  const std::unique_ptr<QMenu> menu(edit.createStandardContextMenu());
  QStringList texts;
  for (const QAction* a : menu->actions()) texts << a->text().section(u'\t', 0, 0);
  EXPECT_TRUE(texts.contains("&Kopier")) << texts.join(" | ").toStdString();
  EXPECT_TRUE(texts.contains("&Lim inn"));
  EXPECT_TRUE(texts.contains("Merk alt"));
}

TEST_F(MainWindowTest, ColoursOnTheColumnAndTheBarReallyPaint) {
  TMainForm& f = Open();
  // The header bars fill with their own colour, not the column's button face.
  const QImage header = Control<QWidget>(f, "hdrGroup0").grab().toImage();
  EXPECT_EQ(header.pixel(header.width() - 3, 3) & 0xFFFFFF, qRgb(220, 226, 232) & 0xFFFFFFu);
  for (const char* name : {"lblCableInfo", "lblStatus"}) {
    SCOPED_TRACE(name);
    const int grey = qGray(DarkestPixel(Control<QWidget>(f, name)));
    EXPECT_GE(grey, 100);
    EXPECT_LE(grey, 120);
  }
  // Out of the measurement's range, the bar's text is dark red.
  Dialogs.Files.push_back(TestFile("antennas/magloop_20m_cal__20m310322.s1p"));
  Control<QPushButton>(f, "btnOpenS1P").click();
  ASSERT_TRUE(WaitFor([&] { return !Model(f).MeasurementReading(); }));
  Control<QDoubleSpinBox>(f, "edFreq").setValue(7.1);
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
  QMouseEvent move(QEvent::MouseMove, QPointF(centre), QPointF(chart.mapToGlobal(centre)), Qt::NoButton, Qt::NoButton,
                   Qt::NoModifier);
  QApplication::sendEvent(&chart, &move);
  QApplication::processEvents();
  QLabel& lblInfo = Control<QLabel>(f, "lblInfo");
  ASSERT_TRUE(lblInfo.text().startsWith("Antenne: Z = "));
  // Every line of the readout lies inside the window, whatever the column's scroll position.
  const QRect inWindow(lblInfo.mapTo(&f, QPoint(0, 0)), lblInfo.size());
  EXPECT_TRUE(f.rect().contains(inWindow)) << inWindow.y() << "+" << inWindow.height();
  EXPECT_GE(lblInfo.height(), lblInfo.heightForWidth(lblInfo.width()));
  EXPECT_FALSE(Control<QScrollArea>(f, "pnlRight").isAncestorOf(&lblInfo));
}

TEST_F(MainWindowTest, ClosedListsShowTheChosenItemInFull) {
  TMainForm& f = Open();
  QComboBox& cables = Control<QComboBox>(f, "cbCableType");
  for (int i = 0; i < cables.count(); ++i) {
    cables.setCurrentIndex(i);
    EXPECT_EQ(cables.toolTip(), cables.itemText(i));
    EXPECT_GE(cables.view()->minimumWidth(), cables.fontMetrics().horizontalAdvance(cables.itemText(i)));
  }
  // The two ladder lines of the same wire differ at the end of their names; the closed list shows that end.
  QStyleOptionComboBox option;
  option.initFrom(&cables);
  const int textRoom = cables.style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, &cables).width();
  EXPECT_GE(textRoom, cables.fontMetrics().horizontalAdvance("Stige 450 Ω (WM-551, T"));
  QComboBox& tuners = Control<QComboBox>(f, "cbTuner");
  tuners.setCurrentIndex(Row("Relé-L 7×7, binær"));
  EXPECT_TRUE(tuners.toolTip().startsWith(tuners.currentText() + "\n"));
}
