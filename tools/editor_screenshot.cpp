// vindulo-editor-screenshot OUT.png TUNERFILE: opens the tuner editor the way "Rediger …"
// opens it on that predefined tuner, and saves the dialog as a PNG.
#include <QApplication>
#include <QTimer>
#include <cstdio>

#include "app/owntuners.h"
#include "silentdialogs.h"
#include "io/qtmessages.h"
#include "ui/qttexts.h"
#include "ui/tunereditor.h"

// Loads one tuner file into a selection of its own, builds the editor request from it and shows
// the dialog without blocking; a timer then grabs it and ends the event loop. Exits with 0 once
// the PNG is saved, 1 when loading or saving fails, 2 on a wrong argument count.
int main(int argc, char** argv) {
  KeepQtMessagesOffTerminal();
  QApplication app(argc, argv);
  // VINDULO_LANG=en: the editor in English.
  TLanguage language = TLanguage::Norsk;
  LanguageFromCode(qEnvironmentVariable("VINDULO_LANG"), language);
  InstallLanguage(app, language);
  if (argc != 3) {
    std::fprintf(stderr, "bruk: vindulo-editor-screenshot BILDE.png TUNERFIL\n");
    return 2;
  }
  const QString out = QString::fromLocal8Bit(argv[1]);
  TTunerSelection selection;
  selection.Defs.resize(1);
  QString error;
  if (!LoadTunerDef(QString::fromLocal8Bit(argv[2]), selection.Defs[0], error)) {
    std::fprintf(stderr, "%s: %s\n", argv[2], error.toUtf8().constData());
    return 1;
  }
  // Row 1 maps to index 0 of Defs, so SelectRow(1) picks the tuner just loaded; row 0 holds
  // kCustomTunerRow.
  selection.ComboMap = {kCustomTunerRow, 0};
  selection.SelectRow(1);
  TEditorRequest request;
  EditTunerRequest(selection, request);

  TSilentDialogs dialogs;
  TTunerEditorDialog dialog(request.Def, request.Caption, request.Intro, request.OtherNames, dialogs, nullptr);
  dialog.show();
  // Stays 1 unless the save succeeds, so a dialog closed before the timer fires also ends in
  // failure.
  int result = 1;
  QTimer::singleShot(500, &dialog, [&] {
    result = dialog.grab().save(out, "PNG") ? 0 : 1;
    if (result != 0) std::fprintf(stderr, "kunne ikke skrive %s\n", argv[1]);
    QApplication::quit();
  });
  QApplication::exec();
  return result;
}
