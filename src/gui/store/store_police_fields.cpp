// The format, symbol, colour, label, function and axes panels, and the entry protocol of their
// numeric memos: typed text is pending (red) until Enter commits it (blue) or, when it is no
// number, resets the memo to its fallback text (black).
#include <QCheckBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "app/cp1252.h"
#include "app/numbers.h"
#include "app/text.h"
#include "qt/qtext.h"
#include "store/store_panels.h"

namespace qvx {

namespace {

// Sets only the text role of the memo's palette, so the memo's other colours stay as they are. A
// null memo is ignored.
void Paint(QLineEdit* memo, const QColor& color) {
  if (memo == nullptr) return;
  QPalette palette = memo->palette();
  palette.setColor(QPalette::Text, color);
  memo->setPalette(palette);
}

// The text is converted to a std::string, trimmed with TrimBlanks and parsed with ParseDecimal. An
// empty optional means the text is no number.
std::optional<double> NumberIn(const QString& text) {
  return ParseDecimal(TrimBlanks(text.toStdString()));
}

// Looks a police field up by name and returns its current value, read from the police at the
// moment of the call. An unknown name reads as 0, so typing 0 into a memo bound to such a name
// would count as unchanged.
double FieldValue(const PrintPolice& p, std::string_view field) {
  const std::pair<const char*, double> values[] = {
      {"symbolSize", p.symbolSize},
      {"spiderLineThickness", p.spiderLineThickness},
      {"labelHeight", p.labelHeight},
      {"labelWidth", p.labelWidth},
      {"labelThickness", p.labelThickness},
      {"labelPoliceSize", p.labelPoliceSize},
      {"functionHeight", p.functionHeight},
      {"functionWidth", p.functionWidth},
      {"functionThickness", p.functionThickness},
      {"functionPoliceSize", p.functionPoliceSize},
      {"axesThickness", p.axesThickness},
      {"barbLabelPoliceSize", p.barbLabelPoliceSize},
      {"hpBarbLabelHeight", p.hpBarbLabelHeight},
      {"hpBarbLabelWidth", p.hpBarbLabelWidth},
      {"hpBarbLabelThickness", p.hpBarbLabelThickness},
      {"psBarbVLength", p.psBarbVLength},
      {"psBarbHLength", p.psBarbHLength},
      {"psBarbThickness", p.psBarbThickness},
      {"diagramHeight", p.diagramHeight},
      {"diagramWidth", p.diagramWidth},
      {"spiderModuleHeight", p.spiderModuleHeight},
      {"contourThickness", p.contourThickness},
  };
  // The string_view is compared by content against each literal, and the first match wins.
  for (const auto& [name, value] : values)
    if (field == name) return value;
  return 0;
}

// Builds a styled frame with a grid layout. A non-empty caption goes bold on row 0 across four
// columns and is named after the panel plus "Caption", so the content of every panel starts at row
// 1. With an empty caption, row 0 stays free for the caller.
QFrame* Panel(const char* name, const QString& caption, QWidget* parent) {
  auto* frame = new QFrame(parent);
  frame->setObjectName(name);
  frame->setFrameShape(QFrame::StyledPanel);
  auto* layout = new QGridLayout(frame);
  layout->setVerticalSpacing(2);
  if (!caption.isEmpty()) {
    auto* title = new QLabel(caption, frame);
    title->setObjectName(QString(name) + "Caption");
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);
    layout->addWidget(title, 0, 0, 1, 4);
  }
  return frame;
}

// The static_cast holds only for frames made by Panel, which installs a QGridLayout. Any other
// frame must not be passed here.
QGridLayout* Grid(QFrame* frame) {
  return static_cast<QGridLayout*>(frame->layout());
}

// The object name is optional and is set only when given, so that the labels looked up by name
// elsewhere can be found.
QLabel* Caption(const QString& text, QWidget* parent, const char* name = nullptr) {
  auto* label = new QLabel(text, parent);
  if (name != nullptr) label->setObjectName(name);
  return label;
}

}  // namespace

// The minimum width is taken from the panels' own font: it fits "00000.00" plus 12 pixels, enough
// for the longest size this protocol expects.
QLineEdit* StorePanels::Memo(const char* name, QWidget* parent) {
  auto* memo = new QLineEdit(parent);
  memo->setObjectName(name);
  memo->setMinimumWidth(fontMetrics().horizontalAdvance("00000.00") + 12);
  return memo;
}

