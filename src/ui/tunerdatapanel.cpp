/*
 * Builds the tuner data panel and passes edits on as signals; it stores no tuner itself. The
 * constructor lays out number fields, overlays and buttons in one grid and wires them. Show fills
 * in the field values, while ShowView decides which fields, overlays and hints the selected tuner
 * gets and ends by calling ShowOverrideStatus, which colours the changed fields. FShowsListed and
 * FCustomBypass are shared between Show, ShowView and the bypass click, so that a listed tuner's
 * bypass never overwrites the custom tuner's own choice.
 */
#include "ui/tunerdatapanel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <algorithm>

#include "io/numtext.h"
#include "ui/formrows.h"
#include "ui/widgets.h"

using namespace design;

// The order of the steps counts: a field must exist before its overlay is made from it, and the
// widgets must exist before the name table and the connections use their pointers. Initial values
// are set ahead of the connections, so building the panel emits none of its signals.
TTunerDataPanel::TTunerDataPanel(QWidget* parent) : QWidget(parent) {
  PlaceGroup(this);
  QWidget* g = this;
  RowLabel(g, 0, tr("L-trinn, minste rele (nH)"));
  edLStep = NewSpin(g, TFieldId::edLStep, 0);
  RowLabel(g, 1, tr("Antall L-releer"));
  seLBits = NewIntSpin(g, TFieldId::seLBits, 1);
  QLabel* lblMinL = RowLabel(g, 2, tr("Minimum L (µH)"));
  lblMinL->setToolTip(tr("Det som er igjen med alle spolereleer av (ledninger, releer). Alltid med i serie."));
  edMinL = NewSpin(g, TFieldId::edMinL, 2);
  QLabel* lblLRelay = RowLabel(g, 3, tr("Kontaktinduktans (nH/rele)"));
  lblLRelay->setToolTip(tr("Induktansen i kontaktene på et rele som kortslutter spolen sin. Kommer i "
                                       "tillegg for hver kortsluttet spole."));
  edLRelay = NewSpin(g, TFieldId::edLRelay, 3);
  RowLabel(g, 4, tr("C-trinn, minste rele (pF)"));
  edCStep = NewSpin(g, TFieldId::edCStep, 4);
  RowLabel(g, 5, tr("Antall C-releer"));
  seCBits = NewIntSpin(g, TFieldId::seCBits, 5);
  RowLabel(g, 6, QStringLiteral("Z0 (Ω)"));
  edZ0 = NewSpin(g, TFieldId::edZ0, 6);
  QLabel* lblCIn = RowLabel(g, 7, tr("Strøkapasitans inngang (pF)"));
  lblCIn->setToolTip(tr("Fast kapasitans på inngangen (sendersiden): printbaner, kontakter og koblinger. "
                                    "Alltid med, i begge koblinger."));
  edCIn = NewSpin(g, TFieldId::edCIn, 7);
  RowLabel(g, 8, tr("Ekstra C ved antennen (pF)"));
  edCAnt = NewSpin(g, TFieldId::edCAnt, 8);
  edCAnt->setToolTip(tr("Kondensator som kan kobles inn på antennesiden (Pi), 0 = ingen"));
  cbBypass = new QCheckBox(tr("Forbikobling (antennen rett igjennom)"), g);
  PlaceWide(cbBypass, 9);
  cbBypass->setChecked(FCustomBypass);

  const QString stepHint = tr(
      "Hva som skjer når du endrer L-trinn eller C-trinn for en tuner fra lista:\nskaler hele rekken = alle verdiene "
      "ganges med samme faktor (forholdet mellom dem beholdes)\nbare minste verdi = bare den minste "
      "spolen/kondensatoren endres");
  lblStepMode = new QLabel(tr("Endring av minste trinn"), g);
  lblStepMode->setToolTip(stepHint);
  cbStepMode = new QComboBox(g);
  // The position in this list is the mode itself: stepModeChosen sends the index and Show restores
  // it from a number. Swapping the two texts would swap the meaning of stored settings.
  cbStepMode->addItems({tr("skaler hele rekken"), tr("bare minste verdi")});
  cbStepMode->setCurrentIndex(0);
  cbStepMode->setToolTip(stepHint);
  // The choice's texts are longer than a number, so it takes room from its label.
  auto* stepRow = new QHBoxLayout;
  stepRow->setSpacing(2);
  lblStepMode->setFixedWidth(150);
  stepRow->addWidget(lblStepMode);
  stepRow->addWidget(cbStepMode, 1);
  // Label and choice start hidden and appear together when ShowView gets ShowStepMode.
  lblStepMode->hide();
  cbStepMode->hide();

  btnTunerReset = new QPushButton(tr("Tilbake&still"), g);
  btnTunerReset->setFixedWidth(90);
  btnTunerReset->setToolTip(tr("Hent verdiene fra tunerfilen igjen (endringene forkastes)"));
  btnTunerReset->hide();
  lblOverrideState = new TWrapLabel(g);
  SetTextColour(lblOverrideState, QColor(160, 48, 0));
  lblOverrideState->hide();
  auto* resetRow = new QHBoxLayout;
  resetRow->setSpacing(8);
  resetRow->addWidget(btnTunerReset, 0, Qt::AlignTop);
  resetRow->addWidget(lblOverrideState, 1);
  lblRange = new TWrapLabel(g);
  Grey(lblRange);

  auto* buttonRow = new QHBoxLayout;
  buttonRow->setSpacing(4);
  // The texts come as plain literals so that QT_TR_NOOP can mark them for translation at the call,
  // while tr looks them up here at run time. A null hint leaves the button without a tooltip.
  const auto button = [&](const char* text, const char* hint) {
    auto* b = new QPushButton(tr(text), g);
    // Four buttons of one width across the group.
    b->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    // Their texts just fit the column beside its scroll bar.
    b->setMinimumWidth(b->fontMetrics().horizontalAdvance(b->text()) + 6);
    if (hint) b->setToolTip(tr(hint));
    buttonRow->addWidget(b, 1);
    return b;
  };
  btnTunerNew = button(QT_TR_NOOP("&Ny tuner …"), QT_TR_NOOP("Legg til en ny egen tuner, med alle felt tomme"));
  btnTunerSave = button(QT_TR_NOOP("Kop&ier …"), QT_TR_NOOP("Lagre valgt tuner (eller de binære verdiene) som en ny egen tuner"));
  btnTunerEdit = button(QT_TR_NOOP("R&ediger …"),
                        QT_TR_NOOP("Endre valgt tuner. En predefinert tuner endres ikke: det lages en egen utgave med eget navn"));
  btnFolders = button(QT_TR_NOOP("&Mapper …"), nullptr);
  btnTunerEdit->setEnabled(false);  // until a listed tuner is selected

  // Each overlay takes its field's place, so Tab meets it where the field is.
  edLStepText = NewOverlay(edLStep);
  seLBitsText = NewOverlay(seLBits);
  edCStepText = NewOverlay(edCStep);
  seCBitsText = NewOverlay(seCBits);
  edCAntText = NewOverlay(edCAnt);
  edMinLText = NewOverlay(edMinL);
  edLRelayText = NewOverlay(edLRelay);
  // Keeps the look an overlay is created with. ShowView gives edCAntText the panel's palette while
  // it can be edited and needs this copy to turn it back into a read-only overlay.
  FOverlayPalette = edLStepText->palette();

  // Rows 0 to 8 hold the labelled fields and row 9 the bypass box, so the combined rows continue
  // at 10. A field inserted above means moving these numbers too.
  QGridLayout* grid = RowGrid(g);
  grid->addLayout(stepRow, 10, 0, 1, 2);
  grid->addLayout(resetRow, 11, 0, 1, 2);
  grid->addWidget(lblRange, 12, 0, 1, 2);
  grid->addLayout(buttonRow, 13, 0, 1, 2);

  // Gives each control its member name as object name, so that it can be found with findChild. The
  // table is kept by hand: a new control has no name until it is added here.
  const std::pair<QObject*, const char*> names[] = {
      {edLStep, "edLStep"},           {seLBits, "seLBits"},           {edMinL, "edMinL"},
      {edLRelay, "edLRelay"},         {edCStep, "edCStep"},           {seCBits, "seCBits"},
      {edZ0, "edZ0"},                 {edCIn, "edCIn"},               {edCAnt, "edCAnt"},
      {edLStepText, "edLStepText"},   {seLBitsText, "seLBitsText"},   {edCStepText, "edCStepText"},
      {seCBitsText, "seCBitsText"},   {edCAntText, "edCAntText"},     {edMinLText, "edMinLText"},
      {edLRelayText, "edLRelayText"}, {lblStepMode, "lblStepMode"},   {cbStepMode, "cbStepMode"},
      {btnTunerReset, "btnTunerReset"}, {lblOverrideState, "lblOverrideState"}, {lblRange, "lblRange"},
      {btnTunerNew, "btnTunerNew"},   {btnTunerSave, "btnTunerSave"}, {btnTunerEdit, "btnTunerEdit"},
      {btnFolders, "btnFolders"},     {lblMinL, "lblMinL"},           {lblLRelay, "lblLRelay"},
      {lblCIn, "lblCIn"},             {cbBypass, "cbBypass"}};
  for (const auto& [control, name] : names) control->setObjectName(QString::fromLatin1(name));

  // These four fields share one signal and are told apart by the enumerator sent with the value.
  const std::pair<QDoubleSpinBox*, TTunerField> doubles[] = {{edMinL, TTunerField::edMinL},
                                                             {edLStep, TTunerField::edLStep},
                                                             {edCStep, TTunerField::edCStep},
                                                             {edLRelay, TTunerField::edLRelay}};
  // The init capture copies the enumerator into each lambda, so a connection keeps its own field
  // after the loop has moved on.
  for (const auto& [spin, field] : doubles)
    connect(spin, &QDoubleSpinBox::valueChanged, this, [this, f = field](double value) { emit tunerFieldChanged(f, value); });
  // The relay counts go through the same signal as the steps, so the whole number is widened: a
  // count of 7 arrives as 7.0.
  const std::pair<QSpinBox*, TTunerField> ints[] = {{seLBits, TTunerField::seLBits}, {seCBits, TTunerField::seCBits}};
  for (const auto& [spin, field] : ints)
    connect(spin, &QSpinBox::valueChanged, this, [this, f = field](int value) { emit tunerFieldChanged(f, value); });
  // Z0 and the antenna capacitor are reported by TFieldId through specFieldChanged, apart from the
  // relay bank fields; the input capacitor has a signal of its own below.
  const std::pair<QDoubleSpinBox*, TFieldId> specFields[] = {{edZ0, TFieldId::edZ0}, {edCAnt, TFieldId::edCAnt}};
  for (const auto& [spin, field] : specFields)
    connect(spin, &QDoubleSpinBox::valueChanged, this, [this, f = field](double value) { emit specFieldChanged(f, value); });
  // Only a click changes the tuner: showing a tuner sets the box without a change.
  connect(cbBypass, &QCheckBox::clicked, this, [this](bool on) {
    // While a listed tuner is shown the box displays the bypass of its file. Taking that as the
    // user's choice would lose the custom tuner's setting.
    if (FShowsListed) return;
    FCustomBypass = on;
    emit bypassSwitched(on);
  });
  connect(edCIn, &QDoubleSpinBox::valueChanged, this, &TTunerDataPanel::inputCapacitorChanged);
  connect(cbStepMode, &QComboBox::currentIndexChanged, this, &TTunerDataPanel::stepModeChosen);
  // Only an editable text is the user's: a read-only one is what the tuner has.
  connect(edCAntText, &QLineEdit::editingFinished, this, [this] {
    // editingFinished comes on Return or when the field loses focus, not on each keystroke, so a
    // half-typed list is not sent while typing goes on.
    if (!edCAntText->isReadOnly()) emit extraCapacitorsEdited(edCAntText->text());
  });
  connect(btnTunerReset, &QPushButton::clicked, this, &TTunerDataPanel::resetClicked);
  connect(btnTunerNew, &QPushButton::clicked, this, &TTunerDataPanel::newClicked);
  connect(btnTunerSave, &QPushButton::clicked, this, &TTunerDataPanel::copyClicked);
  connect(btnTunerEdit, &QPushButton::clicked, this, &TTunerDataPanel::editClicked);
  // Sends the button's lower left corner in screen coordinates, so a menu can open right under it:
  // a button 24 high whose top left is at (300, 500) gives (300, 524).
  connect(btnFolders, &QPushButton::clicked, this,
          [this] { emit foldersClicked(btnFolders->mapToGlobal(QPoint(0, btnFolders->height()))); });
}

