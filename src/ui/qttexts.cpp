/*
 * Turns shown texts over to the installed language by looking each one up in a table made from the
 * translation resource. KnownTexts maps both the Norwegian and the English form to the same
 * context and source, so Again can start from either language and let Qt translate from the
 * source. RetranslateFixedTexts walks the widgets and applies this to their properties, tabs and
 * list entries. The new language must be installed before that walk, since the translation uses
 * what is installed at that moment.
 */
#include "ui/qttexts.h"

#include <QAbstractSpinBox>
#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QFile>
#include <QHash>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTextEdit>
#include <QWidget>
#include <QXmlStreamReader>

#include "app/settings.h"
#include "io/fileio.h"
#include "io/folders.h"
#include "io/ini.h"

namespace {

// Kept as bytes because QCoreApplication::translate takes its context and source as C strings.
struct TSourceText {
  QByteArray Context, Source;
};

// Every fixed text of the program, by its Norwegian source and by its English translation.
const QHash<QString, TSourceText>& KnownTexts() {
  // Built once, at the first call. If the resource cannot be opened the table stays empty for the
  // rest of the run, and Again then returns its texts unchanged.
  static const QHash<QString, TSourceText> texts = [] {
    QHash<QString, TSourceText> known;
    QFile file(QStringLiteral(":/translations/vindulo_en.ts"));
    if (!file.open(QIODevice::ReadOnly)) return known;
    QXmlStreamReader xml(&file);
    QString context, source, translation;
    while (!xml.atEnd()) {
      // False is also returned at an end tag, so the loop goes on until the document ends. A
      // context read from "name" thus holds for all messages up to the next one.
      if (!xml.readNextStartElement()) continue;
      const auto name = xml.name();
      if (name == QLatin1String("name")) context = xml.readElementText();
      else if (name == QLatin1String("source")) source = xml.readElementText();
      else if (name == QLatin1String("translation")) {
        translation = xml.readElementText(QXmlStreamReader::IncludeChildElements);
        // Texts with a count are built when shown.
        if (source.contains(QLatin1String("%n"))) continue;
        const TSourceText entry{context.toUtf8(), source.toUtf8()};
        // The same text in two contexts has one entry, and the later one replaces the earlier.
        known.insert(source, entry);
        // An untranslated text is found by its source alone.
        if (!translation.isEmpty()) known.insert(translation, entry);
      }
    }
    return known;
  }();
  return texts;
}

// The text in the current language, or the text itself when it is not a fixed text.
QString Again(const QString& shown) {
  if (shown.isEmpty()) return shown;
  // The whole text is tried first, so a fixed text that itself ends in a bracket is not split.
  const auto it = KnownTexts().constFind(shown);
  if (it != KnownTexts().constEnd())
    return QCoreApplication::translate(it->Context.constData(), it->Source.constData());
  // A fixed text with its key added: "Regn ut kartet nå (F5)".
  const qsizetype open = shown.lastIndexOf(QLatin1String(" ("));
  if (open > 0 && shown.endsWith(u')')) {
    // In that example the head "Regn ut kartet nå" is looked up and " (F5)" is added again
    // unchanged.
    const auto head = KnownTexts().constFind(shown.left(open));
    if (head != KnownTexts().constEnd())
      return QCoreApplication::translate(head->Context.constData(), head->Source.constData()) + shown.mid(open);
  }
  return shown;
}

void RetranslateProperties(QObject& object, std::initializer_list<const char*> properties) {
  for (const char* property : properties) {
    const QVariant value = object.property(property);
    // An object without the property gives an invalid value, so one list of names can serve
    // widgets and actions of different kinds.
    if (!value.isValid() || value.typeId() != QMetaType::QString) continue;
    const QString text = value.toString(), again = Again(text);
    // Unchanged texts are not set again, which spares needless updates.
    if (again != text) object.setProperty(property, again);
  }
}

}  // namespace

bool InstallNorwegianQtTexts() {
  QCoreApplication* app = QCoreApplication::instance();
  return app && InstallLanguage(*app, TLanguage::Norsk);
}

// Reads the settings into throwaway fields just to get the language. With no path, no file or a
// failed load, the state's default language is returned.
TLanguage StoredWindowLanguage() {
  TIniFile ini;
  QString error;
  TWindowFields fields;
  TWindowState state;
  if (!SettingsPath().isEmpty() && PathExists(SettingsPath()) && ini.LoadFile(SettingsPath(), error))
    ReadSettings(ini, fields, state);
  return state.Spraak;
}

void RetranslateFixedTexts(QWidget& root) {
  // findChildren goes through all levels but leaves out the root, which is therefore added by
  // hand.
  QList<QObject*> objects{&root};
  for (QObject* child : root.findChildren<QObject*>()) objects.push_back(child);
  for (QObject* object : objects) {
    // What the user typed, and names from files, stay as they are; their hints follow.
    if (qobject_cast<QLineEdit*>(object) || qobject_cast<QAbstractSpinBox*>(object) ||
        qobject_cast<QPlainTextEdit*>(object) || qobject_cast<QTextEdit*>(object) ||
        object->objectName() == QLatin1String("cbTuner")) {
      RetranslateProperties(*object, {"toolTip", "placeholderText", "statusTip"});
      continue;
    }
    RetranslateProperties(*object, {"text", "toolTip", "title", "windowTitle", "placeholderText", "statusTip"});
    if (auto* tabs = qobject_cast<QTabWidget*>(object))
      for (int i = 0; i < tabs->count(); ++i) tabs->setTabText(i, Again(tabs->tabText(i)));
    // Entries of an editable list may be the user's own, so they are not touched.
    if (auto* combo = qobject_cast<QComboBox*>(object); combo && !combo->isEditable())
      for (int i = 0; i < combo->count(); ++i) {
        const QString text = combo->itemText(i), again = Again(text);
        if (again != text) combo->setItemText(i, again);
      }
  }
}
