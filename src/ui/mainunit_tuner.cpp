// Tuner selection: the tuner list, what a chosen tuner puts into the fields, the
// overrides of a listed tuner with their marks, the reset, and the question about
// unsaved changes when switching tuner or closing the window.
#include <QComboBox>
#include <QDir>
#include <QDate>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStandardItemModel>

#include "app/fieldrules.h"
#include "app/owntuners.h"
#include "app/tunerspec.h"
#include "app/unsavedchanges.h"
#include "io/folders.h"
#include "io/tunerlib.h"
#include "ui/dialogs.h"
#include "ui/formrows.h"
#include "ui/losspanel.h"
#include "ui/feedlinepanel.h"
#include "ui/chartpanel.h"
#include "ui/mainunit.h"
#include "ui/rankpage.h"
#include "ui/tunerdatapanel.h"
#include "ui/tunerpanel.h"
#include "ui/widgets.h"

// Carries tuner choices and field edits from the controls to the model and shows what comes back.
// A chosen row passes the question about unsaved changes, then ChooseTuner lets the model switch,
// ShowSelectedTuner refreshes the panels, and Renew updates what depends on them. Edits follow the
// same path: the model takes the value and returns a renew set. Many handlers return at once while
// FLoading is set, so filling the fields does not count as typing. FChangeList, refreshed with the
// override status, is what the question later shows and saves.
void TMainForm::cbTunerChange(int32_t row) {
  // Headings and placeholders are shown but not chosen: the list goes back.
  if (!FModel.RowChoosable(row)) {
    gbTuner->SelectRow(FModel.SelectedRow());
    return;
  }
  if (row == FModel.SelectedRow()) return;
  if (FModel.Selection().Modified && !FLoading) {
    // The target is remembered by name and own mark, because saving reads the catalogue again and
    // the row number may then belong to another tuner.
    const int32_t target = FModel.Selection().TunerIndexOfRow(row);
    const TTunerDefs& defs = FModel.Selection().Defs;
    const QString targetName = target >= 0 ? defs[static_cast<size_t>(target)].Navn : QString();
    const bool targetOwn = target >= 0 && defs[static_cast<size_t>(target)].IsOwn;
    // If the question is cancelled, the list is thereby already back on the right row.
    gbTuner->SelectRow(FModel.SelectedRow());  // the question speaks of the tuner still in effect
    bool saved = false;
    if (!ConfirmUnsavedChanges(saved)) return;
    if (saved) {
      Renew(FModel.ReadCatalogue(targetName, targetOwn));  // the catalogue now holds the written file
      // ReadCatalogue was asked for the target, so the row the model now has selected replaces the
      // old number.
      row = FModel.SelectedRow();
    } else {
      // Nothing was saved, so the rows are unchanged and the list moves forward again to the row
      // the user picked.
      gbTuner->SelectRow(row);
    }
  }
  ChooseTuner(row);
}

void TMainForm::ChooseTuner(int32_t row) {
  TSelectedTunerView view;
  const TRenewSet renew = FModel.ChooseTuner(row, view);
  ShowSelectedTuner(view);
  // While loading, the panels are updated but the renew set is dropped.
  if (!FLoading) Renew(renew);
}

// Shows the model's state after a tuner switch, so the model must have made the switch first: the
// fields, the range label and the marked rank row are read from FModel, not from the view passed
// in.
void TMainForm::ShowSelectedTuner(const TSelectedTunerView& v) {
  ShowFields();
  gbTuner->SetTunerHint(QDir::toNativeSeparators(v.TunerHint));
  pnlTunerData->SetEditEnabled(v.EditEnabled);
  gbLoss->ShowTunerLosses(v.Loss);
  pnlTunerData->SetInputCapacitorHint(v.Loss.ShowHint[kLossCIn] ? Lines(v.Loss.Hint[kLossCIn]) : QString());
  gbCable->ShowBalunList(v.Balun);
  ShowTunerDataView(v.TunerData);
  UpdateRangeLabel();
  UpdateCableInfo();
  tsRank->MarkChosen(FModel.SelectedRow());
}

void TMainForm::ShowTunerDataView(const TTunerDataView& v) {
  pnlTunerData->ShowView(v, FModel.Fields().edCAntText);
  ShowOverrideStatus(v.Override);
}

// Keeps the change list for ConfirmUnsavedChanges, which hands it to the question and to both ways
// of saving. The chart is repainted only when the status reports that the modified state has
// changed, not on each edit.
void TMainForm::ShowOverrideStatus(const TOverrideStatus& status) {
  FChangeList = status.FChangeList;
  pnlTunerData->ShowOverrideStatus(status);
  if (status.ModifiedChanged) pnlChart->RepaintChart();
}

void TMainForm::FrequencyTyped(double mhz) {
  if (FLoading) return;
  Renew(FModel.TypeFrequency(mhz));
}

void TMainForm::BandChosen(double mhz) { Renew(FModel.ChooseFrequency(mhz)); }

void TMainForm::TunerFieldChanged(TTunerField field, double value) {
  if (FLoading) return;
  TOverrideStatus status;
  const TRenewSet renew = FModel.ChangeTunerField(field, value, status);
  // Override marks compare with a listed tuner, so without one there is no status to show.
  if (FModel.Selection().Listed()) ShowOverrideStatus(status);
  Renew(renew);
}

void TMainForm::SpecFieldChanged(TFieldId field, double value) {
  if (FLoading) return;
  Renew(FModel.ChangeSpecField(field, value));
}

