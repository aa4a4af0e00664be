// The three limited boxes of "Resize": the rectangle of a binary diagram, the spider's Y range
// and the ternary sub-triangle. Their memos and up-downs edit the view through the workflow.
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>

#include "app/numbers.h"
#include "plot/geometry.h"
#include "plot/legend.h"
#include "plot/tools.h"
#include "qt/qtext.h"
#include "session/workflow.h"
#include "step3/step3_surface.h"
#include "step3/step3_window.h"

namespace qvx {

namespace {

// The previews: compact with the square frame, wider without it.
constexpr int kPreviewSmall = 134;
constexpr int kPreviewLarge = 176;

QLineEdit* MakeMemo(const char* name, bool readOnly, QWidget* parent) {
  auto* memo = new QLineEdit(parent);
  memo->setObjectName(name);
  memo->setReadOnly(readOnly);
  memo->setFixedWidth(memo->fontMetrics().horizontalAdvance("-0.00000000") + 12);
  return memo;
}

QLabel* Caption(const char* text, QWidget* parent) {
  return new QLabel(text, parent);
}

// A committed memo shows red, a pending one black.
void SetMemoColor(QLineEdit* memo, bool red) {
  QPalette p = memo->palette();
  p.setColor(QPalette::Text, red ? QColor(Qt::red) : QColor(Qt::black));
  memo->setPalette(p);
}

void SetMemoText(QLineEdit* memo, const std::string& text) {
  if (memo->text() != ToQString(text)) memo->setText(ToQString(text));
  memo->setCursorPosition(memo->text().size());
}

QGroupBox* MakeBox(const char* name, const char* caption, QWidget* parent) {
  auto* box = new QGroupBox(caption, parent);
  box->setObjectName(name);
  box->setAutoFillBackground(true);
  box->hide();
  return box;
}

}  // namespace

void Step3Window::BuildRectangleBox() {
  rectangleBox_ = MakeBox("GroupBoxSousRectangle", "Limited Rectangle", this);
  auto* grid = new QGridLayout(rectangleBox_);
  const char* showNames[] = {"MemoShowMinX", "MemoShowMaxX", "MemoShowMinY", "MemoShowMaxY"};
  const char* modNames[] = {"MemoModMinX", "MemoModMaxX", "MemoModMinY", "MemoModMaxY"};
  grid->addWidget(Caption("X Global Extent ", rectangleBox_), 0, 0);
  grid->addWidget(Caption("Y Global Extent", rectangleBox_), 1, 0);
  grid->addWidget(Caption("X Active Limits", rectangleBox_), 2, 0);
  grid->addWidget(Caption("Y Active Limits", rectangleBox_), 3, 0);
  for (int i = 0; i < 4; ++i) {
    showMemos_[static_cast<std::size_t>(i)] = MakeMemo(showNames[i], true, rectangleBox_);
    grid->addWidget(showMemos_[static_cast<std::size_t>(i)], i / 2, 1 + i % 2);
    QLineEdit* memo = MakeMemo(modNames[i], false, rectangleBox_);
    modMemos_[static_cast<std::size_t>(i)] = memo;
    grid->addWidget(memo, 2 + i / 2, 1 + i % 2);
    connect(memo, &QLineEdit::textEdited, this,
            [this, i](const QString& text) { LimitEdited(i, text, false); });
    connect(memo, &QLineEdit::returnPressed, this,
            [this, i, memo] { LimitEdited(i, memo->text(), true); });
  }
  grid->addWidget(Caption("X barbs", rectangleBox_), 4, 1);
  grid->addWidget(Caption("Y barbs", rectangleBox_), 4, 2);
  barbsX_ = new QListWidget(rectangleBox_);
  barbsX_->setObjectName("ListBoxBarbX");
  barbsY_ = new QListWidget(rectangleBox_);
  barbsY_->setObjectName("ListBoxBarbY");
  for (QListWidget* list : {barbsX_, barbsY_}) {
    list->setFixedSize(modMemos_[0]->width(), list->fontMetrics().height() * 5 + 8);
    const auto axis = list == barbsX_ ? DiagramWorkflow::Axis::X : DiagramWorkflow::Axis::Y;
    connect(list, &QListWidget::itemClicked, this, [this, list, axis](QListWidgetItem* item) {
      if (refreshing_) return;
      limits_.ChooseCandidate(axis, list->row(item));
      RefreshRectangleBox();
    });
  }
  grid->addWidget(barbsX_, 5, 1);
  grid->addWidget(barbsY_, 5, 2);
  buttonSquare_ = new QPushButton("Not Square", rectangleBox_);
  buttonSquare_->setObjectName("ButtonSquare");
  auto* ok = new QPushButton("Ok", rectangleBox_);
  ok->setObjectName("ButtonSousRect");
  grid->addWidget(buttonSquare_, 6, 1);
  grid->addWidget(ok, 6, 2);
  previewRectangle_ = new PreviewBox(
      "PaintBoxLimitedRectangle", [this](Canvas& c) { workflow_.DrawLimitPreview(c); },
      rectangleBox_);
  grid->addWidget(previewRectangle_, 0, 3, 7, 1, Qt::AlignTop);
  connect(buttonSquare_, &QPushButton::clicked, this, [this] {
    limits_.ToggleSquare();
    buttonSquare_->setText(ToQString(limits_.squareCaption()));
    RefreshRectangleBox();
  });
  connect(ok, &QPushButton::clicked, this, [this] { CloseLimitBox(rectangleBox_); });
}

void Step3Window::BuildSpiderBox() {
  spiderBox_ = MakeBox("GroupBoxSousRee", "Limited Spider", this);
  auto* grid = new QGridLayout(spiderBox_);
  grid->addWidget(Caption("Y Global Extent", spiderBox_), 0, 0);
  grid->addWidget(Caption("Y Active Limits", spiderBox_), 1, 0);
  const char* showNames[] = {"MemoShowMinRee", "MemoShowMaxRee"};
  const char* modNames[] = {"MemoModMinRee", "MemoModMaxRee"};
  for (int i = 0; i < 2; ++i) {
    showRee_[static_cast<std::size_t>(i)] = MakeMemo(showNames[i], true, spiderBox_);
    grid->addWidget(showRee_[static_cast<std::size_t>(i)], 0, 1 + i);
    QLineEdit* memo = MakeMemo(modNames[i], false, spiderBox_);
    modRee_[static_cast<std::size_t>(i)] = memo;
    grid->addWidget(memo, 1, 1 + i);
    // The spider box edits the Y limits.
    const int limit = static_cast<int>(LimitSide::MinY) + i;
    connect(memo, &QLineEdit::textEdited, this,
            [this, limit](const QString& text) { LimitEdited(limit, text, false); });
    connect(memo, &QLineEdit::returnPressed, this,
            [this, limit, memo] { LimitEdited(limit, memo->text(), true); });
  }
  buttonEnlarge_ = new QPushButton("Not Enlarge", spiderBox_);
  buttonEnlarge_->setObjectName("ButtonNotExtend");
  auto* ok = new QPushButton("Ok", spiderBox_);
  ok->setObjectName("ButtonSousRee");
  grid->addWidget(buttonEnlarge_, 2, 1);
  grid->addWidget(ok, 2, 2);
  previewSpider_ = new PreviewBox(
      "PaintBoxLimitedRee", [this](Canvas& c) { workflow_.DrawLimitPreview(c); }, spiderBox_);
  grid->addWidget(previewSpider_, 0, 3, 3, 1, Qt::AlignTop);
  connect(buttonEnlarge_, &QPushButton::clicked, this, [this] {
    limits_.ToggleSquare();
    buttonEnlarge_->setText(ToQString(limits_.enlargeCaption()));
    RefreshSpiderBox();
  });
  connect(ok, &QPushButton::clicked, this, [this] { CloseLimitBox(spiderBox_); });
}

void Step3Window::BuildTriangleBox() {
  triangleBox_ = MakeBox("GroupBoxSousTriangle", "Limited Triangle ", this);
  auto* grid = new QGridLayout(triangleBox_);
  const char* names[] = {"UpDownX", "UpDownY", "UpDownSize"};
  const char* captions[] = {"X limit =", "Y Limit =", "Size ="};
  for (int i = 0; i < 3; ++i) {
    auto* upDown = new QSpinBox(triangleBox_);
    upDown->setObjectName(names[i]);
    upDown->setRange(i == 2 ? 1 : 0, i == 2 ? 10 : 9);
    upDowns_[static_cast<std::size_t>(i)] = upDown;
    grid->addWidget(Caption(captions[i], triangleBox_), i, 0);
    grid->addWidget(upDown, i, 1);
    connect(upDown, &QSpinBox::valueChanged, this,
            [this, i](int value) { TriangleClicked(i, value); });
  }
  auto* ok = new QPushButton("Ok", triangleBox_);
  ok->setObjectName("ButtonSousTri");
  grid->addWidget(ok, 3, 1);
  previewTriangle_ = new PreviewBox(
      "PaintBoxLimitedTriangle", [this](Canvas& c) { workflow_.DrawTrianglePreview(c); },
      triangleBox_);
  previewTriangle_->setFixedSize(kPreviewSmall, RoundToPixel(kPreviewSmall * 0.866) + 4);
  grid->addWidget(previewTriangle_, 0, 2, 4, 1, Qt::AlignTop);
  connect(ok, &QPushButton::clicked, this, [this] { CloseLimitBox(triangleBox_); });
}

void Step3Window::OpenResizeBox() {
  HideSidePanels();
  const DiagramDefinition& d = workflow_.diagram();
  QGroupBox* box = nullptr;
  if (d.IsTernary()) {
    triangle_.Open();
    RefreshTriangleBox();
    box = triangleBox_;
  } else if (d.IsSpider()) {
    limits_.Open();
    RefreshSpiderBox();
    box = spiderBox_;
  } else {
    limits_.Open();
    barbsX_->setVisible(!d.LogX());
    barbsY_->setVisible(!d.LogY());
    RefreshRectangleBox();
    box = rectangleBox_;
  }
  box->adjustSize();
  // Over the diagram's left side, beside the legend column, so that both stay in sight.
  box->move(workflow_.view().DiagramRect.Left + 4, tools_->y() + tools_->height() + 4);
  box->show();
  box->raise();
}

void Step3Window::RefreshRectangleBox() {
  const QSignalBlocker blockX(barbsX_);
  const QSignalBlocker blockY(barbsY_);
  refreshing_ = true;
  const ViewState& view = workflow_.view();
  const DataExtent& e = view.DataExtent;
  const double shown[] = {e.XMin, e.XMax, e.YMin, e.YMax};
  for (std::size_t i = 0; i < 4; ++i) {
    SetMemoText(showMemos_[i], FloatToStr(shown[i]));
    SetMemoText(modMemos_[i], limits_.texts()[i]);
    SetMemoColor(modMemos_[i], limits_.red()[i]);
  }
  const auto fill = [](QListWidget* list, const BarbScale& scale) {
    list->clear();
    for (const int c : scale.Candidates) list->addItem(QString::number(c));
    list->setCurrentRow(scale.SelectedCandidate);
  };
  fill(barbsX_, view.BarbScaleX);
  fill(barbsY_, view.BarbScaleY);
  buttonSquare_->setText(ToQString(limits_.squareCaption()));
  SizePreview(previewRectangle_);
  refreshing_ = false;
}

void Step3Window::RefreshSpiderBox() {
  const DataExtent& e = workflow_.view().DataExtent;
  SetMemoText(showRee_[0], FloatToStr(e.YMin));
  SetMemoText(showRee_[1], FloatToStr(e.YMax));
  for (std::size_t i = 0; i < 2; ++i) {
    SetMemoText(modRee_[i], limits_.texts()[2 + i]);
    SetMemoColor(modRee_[i], limits_.red()[2 + i]);
  }
  SizePreview(previewSpider_);
}

void Step3Window::SizePreview(PreviewBox* preview) {
  const bool square = workflow_.view().SquareFlag;
  preview->setFixedSize(square ? kPreviewSmall : kPreviewLarge, kPreviewSmall);
  preview->update();
  preview->parentWidget()->adjustSize();
}

void Step3Window::RefreshTriangleBox() {
  const TrianglePresenter::UpDowns& box = triangle_.upDowns();
  const int values[] = {box.x, box.y, box.size};
  const int maxima[] = {box.xMax, box.yMax, box.sizeMax};
  for (std::size_t i = 0; i < 3; ++i) {
    const QSignalBlocker block(upDowns_[i]);
    upDowns_[i]->setMaximum(std::max(upDowns_[i]->minimum(), maxima[i]));
    upDowns_[i]->setValue(values[i]);
  }
  previewTriangle_->update();
}

void Step3Window::LimitEdited(int memo, const QString& text, bool entered) {
  if (refreshing_) return;
  std::string typed = FromQString(text);
  if (entered) typed += "\r\n";
  limits_.Type(static_cast<LimitSide>(memo), typed);
  if (!entered) {
    // A changed text waits, black, for Enter or "Ok".
    SetMemoColor(rectangleBox_->isVisible() ? modMemos_[static_cast<std::size_t>(memo)]
                                            : modRee_[static_cast<std::size_t>(memo - 2)],
                 false);
    return;
  }
  if (rectangleBox_->isVisible()) RefreshRectangleBox();
  if (spiderBox_->isVisible()) RefreshSpiderBox();
}

void Step3Window::CloseLimitBox(QGroupBox* box) {
  if (box != triangleBox_) limits_.Confirm();
  box->hide();
  // The square frame may have changed: the diagram rectangle is computed again.
  workflow_.FitToSurface(surface_->width(), surface_->height());
  RedrawDiagram();
}

void Step3Window::TriangleClicked(int control, int value) {
  triangle_.Click(static_cast<TrianglePresenter::Control>(control), value);
  RefreshTriangleBox();
}

}  // namespace qvx
