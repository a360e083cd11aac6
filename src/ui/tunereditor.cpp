/*
 * Shows a tuner definition in a dialog, checks what was typed and stores the result.
 * EditAndStoreOwnTuner supplies the storing step and EditTunerDef runs the dialog; ShowFields puts
 * a TEditorFields into the widgets and Fields reads one back. Save goes through Fields,
 * AcceptEditorFields and the store, and the dialog closes only if both succeed. Three helper
 * objects handle the topology captions, the binary fill and the line tuner's bits, leaving the
 * calculations to free functions. FShowingFields holds back the dialog's own change handlers while
 * the widgets are being filled.
 */
#include "ui/tunereditor.h"

#include <QCoreApplication>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFont>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QVBoxLayout>
#include <algorithm>
#include <utility>

#include "app/shownnames.h"
#include "io/numtext.h"
#include "ui/dialogs.h"

namespace {

// Design pixels at 96 dpi; Qt's high-DPI scaling maps them to the screen.
constexpr int kFieldWidth = 400;
constexpr int kSmallFieldWidth = 90;
constexpr int kCountWidth = 60;
constexpr int kMemoHeight = 62;
constexpr int kRightWidth = 400;  // the right column at least

const QString kMessageTitle = QStringLiteral("Vindulo");

// The function-local static is created at first use, so the hook can be set from another unit's
// start-up code whatever the order of initialisation. It is returned by reference so that the
// setter can assign to it; an empty function counts as no hook.
std::function<void(TTunerEditorDialog&)>& EditorHook() {
  static std::function<void(TTunerEditorDialog&)> hook;
  return hook;
}

// The name a list shows for a value the file stores; the file keeps the stored value
// whatever the language.
using TShownName = QString (*)(const QString& stored);

// The default for lists whose entries are shown just as they are stored.
QString SameName(const QString& stored) { return stored; }

// Each entry shows its name and keeps its stored value as the item's data.
QComboBox* MakeCombo(QWidget* parent, const QStringList& entries, bool editable, TShownName shown = SameName) {
  auto* box = new QComboBox(parent);
  for (const QString& stored : entries) box->addItem(shown(stored), stored);
  box->setEditable(editable);
  return box;
}

// The stored value of the entry shown; a text typed into an editable list is stored as
// typed unless it is the shown name of an entry.
QString StoredChoice(const QComboBox* box) {
  // Goes by the text, not the current index: in an editable list the text can be changed while the
  // index still points to an earlier entry. If an entry stored as A is shown as B, both picking
  // and typing B give A, while typing C gives C.
  const QString text = box->currentText();
  const int i = box->findText(text, Qt::MatchExactly);
  if (i >= 0) return box->itemData(i).toString();
  return text;
}

// The reverse of StoredChoice. A value that is not in the list is shown as it is in an editable
// list; a fixed list cannot show it and falls back to its first entry.
void SelectEntry(QComboBox* box, const QString& stored) {
  const int i = box->findData(stored);
  // setEditText changes the text but not the current index, which is one more reason why
  // StoredChoice looks the text up again.
  if (box->isEditable())
    box->setEditText(i >= 0 ? box->itemText(i) : stored);
  else
    box->setCurrentIndex(i >= 0 ? i : 0);
}

// The topology choice renames the three element rows (TVarHelper).
class TVarHelper final : public QObject {
 public:
  // The owner becomes the QObject parent and deletes the helper; the widgets are only borrowed.
  // The class has no Q_OBJECT, so its methods must be connected by member function pointer, not by
  // SLOT names.
  TVarHelper(QObject* owner, QComboBox* kobling, std::array<QLabel*, kSteplessElements> labels,
             std::array<QLabel*, kSteplessElements> units)
      : QObject(owner), FKobling(kobling), FLabels(labels), FUnits(units) {}

  void KoblingChanged() {
    // The leading colons select the free function; without them the name would find this method
    // itself. The stored topology is passed, not the shown name, so the result does not hinge on
    // the language.
    const TElementLabels shown = ::KoblingChanged(StoredChoice(FKobling));
    for (size_t k = 0; k < kSteplessElements; ++k) {
      FLabels[k]->setText(shown.Caption[k]);
      // A disabled label takes the system's grey; the fields beside it stay usable.
      FLabels[k]->setEnabled(!shown.Greyed);
      FUnits[k]->setText(shown.Unit[k]);
    }
  }

 private:
  QComboBox* FKobling;
  std::array<QLabel*, kSteplessElements> FLabels;
  std::array<QLabel*, kSteplessElements> FUnits;
};

// "Fyll binært" (TRelayHelper).
class TRelayHelper final : public QObject {
 public:
  // The dialogs object is held by reference and must outlive the editor. The line edits and spin
  // boxes are borrowed from it.
  TRelayHelper(QWidget* owner, TDialogs& dialogs, QLineEdit* coils, QLineEdit* capacitors, QSpinBox* countL,
               QLineEdit* smallestL, QSpinBox* countC, QLineEdit* smallestC)
      : QObject(owner), FOwner(owner), FDialogs(dialogs), FCoils(coils), FCapacitors(capacitors), FCountL(countL),
        FSmallestL(smallestL), FCountC(countC), FSmallestC(smallestC) {}

