/*
 * Builds the input of a calculation from the parsed options by filling the same fields as the
 * window. BuildCliSetup selects the tuner, lets ApplySelectedTuner write its values into the
 * fields, lays the options over them in TunerFields, LossFields and FeedFields, and converts the
 * result with CalcRecordsFromFields. The order matters: options must come after the tuner's values
 * to override them, and the balun choices depend on both tuner and cable. The steps share one
 * TCliSetup, which is complete only when kExitOk is returned.
 */
#include "cli/clisetup.h"

#include <QCoreApplication>

#include "app/fieldrules.h"
#include "app/readout.h"
#include "app/shownnames.h"
#include "app/windowmodel.h"
#include "io/tunerlib.h"
#include "io/usertext.h"

namespace {

// The caption for the tuner's kind, or the stored Kobling when there is no caption, so the message
// never has empty parentheses for a tuner with a Kobling.
QString KindText(const TTunerDef& d) {
  const QString caption = KindCaption(d.Kobling, d.Variant);
  return caption.isEmpty() ? d.Kobling : caption;
}

// An option the window does not offer for this tuner.
bool NotForThisTuner(const TCliArgs& args, const char* name, const TTunerDef& d, QString& error) {
  if (!args.Has(QString::fromUtf8(name))) return false;
  error = QCoreApplication::translate("CliSetup", "--%1 gjelder ikke for tuneren «%2» (%3).")
              .arg(QString::fromUtf8(name), d.Navn, KindText(d));
  return true;
}

// Reads an option into its field; the option's range is the field's own, never one a
// tuner file widened.
bool OptionField(const TCliArgs& args, const char* name, TFieldId id, TWindowFields& fields, QString& error) {
  // Starts from the field's present value because the readers leave it alone when the option is
  // absent; the same value is then written back. On a bad option the field is untouched.
  const TFieldInfo& info = FieldInfo(id);
  if (info.IsInteger) {
    int value = static_cast<int>(FieldValue(fields, id));
    if (!OptionInteger(args, name, static_cast<int>(info.Min), static_cast<int>(info.Max), value, error)) return false;
    SetFieldValue(fields, id, value);
    return true;
  }
  double value = FieldValue(fields, id);
  if (!OptionNumber(args, name, info.Min, info.Max, value, error)) return false;
  SetFieldValue(fields, id, value);
  return true;
}

// Returns an exit code and not a bool, since an unreadable tuner file ends with kExitFile and
// wrong options with kExitUsage. Three outcomes: a tuner from a file, one from the list, or the
// custom tuner when neither is named.
int SelectTuner(const TCliArgs& args, TCliSetup& setup, QString& error) {
  TTunerSelection& sel = setup.Selection;
  if (args.Has("tuner") && args.Has("tuner-file")) {
    error = QCoreApplication::translate("CliSetup", "Bruk enten --tuner eller --tuner-file, ikke begge.");
    return kExitUsage;
  }
  if (args.Has("own") && !args.Has("tuner")) {
    error = QCoreApplication::translate("CliSetup", "--own krever --tuner.");
    return kExitUsage;
  }
  if (args.Has("tuner-file")) {
    TTunerDef def;
    QString readError;
    const QString path = args.Value("tuner-file");
    if (!LoadTunerDef(path, def, readError)) {
      error = QCoreApplication::translate("CliSetup", "Kunne ikke lese tunerfilen %1:\n%2").arg(path, readError);
      return kExitFile;
    }
    // The file's tuner becomes the only definition. ComboMap turns a row into an index in Defs, so
    // row 0 is the custom tuner and row 1 is Defs[0]; Selected holds the index, not the row.
    sel.Defs = {def};
    sel.ComboMap = {kCustomTunerRow, 0};
    sel.Selected = 0;
    return kExitOk;
  }
  if (args.Has("tuner")) {
    LoadAllTuners(sel.Defs, nullptr);
    const std::vector<TTunerListRow> rows = TunerListRows(sel.Defs);
    // Appended in list order, so ComboMap must be empty beforehand for its positions to match
    // `rows`. It has to be filled before the row is looked up and selected below.
    for (const TTunerListRow& row : rows) sel.ComboMap.push_back(row.Index);
    const int32_t row = TunerRowByName(sel.Defs, rows, args.Value("tuner"), args.Has("own"));
    // A row that leads to no entry in Defs is refused here, before SelectRow.
    if (sel.TunerIndexOfRow(row) < 0) {
      error = QCoreApplication::translate("CliSetup", "Fant ingen tuner med navnet «%1» (se «vindulo-cli tuners»).")
                  .arg(args.Value("tuner"));
      return kExitUsage;
    }
    sel.SelectRow(row);
    return kExitOk;
  }
  sel.ComboMap = {kCustomTunerRow};
  sel.Selected = kCustomTunerRow;
  return kExitOk;
}

// The tuner fields: the window's defaults, what selecting the tuner puts into them, then
// the command line, each option a change of its field.
bool TunerFields(const TCliArgs& args, const TSelectedTunerView& view, TCliSetup& setup, QString& error) {
  // All ten fields are read first, whatever the tuner. A value out of range is therefore reported
  // before an option that does not suit the tuner.
  TWindowFields& f = setup.Fields;
  TTunerSelection& sel = setup.Selection;
  const struct {
    const char* name;
    TFieldId id;
  } options[] = {{"freq", TFieldId::edFreq},   {"z0", TFieldId::edZ0},         {"cin", TFieldId::edCIn},
                 {"lstep", TFieldId::edLStep}, {"lbits", TFieldId::seLBits},   {"cstep", TFieldId::edCStep},
                 {"cbits", TFieldId::seCBits}, {"minl", TFieldId::edMinL},     {"lrelay", TFieldId::edLRelay},
                 {"cant", TFieldId::edCAnt}};
  for (const auto& option : options)
    if (!OptionField(args, option.name, option.id, f, error)) return false;
  // The input capacitance belongs to the loss fields too; it is reported here because the table in
  // LossFields does not contain it.
  if (args.Has("cin")) LossFieldChanged(f, kLossCIn);
  if (args.Has("bypass")) {
    const QString bypass = args.Value("bypass");
    if (bypass != "on" && bypass != "off") {
      error = QCoreApplication::translate("CliSetup", "--bypass er on eller off, ikke «%1».").arg(ReadableText(bypass));
      return false;
    }
    // Set only when the option is given, so otherwise the field keeps what selecting the tuner
    // left in it.
    f.BypassOverride = bypass == "on";
  }
  // The custom tuner is described by the fields alone, so there is no definition to update and no
  // name or Modified to set.
  if (!view.TunerData.Listed) return true;

  // A copy taken before the changes below, so the name and the messages come from the tuner as it
  // was selected.
  const TTunerDef file = sel.WorkingCopy();
  setup.TunerName = file.Navn;
  if (!view.TunerData.ShowRelayFields) {
    // Without relay fields these five would have no effect on the tuner, so they are refused; minl
    // is not among them.
    for (const char* name : {"lstep", "lbits", "cstep", "cbits", "lrelay"})
      if (NotForThisTuner(args, name, file, error)) return false;
  }
  if (!view.TunerData.CAntTextEditable && NotForThisTuner(args, "cant", file, error)) return false;
  const struct {
    const char* name;
    TTunerField field;
  } rules[] = {{"minl", TTunerField::edMinL},   {"lstep", TTunerField::edLStep}, {"lbits", TTunerField::seLBits},
               {"cstep", TTunerField::edCStep}, {"cbits", TTunerField::seCBits}, {"lrelay", TTunerField::edLRelay}};
  // Only options actually given are passed on as changes; the others must not look as if the user
  // had edited them.
  for (const auto& rule : rules)
    if (args.Has(QString::fromUtf8(rule.name))) TunerFieldChanged(sel, rule.field, f);
  if (args.Has("cant")) {
    // One capacitor, written so that it reads back to the same value (0: none).
    f.edCAntText = QString::number(f.edCAnt, 'g', 17);
    ExtraCTextDone(sel, f);
  }
  // Asked last, when every change has reached the selection.
  setup.Modified = UpdateOverrideStatus(sel).Modified;
  return true;
}

bool LossFields(const TCliArgs& args, const TSelectedTunerView& view, TCliSetup& setup, QString& error) {
  TWindowFields& f = setup.Fields;
  // Where the tuner gives Q as pairs over frequency, a single number cannot replace them, and the
  // message shows the pairs instead.
  if (!view.Loss.QLEnabled && args.Has("ql")) {
    const TTunerDef& d = setup.Selection.WorkingCopy();
    error = QCoreApplication::translate("CliSetup",
                                        "--ql gjelder ikke for tuneren «%1»: tunerfilen gir Q mot frekvens (%2).")
                .arg(d.Navn, FormatQPairs(d.QSpoleFreqs_MHz, d.QSpoleValues));
    return false;
  }
  const struct {
    const char* name;
    TFieldId id;
    TLossField loss;
  } options[] = {{"ql", TFieldId::edQL, kLossQL},
                 {"qc", TFieldId::edQC, kLossQC},
                 {"rk", TFieldId::edRk, kLossRk},
                 {"rs", TFieldId::edRs, kLossRs},
                 {"power", TFieldId::edPower, kLossFieldCount}};  // the power is no loss value of a file
  // kLossFieldCount serves as the mark for no loss field: --power sets its field but is not passed
  // to LossFieldChanged.
  for (const auto& option : options) {
    if (!OptionField(args, option.name, option.id, f, error)) return false;
    if (option.loss != kLossFieldCount && args.Has(QString::fromUtf8(option.name))) LossFieldChanged(f, option.loss);
  }
  return true;
}

bool FeedFields(const TCliArgs& args, TCliSetup& setup, QString& error) {
  TWindowFields& f = setup.Fields;
  TTunerSelection& sel = setup.Selection;
  // Without a cable there is no feed line, so options that describe one are an error and not
  // quietly dropped.
  if (!args.Has("cable")) {
    for (const char* name : {"length", "balun", "balun-loss"}) {
      if (args.Has(QString::fromUtf8(name))) {
        error = QCoreApplication::translate("CliSetup", "--%1 krever --cable.").arg(QString::fromUtf8(name));
        return false;
      }
    }
    return true;
  }
  const QString cable = args.Value("cable");
  bool isIndex = false;
  // A whole number is taken as an index and never tried as a name. One outside the list, such as
  // -1, ends in the message that lists the cables.
  const int index = cable.toInt(&isIndex);
  // By number, by the name the files store, or by the name shown in the language.
  int32_t cableIndex = isIndex ? index : CableIndexByName(cable);
  // indexOf gives -1 when the name is not found, which the range check below catches.
  if (!isIndex && cableIndex < 0) cableIndex = static_cast<int32_t>(ShownCableNames().indexOf(cable));
  if (cableIndex < 0 || cableIndex >= kCableCount) {
    QString names;
    for (int32_t i = 0; i < kCableCount; ++i) names += QStringLiteral("\n  %1  %2").arg(i).arg(CableName(i));
    error = QCoreApplication::translate("CliSetup", "Ukjent kabel «%1». Kablene er:%2").arg(cable, names);
    return false;
  }
  // The type must be in place before CableTypeChanged, and that call must come before the length
  // limits are read from the fields.
  f.cbCable = true;
  f.cbCableType = cableIndex;
  CableTypeChanged(f);
  const TFieldLimits& length = f.LimitsOf(TFieldId::edLength);
  // The length is checked against the limits held in `f`, not the fixed ones from FieldInfo that
  // OptionField uses, and is written straight into its field.
  if (!OptionNumber(args, "length", length.Min, length.Max, f.edLength, error) ||
      !OptionField(args, "balun-loss", TFieldId::edBalunLoss, f, error))
    return false;

  // The choices the window's balun list offers for this tuner and cable.
  const TBalunList list = FillBalunList(sel, f);
  const QString balun = args.Has("balun") ? args.Value("balun") : QString();
  if (!balun.isEmpty()) {
    if (!list.Enabled) {
      // A fixed balun can still be named as 1:1, which changes nothing.
      if (balun != "1:1") {
        error =
            QCoreApplication::translate("CliSetup", "Tuneren «%1» er balansert: balunen på sendersiden er alltid 1:1.")
                .arg(sel.WorkingCopy().Navn);
        return false;
      }
    } else if (SelectedCable(f).Balanced) {
      if (balun != "1:1" && balun != "4:1") {
        error = QCoreApplication::translate("CliSetup", "--balun for stigeledning er 1:1 eller 4:1.");
        return false;
      }
      BalunChanged(f, balun == "4:1" ? 1 : 0);
    } else {
      if (balun != "none" && balun != "1:1") {
        error = QCoreApplication::translate("CliSetup", "--balun for koaksialkabel er none eller 1:1 (strømbalun).");
        return false;
      }
      BalunChanged(f, balun == "1:1" ? 1 : 0);
    }
  }
  return true;
}

}  // namespace