// Fills in values only; which fields are visible or marked is left to ShowView.
void TTunerDataPanel::Show(const TWindowFields& fields) {
  const std::pair<QDoubleSpinBox*, TFieldId> spins[] = {
      {edLStep, TFieldId::edLStep}, {edMinL, TFieldId::edMinL}, {edLRelay, TFieldId::edLRelay},
      {edCStep, TFieldId::edCStep}, {edZ0, TFieldId::edZ0},     {edCIn, TFieldId::edCIn},
      {edCAnt, TFieldId::edCAnt}};
  for (const auto& [spin, id] : spins) ShowField(spin, fields, id);
  ShowField(seLBits, fields, TFieldId::seLBits);
  ShowField(seCBits, fields, TFieldId::seCBits);
  // An index outside the list leaves the current choice alone: with two entries 0 and 1 are taken,
  // while -1 or 2 is ignored.
  if (fields.cbStepMode >= 0 && fields.cbStepMode < cbStepMode->count()) cbStepMode->setCurrentIndex(fields.cbStepMode);
  // setText does not raise editingFinished, so filling the text in is not reported as an edit.
  edCAntText->setText(fields.edCAntText);
  // The custom choice is remembered even while a listed tuner is shown. The box itself is then
  // left alone, and ShowView brings the remembered value out when the custom tuner returns.
  FCustomBypass = fields.cbBypass;
  if (!FShowsListed) cbBypass->setChecked(FCustomBypass);
}