// A named checkbox with no handler. Callers connect it themselves, or use FieldBox.
QCheckBox* StorePanels::Box(const char* name, const QString& caption, QWidget* parent) {
  auto* box = new QCheckBox(caption, parent);
  box->setObjectName(name);
  return box;
}

// The handler fires on the clicked signal, which Qt emits only for user clicks and not for
// setChecked. So ShowPolice can reset the boxes without calling the handler again. Colour panels
// close and the shown state is marked edited before apply changes the police, and ShowPolice then
// redisplays every panel from the changed police.
QCheckBox* StorePanels::FieldBox(const char* name, const QString& caption, QWidget* parent,
                                 std::function<void(bool)> apply) {
  QCheckBox* box = Box(name, caption, parent);
  connect(box, &QCheckBox::clicked, this, [this, apply = std::move(apply)](bool checked) {
    CloseColorPanels();
    EditShown();
    apply(checked);
    ShowPolice();
  });
  return box;
}

// A flag is stored as the text "1" or "0". Any error text returned by the workflow is dropped.
void StorePanels::SetFlag(const char* field, bool on) {
  (void)workflow_.SetPoliceFieldText(field, on ? "1" : "0");
}

// Registers a memo pair under its position in memos_, and returns that position. The HP and PS
// edits share the index, so an event on either side reaches the same NumericMemo. A null side is
// skipped. The handlers capture the index rather than a reference into memos_, which push_back may
// reallocate.
int StorePanels::AddNumeric(NumericMemo memo) {
  const int index = static_cast<int>(memos_.size());
  for (QLineEdit* edit : {memo.hp, memo.ps}) {
    if (edit == nullptr) continue;
    connect(edit, &QLineEdit::textEdited, this,
            [this, index, edit] { NumericEdited(index, edit); });
    connect(edit, &QLineEdit::returnPressed, this,
            [this, index, edit] { NumericEntered(index, edit); });
  }
  memos_.push_back(std::move(memo));
  return index;
}

// Runs on each keystroke and only colours the memo. The typed number is compared with the value of
// the first field. Equal keeps the current colour; different or no number turns it red. With
// symbolSize at 2, "2.0" keeps its colour, while "2.5" or "x" goes red.
void StorePanels::NumericEdited(int index, QLineEdit* edit) {
  const NumericMemo& m = memos_[static_cast<std::size_t>(index)];
  const std::optional<double> value = NumberIn(edit->text());
  const bool same = value && *value == FieldValue(Police(), m.fields.front());
  Paint(edit, same ? edit->palette().color(QPalette::Text) : QColor(Qt::red));
}