  // Passes only the four binary inputs, leaving the other members of f at their defaults, and
  // takes back the two lists. The rule is a smallest value doubled for each further relay: 4
  // relays from 0.1 give 0.1, 0.2, 0.4 and 0.8.
  void FillBinaryClick() {
    TEditorFields f;
    f.BinaryLCount = FCountL->value();
    f.BinaryLMin = FSmallestL->text();
    f.BinaryCCount = FCountC->value();
    f.BinaryCMin = FSmallestC->text();
    QString message;
    // On failure the user gets the message and both lists stay as they were.
    if (!::FillBinaryClick(f, message)) {
      FDialogs.Warning(FOwner, kMessageTitle, message);
      return;
    }
    // Both lists are replaced, so values typed by hand in either of them are gone after a
    // successful fill.
    FCoils->setText(f.LList);
    FCapacitors->setText(f.CList);
  }

 private:
  QWidget* FOwner;
  TDialogs& FDialogs;
  QLineEdit* FCoils;
  QLineEdit* FCapacitors;
  QSpinBox* FCountL;
  QLineEdit* FSmallestL;
  QSpinBox* FCountC;
  QLineEdit* FSmallestC;
};

// "Beregn biter" and the status line under the bit list (TLineHelper).
class TLineHelper final : public QObject {
 public:
  TLineHelper(QWidget* owner, TDialogs& dialogs, QComboBox* kobling, QPlainTextEdit* bits,
              std::array<QComboBox*, 2> cables, std::array<QSpinBox*, 2> counts, QLineEdit* lowest, QLabel* status)
      : QObject(owner),
        FOwner(owner),
        FDialogs(dialogs),
        FKobling(kobling),
        FBits(bits),
        FCables(cables),
        FCounts(counts),
        FLowest(lowest),
        FStatus(status) {}

  // Computes the bits of both sections and replaces the whole list. The longest bit of a section
  // is a quarter wave at the lowest frequency and each further one half as long, so three bits are
  // λ/4, λ/8 and λ/16.
  void ComputeBitsClick() {
    TEditorFields f;
    for (size_t s = 0; s < 2; ++s) {
      // The cable goes by its position in the list, not by name, so the list must keep the order
      // that the calculation expects.
      f.SectionCable[s] = FCables[s]->currentIndex();
      f.SectionBits[s] = FCounts[s]->value();
    }
    f.LavesteFrekvens = FLowest->text();
    QString message;
    // A failed calculation leaves the list in place, including lines corrected by hand.
    if (!::ComputeBitsClick(f, message)) {
      FDialogs.Warning(FOwner, kMessageTitle, message);
      return;
    }
    FBits->setPlainText(f.BitList);  // the list's change signal refreshes the status
  }

  // The verdict depends on the topology as well as on the list, so this runs on each change of the
  // text and also through FBitsChanged when the topology changes.
  void BitsChanged() {
    const TBitStatus status = ::BitsChanged(FBits->toPlainText(), StoredChoice(FKobling));
    FStatus->setText(status.Text);
    // Starts from the dialog's palette, so the error colour disappears as soon as the list is
    // accepted again.
    QPalette palette = FOwner->palette();
    if (status.IsError) palette.setColor(QPalette::WindowText, QColor::fromRgb(kBitStatusErrorRgb));
    FStatus->setPalette(palette);
  }

 private:
  QWidget* FOwner;
  TDialogs& FDialogs;
  QComboBox* FKobling;
  QPlainTextEdit* FBits;
  std::array<QComboBox*, 2> FCables;
  std::array<QSpinBox*, 2> FCounts;
  QLineEdit* FLowest;
  QLabel* FStatus;
};

}  // namespace