// Expects a fresh `setup`. The first step that fails decides the message, because the later ones
// are then not run.
int BuildCliSetup(const TCliArgs& args, TCliSetup& setup, QString& error) {
  const int selected = SelectTuner(args, setup, error);
  if (selected != kExitOk) return selected;
  const TSelectedTunerView view = ApplySelectedTuner(setup.Selection, setup.Fields);
  if (!TunerFields(args, view, setup, error) || !LossFields(args, view, setup, error) ||
      !FeedFields(args, setup, error))
    return kExitUsage;
  if (args.Has("relay-search")) {
    // Read after the fields but before the records are made. Without the option the default search
    // is left as it is.
    const QString search = args.Value("relay-search");
    if (search != "exact" && search != "neighbours") {
      error = QCoreApplication::translate("CliSetup", "--relay-search er exact eller neighbours.");
      return kExitUsage;
    }
    // Every calculation of this run starts from it, the sweep's and the ranking's too.
    SetDefaultRelaySearch(search == "neighbours" ? TRelaySearch::Neighbours : TRelaySearch::Exact);
  }
  // The window's map starts from the same function.
  TCalcRecords records = CalcRecordsFromFields(setup.Selection, setup.Fields);
  // The records come from the finished fields, so a later change to Fields does not reach Spec,
  // Feed or Loss.
  setup.Spec = std::move(records.Spec);
  setup.Feed = std::move(records.Feed);
  setup.Loss = std::move(records.Loss);
  return kExitOk;
}