// Commits a typed value on Enter. Plain memos write the text into each of their fields. Height,
// width and module memos go through CommitPoliceSize, which applies the size rules. Contour memos
// need only a number. On success both twins show the trimmed text in blue, and sized kinds refresh
// the related size memos. On failure the entered side gets its fallback text in black.
void StorePanels::NumericEntered(int index, QLineEdit* edit) {
  const NumericMemo& m = memos_[static_cast<std::size_t>(index)];
  const QString typed = edit->text().trimmed();
  const std::optional<double> value = NumberIn(typed);
  // The side that was entered decides which fallback text is used on failure.
  const bool ps = edit == m.ps;
  // Writes the same text and colour into both sides of the pair. A missing side is skipped.
  const auto twins = [&m](const QString& text, const QColor& color) {
    for (QLineEdit* e : {m.hp, m.ps}) {
      if (e == nullptr) continue;
      e->setText(text);
      Paint(e, color);
    }
  };
  // A size out of range is no size either: the field keeps its value.
  bool taken = value.has_value();
  // An empty result from SetPoliceFieldText means the field accepted the text. After the first
  // refusal the && stops the remaining fields from being written. For the barbs height pair, "3"
  // goes into both hpBarbLabelHeight and psBarbVLength.
  if (taken && m.kind == MemoKind::Plain)
    for (const char* field : m.fields)
      taken = taken && workflow_.SetPoliceFieldText(field, typed.toStdString()).empty();
  // Contour memos are left out, so for them a number is enough to be taken.
  if (taken && m.kind != MemoKind::Plain && m.kind != MemoKind::Contour) {
    const auto which = m.kind == MemoKind::Height  ? DiagramWorkflow::PoliceSize::Height
                       : m.kind == MemoKind::Width ? DiagramWorkflow::PoliceSize::Width
                                                   : DiagramWorkflow::PoliceSize::Module;
    taken = workflow_.CommitPoliceSize(which, *value).ok();
  }
  // Height gets no recommit here, so its stored value stays as it was while its memo shows the
  // fallback.
  if (!taken) {
    // Width recommits 150, then falls through so the edit shows its fallback text, which is also
    // "150".
    if (m.kind == MemoKind::Width)
      (void)workflow_.CommitPoliceSize(DiagramWorkflow::PoliceSize::Width, 150);
    // The module size is recommitted as 50 and the sizes are redisplayed. Then the module and
    // height memos of both sides turn black. This branch returns before the edit is given its
    // fallback text.
    if (m.kind == MemoKind::Module) {
      (void)workflow_.CommitPoliceSize(DiagramWorkflow::PoliceSize::Module, 50);
      ShowSizes();
      for (const char* name : {"MemoReeHeighModuleEnter", "MemoReeHeighModuleEnterPS",
                               "MemoVdiagEnter", "MemoVdiagEnterPS"})
        Paint(Named<QLineEdit>(name), Qt::black);
      return;
    }
    edit->setText(ps ? m.fallbackPs : m.fallbackHp);
    Paint(edit, Qt::black);
    return;
  }
  // Marks the shown state edited before the memos are painted blue.
  EditShown();
  // The twins get the trimmed text, so " 12 " shows as "12" on both sides.
  twins(typed, Qt::blue);
  if (m.kind == MemoKind::Plain) return;
  // The size rules may have changed the other sizes: show them committed too.
  ShowSizes();
  // The police is read only after the commit and ShowSizes, so the values shown below are the ones
  // the size rules left.
  const PrintPolice& p = Police();
  // Writes FloatToStr of the value into each named memo and paints it blue as committed.
  const auto blue = [this](std::initializer_list<const char*> names, double v) {
    for (const char* name : names) {
      auto* memo = Named<QLineEdit>(name);
      memo->setText(QString::fromStdString(FloatToStr(v)));
      Paint(memo, Qt::blue);
    }
  };
  // The height is always shown. It is refreshed even after a width or module commit, since those
  // may move it.
  blue({"MemoVdiagEnter", "MemoVdiagEnterPS"}, p.diagramHeight);
  // The width is shown only when it was the memo entered, or when square mode may have tied it to
  // the height.
  if (m.kind == MemoKind::Width || p.square)
    blue({"MemoHdiagEnter", "MemoHdiagEnterPS"}, p.diagramWidth);
  // The module memos are shown only for spider diagram kinds.
  if (IsSpiderKind(workflow_.diagram().Kind))
    blue({"MemoReeHeighModuleEnter", "MemoReeHeighModuleEnterPS"}, p.spiderModuleHeight);
}

// Handles typing in the contour memo, where "Auto" may stand in the text. If the whole text is
// "Auto", "auto" or "AUTO", auto mode is switched on. If "Auto" is only part of the text, that
// part is removed. For example, the user types 0.4 after "Auto" and "Auto0.4" becomes "0.4". Any
// other edit leaves auto mode, and the memo is coloured as in NumericEdited.
void StorePanels::ContourEdited(const QString& text) {
  auto* memo = Named<QLineEdit>("MemoContourThickEnter");
  // contains() is case-sensitive here, so "auto" or "AUTO" followed by more text is not stripped.
  if (text.contains("Auto") || text == "auto" || text == "AUTO") {
    if (text == "Auto" || text == "auto" || text == "AUTO") {
      workflow_.SetContourAuto(true);
      EditShown();
      Named<QCheckBox>("CheckBoxContourThickAuto")->setChecked(true);
      Paint(memo, Qt::black);
      return;
    }
    QString rest = text;
    rest.remove("Auto");
    memo->setText(rest);
    // The cursor is put back at the end, since setText moves it away from where the user was
    // typing.
    memo->setCursorPosition(static_cast<int>(rest.size()));
  }
  // setChecked emits no clicked signal, so ContourAutoClick is not reached from here.
  if (Police().contourAuto) {
    workflow_.SetContourAuto(false);
    Named<QCheckBox>("CheckBoxContourThickAuto")->setChecked(false);
  }
  // Reads the memo again rather than the text argument, which still holds the stripped "Auto".
  const std::optional<double> value = NumberIn(memo->text());
  Paint(memo, value && *value == Police().contourThickness ? memo->palette().color(QPalette::Text)
                                                           : QColor(Qt::red));
}