// Works on its own copy of the definition; the caller's is untouched until EditTunerDef fetches
// the result. Widgets are built first, then the helpers that borrow them, then the connections,
// and only then are the fields filled. The dialogs object is kept by reference and must outlive
// the dialog.
TTunerEditorDialog::TTunerEditorDialog(const TTunerDef& def, const QString& caption, const QString& intro,
                                       const QStringList& otherNames, TDialogs& dialogs, QWidget* parent)
    : QDialog(parent), FDef(def), FOtherNames(otherNames), FDialogs(dialogs) {
  // An empty topology counts as L, so the list has a known entry to select.
  if (FDef.Kobling.isEmpty()) FDef.Kobling = QStringLiteral("L");
  setWindowTitle(caption);

  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(12, 12, 12, 12);
  if (!intro.isEmpty()) {
    auto* introLabel = new QLabel(intro, this);
    QFont bold = introLabel->font();
    bold.setBold(true);
    introLabel->setFont(bold);
    introLabel->setWordWrap(true);
    outer->addWidget(introLabel);
  }

  // The rows scroll when the screen is lower than the dialog; the buttons stay in view.
  auto* scroll = new QScrollArea(this);
  scroll->setFrameShape(QFrame::NoFrame);
  // Lets the body widen and grow with the scroll area instead of staying at its own size hint.
  scroll->setWidgetResizable(true);
  auto* body = new QWidget(scroll);
  auto* columns = new QHBoxLayout(body);
  columns->setContentsMargins(0, 0, 0, 0);
  columns->setSpacing(30);
  scroll->setWidget(body);
  outer->addWidget(scroll, 1);

  // --- Left column ---
  auto* left = new QGridLayout();
  left->setHorizontalSpacing(8);
  left->setVerticalSpacing(6);
  left->setColumnMinimumWidth(0, 200);
  int row = 0;
  // Puts a label in the current row without moving on. Whoever calls it adds the controls and then
  // advances the row, so label and controls stay side by side.
  const auto rowLabel = [&](const QString& text) {
    auto* label = new QLabel(text, body);
    left->addWidget(label, row, 0);
    return label;
  };
  // The control spans columns 1 to 4, which the element and binary rows divide among smaller boxes
  // and units. The row counter is captured by reference and advanced here.
  const auto textRow = [&](const QString& text, QWidget* control) {
    rowLabel(text);
    control->setMinimumWidth(kFieldWidth);
    left->addWidget(control, row, 1, 1, 4);
    ++row;
  };
  const auto lineRow = [&](const QString& text) {
    auto* edit = new QLineEdit(body);
    textRow(text, edit);
    return edit;
  };
  const auto memoRow = [&](const QString& text) {
    auto* memo = new QPlainTextEdit(body);
    memo->setFixedHeight(kMemoHeight);
    memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    memo->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    // Tab moves on to the next field instead of being typed into the text.
    memo->setTabChangesFocus(true);
    rowLabel(text)->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    memo->setMinimumWidth(kFieldWidth);
    left->addWidget(memo, row, 1, 1, 4);
    ++row;
    return memo;
  };

  edNavn = lineRow(QCoreApplication::translate("TunerEditor", "Navn (unikt i lista)"));
  // Type accepts a text of the user's own, while the topology below is limited to the listed
  // entries because other fields depend on it.
  cbType = MakeCombo(body, TypeEntries(), true, ShownTypeName);
  textRow(QCoreApplication::translate("TunerEditor", "Type"), cbType);
  cbKobling = MakeCombo(body, KoblingEntries(), false, ShownKoblingName);
  textRow(QCoreApplication::translate("TunerEditor", "Kobling"), cbKobling);

  left->addWidget(new QLabel(QCoreApplication::translate("TunerEditor", "Trinnløs T/Pi, fra senderen:  minste – største"), body), row++, 0, 1, 5);
  for (size_t k = 0; k < kSteplessElements; ++k) {
    // Caption and unit are left empty here; TVarHelper fills them in for the topology at the end
    // of the constructor.
    lblElement[k] = rowLabel(QString());
    edElementMin[k] = new QLineEdit(body);
    edElementMax[k] = new QLineEdit(body);
    edElementMin[k]->setFixedWidth(kSmallFieldWidth);
    edElementMax[k]->setFixedWidth(kSmallFieldWidth);
    lblElementUnit[k] = new QLabel(body);
    lblElementUnit[k]->setMinimumWidth(40);
    left->addWidget(edElementMin[k], row, 1);
    left->addWidget(edElementMax[k], row, 2);
    left->addWidget(lblElementUnit[k], row, 3);
    ++row;
  }
  lblMinimumLNote = new QLabel(body);
  lblMinimumLNote->setObjectName(QStringLiteral("lblMinimumLNote"));
  lblMinimumLNote->setWordWrap(true);
  lblMinimumLNote->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  {
    QPalette palette = lblMinimumLNote->palette();
    palette.setColor(QPalette::WindowText, QColor::fromRgb(kBitStatusErrorRgb));
    lblMinimumLNote->setPalette(palette);
  }
  const int elementRows = static_cast<int>(kSteplessElements);
  // The row counter has already passed the element rows, so their number is subtracted to place
  // the note beside them: after name, type, topology, heading and three elements it stands at 7,
  // and 7 - 3 = 4 is the first element row.
  left->addWidget(lblMinimumLNote, row - elementRows, 4, elementRows, 1);

  edL = lineRow(QCoreApplication::translate("TunerEditor", "Spoler, µH per rele (BalansertL: per side)"));
  edC = lineRow(QCoreApplication::translate("TunerEditor", "Kondensatorer, pF per rele (BalansertL: per side)"));
  // Takes the pointers by reference, so one lambda can create both pairs and store them in the
  // dialog's members.
  const auto binaryRow = [&](const QString& text, QSpinBox*& count, QLineEdit*& smallest) {
    rowLabel(text);
    count = new QSpinBox(body);
    count->setRange(kBinaryCountMin, kBinaryCountMax);
    count->setFixedWidth(kCountWidth);
    smallest = new QLineEdit(body);
    smallest->setFixedWidth(kSmallFieldWidth);
    left->addWidget(count, row, 1);
    left->addWidget(smallest, row, 2);
    ++row;
  };
  // Remembered so that the single fill button can be placed beside both binary rows, spanning the
  // two.
  const int firstBinaryRow = row;
  binaryRow(QCoreApplication::translate("TunerEditor", "Binært: antall L / minste µH"), seBinaryL, edBinaryLMin);
  binaryRow(QCoreApplication::translate("TunerEditor", "Binært: antall C / minste pF"), seBinaryC, edBinaryCMin);
  btnFillBinary = new QPushButton(QCoreApplication::translate("TunerEditor", "Fyll binært"), body);
  btnFillBinary->setToolTip(QCoreApplication::translate("TunerEditor", "Fyller listene over: minste verdi, så ×2 for hvert rele"));
  // Push buttons in a dialog are auto-default unless told otherwise, and Return could then press
  // this one instead of saving.
  btnFillBinary->setAutoDefault(false);
  left->addWidget(btnFillBinary, firstBinaryRow, 3, 2, 2, Qt::AlignLeft | Qt::AlignVCenter);

  cbSide = MakeCombo(body, SideEntries(), false, ShownSideName);
  textRow(QCoreApplication::translate("TunerEditor", "Kondensatorbank/parallellgren sitter på"), cbSide);
  edEkstraC = lineRow(QCoreApplication::translate("TunerEditor", "Ekstra C på antennesiden (pF per rele, skill med ;), Pi"));
  edMinimumL = lineRow(QCoreApplication::translate("TunerEditor", "Minimum L (µH), alltid med; 0 = ingen"));
  edKontaktL = lineRow(QCoreApplication::translate("TunerEditor", "Kontaktinduktans (nH per rele), L/BalansertL"));
  edMaksEffekt = lineRow(QCoreApplication::translate("TunerEditor", "Største effekt (W), valgfritt"));
  cbForbikobling =
      new QCheckBox(QCoreApplication::translate("TunerEditor", "Forbikobling: kobler antennen rett til senderen når den er god nok"), body);
  cbForbikobling->setToolTip(QCoreApplication::translate("TunerEditor",
                                                         "Tuneren har et forbikoblingsrelé og lar en antenne være i "
                                                         "fred som alene har SWR ≤ %1 eller ikke blir bedre med "
                                                         "tuneren")
                                 .arg(FormatLocal("%.1f", 1.2)));
  left->addWidget(cbForbikobling, row++, 0, 1, 5);
  edQSpole = lineRow(QCoreApplication::translate("TunerEditor", "Q for spolen, valgfritt"));
  edQSpoleMHz = lineRow(QCoreApplication::translate("TunerEditor", "Q for spolen mot frekvens (MHz:Q; …)"));
  edQKondensator = lineRow(QCoreApplication::translate("TunerEditor", "Q for kondensatoren, valgfritt"));
  edKontaktmotstand = lineRow(QCoreApplication::translate("TunerEditor", "Kontaktmotstand per rele (mΩ), valgfritt"));
  edSeriemotstand = lineRow(QCoreApplication::translate("TunerEditor", "Fast seriemotstand (mΩ), valgfritt"));
  edInngangskapasitans = lineRow(QCoreApplication::translate("TunerEditor", "Strøkapasitans på inngangen (pF)"));
  edTilpasning = lineRow(QCoreApplication::translate("TunerEditor", "Oppgitt tilpasningsområde"));
  cbSikkerhet = MakeCombo(body, SikkerhetEntries(), true, ShownSikkerhetName);
  textRow(QCoreApplication::translate("TunerEditor", "Sikkerhet for verdiene"), cbSikkerhet);
  mmKilde = memoRow(QCoreApplication::translate("TunerEditor", "Kilde (hvor verdiene er hentet)"));
  mmMerknad = memoRow(QCoreApplication::translate("TunerEditor", "Merknad"));
  // The empty row after the last takes up spare height, so the rows above keep together at the
  // top.
  left->setRowStretch(row, 1);
  left->setColumnStretch(4, 1);
  columns->addLayout(left);

  // --- Right column: designing the bits of a line tuner ---
  auto* right = new QVBoxLayout();
  right->setSpacing(6);
  auto* heading = new QLabel(QCoreApplication::translate("TunerEditor", "Linjetuner (Kobling = Linje): beregn biter"), body);
  QFont bold = heading->font();
  bold.setBold(true);
  heading->setFont(bold);
  right->addWidget(heading);

  auto* sections = new QGridLayout();
  sections->setHorizontalSpacing(6);
  sections->addWidget(new QLabel(QCoreApplication::translate("TunerEditor", "Kabel"), body), 0, 1);
  sections->addWidget(new QLabel(QCoreApplication::translate("TunerEditor", "Antall bit"), body), 0, 2);
  const QString sectionCaption[2] = {QCoreApplication::translate("TunerEditor", "Seksjon 1 (antennen)"), QCoreApplication::translate("TunerEditor", "Seksjon 2 (senderen)")};
  for (size_t s = 0; s < 2; ++s) {
    // Row 0 holds the column headings, so section 0 goes in row 1 and section 1 in row 2.
    const int r = static_cast<int>(s) + 1;
    sections->addWidget(new QLabel(sectionCaption[s], body), r, 0);
    // The names are already in shown form, and Fields and TLineHelper read the index of this list,
    // not its text.
    cbSectionCable[s] = MakeCombo(body, ShownCableNames(), false);
    cbSectionCable[s]->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    seSectionBits[s] = new QSpinBox(body);
    seSectionBits[s]->setRange(kSectionBitsMin, kSectionBitsMax);
    seSectionBits[s]->setFixedWidth(64);
    sections->addWidget(cbSectionCable[s], r, 1);
    sections->addWidget(seSectionBits[s], r, 2);
  }
  sections->setColumnStretch(3, 1);
  right->addLayout(sections);
  // Wide enough for the longest cable name beside its section in the language shown.
  const int rightWidth = std::max(kRightWidth, sections->sizeHint().width());

  auto* freqRow = new QHBoxLayout();
  freqRow->addWidget(new QLabel(QCoreApplication::translate("TunerEditor", "Laveste frekvens (MHz)"), body));
  edLowestFreq = new QLineEdit(body);
  edLowestFreq->setFixedWidth(80);
  edLowestFreq->setToolTip(QCoreApplication::translate("TunerEditor", "Den lengste biten i hver seksjon blir λ/4 på denne frekvensen"));
  freqRow->addWidget(edLowestFreq);
  btnComputeBits = new QPushButton(QCoreApplication::translate("TunerEditor", "Beregn biter"), body);
  btnComputeBits->setAutoDefault(false);
  btnComputeBits->setToolTip(
      QCoreApplication::translate("TunerEditor", "Binære lengder i hver seksjon: lengste bit λ/4 ved laveste frekvens, de andre λ/8, λ/16 …\n"
                     "Erstatter listen under."));
  freqRow->addWidget(btnComputeBits);
  freqRow->addStretch(1);
  right->addLayout(freqRow);

  right->addWidget(new QLabel(QCoreApplication::translate("TunerEditor", "Bitene, én per linje fra antennen (kan rettes):\nkabeltype; lengde i meter"), body));
  mmBits = new QPlainTextEdit(body);
  // One bit per line is the format of the list, so long lines scroll sideways instead of looking
  // like two bits.
  mmBits->setLineWrapMode(QPlainTextEdit::NoWrap);
  mmBits->setTabChangesFocus(true);
  mmBits->setFixedSize(rightWidth, 250);
  right->addWidget(mmBits);
  lblBitStatus = new QLabel(body);
  lblBitStatus->setWordWrap(true);
  lblBitStatus->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  lblBitStatus->setFixedWidth(rightWidth);
  // Reserves room for a status of several lines, so the cable list below does not move each time
  // the message gets longer or shorter.
  lblBitStatus->setMinimumHeight(76);
  right->addWidget(lblBitStatus);
  auto* cableList = new QLabel(CableListText(), body);
  cableList->setObjectName(QStringLiteral("lblCableList"));
  cableList->setWordWrap(true);
  cableList->setFixedWidth(rightWidth);
  right->addWidget(cableList);
  right->addStretch(1);
  // A layout cannot be given a fixed width itself, so the column is wrapped in a widget that can.
  auto* rightBox = new QWidget(body);
  rightBox->setLayout(right);
  right->setContentsMargins(0, 0, 0, 0);
  rightBox->setFixedWidth(rightWidth);
  columns->addWidget(rightBox, 0, Qt::AlignTop);

  // --- Buttons ---
  auto* buttons = new QHBoxLayout();
  buttons->addStretch(1);
  btnSave = new QPushButton(QCoreApplication::translate("TunerEditor", "Lagre"), this);
  // Return in a line edit therefore saves, which is why the other buttons have auto-default turned
  // off.
  btnSave->setDefault(true);
  btnSave->setMinimumWidth(96);
  btnCancel = new QPushButton(QCoreApplication::translate("TunerEditor", "Avbryt"), this);
  btnCancel->setAutoDefault(false);
  btnCancel->setMinimumWidth(96);
  buttons->addWidget(btnSave);
  buttons->addWidget(btnCancel);
  outer->addLayout(buttons);

  // The helpers copy the widget pointers, arrays included, when they are constructed. A widget
  // created after this point would reach them as whatever its member held before.
  auto* varHelper = new TVarHelper(this, cbKobling, lblElement, lblElementUnit);
  auto* relayHelper =
      new TRelayHelper(this, FDialogs, edL, edC, seBinaryL, edBinaryLMin, seBinaryC, edBinaryCMin);
  auto* lineHelper =
      new TLineHelper(this, FDialogs, cbKobling, mmBits, cbSectionCable, seSectionBits, edLowestFreq, lblBitStatus);
  // TLineHelper is local to this unit, so the dialog keeps it only as a callable. It must be set
  // before ShowFields, which calls it. The helper is a child of the dialog, so the captured
  // pointer lasts as long as the dialog does.
  FBitsChanged = [lineHelper] { lineHelper->BitsChanged(); };
  connect(cbKobling, &QComboBox::currentIndexChanged, varHelper, &TVarHelper::KoblingChanged);
  connect(cbKobling, &QComboBox::currentIndexChanged, this, &TTunerEditorDialog::TopologyChanged);
  // textEdited comes only from the user's typing, not from setText. A value put in by the program
  // therefore leaves the flag alone, while one typed by hand no longer follows the topology.
  connect(edMinimumL, &QLineEdit::textEdited, this, [this] { FMinimumLFollows = false; });
  // textChanged, in contrast, also covers values set by the program, so the note is kept up to
  // date either way.
  connect(edMinimumL, &QLineEdit::textChanged, this, &TTunerEditorDialog::ShowMinimumLNote);
  for (size_t k = 0; k < kSteplessElements; ++k) {
    connect(edElementMin[k], &QLineEdit::textChanged, this, &TTunerEditorDialog::ShowMinimumLNote);
    connect(edElementMax[k], &QLineEdit::textChanged, this, &TTunerEditorDialog::ShowMinimumLNote);
  }
  connect(btnFillBinary, &QPushButton::clicked, relayHelper, &TRelayHelper::FillBinaryClick);
  connect(btnComputeBits, &QPushButton::clicked, lineHelper, &TLineHelper::ComputeBitsClick);
  connect(mmBits, &QPlainTextEdit::textChanged, lineHelper, &TLineHelper::BitsChanged);
  connect(btnSave, &QPushButton::clicked, this, &TTunerEditorDialog::SaveClick);
  connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);

  // The connections are already in place, so filling the fields sets off their signals;
  // FShowingFields keeps the dialog's own handlers quiet meanwhile.
  ShowFields(EditorFieldsFromDef(FDef));
  // Needed even though the signal is connected: if the wanted topology is the entry already
  // selected, the index does not change, no signal comes and the captions would stay empty.
  varHelper->KoblingChanged();

  // The whole dialog when the screen has room for it, else as much as fits.
  const QSize bodySize = body->sizeHint();
  // The 24 is the two side margins of 12. In the height, the scroll area's own hint is swapped for
  // the full body: a dialog hint of 500 with 300 for the scroll area and a body of 800 gives 500 -
  // 300 + 800 + 4 = 1004.
  QSize wanted(bodySize.width() + 24 + scroll->verticalScrollBar()->sizeHint().width(),
               sizeHint().height() - scroll->sizeHint().height() + bodySize.height() + 4);
  // Without a screen to ask, the room equals the wanted size, so the dialog is shown in full.
  QSize room = wanted;
  // The parent's screen is used, so that with several screens the size is judged on the one where
  // the dialog belongs. Some of the available area is held back: 1920 by 1040 leaves 1880 by 980.
  if (const QScreen* screen = parent ? parent->screen() : QGuiApplication::primaryScreen())
    room = screen->availableGeometry().size() - QSize(40, 60);
  // The size is locked only when everything fits. Otherwise the dialog stays resizable and each
  // side is cut separately: a wanted height of 1004 becomes 980 when that is the room, while a
  // width that fits is kept.
  if (wanted.width() <= room.width() && wanted.height() <= room.height())
    setFixedSize(wanted);
  else
    resize(wanted.boundedTo(room));
}

