// Text drawing and widgets need a GUI application; the tests run it on the offscreen
// platform, with one screen of the window's designed size, 1280 × 800. Every test program
// that draws creates it once through this.
#pragma once

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QFont>
#include <QFontDatabase>
#include <QStyleFactory>

#include "io/language.h"

#ifdef _WIN32
// The offscreen platform on Windows knows no fonts of the system: it reads the font files
// of one folder (QT_QPA_FONTDIR), and without one every glyph is an empty box 12 pixels
// wide, so no text width a test measures means anything. It gets the system's fonts
// folder where that has Segoe UI (Windows itself), else the sans-serif fonts of the build
// machine (under wine, whose prefix has no Windows fonts).
inline void UseRealFontsOffscreen() {
  if (!qEnvironmentVariableIsEmpty("QT_QPA_FONTDIR")) return;
  const auto hasFonts = [](const QString& dir) {
    return !QDir(dir).entryList({"*.ttf", "*.otf", "*.ttc"}, QDir::Files).isEmpty();
  };
  const QString system = QDir::fromNativeSeparators(qEnvironmentVariable("WINDIR")) + "/Fonts";
  QString dir = system;
#ifdef VINDULO_TEST_FONTS_DIR
  if (!QFileInfo::exists(system + "/segoeui.ttf") && hasFonts(QStringLiteral(VINDULO_TEST_FONTS_DIR)))
    dir = QStringLiteral(VINDULO_TEST_FONTS_DIR);
#endif
  if (hasFonts(dir)) qputenv("QT_QPA_FONTDIR", QDir::toNativeSeparators(dir).toLocal8Bit());
}

// The look the window gets on Windows, where the offscreen platform would give another:
// the Windows style (its margins and frames are not Fusion's), and Segoe UI at 9 points,
// or where that is missing a sans serif at least as wide, so what fits here fits there
// too. The offscreen platform's own default font ("Sans Serif") names no font file and
// would become the first family of the folder.
inline void UseWindowsLook() {
  if (QStyleFactory::keys().contains(QStringLiteral("windowsvista"), Qt::CaseInsensitive))
    QApplication::setStyle(QStringLiteral("windowsvista"));
  const QStringList families = QFontDatabase::families();
  for (const char* family : {"Segoe UI", "DejaVu Sans"}) {
    if (families.contains(QString::fromLatin1(family))) {
      QApplication::setFont(QFont(QString::fromLatin1(family), 9));
      return;
    }
  }
}
#endif

inline void EnsureGuiApplication() {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
    // The platform's arguments are split at ':', so a Windows drive ("Z:") is left out:
    // the path then names the file on the current drive.
    QByteArray config = VINDULO_FIXTURES_DIR "/offscreen_1280x800.json";
    if (config.size() > 2 && config[1] == ':') config = config.mid(2);
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + config);
  }
  if (!QCoreApplication::instance()) {
#ifdef _WIN32
    UseRealFontsOffscreen();
#endif
    static int argc = 1;
    static char name[] = "test_ui";
    static char* argv[] = {name, nullptr};
    InstallLanguage(*new QApplication(argc, argv), TLanguage::Norsk);
#ifdef _WIN32
    if (QGuiApplication::platformName() == QLatin1String("offscreen")) UseWindowsLook();
#endif
  }
}