// Follows the same order as the FieldBox handlers: close the colour panels, mark the shown state
// edited, change the police, then redisplay.
void StorePanels::ContourAutoClick(bool checked) {
  CloseColorPanels();
  EditShown();
  workflow_.SetContourAuto(checked);
  ShowPolice();
}

// Stores the function text on every keystroke, so Enter is not needed to commit it. The QString
// passes through FromQString and Cp1252ToUtf8 first. Any error text returned is dropped.
void StorePanels::RewriteEdited(const char* field, QLineEdit* edit) {
  EditShown();
  (void)workflow_.SetPoliceFieldText(field, Cp1252ToUtf8(FromQString(edit->text())));
}

// Each Yes/No or Portrait/Landscape pair writes one flag with opposite senses, so unchecking
// Portrait stores landscape. ShowPolice in FieldBox then re-syncs both boxes.
QFrame* StorePanels::BuildFormatPanel() {
  QFrame* panel = Panel("PanelFormat", "Format", this);
  QGridLayout* g = Grid(panel);
  g->addWidget(Caption("Page :", panel, "LabelPage"), 1, 0);
  g->addWidget(FieldBox("CheckBoxPagePortrait", "Portrait", panel,
                        [this](bool on) { SetFlag("portrait", on); }),
               1, 1);
  g->addWidget(FieldBox("CheckBoxPageLandscape", "Landscape", panel,
                        [this](bool on) { SetFlag("portrait", !on); }),
               1, 2);
  g->addWidget(Caption("Border :", panel), 2, 0);
  // Each border box acts only when it is checked; unchecking one leaves the border as it is. The
  // three boxes map to half only, half with barbs, and neither.
  const auto border = [this](bool half, bool barbs) {
    return [this, half, barbs](bool on) {
      if (!on) return;
      SetFlag("borderHalf", half);
      SetFlag("borderBarbs", barbs);
    };
  };
  g->addWidget(FieldBox("CheckBoxBorderdemi", "1/2", panel, border(true, false)), 2, 1);
  g->addWidget(FieldBox("CheckBoxborderbarbs", "1/2 and barbs", panel, border(true, true)), 2, 2);
  g->addWidget(FieldBox("CheckBoxBorderComplete", "Complete", panel, border(false, false)), 2, 3);
  g->addWidget(Caption("Title :", panel), 3, 0);
  g->addWidget(
      FieldBox("CheckBoxTitleYes", "Yes", panel, [this](bool on) { SetFlag("titleOn", on); }), 3,
      1);
  g->addWidget(
      FieldBox("CheckBoxTitleNo", "No", panel, [this](bool on) { SetFlag("titleOn", !on); }), 3, 2);
  auto* title = Memo("MemoTitle", panel);
  // The title is stored on each keystroke and is limited to 64 characters.
  title->setMaxLength(64);
  g->addWidget(title, 4, 0, 1, 4);
  connect(title, &QLineEdit::textEdited, this,
          [this](const QString& text) { workflow_.SetStoreTitle(FromQString(text)); });
  g->addWidget(Caption("Date :", panel), 5, 0);
  // dateText is refreshed with today's date on every click of Yes, whether the click checks or
  // unchecks it.
  g->addWidget(FieldBox("CheckBoxDateYes", "Yes", panel,
                        [this](bool on) {
                          (void)workflow_.SetPoliceFieldText("dateText", TodayShortDate());
                          SetFlag("dateOn", on);
                        }),
               5, 1);
  g->addWidget(FieldBox("CheckBoxDateNo", "No", panel, [this](bool on) { SetFlag("dateOn", !on); }),
               5, 2);
  // Not built with FieldBox, because turning the background on must open colour panel 0 rather
  // than close the colour panels.
  auto* background = Box("CheckBoxBkg", "Diag Background", panel);
  connect(background, &QCheckBox::clicked, this, [this](bool on) {
    EditShown();
    SetFlag("backgroundOn", on);
    if (on)
      ShowColorPanel(0);
    else
      CloseColorPanels();
    ShowPolice();
  });
  g->addWidget(background, 6, 0, 1, 2);
  g->addWidget(Caption("Grid :", panel, "LabelGrid"), 6, 2);
  // The grid box gets no handler in this file.
  g->addWidget(Box("CheckBoxGridPS", "Grid", panel), 6, 3);
  return panel;
}