// Takes a snapshot of the form as typed. Numbers stay text, so nothing is judged or lost here;
// AcceptEditorFields decides what is valid when saving.
TEditorFields TTunerEditorDialog::Fields() const {
  TEditorFields f;
  f.Navn = edNavn->text();
  // Lists are read through StoredChoice, so a definition gets the stored values and not names in
  // the language shown.
  f.Type = StoredChoice(cbType);
  f.Kobling = StoredChoice(cbKobling);
  for (size_t k = 0; k < kSteplessElements; ++k) {
    f.ElementMin[k] = edElementMin[k]->text();
    f.ElementMax[k] = edElementMax[k]->text();
  }
  f.LList = edL->text();
  f.CList = edC->text();
  f.BinaryLCount = seBinaryL->value();
  f.BinaryLMin = edBinaryLMin->text();
  f.BinaryCCount = seBinaryC->value();
  f.BinaryCMin = edBinaryCMin->text();
  f.Kondensatorside = StoredChoice(cbSide);
  f.EkstraC = edEkstraC->text();
  f.MinimumL = edMinimumL->text();
  // Has no widget of its own; it tells whether Minimum L may still be replaced when the topology
  // changes.
  f.MinimumLFollowsKind = FMinimumLFollows;
  f.Kontaktinduktans = edKontaktL->text();
  f.MaksEffekt = edMaksEffekt->text();
  f.Forbikobling = cbForbikobling->isChecked();
  f.QSpole = edQSpole->text();
  f.QSpoleMHz = edQSpoleMHz->text();
  f.QKondensator = edQKondensator->text();
  f.Kontaktmotstand = edKontaktmotstand->text();
  f.Seriemotstand = edSeriemotstand->text();
  f.Inngangskapasitans = edInngangskapasitans->text();
  f.Tilpasningsomraade = edTilpasning->text();
  f.Sikkerhet = StoredChoice(cbSikkerhet);
  f.Kilde = mmKilde->toPlainText();
  f.Merknad = mmMerknad->toPlainText();
  for (size_t s = 0; s < 2; ++s) {
    f.SectionCable[s] = cbSectionCable[s]->currentIndex();
    f.SectionBits[s] = seSectionBits[s]->value();
  }
  f.LavesteFrekvens = edLowestFreq->text();
  f.BitList = mmBits->toPlainText();
  return f;
}

