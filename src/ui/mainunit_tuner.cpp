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

void TMainForm::FillTunerCombo(const QString& preferredName, bool preferOwn) {
  FUnreadableFiles.clear();
  LoadAllTuners(FModel.Selection.Defs, &FUnreadableFiles);
  FModel.TunerListRead();
  FModel.Selection.ForgetWorkingCopy();
  FModel.Selection.Modified = false;
  FModel.Selection.ComboMap.clear();
  const std::vector<TTunerListRow> rows = TunerListRows(FModel.Selection.Defs);
  for (const TTunerListRow& row : rows) FModel.Selection.ComboMap.push_back(row.Index);
  const int32_t sel = TunerRowByName(FModel.Selection.Defs, rows, preferredName, preferOwn);
  gbTuner->FillList(rows, sel);
  FModel.Selection.SelectRow(sel);
  FLastTunerIndex = sel;
}

void TMainForm::cbTunerChange(bool fromUser) {
  const int32_t i = gbTuner->CurrentRow();
  const auto select = [this](int32_t row) { gbTuner->SelectRow(row); };
  if (i >= 0 && static_cast<size_t>(i) < FModel.Selection.ComboMap.size() &&
      FModel.Selection.ComboMap[static_cast<size_t>(i)] == kSeparatorRow) {
    select(FLastTunerIndex);
    return;
  }
  if (fromUser && i == FLastTunerIndex) return;
  if (i != FLastTunerIndex && FModel.Selection.Modified && !FLoading) {
    const int32_t target = FModel.Selection.TunerIndexOfRow(i);
    const QString targetName = target >= 0 ? FModel.Selection.Defs[static_cast<size_t>(target)].Navn : QString();
    const bool targetOwn = target >= 0 && FModel.Selection.Defs[static_cast<size_t>(target)].IsOwn;
    select(FLastTunerIndex);  // the question speaks of the tuner still in effect
    bool saved = false;
    if (!ConfirmUnsavedChanges(saved)) return;
    if (saved)
      FillTunerCombo(targetName, targetOwn);  // the catalogue now holds the written file
    else
      select(i);
  }
  FLastTunerIndex = gbTuner->CurrentRow();
  FModel.Selection.SelectRow(FLastTunerIndex);
  const TRenewSet renew = ApplySelectedTuner();
  if (!FLoading) Renew(renew);
}

bool TMainForm::TunerListed() { return FModel.Selection.Listed(); }

QString TMainForm::SelectedTunerName() {
  if (!FModel.Selection.Listed()) return {};
  return FModel.Selection.WorkingTunerDef().Navn;
}

TRenewSet TMainForm::ApplySelectedTuner() {
  ReadFields();
  TSelectedTunerView v;
  const TRenewSet renew = FModel.ChooseTuner(FModel.Selection.Selected, v);
  ShowFields();
  gbTuner->SetTunerHint(QDir::toNativeSeparators(v.TunerHint));
  pnlTunerData->SetEditEnabled(v.EditEnabled);
  gbLoss->ShowTunerLosses(v.Loss);
  pnlTunerData->SetInputCapacitorHint(v.Loss.ShowHint[kLossCIn] ? Lines(v.Loss.Hint[kLossCIn]) : QString());
  gbCable->ShowBalunList(v.Balun);
  ShowTunerDataView(v.TunerData);
  UpdateRangeLabel();
  UpdateCableInfo();
  tsRank->MarkChosen(gbTuner->CurrentRow());
  return renew;
}

void TMainForm::ShowTunerDataView(const TTunerDataView& v) {
  pnlTunerData->ShowView(v, FModel.Fields.edCAntText);
  ShowOverrideStatus(v.Override);
}

void TMainForm::ShowOverrideStatus(const TOverrideStatus& status) {
  FChangeList = status.FChangeList;
  pnlTunerData->ShowOverrideStatus(status);
  if (status.ModifiedChanged) pnlChart->RepaintChart();
}

void TMainForm::TunerFieldChanged(TTunerField field) {
  if (FLoading) return;
  ReadFields();
  TOverrideStatus status;
  const TRenewSet renew = FModel.ChangeTunerField(field, status);
  if (TunerListed()) ShowOverrideStatus(status);
  Renew(renew);
}

