// The own-tuner buttons: "Ny tuner …", "Kopier …" and "Rediger …" open the tuner editor
// on a request built from the list and the fields; a saved result is stored in "egne",
// the list is filled again and the stored tuner becomes the selected one.
#include "ui/mainunit.h"
#include "ui/tunereditor.h"

void TMainForm::btnTunerNewClick() {
  // The new tuner becomes the selected one, so unsaved changes of a listed tuner are
  // asked about first, as when switching tuners ("Kopier …" and "Rediger …" keep them).
  bool saved = false;
  if (!ConfirmUnsavedChanges(saved)) return;
  TEditorRequest request = FModel.NewTunerRequest();
  RunOwnTunerEditor(request);
}

void TMainForm::btnTunerSaveClick() {
  TEditorRequest request = FModel.CopyTunerRequest();
  RunOwnTunerEditor(request);
}

void TMainForm::btnTunerEditClick() {
  TEditorRequest request;
  if (!FModel.EditTunerRequest(request)) return;
  RunOwnTunerEditor(request);
}

void TMainForm::RunOwnTunerEditor(TEditorRequest& request) {
  // A cancelled editor or a failed store (its error box is shown) leaves the list, the
  // working copy and its overrides as they were.
  if (!EditAndStoreOwnTuner(request, FDialogs, this)) return;
  TSelectedTunerView view;
  const TRenewSet renew = FModel.OwnTunerStored(request.Def.Navn, view);
  ShowSelectedTuner(view);
  Renew(renew);
}
