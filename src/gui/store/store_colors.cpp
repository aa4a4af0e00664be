// The three colour panels of the police (background, label text, function text), the tie-line
// panel of spider diagrams and the barb-mode panel of binary diagrams.
#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <algorithm>

#include "export/police_fields.h"
#include "qt/qtext.h"
#include "store/store_panels.h"

namespace qvx {

namespace {

// Each row of kColorPanels is one colour panel, and its index is the panel number `which` used for
// colorPanels_, the control names and the police colour.
struct ColorPanelNames {
  const char* panel;
  const char* prefix;
  const char* caption;
  DiagramWorkflow::PoliceColor color;
};
constexpr ColorPanelNames kColorPanels[] = {
    {"PanelBkgColor", "Bkg", "Diag BackGround Color :", DiagramWorkflow::PoliceColor::Background},
    {"PanelLabColor", "Lab", "Define Labels Text Color :", DiagramWorkflow::PoliceColor::Label},
    {"PanelFctColor", "Fct",
     "Define Functions Axes and Barbs Color :", DiagramWorkflow::PoliceColor::Function}};
// Channel index c: 0 red, 1 green, 2 blue, the order of values[] in ShowColors and parts[] in
// ColorScrolled.
constexpr const char* kChannels[] = {"Red", "Green", "Blue"};

// ControlName("ScrollBar", 1, "Green") gives "ScrollBarLabGreen". The build and every method that
// finds a control by name use this function, so the names always agree.
QByteArray ControlName(const char* kind, int panel, const char* part) {
  return QByteArray(kind) + kColorPanels[panel].prefix + part;
}

// The colour is shown through a style sheet, so the button is painted plainly in that colour with
// a black border.
void PaintSwatch(QPushButton* swatch, const Rgb& c) {
  swatch->setStyleSheet(QString("background-color: rgb(%1, %2, %3); border: 1px solid black;")
                            .arg(c.red)
                            .arg(c.green)
                            .arg(c.blue));
}

// A tie-line style as the grid shows it: the chosen one white on navy, the others black on
// white.
QIcon TraitIcon(Qt::PenStyle style, bool chosen) {
  // 145 by 12 matches the icon size the tie-line list sets, so each icon is shown at full size.
  QPixmap pixmap(145, 12);
  pixmap.fill(chosen ? QColor(0, 0, 128) : QColor(Qt::white));
  QPainter painter(&pixmap);
  painter.setPen(QPen(chosen ? Qt::white : Qt::black, 1, style));
  painter.drawLine(5, 6, 140, 6);
  return QIcon(pixmap);
}

}  // namespace

// Builds one hidden panel. Any scroll bar change goes to ColorScrolled, which writes the police;
// ShowColors refills the controls from it.
QFrame* StorePanels::BuildColorPanel(int which) {
  const ColorPanelNames& names = kColorPanels[which];
  auto* panel = new QFrame(this);
  panel->setObjectName(names.panel);
  panel->setFrameShape(QFrame::StyledPanel);
  colorPanels_[static_cast<std::size_t>(which)] = panel;
  auto* g = new QGridLayout(panel);
  auto* caption = new QLabel(names.caption, panel);
  g->addWidget(caption, 0, 0, 1, 3);
  for (int c = 0; c < 3; ++c) {
    g->addWidget(new QLabel(kChannels[c], panel), c + 1, 0);
    auto* bar = new QScrollBar(Qt::Horizontal, panel);
    bar->setObjectName(ControlName("ScrollBar", which, kChannels[c]));
    bar->setRange(0, 255);
    bar->setMinimumWidth(120);
    bar->setFocusPolicy(Qt::StrongFocus);
    g->addWidget(bar, c + 1, 1);
    auto* edit = new QLineEdit(panel);
    edit->setObjectName(ControlName("Edit", which, kChannels[c]));
    // Wide enough for four digits plus padding; ColorTyped keeps at most three.
    edit->setMaximumWidth(fontMetrics().horizontalAdvance("0000") + 12);
    g->addWidget(edit, c + 1, 2);
    // A value set by the user or by ColorTyped reaches ColorScrolled; ShowColors blocks this while
    // loading values.
    connect(bar, &QScrollBar::valueChanged, this, [this, which] { ColorScrolled(which); });
    connect(edit, &QLineEdit::textEdited, this, [this, which, c] { ColorTyped(which, c); });
  }
  auto* current = new QPushButton(panel);
  current->setObjectName(ControlName("Swatch", which, "Current"));
  auto* fresh = new QPushButton(panel);
  fresh->setObjectName(ControlName("Swatch", which, "New"));
  for (QPushButton* swatch : {current, fresh}) swatch->setMinimumSize(48, 20);
  g->addWidget(new QLabel("Current :", panel), 4, 0);
  g->addWidget(current, 4, 1);
  g->addWidget(new QLabel("New :", panel), 5, 0);
  g->addWidget(fresh, 5, 1);
  // The Current button keeps the previous colour and New keeps the current one. Either choice
  // settles the colour in the workflow, marks the police edited, closes the panels, which requests
  // a redraw, and shows the police again.
  const auto settle = [this, which](bool keepNew) {
    workflow_.SettlePoliceColor(kColorPanels[which].color, keepNew);
    EditShown();
    CloseColorPanels();
    ShowPolice();
  };
  connect(current, &QPushButton::clicked, this, [settle] { settle(false); });
  connect(fresh, &QPushButton::clicked, this, [settle] { settle(true); });
  // Only the background panel carries the checkbox that also applies its colour to slides.
  if (which == 0) {
    auto* slides = Box("CheckBoxBkgExt", "is also diapo Bkg", panel);
    connect(slides, &QCheckBox::clicked, this, [this](bool on) {
      EditShown();
      SetFlag("backgroundForSlides", on);
    });
    g->addWidget(slides, 6, 0, 1, 3);
  }
  panel->hide();
  return panel;
}

// Shows panel `which` alone, so any other value hides all three. All three panels must be built,
// since none is checked for null here.
void StorePanels::ShowColorPanel(int which) {
  for (std::size_t i = 0; i < 3; ++i) colorPanels_[i]->setVisible(static_cast<int>(i) == which);
  ShowColors();
}

// A redraw is requested only when some panel was open, so a second close asks for nothing.
void StorePanels::CloseColorPanels() {
  bool open = false;
  for (QFrame* panel : colorPanels_) {
    open = open || (panel != nullptr && panel->isVisible());
    if (panel != nullptr) panel->hide();
  }
  if (open) emit redrawRequested();
}

// Loads all three panels from the police: the New swatch shows the current colour, and the Current
// swatch shows the previous one.
void StorePanels::ShowColors() {
  const PrintPolice& p = Police();
  const std::pair<Rgb, Rgb> colors[] = {{p.backgroundColor, p.backgroundColorPrevious},
                                        {p.labelColor, p.labelColorPrevious},
                                        {p.functionColor, p.functionColorPrevious}};
  for (int which = 0; which < 3; ++which) {
    const auto& [now, previous] = colors[which];
    const int values[] = {now.red, now.green, now.blue};
    for (int c = 0; c < 3; ++c) {
      auto* bar = Named<QScrollBar>(ControlName("ScrollBar", which, kChannels[c]).constData());
      // Blocking the bar's signals keeps setValue from reaching ColorScrolled, which would write
      // the police and call ShowColors again.
      const QSignalBlocker quiet(bar);
      bar->setValue(values[c]);
      // setText does not emit textEdited, so this does not reach ColorTyped.
      Named<QLineEdit>(ControlName("Edit", which, kChannels[c]).constData())
          ->setText(QString::number(values[c]));
    }
    PaintSwatch(Named<QPushButton>(ControlName("Swatch", which, "New").constData()), now);
    PaintSwatch(Named<QPushButton>(ControlName("Swatch", which, "Current").constData()), previous);
  }
}

// Reads all three bars of the panel, not only the one that moved, writes the colour into the
// police, then refreshes the edits and swatches.
void StorePanels::ColorScrolled(int which) {
  Rgb color;
  int* parts[] = {&color.red, &color.green, &color.blue};
  for (int c = 0; c < 3; ++c)
    *parts[c] =
        Named<QScrollBar>(ControlName("ScrollBar", which, kChannels[c]).constData())->value();
  workflow_.SetPoliceColor(kColorPanels[which].color, color);
  EditShown();
  ShowColors();
}

// Keeps only the first three digits typed and wraps them by 256. For example, "3a00" keeps "300",
// 300 % 256 is 44, and the edit shows 44. An edit with no digits gives 0.
void StorePanels::ColorTyped(int which, int channel) {
  auto* edit = Named<QLineEdit>(ControlName("Edit", which, kChannels[channel]).constData());
  QString digits;
  for (const QChar ch : edit->text())
    if (ch.isDigit() && digits.size() < 3) digits += ch;
  const int value = digits.isEmpty() ? 0 : digits.toInt() % 256;
  edit->setText(QString::number(value));
  // The scroll bar follows and takes the value into the police.
  Named<QScrollBar>(ControlName("ScrollBar", which, kChannels[channel]).constData())
      ->setValue(value);
}

// One list row for each of the five pen styles; the fixed height of 5 * 18 + 6 shows them all
// without scrolling.
QFrame* StorePanels::BuildTraitPanel() {
  traitPanel_ = new QFrame(this);
  traitPanel_->setObjectName("PanelTraitMode");
  traitPanel_->setFrameShape(QFrame::StyledPanel);
  auto* g = new QGridLayout(traitPanel_);
  g->addWidget(new QLabel("Select Spider Tie Lines modes", traitPanel_), 0, 0, 1, 2);
  auto* permute = Box("CheckBoxReeTraitAuto", "Auto Permut", traitPanel_);
  g->addWidget(permute, 1, 0);
  connect(permute, &QCheckBox::clicked, this, [this](bool on) {
    SetFlag("tieLineAutoPermute", on);
    ShowTieLines();
  });
  traitItems_ = new QListWidget(traitPanel_);
  traitItems_->setObjectName("DrawTraitItems");
  traitItems_->setIconSize(QSize(145, 12));
  traitItems_->setFixedHeight(5 * 18 + 6);
  // The rows start empty; ShowTieLines gives them their icons.
  for (int i = 0; i < 5; ++i) traitItems_->addItem(new QListWidgetItem);
  g->addWidget(traitItems_, 2, 0, 1, 2);
  connect(traitItems_, &QListWidget::itemClicked, this,
          [this](QListWidgetItem* item) { TraitClick(traitItems_->row(item)); });
  auto* colored = Box("CheckBoxTieLineColoured", "Coloured TieLines", traitPanel_);
  g->addWidget(colored, 3, 0, 1, 2);
  connect(colored, &QCheckBox::clicked, this, [this](bool on) { SetFlag("tieLineColoured", on); });
  traitPanel_->hide();
  return traitPanel_;
}

// The clicked row number is stored as text in tieLineStyle, and its result is not checked.
void StorePanels::TraitClick(int row) {
  EditShown();
  (void)workflow_.SetPoliceFieldText("tieLineStyle", std::to_string(row));
  ShowTieLines();
}

// In a mono assignment, coloured tie lines are switched off and their checkbox hidden. With auto
// permute on, chosen is -1, so no style is shown as chosen.
void StorePanels::ShowTieLines() {
  const PrintPolice& p = Police();
  const bool mono = workflow_.assignment().Mono;
  if (mono && p.tieLineColored) SetFlag("tieLineColoured", false);
  auto* colored = Named<QCheckBox>("CheckBoxTieLineColoured");
  colored->setVisible(!mono);
  colored->setChecked(Police().tieLineColored);
  Named<QCheckBox>("CheckBoxReeTraitAuto")->setChecked(p.tieLineAutoPermute);
  constexpr Qt::PenStyle kStyles[] = {Qt::SolidLine, Qt::DashLine, Qt::DotLine, Qt::DashDotLine,
                                      Qt::DashDotDotLine};
  const int chosen = p.tieLineAutoPermute ? -1 : TieLineStyleIndex(p);
  for (int i = 0; i < 5; ++i) traitItems_->item(i)->setIcon(TraitIcon(kStyles[i], i == chosen));
}

// Builds a title, an edit and a list for each axis, named with an X or Y suffix; ShowBarbModes and
// BarbModeChosen find them by these names.
QFrame* StorePanels::BuildBarbsPanel() {
  barbsPanel_ = new QFrame(this);
  barbsPanel_->setObjectName("PanelBarbsXY");
  barbsPanel_->setFrameShape(QFrame::StyledPanel);
  auto* g = new QGridLayout(barbsPanel_);
  int row = 0;
  for (const auto axis : {DiagramWorkflow::Axis::X, DiagramWorkflow::Axis::Y}) {
    const bool x = axis == DiagramWorkflow::Axis::X;
    const char* a = x ? "X" : "Y";
    auto* title = new QLabel(x ? "X Barbs : " : "YBarbs : ", barbsPanel_);
    title->setObjectName(QString("LabelBarbs") + a);
    g->addWidget(title, row++, 0);
    g->addWidget(new QLabel("Enter your own Barb mode: ", barbsPanel_), row++, 0);
    auto* memo = new QLineEdit(barbsPanel_);
    memo->setObjectName(QString("MemoEnterBarbMode") + a);
    memo->setMaxLength(64);
    g->addWidget(memo, row++, 0);
    g->addWidget(new QLabel("  or Select  a  Barb mode:", barbsPanel_), row++, 0);
    auto* list = new QListWidget(barbsPanel_);
    list->setObjectName(QString("ListBoxBarbmode") + a);
    list->setFixedHeight(80);
    g->addWidget(list, row++, 0);
    connect(list, &QListWidget::itemClicked, this,
            [this, axis, list](QListWidgetItem* item) { BarbModeChosen(axis, list->row(item)); });
    // Any typing turns the text red until Enter; BarbModeTyped turns it blue only when the
    // workflow accepts the mode.
    connect(memo, &QLineEdit::textEdited, this, [memo] {
      QPalette palette = memo->palette();
      palette.setColor(QPalette::Text, Qt::red);
      memo->setPalette(palette);
    });
    connect(memo, &QLineEdit::returnPressed, this,
            [this, axis, memo] { BarbModeTyped(axis, memo); });
  }
  barbsPanel_->hide();
  return barbsPanel_;
}

// Refills each axis list from the workflow's patterns and selects the police mode when it is among
// them. The edit is rewritten only when it differs from the mode. An axis with no patterns has its
// list, edit and title hidden.
void StorePanels::ShowBarbModes() {
  const PrintPolice& p = Police();
  for (const auto axis : {DiagramWorkflow::Axis::X, DiagramWorkflow::Axis::Y}) {
    const bool x = axis == DiagramWorkflow::Axis::X;
    const char* a = x ? "X" : "Y";
    const std::vector<std::string> patterns = workflow_.BarbPatterns(axis);
    auto* list = findChild<QListWidget*>(QString("ListBoxBarbmode") + a);
    auto* memo = findChild<QLineEdit*>(QString("MemoEnterBarbMode") + a);
    auto* title = findChild<QLabel*>(QString("LabelBarbs") + a);
    const std::string& mode = x ? p.barbModeX : p.barbModeY;
    list->clear();
    for (const std::string& pattern : patterns) list->addItem(QString::fromStdString(pattern));
    const auto found = std::find(patterns.begin(), patterns.end(), mode);
    if (found != patterns.end()) list->setCurrentRow(static_cast<int>(found - patterns.begin()));
    if (memo->text() != QString::fromStdString(mode)) memo->setText(QString::fromStdString(mode));
    const bool shown = !patterns.empty();
    for (QWidget* w : std::initializer_list<QWidget*>{list, memo, title}) w->setVisible(shown);
  }
}

// Any open colour panel is closed first. A row outside the list is ignored, and an empty result
// from SetPoliceFieldText counts as accepted.
void StorePanels::BarbModeChosen(DiagramWorkflow::Axis axis, int row) {
  CloseColorPanels();
  const bool x = axis == DiagramWorkflow::Axis::X;
  auto* list = findChild<QListWidget*>(QString("ListBoxBarbmode") + (x ? "X" : "Y"));
  if (row < 0 || row >= list->count()) return;
  if (workflow_
          .SetPoliceFieldText(x ? "barbModeX" : "barbModeY", list->item(row)->text().toStdString())
          .empty())
    EditShown();
  ShowBarbModes();
}

// The typed text is accepted when SetPoliceFieldText returns an empty result; only then is the
// police marked edited and the lists refreshed.
void StorePanels::BarbModeTyped(DiagramWorkflow::Axis axis, QLineEdit* edit) {
  const bool x = axis == DiagramWorkflow::Axis::X;
  const bool taken =
      workflow_.SetPoliceFieldText(x ? "barbModeX" : "barbModeY", edit->text().toStdString())
          .empty();
  if (taken) EditShown();
  QPalette palette = edit->palette();
  // A mode of other characters than "!", "." and "-" stays red and changes nothing.
  palette.setColor(QPalette::Text, taken ? QColor(Qt::blue) : QColor(Qt::red));
  edit->setPalette(palette);
  if (taken) ShowBarbModes();
}

}  // namespace qvx