void TMainForm::BypassSwitched(bool on) {
  if (FLoading) return;
  Renew(FModel.SwitchBypass(on));
}

void TMainForm::InputCapacitorChanged(double pF) {
  if (FLoading) return;
  Renew(FModel.ChangeInputCapacitor(pF));
}

void TMainForm::StepModeChosen(int32_t mode) {
  if (FLoading) return;
  Renew(FModel.ChooseStepMode(mode));
}

// Hands the typed capacitor text to the model and acts on its verdict. Only a changed text updates
// the marks and renews anything.
void TMainForm::ExtraCTextDone(const QString& text) {
  if (!FModel.Selection().Listed()) return;
  TExtraCResult r;
  const TRenewSet renew = FModel.EditExtraCapacitors(text, r);
  switch (r.Outcome) {
    case TExtraCOutcome::Refused:
      // The fields still hold the last accepted text, so the refused one is replaced before the
      // warning appears.
      pnlTunerData->ShowExtraCapacitors(FModel.Fields().edCAntText);
      FDialogs.Warning(this, r.WarningTitle, Lines(r.WarningText));
      break;
    case TExtraCOutcome::Changed:
      ShowOverrideStatus(r.Override);
      Renew(renew);
      break;
    case TExtraCOutcome::Unchanged:
      break;
  }
}

void TMainForm::UpdateOverrideStatus() { ShowOverrideStatus(FModel.CheckOverrides()); }

void TMainForm::btnTunerResetClick() {
  if (!FModel.Selection().Listed()) return;
  TTunerDataView v;
  const TRenewSet renew = FModel.ResetOverrides(v);
  ShowTunerDataView(v);
  Renew(renew);
}

void TMainForm::UpdateRangeLabel() { pnlTunerData->ShowRange(FModel.RangeLabel()); }

// Returns true when the caller may go on: nothing was modified, the changes were saved, or they
// were discarded. False means that the user cancelled or a save failed, and the caller must leave
// the tuner as it is. The saved flag is true only after a successful write, which tells
// cbTunerChange to read the catalogue again.
bool TMainForm::ConfirmUnsavedChanges(bool& saved) {
  saved = false;
  // Brings Modified and FChangeList up to date before they are relied on below.
  if (FModel.Selection().Listed()) UpdateOverrideStatus();
  const int32_t index = FModel.Selection().WorkingIndex();
  if (!FModel.Selection().Modified || index < 0 || static_cast<size_t>(index) >= FModel.Selection().Defs.size())
    return true;
  // A copy, so that the texts below do not depend on Defs staying unchanged while the dialogs are
  // open.
  const TTunerDef file = FModel.Selection().Defs[static_cast<size_t>(index)];
  const TUnsavedQuestion q = UnsavedChangesQuestion(file, FChangeList);
  const int button = FDialogs.Question(this, q.Title, q.Text, q.Buttons, q.CancelButton);
  // A button number outside the answers counts as Cancel: with three answers, both -1 and 3 do.
  const TUnsavedAnswer answer =
      button >= 0 && static_cast<size_t>(button) < q.Answers.size() ? q.Answers[static_cast<size_t>(button)]
                                                                      : TUnsavedAnswer::Cancel;
  const QDate today = QDate::currentDate();
  switch (answer) {
    case TUnsavedAnswer::SaveInPlace: {
      // Only over the file that was read, unless the user says so.
      const TChangedFileQuestion fq = ChangedFileQuestion(file.FileName, file.Source);
      // Only button 0 goes on to overwrite the file; another answer stops the whole switch, with
      // the changes still unsaved.
      if (fq.Ask && FDialogs.Question(this, fq.Title, fq.Text, fq.Buttons, fq.CancelButton) != 0) return false;
      QString error;
      if (!FModel.SaveChangesInPlace(FChangeList, today, error)) {
        FDialogs.Error(this, QStringLiteral("Vindulo"), tr("Kunne ikke lagre tuneren:\n%1").arg(error));
        return false;
      }
      saved = true;
      return true;
    }
    case TUnsavedAnswer::SaveAsNew: {
      // The suggestion for a tuner named "A" is "A (endret)".
      QString name = tr("%1 (endret)").arg(file.Navn);
      // Asks until a name passes both checks or the user cancels. A refused name is offered again,
      // trimmed, for correction.
      for (;;) {
        if (!FDialogs.AskText(this, tr("Lagre som ny tuner"),
                              tr("Navn på den nye tuneren (lagres i mappen «egne»):"), name))
          return false;
        name = name.trimmed();
        QString refusal = NewTunerNameError(FModel.Selection().Defs, name);
        // Another window may have stored a tuner of that name since the list was read.
        if (refusal.isEmpty()) refusal = NameTakenOnDisk(name, QString());
        if (refusal.isEmpty()) break;
        FDialogs.Warning(this, QStringLiteral("Vindulo"), refusal);
      }
      QString error;
      if (!FModel.SaveChangesAsNew(name, FChangeList, today, error)) {
        FDialogs.Error(this, QStringLiteral("Vindulo"),
                       tr("Kunne ikke lagre tuneren i %1:\n%2").arg(QDir::toNativeSeparators(OwnFolder()), error));
        return false;
      }
      saved = true;
      return true;
    }
    case TUnsavedAnswer::Discard:
      // Here saved stays false, so the caller does not read the catalogue again.
      FModel.DiscardChanges();
      return true;
    case TUnsavedAnswer::Cancel:
      break;
  }
  return false;
}