QFrame* StorePanels::BuildSymbolsPanel() {
  QFrame* panel = Panel("PanelSymbols", "Symbols", this);
  QGridLayout* g = Grid(panel);
  g->addWidget(Caption("Size (mm) :", panel), 1, 0);
  QLineEdit* size = Memo("MemoSymSyzeEnter", panel);
  g->addWidget(size, 1, 1);
  // The symbol size lives only on this HP panel, so its PS side is null.
  AddNumeric({{"symbolSize"}, size, nullptr, "2", "2", MemoKind::Plain});
  g->addWidget(Caption("Contour (mm) :", panel), 2, 0);
  // The contour memo is not registered with AddNumeric. It has its own handlers because of its
  // Auto mode.
  QLineEdit* contour = Memo("MemoContourThickEnter", panel);
  g->addWidget(contour, 2, 1);
  auto* autoBox = Box("CheckBoxContourThickAuto", "Auto", panel);
  g->addWidget(autoBox, 2, 2);
  connect(autoBox, &QCheckBox::clicked, this, &StorePanels::ContourAutoClick);
  connect(contour, &QLineEdit::textEdited, this, &StorePanels::ContourEdited);
  // A number the field accepts is committed, trimmed and painted blue. No number, or a number the
  // field refuses, switches auto mode back on and paints the memo black. The stored text is the
  // untrimmed memo text.
  connect(contour, &QLineEdit::returnPressed, this, [this, contour] {
    const std::optional<double> value = NumberIn(contour->text());
    if (!value ||
        !workflow_.SetPoliceFieldText("contourThickness", contour->text().toStdString()).empty()) {
      // No number: the thickness follows the symbol size again.
      workflow_.SetContourAuto(true);
      EditShown();
      ShowPolice();
      Paint(contour, Qt::black);
      return;
    }
    EditShown();
    ShowPolice();
    contour->setText(contour->text().trimmed());
    Paint(contour, Qt::blue);
  });
  g->addWidget(Caption("Spider lines (mm) :", panel), 3, 0);
  QLineEdit* spider = Memo("MemoReeThickEnter", panel);
  g->addWidget(spider, 3, 1);
  AddNumeric({{"spiderLineThickness"}, spider, nullptr, "0.15", "0.15", MemoKind::Plain});
  g->addWidget(Caption("List of symbols :", panel), 4, 0);
  g->addWidget(FieldBox("CheckBoxListSymYes", "Yes", panel,
                        [this](bool on) { SetFlag("symbolListOn", on); }),
               4, 1);
  g->addWidget(
      FieldBox("CheckBoxListSymNo", "No", panel, [this](bool on) { SetFlag("symbolListOn", !on); }),
      4, 2);
  return panel;
}

QFrame* StorePanels::BuildColorsPanel() {
  QFrame* panel = Panel("PanelColors", "Colors", this);
  QGridLayout* g = Grid(panel);
  // Colors turns monochrome off and sets the colour list to match the box. Unchecking it turns
  // monochrome on and hides the list.
  g->addWidget(FieldBox("CheckBoxColPalette", "Colors", panel,
                        [this](bool on) {
                          SetFlag("monochrome", !on);
                          SetFlag("colourListOn", on);
                        }),
               1, 0);
  g->addWidget(FieldBox("CheckBoxColMonoChr", "Monochrome", panel,
                        [this](bool on) {
                          SetFlag("monochrome", on);
                          // Turning Monochrome off changes only the monochrome flag and keeps the
                          // list as it was.
                          if (on) SetFlag("colourListOn", false);
                        }),
               1, 1);
  g->addWidget(Caption("List of colors :", panel), 2, 0);
  g->addWidget(FieldBox("CheckBoxListColYes", "Yes", panel,
                        [this](bool on) { SetFlag("colourListOn", on); }),
               2, 1);
  g->addWidget(
      FieldBox("CheckBoxListColNo", "No", panel, [this](bool on) { SetFlag("colourListOn", !on); }),
      2, 2);
  return panel;
}

