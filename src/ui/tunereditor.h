// The tuner editor: one modal dialog built in code that shows a definition as text
// fields and writes them back when the user saves. The rules live in
// app/tunereditor_rules.h; the dialog builds controls, shows texts and calls them.
#pragma once

#include <QDialog>
#include <QStringList>
#include <array>
#include <functional>

#include "app/owntuners.h"
#include "app/tunereditor_rules.h"
#include "io/tunerlib.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;
class TDialogs;

// Where the editor's saved definition goes before the dialog closes. False keeps the
// dialog open with everything typed (the store has told the user why), so the user can
// change the name, store it as a new tuner or copy the values.
using TEditorStore = std::function<bool(TTunerDef&)>;

class TTunerEditorDialog final : public QDialog {
 public:
  TTunerEditorDialog(const TTunerDef& def, const QString& caption, const QString& intro,
                     const QStringList& otherNames, TDialogs& dialogs, QWidget* parent);

  // The texts of every field, as the rules read them, and the other way round.
  TEditorFields Fields() const;
  void ShowFields(const TEditorFields& fields);
  // The definition with the saved fields (valid once the dialog was accepted).
  const TTunerDef& Result() const { return FDef; }
  // "Lagre": checks the fields; on success hands them to the store (when there is one)
  // and, once stored, keeps them in Result() and accepts; else shows the first problem
  // and leaves the dialog open at the field concerned.
  void SaveClick();
  void SetStore(TEditorStore store) { FStore = std::move(store); }

  // Left column
  QLineEdit* edNavn = nullptr;
  QComboBox* cbType = nullptr;
  QComboBox* cbKobling = nullptr;
  std::array<QLabel*, kSteplessElements> lblElement{};
  std::array<QLineEdit*, kSteplessElements> edElementMin{};
  std::array<QLineEdit*, kSteplessElements> edElementMax{};
  std::array<QLabel*, kSteplessElements> lblElementUnit{};
  QLineEdit* edL = nullptr;
  QLineEdit* edC = nullptr;
  QSpinBox* seBinaryL = nullptr;
  QLineEdit* edBinaryLMin = nullptr;
  QSpinBox* seBinaryC = nullptr;
  QLineEdit* edBinaryCMin = nullptr;
  QPushButton* btnFillBinary = nullptr;
  QComboBox* cbSide = nullptr;
  QLineEdit* edEkstraC = nullptr;
  QLineEdit* edMinimumL = nullptr;
  // Beside the element limits: the coils Minimum L raises (MinimumLRaisesText).
  QLabel* lblMinimumLNote = nullptr;
  QLineEdit* edKontaktL = nullptr;
  QLineEdit* edMaksEffekt = nullptr;
  QCheckBox* cbForbikobling = nullptr;
  QLineEdit* edQSpole = nullptr;
  QLineEdit* edQSpoleMHz = nullptr;
  QLineEdit* edQKondensator = nullptr;
  QLineEdit* edKontaktmotstand = nullptr;
  QLineEdit* edSeriemotstand = nullptr;
  QLineEdit* edInngangskapasitans = nullptr;
  QLineEdit* edTilpasning = nullptr;
  QComboBox* cbSikkerhet = nullptr;
  QPlainTextEdit* mmKilde = nullptr;
  QPlainTextEdit* mmMerknad = nullptr;
  QPushButton* btnSave = nullptr;
  QPushButton* btnCancel = nullptr;
  // Line-tuner group
  std::array<QComboBox*, 2> cbSectionCable{};
  std::array<QSpinBox*, 2> seSectionBits{};
  QLineEdit* edLowestFreq = nullptr;
  QPushButton* btnComputeBits = nullptr;
  QPlainTextEdit* mmBits = nullptr;
  QLabel* lblBitStatus = nullptr;

 private:
  QWidget* FieldWidget(TEditorField field) const;
  // Another topology chosen: Minimum L, its hint and note, the bit status follow.
  void TopologyChanged();
  void ShowMinimumLNote();

  TTunerDef FDef;
  QStringList FOtherNames;
  TEditorStore FStore;
  TDialogs& FDialogs;
  QString FKobling;               // the topology shown before the latest choice
  bool FMinimumLFollows = false;  // TEditorFields::MinimumLFollowsKind
  bool FShowingFields = false;    // ShowFields is filling the controls
  std::function<void()> FBitsChanged;
};

// Opens the editor modally on `def`. True when the user saved valid fields; `def` then
// holds them. Otherwise `def` is unchanged, except that an empty Kobling becomes "L".
bool EditTunerDef(TTunerDef& def, const QString& caption, const QString& intro, const QStringList& otherNames,
                  TDialogs& dialogs, QWidget* parent, TEditorStore store = {});

// One of the own-tuner flows ("Ny tuner …", "Kopier …", "Rediger …"): opens the editor
// on the request and stores a saved result in "egne" (request.Def then holds the stored
// tuner with its file). A failed store shows its error box and the editor stays open.
// True only when stored; the window then reloads its list on request.Def.Navn.
bool EditAndStoreOwnTuner(TEditorRequest& request, TDialogs& dialogs, QWidget* parent);

// Tests and tools: while set, EditTunerDef hands the built dialog to the hook instead of
// running it modally; the hook fills fields and calls SaveClick() or reject().
void SetEditTunerDefHook(std::function<void(TTunerEditorDialog&)> hook);