// The counterpart of Fields: a member added to one must be added to the other, or its value is
// dropped between showing and saving.
void TTunerEditorDialog::ShowFields(const TEditorFields& f) {
  // Each setText below would otherwise run a handler on a half-filled form, and TopologyChanged
  // could replace Minimum L before the definition's own value is in place.
  FShowingFields = true;
  edNavn->setText(f.Navn);
  SelectEntry(cbType, f.Type);
  // The captions are still updated by this, since TVarHelper does not look at the flag and needs
  // nothing but the topology.
  SelectEntry(cbKobling, f.Kobling);
  for (size_t k = 0; k < kSteplessElements; ++k) {
    edElementMin[k]->setText(f.ElementMin[k]);
    edElementMax[k]->setText(f.ElementMax[k]);
  }
  edL->setText(f.LList);
  edC->setText(f.CList);
  seBinaryL->setValue(f.BinaryLCount);
  edBinaryLMin->setText(f.BinaryLMin);
  seBinaryC->setValue(f.BinaryCCount);
  edBinaryCMin->setText(f.BinaryCMin);
  SelectEntry(cbSide, f.Kondensatorside);
  edEkstraC->setText(f.EkstraC);
  edMinimumL->setText(f.MinimumL);
  edKontaktL->setText(f.Kontaktinduktans);
  edMaksEffekt->setText(f.MaksEffekt);
  cbForbikobling->setChecked(f.Forbikobling);
  edQSpole->setText(f.QSpole);
  edQSpoleMHz->setText(f.QSpoleMHz);
  edQKondensator->setText(f.QKondensator);
  edKontaktmotstand->setText(f.Kontaktmotstand);
  edSeriemotstand->setText(f.Seriemotstand);
  edInngangskapasitans->setText(f.Inngangskapasitans);
  edTilpasning->setText(f.Tilpasningsomraade);
  SelectEntry(cbSikkerhet, f.Sikkerhet);
  mmKilde->setPlainText(f.Kilde);
  mmMerknad->setPlainText(f.Merknad);
  for (size_t s = 0; s < 2; ++s) {
    cbSectionCable[s]->setCurrentIndex(f.SectionCable[s]);
    seSectionBits[s]->setValue(f.SectionBits[s]);
  }
  edLowestFreq->setText(f.LavesteFrekvens);
  mmBits->setPlainText(f.BitList);
  // Lowered before the calls below, because ShowMinimumLNote does nothing while it is set.
  FShowingFields = false;
  // Remembers the topology now shown, which TopologyChanged will need as the previous one at the
  // next choice.
  FKobling = StoredChoice(cbKobling);
  FMinimumLFollows = f.MinimumLFollowsKind;
  edMinimumL->setToolTip(MinimumLHint(FKobling));
  ShowMinimumLNote();
  // Judges the bits once more now that both the list and the topology are final.
  FBitsChanged();
}