// The HP and PS label panels write the same fields and differ only in their object names and
// controls. HP has height, width and thickness memos plus a colour box. PS has Bold and a point
// size.
QFrame* StorePanels::BuildLabelsPanel(bool ps) {
  QFrame* panel = Panel(ps ? "PanelLabelsPS" : "PanelLabels", "Labels", this);
  QGridLayout* g = Grid(panel);
  g->addWidget(FieldBox(ps ? "CheckBoxLabelMuetPS" : "CheckBoxLabelMuet", "Muet", panel,
                        [this](bool on) { SetFlag("labelMuet", on); }),
               1, 0);
  g->addWidget(FieldBox(ps ? "CheckBoxLabItalicPS" : "CheckBoxLabItalic", "Italic", panel,
                        [this](bool on) { SetFlag("labelItalic", on); }),
               1, 1);
  if (ps) {
    g->addWidget(
        FieldBox("CheckBoxLabBoldPS", "Bold", panel, [this](bool on) { SetFlag("labelBold", on); }),
        1, 2);
    g->addWidget(Caption("Size (pt) :", panel), 2, 0);
    QLineEdit* size = Memo("MemoLabPoliceSizePS", panel);
    g->addWidget(size, 2, 1);
    AddNumeric({{"labelPoliceSize"}, size, nullptr, "8.0", "8.0", MemoKind::Plain});
  } else {
    // Each row holds a caption, a memo name, a police field and a fallback. The fallback serves
    // for both sides, since these memos have no PS twin.
    const std::tuple<const char*, const char*, const char*, const char*> rows[] = {
        {"Height (mm) :", "MemoLabelHeight", "labelHeight", "2"},
        {"Width (mm) :", "MemoLabelWidth", "labelWidth", "1"},
        {"Thickness (mm) :", "MemoLabelThick", "labelThickness", "0.15"}};
    int row = 2;
    for (const auto& [caption, name, field, fallback] : rows) {
      g->addWidget(Caption(caption, panel), row, 0);
      QLineEdit* memo = Memo(name, panel);
      g->addWidget(memo, row++, 1);
      AddNumeric({{field}, memo, nullptr, fallback, fallback, MemoKind::Plain});
    }
  }
  if (!ps) {
    auto* color = Box("CheckBoxLabelColor", "Define text color", panel);
    connect(color, &QCheckBox::clicked, this, [this](bool on) {
      EditShown();
      SetFlag("labelColourOn", on);
      CloseColorPanels();
      if (on) ShowColorPanel(1);
      ShowPolice();
    });
    // Row 5 is fixed because the three HP rows fill rows 2 to 4.
    g->addWidget(color, 5, 0, 1, 3);
  }
  return panel;
}

