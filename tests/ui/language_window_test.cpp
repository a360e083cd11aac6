// The window in English and back in Norwegian: no fixed Norwegian text left in any widget,
// the fields and the map kept across the switch, the choice kept in the settings.
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QSet>
#include <QTabWidget>
#include <QXmlStreamReader>

#include "app/tunerspec.h"
#include "io/folders.h"
#include "io/ini.h"
#include "support/language_guard.h"
#include "support/window_fixture.h"
#include "ui/qttexts.h"
#include "ui/tunereditor.h"

namespace {

// The Norwegian source texts whose English differs: what must not be seen in English.
QSet<QString> NorwegianOnlyTexts() {
  QSet<QString> texts;
  QFile file(QStringLiteral(":/translations/vindulo_en.ts"));
  EXPECT_TRUE(file.open(QIODevice::ReadOnly));
  QXmlStreamReader xml(&file);
  QString source;
  while (!xml.atEnd()) {
    if (!xml.readNextStartElement()) continue;
    if (xml.name() == QLatin1String("source")) source = xml.readElementText();
    else if (xml.name() == QLatin1String("translation")) {
      const QString translation = xml.readElementText(QXmlStreamReader::IncludeChildElements);
      if (!translation.isEmpty() && translation != source) texts.insert(source);
    }
  }
  return texts;
}

// Every text a widget, action, menu, tab, list entry or table header shows under the root,
// except what the user typed or the files named (field values, tuner names, and the cable
// names the editor's bit list is written with, as the file stores them).
QStringList ShownTexts(QWidget& root) {
  QStringList shown;
  QList<QObject*> objects{&root};
  for (QObject* child : root.findChildren<QObject*>()) objects.push_back(child);
  for (QObject* o : objects) {
    if (qobject_cast<QLineEdit*>(o) || o->objectName() == QLatin1String("cbTuner") ||
        o->objectName() == QLatin1String("lblCableList"))
      continue;
    for (const char* property : {"text", "toolTip", "title", "windowTitle", "placeholderText"}) {
      const QVariant v = o->property(property);
      if (v.typeId() == QMetaType::QString && !v.toString().isEmpty()) shown << v.toString();
    }
    if (auto* tabs = qobject_cast<QTabWidget*>(o))
      for (int i = 0; i < tabs->count(); ++i) shown << tabs->tabText(i);
    if (auto* combo = qobject_cast<QComboBox*>(o); combo && !combo->isEditable())
      for (int i = 0; i < combo->count(); ++i) shown << combo->itemText(i);
    if (auto* view = qobject_cast<QAbstractItemView*>(o); view && view->model())
      for (int c = 0; c < view->model()->columnCount(); ++c)
        shown << view->model()->headerData(c, Qt::Horizontal).toString();
  }
  return shown;
}

// The shown texts that are a Norwegian source text, whole or as one of their lines.
QStringList NorwegianIn(const QStringList& shown, const QSet<QString>& norwegian) {
  QStringList found;
  for (const QString& text : shown) {
    if (norwegian.contains(text)) {
      found << text;
      continue;
    }
    for (const QString& line : text.split(u'\n'))
      if (norwegian.contains(line)) found << line;
  }
  return found;
}

class LanguageWindowTest : public MainWindowTest {
 protected:
  // Whatever a test switches to, the next one starts in Norwegian.
  LanguageGuard FLanguage{TLanguage::Norsk};

  QAction& LanguageAction(const char* name) {
    QAction* a = Form->findChild<QAction*>(QString::fromLatin1(name));
    EXPECT_NE(a, nullptr) << name;
    return *a;
  }
};

}  // namespace

TEST_F(LanguageWindowTest, AWindowOpenedInEnglishShowsNoNorwegianText) {
  ASSERT_TRUE(InstallLanguage(*QCoreApplication::instance(), TLanguage::English));
  Open();
  const QSet<QString> norwegian = NorwegianOnlyTexts();
  ASSERT_GT(norwegian.size(), 100);
  EXPECT_EQ(NorwegianIn(ShownTexts(*Form), norwegian), QStringList());
  EXPECT_TRUE(LanguageAction("actLanguageEn").isChecked());
  EXPECT_FALSE(LanguageAction("actLanguageNb").isChecked());
}