// Runs when the user picks another topology and lets KoblingChosen adjust the fields that go with
// it.
void TTunerEditorDialog::TopologyChanged() {
  if (FShowingFields) return;
  TEditorFields f = Fields();
  // f already holds the new topology while FKobling still holds the one before it, so FKobling may
  // be updated only after this call.
  KoblingChosen(f, FKobling);
  FKobling = f.Kobling;
  FMinimumLFollows = f.MinimumLFollowsKind;
  // Only a real difference is written, which spares the cursor and the change signal. setText does
  // not raise textEdited, so the flag set just above survives.
  if (edMinimumL->text() != f.MinimumL) edMinimumL->setText(f.MinimumL);
  edMinimumL->setToolTip(MinimumLHint(f.Kobling));
  ShowMinimumLNote();
  // The bit list has not changed, so its own signal does not come, but its status may differ under
  // the new topology.
  FBitsChanged();
}

// Reads the whole form at each change, which is why it waits until ShowFields is done and then
// runs once.
void TTunerEditorDialog::ShowMinimumLNote() {
  if (!FShowingFields) lblMinimumLNote->setText(MinimumLRaisesText(Fields()));
}

// Finds the widget to focus for a reported problem. An element row is represented by its minimum
// box, also when the fault is in the maximum.
QWidget* TTunerEditorDialog::FieldWidget(TEditorField field) const {
  switch (field) {
    case TEditorField::Navn: return edNavn;
    case TEditorField::Element1: return edElementMin[0];
    case TEditorField::Element2: return edElementMin[1];
    case TEditorField::Element3: return edElementMin[2];
    case TEditorField::LList: return edL;
    case TEditorField::CList: return edC;
    case TEditorField::BitList: return mmBits;
    case TEditorField::EkstraC: return edEkstraC;
    case TEditorField::MinimumL: return edMinimumL;
    case TEditorField::Kontaktinduktans: return edKontaktL;
    case TEditorField::QSpoleMHz: return edQSpoleMHz;
  }
  // The switch has no default, so a compiler can warn about a new enumerator that was not added;
  // such a value lands on the name field.
  return edNavn;
}