// Builds three rewrite memos, for X, Y and Z, whose object names carry the PS suffix when needed.
// Italic and, on PS, Bold and a point size follow. On HP, a colour box and three size memos
// follow.
QFrame* StorePanels::BuildFunctionsPanel(bool ps) {
  QFrame* panel = Panel(ps ? "PanelFunctionsPS" : "PanelFunctions", "Functions", this);
  QGridLayout* g = Grid(panel);
  const char* suffix = ps ? "PS" : "";
  int row = 1;
  for (const char* axis : {"X", "Y", "Z"}) {
    const QByteArray label = QByteArray("LabelFunc") + axis + suffix;
    g->addWidget(Caption(QString(axis) + " :", panel, label.constData()), row, 0);
    const QByteArray name = QByteArray("MemoFunc") + axis + "Enter" + suffix;
    QLineEdit* memo = Memo(name.constData(), panel);
    memo->setMaxLength(255);
    g->addWidget(memo, row++, 1, 1, 3);
    const std::string field = std::string("rewrite") + axis;
    // The handler must capture a string that outlives the loop. field is destroyed after each
    // pass, so a matching string literal is captured instead of field.c_str().
    const char* fieldName = field == "rewriteX"   ? "rewriteX"
                            : field == "rewriteY" ? "rewriteY"
                                                  : "rewriteZ";
    connect(memo, &QLineEdit::textEdited, this,
            [this, fieldName, memo] { RewriteEdited(fieldName, memo); });
    // Enter only paints the memo red. The text was already stored keystroke by keystroke through
    // RewriteEdited.
    connect(memo, &QLineEdit::returnPressed, this, [memo] { Paint(memo, Qt::red); });
  }
  g->addWidget(FieldBox(ps ? "CheckBoxFuncItalicPS" : "CheckBoxFuncItalic", "Italic", panel,
                        [this](bool on) { SetFlag("functionItalic", on); }),
               row, 0);
  if (ps) {
    g->addWidget(FieldBox("CheckBoxFuncBoldPS", "Bold", panel,
                          [this](bool on) { SetFlag("functionBold", on); }),
                 row, 1);
    // The pre-increment puts the size row below the Italic/Bold row.
    g->addWidget(Caption("Size (pt) :", panel), ++row, 0);
    QLineEdit* size = Memo("MemoFuncPoliceSizePS", panel);
    g->addWidget(size, row, 1);
    AddNumeric({{"functionPoliceSize"}, size, nullptr, "8.0", "8.0", MemoKind::Plain});
  } else {
    auto* color = Box("CheckBoxFunctionColor", "Define text color", panel);
    connect(color, &QCheckBox::clicked, this, [this](bool on) {
      EditShown();
      SetFlag("functionColourOn", on);
      CloseColorPanels();
      if (on) ShowColorPanel(2);
      ShowPolice();
    });
    g->addWidget(color, row, 1, 1, 3);
    const std::tuple<const char*, const char*, const char*, const char*> rows[] = {
        {"Height (mm) :", "MemoFuncHeightEnter", "functionHeight", "3.5"},
        {"Width (mm) :", "MemoFuncWidthEnter", "functionWidth", "1.75"},
        {"Thickness (mm) :", "MemoFuncThickEnter", "functionThickness", "0.30"}};
    for (const auto& [caption, name, field, fallback] : rows) {
      g->addWidget(Caption(caption, panel), ++row, 0);
      QLineEdit* memo = Memo(name, panel);
      g->addWidget(memo, row, 1);
      AddNumeric({{field}, memo, nullptr, fallback, fallback, MemoKind::Plain});
    }
  }
  return panel;
}