// Called with the view of the selected tuner. Fields and their overlays are switched separately,
// so the view's flags must agree on which of the two is seen.
void TTunerDataPanel::ShowView(const TTunerDataView& v, const QString& extraCapacitors) {
  // The casts give the list one element type, since spin boxes for whole and decimal numbers are
  // different classes.
  for (QWidget* w : {static_cast<QWidget*>(edLStep), static_cast<QWidget*>(seLBits), static_cast<QWidget*>(edCStep),
                     static_cast<QWidget*>(seCBits), static_cast<QWidget*>(edLRelay)})
    w->setVisible(v.ShowRelayFields);
  edCAnt->setVisible(v.ShowCAnt);
  // These five overlays share one text and one hint; the antenna capacitor's overlay has its own
  // rules further down.
  for (QLineEdit* o : {edLStepText, seLBitsText, edCStepText, seCBitsText, edLRelayText}) {
    o->setVisible(v.ShowNotRelevant);
    o->setText(v.NotRelevantText);
    o->setToolTip(v.NotRelevantHint);
  }
  edMinLText->hide();
  edCAntText->setVisible(v.ShowCAntText);
  // The read-only state set here is also what the editingFinished handler and ShowOverrideStatus
  // test, so it has to be settled before the marks are set at the end.
  edCAntText->setReadOnly(!v.CAntTextEditable);
  // A read-only text is skipped by Tab and by clicks; an editable one takes focus like the other
  // fields.
  edCAntText->setFocusPolicy(v.CAntTextEditable ? Qt::StrongFocus : Qt::NoFocus);
  edCAntText->setPalette(v.CAntTextEditable ? palette() : FOverlayPalette);
  edCAntText->setText(extraCapacitors);
  edCAntText->setToolTip(Lines(v.CAntTextHint));
  FShowsListed = v.Listed;
  cbBypass->setEnabled(!v.Listed);
  // Example: the custom choice is on and a listed tuner without bypass is selected, so the box
  // goes off. Back at the custom tuner, FCustomBypass is still true and the box goes on again.
  cbBypass->setChecked(v.Listed ? v.FileBypass : FCustomBypass);
  cbBypass->setToolTip(v.Listed ? tr("Fra tunerfilen; endres med «Rediger …»")
                                : tr("Tuneren kobler antennen rett til senderen når den alene har "
                                     "SWR ≤ %1 eller tuneren ikke gjør den bedre")
                                      .arg(FormatLocal("%.1f", 1.2)));
  // An empty string removes a hint left by the previous tuner. edMinL is among these, although its
  // visibility is not changed here.
  for (QWidget* w : {static_cast<QWidget*>(edLStep), static_cast<QWidget*>(seLBits), static_cast<QWidget*>(edCStep),
                     static_cast<QWidget*>(seCBits), static_cast<QWidget*>(edMinL), static_cast<QWidget*>(edLRelay)})
    w->setToolTip(v.ShowFieldHints ? Lines(v.FieldHint) : QString());
  edCAnt->setToolTip(Lines(v.CAntHint));
  lblStepMode->setVisible(v.ShowStepMode);
  cbStepMode->setVisible(v.ShowStepMode);
  btnTunerReset->setVisible(v.ShowOverrideControls);
  lblOverrideState->setVisible(v.ShowOverrideControls);
  // Comes last because the marks are laid over the palette chosen above, and because it relies on
  // the read-only state of edCAntText.
  ShowOverrideStatus(v.Override);
}