// Works on a copy of FDef, so a rejected entry or a failed store leaves the dialog's definition as
// it was and the user can correct and save again.
void TTunerEditorDialog::SaveClick() {
  TTunerDef result = FDef;
  TEditorProblem problem;
  if (AcceptEditorFields(Fields(), FOtherNames, result, problem)) {
    // Without a store the checked definition is simply accepted. The store gets the definition
    // itself, so what it changes there is part of the result.
    if (FStore && !FStore(result)) return;  // not stored: everything typed stays
    FDef = std::move(result);
    accept();
    return;
  }
  FDialogs.Warning(this, kMessageTitle, problem.Message);
  // Set after the warning has been closed, so the user lands in the field the message is about.
  FieldWidget(problem.Focus)->setFocus();
}

// Returns true only if the dialog was accepted, and only then copies the edited definition to def.
// The store runs inside the dialog, so when it refuses, the dialog stays open.
bool EditTunerDef(TTunerDef& def, const QString& caption, const QString& intro, const QStringList& otherNames,
                  TDialogs& dialogs, QWidget* parent, TEditorStore store) {
  // This is done to the caller's definition, so the default topology remains there even if the
  // dialog is cancelled.
  if (def.Kobling.isEmpty()) def.Kobling = QStringLiteral("L");
  TTunerEditorDialog dialog(def, caption, intro, otherNames, dialogs, parent);
  dialog.SetStore(std::move(store));
  // A hook takes the place of exec and has to finish the dialog itself. If it neither accepts nor
  // rejects, the result is still QDialog's initial Rejected and the edit counts as cancelled.
  if (EditorHook())
    EditorHook()(dialog);
  else
    dialog.exec();
  if (dialog.result() != QDialog::Accepted) return false;
  def = dialog.Result();
  return true;
}