void TMainForm::ExtraCTextDone() {
  if (!pnlTunerData->ExtraCapacitorsEditable() || !TunerListed()) return;
  ReadFields();
  TExtraCResult r;
  const TRenewSet renew = FModel.ChangeExtraCapacitors(r);
  switch (r.Outcome) {
    case TExtraCOutcome::Refused:
      pnlTunerData->ShowExtraCapacitors(FModel.Fields.edCAntText);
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

void TMainForm::UpdateOverrideStatus() {
  ReadFields();
  ShowOverrideStatus(::UpdateOverrideStatus(FModel.Selection));
}

void TMainForm::btnTunerResetClick() {
  if (!TunerListed()) return;
  ReadFields();
  TTunerDataView v;
  const TRenewSet renew = FModel.ResetOverrides(v);
  ShowTunerDataView(v);
  Renew(renew);
}

void TMainForm::UpdateRangeLabel() {
  ReadFields();
  pnlTunerData->ShowRange(::UpdateRangeLabel(FModel.Selection, FModel.Fields));
}

bool TMainForm::ConfirmUnsavedChanges(bool& saved) {
  saved = false;
  if (TunerListed()) UpdateOverrideStatus();
  const int32_t index = FModel.Selection.WorkingIndex();
  if (!FModel.Selection.Modified || index < 0 || static_cast<size_t>(index) >= FModel.Selection.Defs.size()) return true;
  const TTunerDef file = FModel.Selection.Defs[static_cast<size_t>(index)];
  const TUnsavedQuestion q = UnsavedChangesQuestion(file, FChangeList);
  const int button = FDialogs.Question(this, q.Title, q.Text, q.Buttons, q.CancelButton);
  const TUnsavedAnswer answer =
      button >= 0 && static_cast<size_t>(button) < q.Answers.size() ? q.Answers[static_cast<size_t>(button)]
                                                                      : TUnsavedAnswer::Cancel;
  const QDate today = QDate::currentDate();
  switch (answer) {
    case TUnsavedAnswer::SaveInPlace: {
      // Only over the file that was read, unless the user says so.
      const TChangedFileQuestion fq = ChangedFileQuestion(file.FileName, file.Source);
      if (fq.Ask && FDialogs.Question(this, fq.Title, fq.Text, fq.Buttons, fq.CancelButton) != 0) return false;
      const TTunerDef d = SavedInPlace(FModel.Selection.WorkingCopy(), file, FChangeList, today);
      QString error;
      if (!SaveTunerDef(d, error)) {
        FDialogs.Error(this, QStringLiteral("Vindulo"), QStringLiteral("Kunne ikke lagre tuneren:\n") + error);
        return false;
      }
      FModel.Selection.Modified = false;
      saved = true;
      return true;
    }
    case TUnsavedAnswer::SaveAsNew: {
      QString name = file.Navn + QStringLiteral(" (endret)");
      for (;;) {
        if (!FDialogs.AskText(this, QStringLiteral("Lagre som ny tuner"),
                              QStringLiteral("Navn på den nye tuneren (lagres i mappen «egne»):"), name))
          return false;
        name = name.trimmed();
        const QString refusal = NewTunerNameError(FModel.Selection.Defs, name);
        if (refusal.isEmpty()) break;
        FDialogs.Warning(this, QStringLiteral("Vindulo"), refusal);
      }
      TTunerDef d = SavedAsNew(FModel.Selection.WorkingCopy(), file, name, FChangeList, today);
      QString error;
      if (!StoreOwnTuner(d, QString(), error)) {
        FDialogs.Error(this, QStringLiteral("Vindulo"),
                       QStringLiteral("Kunne ikke lagre tuneren i ") + QDir::toNativeSeparators(OwnFolder()) +
                           QStringLiteral(":\n") + error);
        return false;
      }
      FModel.Selection.Modified = false;
      saved = true;
      return true;
    }
    case TUnsavedAnswer::Discard:
      FModel.Selection.Modified = false;
      FModel.Selection.ForgetWorkingCopy();
      return true;
    case TUnsavedAnswer::Cancel:
      break;
  }
  return false;
}