// Switched from the menu and back: the texts follow at once, the fields and the map stay,
// Norwegian shows its texts again, and the last choice is kept for the next start.
TEST_F(LanguageWindowTest, SwitchingTurnsTheTextsOverAndKeepsTheFieldsAndTheMap) {
  Open();
  const QSet<QString> norwegian = NorwegianOnlyTexts();
  const QStringList before = ShownTexts(*Form);
  for (const char* expected : {"Tabell", "Kabellengde", "Tunervalg", "Frekvens", "&Regn ut", "Tegnforklaring"})
    EXPECT_TRUE(before.contains(QString::fromUtf8(expected))) << expected;
  const double freq = Model(*Form).Fields().edFreq;
  const int calcs = Model(*Form).CalcCount();

  LanguageAction("actLanguageEn").trigger();
  QApplication::processEvents();
  EXPECT_EQ(InstalledLanguage(), TLanguage::English);
  EXPECT_EQ(NorwegianIn(ShownTexts(*Form), norwegian), QStringList());
  const QTabWidget& tabs = Control<QTabWidget>(*Form, "pcBottom");
  QStringList tabTexts;
  for (int i = 0; i < tabs.count(); ++i) tabTexts << tabs.tabText(i);
  EXPECT_EQ(tabTexts, QStringList({"Table", "Cable length", "Tuner choice", "Frequency"}));
  EXPECT_EQ(Model(*Form).Fields().edFreq, freq);
  EXPECT_EQ(Model(*Form).CalcCount(), calcs);
  EXPECT_TRUE(LanguageAction("actLanguageEn").isChecked());
  EXPECT_FALSE(LanguageAction("actLanguageNb").isChecked());

  LanguageAction("actLanguageNb").trigger();
  QApplication::processEvents();
  EXPECT_EQ(InstalledLanguage(), TLanguage::Norsk);
  EXPECT_EQ(ShownTexts(*Form), before);

  LanguageAction("actLanguageEn").trigger();
  QApplication::processEvents();
  Close();
  TIniFile ini;
  QString error;
  ASSERT_TRUE(ini.LoadFile(SettingsPath(), error)) << error.toStdString();
  EXPECT_EQ(ini.ReadString("Vindu", "Spraak", QString()), "en");
  EXPECT_EQ(StoredWindowLanguage(), TLanguage::English);
}

// Every letter Alt reaches in the window leads to one control only, in either language.
TEST_F(LanguageWindowTest, TheAcceleratorsOfTheWindowStayUnique) {
  Open();
  for (const TLanguage language : {TLanguage::Norsk, TLanguage::English}) {
    SCOPED_TRACE(LanguageCode(language).toStdString());
    InstallLanguage(*QCoreApplication::instance(), language);
    QApplication::processEvents();
    QStringList keys;
    for (QWidget* w : Form->findChildren<QWidget*>()) {
      if (qobject_cast<QMenu*>(w)) continue;
      const QVariant text = w->property("text");
      if (text.typeId() != QMetaType::QString) continue;
      const QKeySequence key = QKeySequence::mnemonic(text.toString());
      if (!key.isEmpty()) keys << key.toString();
    }
    for (QAction* menu : Form->menuBar()->actions()) {
      const QKeySequence key = QKeySequence::mnemonic(menu->text());
      if (!key.isEmpty()) keys << key.toString();
    }
    QStringList twice;
    for (const QString& k : keys)
      if (keys.count(k) > 1 && !twice.contains(k)) twice << k;
    EXPECT_EQ(twice, QStringList()) << keys.join(u' ').toStdString();
  }
}

// The editor in English shows no Norwegian text, and what it hands back for the file is
// what the Norwegian editor hands back: the stored values, not the names shown.
TEST(LanguageEditor, TheEnglishEditorShowsEnglishAndStoresTheSameValues) {
  EnsureGuiApplication();
  TTunerDef def;
  QString error;
  ASSERT_TRUE(LoadTunerDef(QStringLiteral(VINDULO_DATA_DIR "/predefinerte/t_hoypass_trinnlos.tuner"), def, error));
  TScriptedDialogs dialogs;
  TEditorFields norwegianFields;
  {
    TTunerEditorDialog dialog(def, QStringLiteral("T"), QString(), {}, dialogs, nullptr);
    norwegianFields = dialog.Fields();
  }
  EnglishTexts english;
  TTunerEditorDialog dialog(def, QStringLiteral("T"), QString(), {}, dialogs, nullptr);
  EXPECT_EQ(NorwegianIn(ShownTexts(dialog), NorwegianOnlyTexts()), QStringList());
  const TEditorFields fields = dialog.Fields();
  EXPECT_EQ(fields.Kobling, norwegianFields.Kobling);
  EXPECT_EQ(fields.Type, norwegianFields.Type);
  EXPECT_EQ(fields.Kondensatorside, norwegianFields.Kondensatorside);
  EXPECT_EQ(fields.Sikkerhet, norwegianFields.Sikkerhet);
  EXPECT_EQ(fields.SectionCable, norwegianFields.SectionCable);
  EXPECT_EQ(fields.Kobling, "T høypass");
}