// The add helper places a caption and memo on the current row and advances row, which it captures
// by reference. The memo name is its stem plus the suffix, and the label gets a name only when a
// label stem is given.
QFrame* StorePanels::BuildAxesPanel(bool ps) {
  QFrame* panel = Panel(ps ? "PanelAxesPS" : "PanelAxes", "Axes and size", this);
  QGridLayout* g = Grid(panel);
  const QByteArray suffix = ps ? "PS" : "";
  int row = 1;
  const auto add = [&](const QString& caption, const char* stem, const char* labelStem = nullptr) {
    const QByteArray labelName = labelStem ? QByteArray(labelStem) + suffix : QByteArray();
    g->addWidget(Caption(caption, panel, labelStem ? labelName.constData() : nullptr), row, 0);
    QLineEdit* memo = Memo((QByteArray(stem) + suffix).constData(), panel);
    g->addWidget(memo, row++, 1);
    return memo;
  };
  QLineEdit* axes = add("Axes thickness (mm) :", "MemoAxesThickEnter");
  QLineEdit* height =
      add(ps ? "Barbs V length (mm) :" : "Barbs height (mm) :", "MemoAxesBarbsHeightEnter");
  QLineEdit* width =
      add(ps ? "Barbs H length (mm) :" : "Barbs width (mm) :", "MemoAxesBarbsWidthEnter");
  QLineEdit* thick = add("Barbs thickness (mm) :", "MemoAxesBarbsThickEnter");
  g->addWidget(FieldBox(ps ? "CheckBoxAxesBarbsItalicPS" : "CheckBoxAxesBarbsItalic", "Italic",
                        panel, [this](bool on) { SetFlag("barbLabelItalic", on); }),
               row, 0);
  if (ps) {
    g->addWidget(FieldBox("CheckBoxAxesBarbsBoldPS", "Bold", panel,
                          [this](bool on) { SetFlag("barbLabelBold", on); }),
                 row, 1);
    // Skips the Italic/Bold row before the size. The HP side below skips it too, so the following
    // rows line up on both panels.
    ++row;
    QLineEdit* size = add("Barb labels size (pt) :", "MemoAxesLabelBarbsPoliceSize");
    AddNumeric({{"barbLabelPoliceSize"}, size, nullptr, "10.0", "10.0", MemoKind::Plain});
  } else {
    ++row;
  }
  QLineEdit* vdiag = add("Diagram height (mm) :", "MemoVdiagEnter", "LabelVdiag");
  QLineEdit* hdiag = add("Diagram width (mm) :", "MemoHdiagEnter");
  QLineEdit* module = add("Spider module (mm) :", "MemoReeHeighModuleEnter", "LabelReeHeighModule");
  // An empty named label sits next to the row after the module memo.
  auto* triangle = Caption({}, panel, ps ? "LabelAffichHTriPS" : "LabelAffichHTri");
  g->addWidget(triangle, row, 1);
  // The twins were built by the HP-GL panel first; the PostScript panel joins them.
  if (ps) {
    // Named finds the HP memos built earlier. This only works because the HP panel is built before
    // the PS panel.
    const auto hp = [this](const char* name) { return Named<QLineEdit>(name); };
    AddNumeric(
        {{"axesThickness"}, hp("MemoAxesThickEnter"), axes, "0.35", "0.35", MemoKind::Plain});
    // One pair drives two fields. Enter on either side writes the same text into hpBarbLabelHeight
    // and psBarbVLength. NumericEdited compares only with the first, HP field, and the fallbacks
    // differ, at 2.5 for HP and 4.0 for PS.
    AddNumeric({{"hpBarbLabelHeight", "psBarbVLength"},
                hp("MemoAxesBarbsHeightEnter"),
                height,
                "2.5",
                "4.0",
                MemoKind::Plain});
    AddNumeric({{"hpBarbLabelWidth", "psBarbHLength"},
                hp("MemoAxesBarbsWidthEnter"),
                width,
                "1.25",
                "4.0",
                MemoKind::Plain});
    AddNumeric({{"hpBarbLabelThickness", "psBarbThickness"},
                hp("MemoAxesBarbsThickEnter"),
                thick,
                "0.3",
                "0.3",
                MemoKind::Plain});
    // Height, width and module pairs use their own kinds, so Enter goes through CommitPoliceSize
    // and refreshes the other size memos.
    AddNumeric({{"diagramHeight"}, hp("MemoVdiagEnter"), vdiag, "150", "150", MemoKind::Height});
    AddNumeric({{"diagramWidth"}, hp("MemoHdiagEnter"), hdiag, "150", "150", MemoKind::Width});
    AddNumeric({{"spiderModuleHeight"},
                hp("MemoReeHeighModuleEnter"),
                module,
                "50",
                "50",
                MemoKind::Module});
  }
  return panel;
}

QFrame* StorePanels::BuildSquarePanel() {
  // The empty caption leaves row 0 free, so the two boxes sit on it.
  squarePanel_ = Panel("PanelXversusY", {}, this);
  QGridLayout* g = Grid(squarePanel_);
  auto* square = Box("CheckBoxSquareYes", "Square", squarePanel_);
  auto* rectangle = Box("CheckBoxSquareNo", "Rectangle", squarePanel_);
  g->addWidget(square, 0, 0);
  g->addWidget(rectangle, 0, 1);
  // Square passes its checked state as is. Rectangle passes it inverted through SquareClick, so
  // either box stores the same square flag.
  connect(square, &QCheckBox::clicked, this, [this](bool on) { SquareClick(false, on); });
  connect(rectangle, &QCheckBox::clicked, this, [this](bool on) { SquareClick(true, on); });
  return squarePanel_;
}

void StorePanels::SquareClick(bool fromRectangle, bool checked) {
  CloseColorPanels();
  EditShown();
  workflow_.SetSquare(fromRectangle ? !checked : checked);
  ShowPolice();
}

}  // namespace qvx
