/*
 * Builds the mixing-line tool and drives its controls, while the picked ends, the point count and
 * the memo text belong to presenter_ and the workflow. The panel holds the "Mixing Lines" radio
 * group, the two end check boxes, the point-count edit, "Run Mixing?" and a list that deletes the
 * line clicked. Open resets the presenter and shows only the radio group. SetIdentified, fed with
 * the sample under the mouse, offers "Mixing 1" and then "Mixing 2". A successful second pick,
 * whether from the diagram or from a list row through PickRow, reveals the count and Run. Run
 * makes the line, refills the list and hides everything.
 */
#include "analysis/mixing_panel.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QVBoxLayout>

#include "app/cp1252.h"
#include "frame/controls.h"
#include "plot/mixing.h"
#include "qt/qtext.h"

namespace qvx {

MixingPanel::MixingPanel(DiagramWorkflow& workflow, QWidget* parent)
    : QWidget(parent), workflow_(workflow) {
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  auto* left = new QVBoxLayout;
  radioBox_ = new QGroupBox("Mixing Lines", this);
  radioBox_->setObjectName("RadioGroupMixingLines");
  auto* radios = new QVBoxLayout(radioBox_);
  // Ids 0, 1 and 2 select Choose's three branches: pick samples, clear lines, cancel.
  radio_ = new QButtonGroup(radioBox_);
  const char* const items[] = {"Select 2 Samples", "Clear Mixing Lines", "Cancel"};
  for (int i = 0; i < 3; ++i) {
    auto* b = new QRadioButton(items[i], radioBox_);
    b->setObjectName(QString("RadioGroupMixingLinesItem%1").arg(i));
    radio_->addButton(b, i);
    radios->addWidget(b);
  }
  left->addWidget(radioBox_);
  mixing1_ = new QCheckBox("Mixing 1", this);
  mixing1_->setObjectName("CheckBoxMixing1");
  mixing2_ = new QCheckBox("Mixing 2", this);
  mixing2_->setObjectName("CheckBoxMixing2");
  left->addWidget(mixing1_);
  left->addWidget(mixing2_);
  auto* countRow = new QHBoxLayout;
  countLabel_ = new QLabel("Pts number on mixing line", this);
  countLabel_->setObjectName("LabelMixPtNumber");
  count_ = new QLineEdit("9", this);
  count_->setObjectName("MemoMixPtNumber");
  count_->setMaximumWidth(60);
  countRow->addWidget(count_);
  countRow->addWidget(countLabel_);
  left->addLayout(countRow);
  run_ = new QCheckBox("Run Mixing?", this);
  run_->setObjectName("CheckBoxRunMixing");
  left->addWidget(run_);
  left->addStretch();
  layout->addLayout(left);

  deletePanel_ = new QFrame(this);
  deletePanel_->setObjectName("PanelDelMixingLines");
  deletePanel_->setFrameShape(QFrame::Panel);
  deletePanel_->setFrameShadow(QFrame::Raised);
  auto* del = new QVBoxLayout(deletePanel_);
  del->addWidget(new QLabel("Delete on Click", deletePanel_));
  lines_ = new QListWidget(deletePanel_);
  lines_->setObjectName("ListBoxMixLineList");
  lines_->setMinimumSize(120, 100);
  del->addWidget(lines_);
  layout->addWidget(deletePanel_, 0, Qt::AlignTop);

  connect(radio_, &QButtonGroup::idClicked, this, &MixingPanel::Choose);
  // clicked is emitted only by user clicks, so the setChecked calls in HideAll and Pick do not
  // re-enter Pick; unchecking does nothing.
  connect(mixing1_, &QCheckBox::clicked, this, [this](bool on) {
    if (on) Pick(0);
  });
  connect(mixing2_, &QCheckBox::clicked, this, [this](bool on) {
    if (on) Pick(1);
  });
  // textEdited is not emitted for setText, so the rewrite in CountEdited does not feed back into
  // the presenter.
  connect(count_, &QLineEdit::textEdited, this,
          [this](const QString& text) { CountEdited(text, false); });
  // Enter is reported separately so the presenter can restore the default for unusable text.
  connect(count_, &QLineEdit::returnPressed, this, [this] { CountEdited(count_->text(), true); });
  connect(run_, &QCheckBox::clicked, this, [this](bool on) {
    if (on) Run();
  });
  connect(lines_, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
    (void)workflow_.DeleteMixingLine(Utf8ToCp1252(item->text().toStdString()));
    FillLines();
    deletePanel_->hide();
    emit redrawRequested();
  });
  HideAll();
}