// Can be called on its own after an edit, without rebuilding the rest of the view.
void TTunerDataPanel::ShowOverrideStatus(const TOverrideStatus& status) {
  const auto mark = [this](QWidget* w, bool marked) {
    // Starts from the panel's palette each time, so a field that is no longer changed loses its
    // colour without any record of what was marked before.
    QPalette pal = palette();
    if (marked) pal.setColor(QPalette::Base, QColor::fromRgb(kChangedFieldRgb));
    w->setPalette(pal);
  };
  mark(edLStep, status.MarkLStep);
  mark(seLBits, status.MarkLBits);
  mark(edCStep, status.MarkCStep);
  mark(seCBits, status.MarkCBits);
  mark(edMinL, status.MarkMinL);
  mark(edLRelay, status.MarkLRelay);
  // A read-only text keeps its overlay look; marking it, even with false, would replace that
  // palette.
  if (!edCAntText->isReadOnly()) mark(edCAntText, status.MarkCAntText);
  btnTunerReset->setEnabled(status.ResetEnabled);
  lblOverrideState->SetText(status.StateText);
}

// The hint is cleared when it is not to be shown, so none remains from the tuner before.
void TTunerDataPanel::ShowRange(const TRangeLabel& label) {
  lblRange->SetText(label.Caption);
  lblRange->setToolTip(label.ShowHint ? label.Hint : QString());
}

// Raises no extraCapacitorsEdited, so it can be used to write a tidied text back while that signal
// is being handled.
void TTunerDataPanel::ShowExtraCapacitors(const QString& text) { edCAntText->setText(text); }

// Sets the hint of the field only; the label beside it keeps the fixed explanation from the
// constructor.
void TTunerDataPanel::SetInputCapacitorHint(const QString& hint) { edCIn->setToolTip(hint); }

// ShowView does not touch this state, so it has to be set separately when the selection changes.
void TTunerDataPanel::SetEditEnabled(bool enabled) { btnTunerEdit->setEnabled(enabled); }

void TTunerDataPanel::SetFoldersHint(const QString& hint) { btnFolders->setToolTip(hint); }