// Edits request.Def and writes it to file as part of Save. The return value is that of
// EditTunerDef: true only when the tuner has been both accepted and stored.
bool EditAndStoreOwnTuner(TEditorRequest& request, TDialogs& dialogs, QWidget* parent) {
  // The lambda refers to this local by reference. That holds because the dialog is over before the
  // function returns.
  const QString previousPath = request.PreviousPath;
  const auto store = [&](TTunerDef& def) {
    // Messages belong over the editor, which is the active modal widget while exec runs. When a
    // hook drives the dialog there may be none, and the parent is used.
    QWidget* over = QApplication::activeModalWidget() ? QApplication::activeModalWidget() : parent;
    // The question is relevant only when the earlier file itself would be overwritten; storing
    // elsewhere leaves that file alone.
    if (StoresInPlace(def, previousPath)) {
      const TChangedFileQuestion q = ChangedFileQuestion(previousPath, def.Source);
      // Any answer but 0 stops the save. Returning false keeps the editor open with everything
      // typed, so nothing is lost.
      if (q.Ask && dialogs.Question(over, q.Title, q.Text, q.Buttons, q.CancelButton) != 0) return false;
    }
    QString errorText, notice;
    // A failed write is reported and also returns false, which gives the user another try, for
    // instance under a different name.
    if (!SaveAsOwnTuner(def, previousPath, errorText, &notice)) {
      dialogs.Error(over, kMessageTitle, errorText);
      return false;
    }
    // The notice comes after a successful save, so it does not prevent the editor from closing.
    if (!notice.isEmpty()) dialogs.Information(over, kMessageTitle, notice);
    return true;
  };
  return EditTunerDef(request.Def, request.Caption, request.Intro, request.OtherNames, dialogs, parent, store);
}

// Passing an empty function removes the hook, and EditTunerDef goes back to exec.
void SetEditTunerDefHook(std::function<void(TTunerEditorDialog&)> hook) { EditorHook() = std::move(hook); }
