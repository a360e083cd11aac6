/*
 * Prepares what the tuner editor opens with and handles the storing of its result, including the
 * question asked when the tuner's file has changed on disk. A request starts from fixed defaults,
 * from the shown tuner or from a listed one, and carries the names already taken. PreviousPath
 * ties opening and storing together: it is filled only when an own tuner is edited, and handed
 * back at the store it names the file to replace. No state is kept here between calls.
 */
#include "app/owntuners.h"

#include <QCoreApplication>

#include <QDir>

#include "app/tunerspec.h"
#include "io/folders.h"

// A listed tuner returns its working definition at once and the fields are not read. Only the
// custom tuner is assembled below, and it gets no Navn.
TTunerDef BuildDefFromCurrent(TTunerSelection& selection, const TWindowFields& fields) {
  if (selection.Listed()) return selection.WorkingTunerDef();

  const TTunerSpec spec = BuildTunerSpec(selection, fields);
  TTunerDef d;
  d.Type = QStringLiteral("Frittstående");
  d.Kobling = QStringLiteral("L");
  d.L = spec.LValues;
  d.C = spec.CValues;
  d.Sikkerhet = QStringLiteral("Ukjent");
  d.Kontaktmotstand_mOhm = fields.edRk;
  d.Seriemotstand_mOhm = fields.edRs;
  d.Inngangskapasitans_pF = fields.edCIn;
  d.MinimumL_uH = fields.edMinL;
  d.Kontaktinduktans_nH = fields.edLRelay;
  d.Kondensatorside = QStringLiteral("Begge sider");
  d.Forbikobling = fields.cbBypass;
  // The value is kept in two units: a field of 100 gives EkstraCAntenne_pF = 100 and a list
  // holding one capacitor of 1e-10 F. Zero or less leaves both as the definition starts them.
  if (fields.edCAnt > 0.0) {
    d.EkstraCAntenne_pF = fields.edCAnt;
    d.EkstraCAntenneList = {fields.edCAnt * 1e-12};
  }
  return d;
}

// An exceptIndex that matches no position excludes nothing, which is how −1 returns the whole
// list. With A, B, C and exceptIndex 1 the result is A, C.
QStringList CatalogueNames(const TTunerDefs& defs, int32_t exceptIndex) {
  QStringList names;
  for (size_t i = 0; i < defs.size(); ++i)
    if (static_cast<int32_t>(i) != exceptIndex) names.append(defs[i].Navn);
  return names;
}

TEditorRequest NewTunerRequest(const TTunerDefs& defs) {
  TEditorRequest r;
  r.Def.MinimumL_uH = 0.2;
  r.Def.Kontaktinduktans_nH = 20.0;
  r.Def.Type = QStringLiteral("Frittstående");
  r.Def.Kobling = QStringLiteral("L");
  r.Def.Kondensatorside = QStringLiteral("Begge sider");
  r.Def.Sikkerhet = QStringLiteral("Ukjent");
  r.Def.Forbikobling = true;  // as automatic tuners have
  r.Caption = QCoreApplication::translate("OwnTuners", "Ny tuner");
  r.OtherNames = CatalogueNames(defs);
  return r;
}

TEditorRequest CopyTunerRequest(TTunerSelection& selection, const TWindowFields& fields) {
  TEditorRequest r;
  r.Def = BuildDefFromCurrent(selection, fields);
  // Only a listed tuner has a name to extend; for the custom one the suffix would stand alone as
  // the name.
  if (selection.Listed()) r.Def.Navn += QStringLiteral(" (kopi)");
  r.Caption = QCoreApplication::translate("OwnTuners", "Kopier tuner");
  r.Intro = QCoreApplication::translate("OwnTuners", "Kopien lagres som en egen tuner (mappen «egne»).");
  r.OtherNames = CatalogueNames(selection.Defs);
  return r;
}

// The result is built in a local and assigned at the end, so `request` is untouched when this
// returns false.
bool EditTunerRequest(TTunerSelection& selection, TEditorRequest& request) {
  if (!selection.Listed()) return false;
  const int32_t index = selection.Selected;
  TEditorRequest r;
  r.Def = selection.WorkingTunerDef();
  // Ownership and path are taken from the catalogue entry, while the values to edit come from the
  // working definition.
  const TTunerDef& file = selection.Defs[static_cast<size_t>(index)];
  if (file.IsOwn) {
    r.Caption = QCoreApplication::translate("OwnTuners", "Rediger tuner");
    // The tuner's own entry is left out, or saving it under an unchanged name would count as a
    // name already taken.
    r.OtherNames = CatalogueNames(selection.Defs, index);
    r.PreviousPath = file.FileName;
  } else {
    r.Intro = QCoreApplication::translate("OwnTuners", "«%1» er predefinert og endres ikke. Endringene lagres som en egen "
                                                       "tuner (mappen «egne») med navnet du gir her.")
                  .arg(r.Def.Navn);
    // The suffix is added after the intro is built, so the intro still shows the predefined
    // tuner's own name.
    r.Def.Navn += QStringLiteral(" (egen)");
    r.Caption = QCoreApplication::translate("OwnTuners", "Rediger tuner – lagres som egen tuner");
    r.OtherNames = CatalogueNames(selection.Defs);
  }
  request = r;
  return true;
}

// `errorText` is written only on failure; after a successful store it still holds whatever the
// caller had in it.
bool SaveAsOwnTuner(TTunerDef& def, const QString& previousPath, QString& errorText, QString* notice) {
  QString error;
  if (StoreOwnTuner(def, previousPath, error, notice)) return true;
  errorText = QCoreApplication::translate("OwnTuners", "Kunne ikke lagre tuneren i %1:\n%2").arg(OwnFolder(), error);
  return false;
}

bool StoresInPlace(const TTunerDef& def, const QString& previousPath) {
  // An empty path means a new tuner, which has no file to write over. Otherwise the name the store
  // would pick is compared with the present one, so a rename that leads to another file name gives
  // false.
  return !previousPath.isEmpty() && SameFileName(UniqueOwnFileName(def.Navn, previousPath), previousPath);
}

TChangedFileQuestion ChangedFileQuestion(const QString& path, const TTunerFileSource& source) {
  TChangedFileQuestion q;
  const TLoadedFileState state = LoadedFileState(path, source);
  if (state == TLoadedFileState::Unchanged) return q;
  const QString file = QDir::toNativeSeparators(path);
  q.Ask = true;
  q.Title = QCoreApplication::translate("OwnTuners", "Endret tunerfil");
  q.Text = state == TLoadedFileState::Missing
               ? QCoreApplication::translate("OwnTuners",
                                             "Filen «%1» finnes ikke lenger; den er slettet eller flyttet utenfor "
                                             "programmet etter at tuneren ble lest inn.\n\nVil du likevel lagre tuneren der?")
                     .arg(file)
               : QCoreApplication::translate("OwnTuners",
                                             "Filen «%1» er endret eller byttet ut utenfor programmet etter at tuneren ble "
                                             "lest inn.\n\nVil du likevel lagre tuneren i den? Tunerens verdier i filen blir "
                                             "da erstattet; resten av filen blir stående.")
                     .arg(file);
  q.Buttons = {QCoreApplication::translate("OwnTuners", "Lagre likevel"), QCoreApplication::translate("OwnTuners", "Avbryt")};
  // This is an index into Buttons above, so it must follow if the buttons are reordered.
  q.CancelButton = 1;
  return q;
}
