#include "ui/qttexts.h"

#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QFile>
#include <QHash>
#include <QMenu>
#include <QTabWidget>
#include <QTranslator>
#include <QWidget>
#include <QXmlStreamReader>

#include "io/fileio.h"
#include "io/folders.h"
#include "io/ini.h"

namespace {

// Live as long as the application.
QTranslator* NorwegianQt = nullptr;
QTranslator* English = nullptr;
TWindowLanguage Current = TWindowLanguage::Norwegian;

QTranslator* LoadTranslator(const QStringList& candidates) {
  auto* t = new QTranslator(QCoreApplication::instance());
  for (const QString& path : candidates)
    if (t->load(path)) return t;
  delete t;
  return nullptr;
}

const QStringList& EnglishCandidates() {
  static const QStringList paths{QStringLiteral(":/i18n/vindulo_en.qm"), QStringLiteral(":/translations/vindulo_en.qm")};
  return paths;
}

struct TSourceText {
  QByteArray Context, Source;
};

// Every fixed text of the program, by its Norwegian source and by its English translation.
const QHash<QString, TSourceText>& KnownTexts() {
  static const QHash<QString, TSourceText> texts = [] {
    QHash<QString, TSourceText> known;
    QFile file(QStringLiteral(":/translations/vindulo_en.ts"));
    if (!file.open(QIODevice::ReadOnly)) return known;
    QXmlStreamReader xml(&file);
    QString context, source, translation;
    while (!xml.atEnd()) {
      if (!xml.readNextStartElement()) continue;
      const auto name = xml.name();
      if (name == QLatin1String("name")) context = xml.readElementText();
      else if (name == QLatin1String("source")) source = xml.readElementText();
      else if (name == QLatin1String("translation")) {
        translation = xml.readElementText();
        // Texts with a count are built when shown.
        if (source.contains(QLatin1String("%n"))) continue;
        const TSourceText entry{context.toUtf8(), source.toUtf8()};
        known.insert(source, entry);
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
  const auto it = KnownTexts().constFind(shown);
  if (it != KnownTexts().constEnd())
    return QCoreApplication::translate(it->Context.constData(), it->Source.constData());
  // A fixed text with its key added: "Regn ut kartet nå (F5)".
  const qsizetype open = shown.lastIndexOf(QLatin1String(" ("));
  if (open > 0 && shown.endsWith(u')')) {
    const auto head = KnownTexts().constFind(shown.left(open));
    if (head != KnownTexts().constEnd())
      return QCoreApplication::translate(head->Context.constData(), head->Source.constData()) + shown.mid(open);
  }
  return shown;
}

void RetranslateProperties(QObject& object, std::initializer_list<const char*> properties) {
  for (const char* property : properties) {
    const QVariant value = object.property(property);
    if (!value.isValid() || value.typeId() != QMetaType::QString) continue;
    const QString text = value.toString(), again = Again(text);
    if (again != text) object.setProperty(property, again);
  }
}

}  // namespace

bool InstallNorwegianQtTexts() {
  if (NorwegianQt) return true;
  NorwegianQt = LoadTranslator({QStringLiteral(":/translations/qt_nb.qm")});
  if (!NorwegianQt) return false;
  QCoreApplication::installTranslator(NorwegianQt);
  return true;
}

bool InstallWindowLanguage(TWindowLanguage language) {
  if (language == TWindowLanguage::English) {
    if (!English) English = LoadTranslator(EnglishCandidates());
    if (!English) return false;
    if (NorwegianQt) QCoreApplication::removeTranslator(NorwegianQt);
    QCoreApplication::installTranslator(English);
  } else {
    if (English) QCoreApplication::removeTranslator(English);
    if (NorwegianQt)
      QCoreApplication::installTranslator(NorwegianQt);
    else
      InstallNorwegianQtTexts();
  }
  Current = language;
  return true;
}

TWindowLanguage CurrentWindowLanguage() { return Current; }

QString LanguageKey(TWindowLanguage language) {
  return language == TWindowLanguage::English ? QStringLiteral("en") : QStringLiteral("nb");
}

TWindowLanguage LanguageFromKey(const QString& key) {
  return key.trimmed().compare(QLatin1String("en"), Qt::CaseInsensitive) == 0 ? TWindowLanguage::English
                                                                               : TWindowLanguage::Norwegian;
}

void RetranslateFixedTexts(QWidget& root) {
  QList<QObject*> objects{&root};
  for (QObject* child : root.findChildren<QObject*>()) objects.push_back(child);
  for (QObject* object : objects) {
    RetranslateProperties(*object, {"text", "toolTip", "title", "windowTitle", "placeholderText", "statusTip"});
    if (auto* tabs = qobject_cast<QTabWidget*>(object))
      for (int i = 0; i < tabs->count(); ++i) tabs->setTabText(i, Again(tabs->tabText(i)));
    if (auto* combo = qobject_cast<QComboBox*>(object); combo && !combo->isEditable())
      for (int i = 0; i < combo->count(); ++i) {
        const QString text = combo->itemText(i), again = Again(text);
        if (again != text) combo->setItemText(i, again);
      }
  }
}

namespace {
const QString kLanguageGroup = QStringLiteral("Vindu");
const QString kLanguageKey = QStringLiteral("Spraak");
}  // namespace

TWindowLanguage StoredWindowLanguage() {
  TIniFile ini;
  QString error;
  if (SettingsPath().isEmpty() || !PathExists(SettingsPath()) || !ini.LoadFile(SettingsPath(), error))
    return TWindowLanguage::Norwegian;
  return LanguageFromKey(ini.ReadString(kLanguageGroup, kLanguageKey, QString()));
}

bool StoreWindowLanguage(TWindowLanguage language, QString& error) {
  if (SettingsPath().isEmpty()) return true;
  TIniFile ini;
  if (PathExists(SettingsPath()) && !ini.LoadFile(SettingsPath(), error)) return false;
  // Norwegian is what an absent key means: a file that never chose stays as it is.
  const QString stored = ini.ReadString(kLanguageGroup, kLanguageKey, QString());
  if (stored.isEmpty() && language == TWindowLanguage::Norwegian) return true;
  if (LanguageFromKey(stored) == language && !stored.isEmpty()) return true;
  ini.WriteString(kLanguageGroup, kLanguageKey, LanguageKey(language));
  return MakeFolders(FolderOf(SettingsPath()), error) && ini.SaveFile(SettingsPath(), error);
}