void MixingPanel::Open() {
  // The presenter is reset first, so countText below already reads the default.
  presenter_.Open();
  // HideAll also unchecks the end and run boxes left from a previous use.
  HideAll();
  ClearGroup(radio_);
  count_->setText(ToQString(presenter_.countText()));
  SetTextColor(count_, Qt::black);
  FillLines();
  radioBox_->show();
  show();
}

void MixingPanel::HideAll() {
  for (QWidget* w : std::initializer_list<QWidget*>{radioBox_, mixing1_, mixing2_, countLabel_,
                                                    count_, run_, deletePanel_})
    w->hide();
  mixing1_->setChecked(false);
  mixing2_->setChecked(false);
  run_->setChecked(false);
  hide();
}

void MixingPanel::SetIdentified(std::optional<int> pointNo) {
  identified_ = pointNo;
  // The sample is still stored while the panel is hidden, so a later Pick uses the latest one.
  if (!isVisible() || !radioBox_->isVisible()) return;
  // "Mixing 1" while no end is picked, "Mixing 2" once the first is.
  const bool first = presenter_.firstPicked();
  // With a sample identified: no end picked shows "Mixing 1"; the first picked but not the second
  // shows "Mixing 2"; both picked shows neither. With no sample, both are hidden.
  mixing1_->setVisible(pointNo.has_value() && !first);
  mixing2_->setVisible(pointNo.has_value() && first && !presenter_.secondPicked());
  // Controls come and go over the diagram: the panel takes the size they need.
  FitToContents(this);
}

void MixingPanel::Choose(int item) {
  deletePanel_->hide();
  if (item == 0) {
    // The presenter clears the ends, and the signal lets the plot selection open for row picking;
    // rows then arrive through PickRow.
    presenter_.StartListPicking();
    emit listPickingStarted();
  } else if (item == 1) {
    FillLines();
    // The delete list appears only when at least one line exists to click.
    deletePanel_->setVisible(lines_->count() > 0);
    FitToContents(this);
  } else if (item == 2) {
    presenter_.Cancel();
    HideAll();
    emit redrawRequested();
  }
}

void MixingPanel::Pick(int which) {
  // Without an identified sample, or when the workflow refuses it, the box just clicked is
  // unchecked again and nothing else changes.
  if (!identified_ || !presenter_.PickPoint(*identified_, which)) {
    (which == 0 ? mixing1_ : mixing2_)->setChecked(false);
    return;
  }
  mixing1_->hide();
  mixing2_->hide();
  // Only the second end offers the run; the first just hides both boxes until SetIdentified offers
  // "Mixing 2".
  if (which == 1) OfferRun();
  FitToContents(this);
  emit redrawRequested();
}

void MixingPanel::PickRow(int row) {
  // A third row, or a row the workflow refuses, changes nothing on screen.
  if (!presenter_.PickRow(row)) return;
  mixing1_->hide();
  if (presenter_.secondPicked()) OfferRun();
  FitToContents(this);
  emit redrawRequested();
}

void MixingPanel::OfferRun() {
  // The edit shows the workflow's current count in black, not whatever was typed before.
  count_->setText(QString::number(presenter_.pointCount()));
  SetTextColor(count_, Qt::black);
  count_->show();
  countLabel_->show();
  // The box is unchecked so the user's click emits clicked(true) and reaches Run.
  run_->setChecked(false);
  run_->show();
}

void MixingPanel::CountEdited(const QString& text, bool entered) {
  std::string typed = Utf8ToCp1252(text.toStdString());
  // Enter is passed to the presenter as a trailing "\r\n" on the typed text.
  if (entered) typed += "\r\n";
  presenter_.TypeCount(typed);
  const QString shown = ToQString(presenter_.countText());
  // The text is rewritten only when the presenter changed it, for example to "9" after Enter on
  // text it could not take.
  if (count_->text() != shown) count_->setText(shown);
  SetTextColor(count_, presenter_.countRed() ? Qt::red : Qt::black);
}

void MixingPanel::Run() {
  (void)presenter_.Run();
  FillLines();
  HideAll();
  emit redrawRequested();
}

void MixingPanel::FillLines() {
  lines_->clear();
  for (const std::string& item : workflow_.analysis().mixing.ListItems)
    lines_->addItem(ToQString(item));
}

}  // namespace qvx
