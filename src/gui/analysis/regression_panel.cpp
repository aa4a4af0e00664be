#include "analysis/regression_panel.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/cp1252.h"
#include "app/numbers.h"
#include "frame/controls.h"
#include "plot/regression.h"
#include "qt/qtext.h"

namespace qvx {

namespace {

QPushButton* Button(QWidget* parent, const char* name, const char* caption, const char* hint) {
  auto* b = new QPushButton(caption, parent);
  b->setObjectName(name);
  if (hint) b->setToolTip(hint);
  return b;
}

std::string Cp1252Of(const QString& text) {
  return Utf8ToCp1252(text.toStdString());
}

}  // namespace

RegressionPanel::RegressionPanel(DiagramWorkflow& workflow, QWidget* parent)
    : QFrame(parent), presenter_(workflow) {
  setObjectName("PanelRegress");
  setFrameShape(QFrame::Panel);
  setFrameShadow(QFrame::Raised);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(new QLabel("Regression:", this));
  auto* grid = new QGridLayout;
  static constexpr const char* kNames[] = {"MemoXup", "MemoXdw", "MemoYup", "MemoYdw"};
  static constexpr const char* kCaptions[] = {"X>= input value", "X<= input value",
                                              "Y>= input value", "Y<= input value"};
  for (int i = 0; i < 4; ++i) {
    auto* memo = new QLineEdit(this);
    memo->setObjectName(kNames[i]);
    grid->addWidget(new QLabel(kCaptions[i], this), i, 0);
    grid->addWidget(memo, i, 1);
    limits_[static_cast<std::size_t>(i)] = memo;
    const auto which = static_cast<Memo>(i);
    // Typed and not yet entered: red; Enter commits it.
    connect(memo, &QLineEdit::textEdited, this, [this, which, memo](const QString& text) {
      presenter_.Type(which, Cp1252Of(text));
      SetTextColor(memo, Qt::red);
    });
    connect(memo, &QLineEdit::returnPressed, this, [this, which] { LimitEntered(which); });
  }
  layout->addLayout(grid);

  auto* buttons = new QHBoxLayout;
  auto* run = Button(this, "ButtonRunRegress", "Run", " Run regression procedure");
  auto* escape = Button(this, "ButtonEscRegress", "Escape", "Quit regression procedure");
  introduceButton_ = Button(this, "ButtonIntroduceRegress", "Introduce",
                            "Introduce a y = ax +b expression in the diagram");
  buttons->addWidget(run);
  buttons->addWidget(introduceButton_);
  buttons->addWidget(escape);
  layout->addLayout(buttons);

  introduce_ = new QWidget(this);
  auto* intro = new QGridLayout(introduce_);
  intro->setContentsMargins(0, 0, 0, 0);
  intro->addWidget(new QLabel("Introduce Y = ax + b", introduce_), 0, 0, 1, 2);
  auto* labelA = new QLabel("Introduce  \"a\" :", introduce_);
  labelA->setToolTip("a = slope");
  auto* labelB = new QLabel("Introduce  \"b\" :", introduce_);
  labelB->setToolTip("b = ordinate at the origine");
  memoA_ = new QLineEdit("1", introduce_);
  memoA_->setObjectName("Memo_a");
  memoB_ = new QLineEdit("0", introduce_);
  memoB_->setObjectName("Memo_b");
  intro->addWidget(labelA, 1, 0);
  intro->addWidget(memoA_, 1, 1);
  intro->addWidget(labelB, 2, 0);
  intro->addWidget(memoB_, 2, 1);
  auto* introOk = Button(introduce_, "ButtonIntrRegOk", "Run", nullptr);
  intro->addWidget(introOk, 3, 1);
  layout->addWidget(introduce_);
  introduce_->hide();

  labels_ = new QWidget(parent);
  labels_->setObjectName("RegressionLabels");
  auto* line = new QHBoxLayout(labels_);
  auto* labelReg = new QLabel("Regression: ", labels_);
  labelReg->setObjectName("LabelReg");
  labelExpr_ = new QLabel(labels_);
  labelExpr_->setObjectName("LabelRegExpr");
  SetTextColor(labelExpr_, QColor(0x00, 0x80, 0x80));  // teal
  labelR2_ = new QLabel(labels_);
  labelR2_->setObjectName("LabelRegR2");
  SetTextColor(labelR2_, QColor(0x00, 0x00, 0x80));  // navy
  line->addWidget(labelReg);
  line->addWidget(labelExpr_);
  line->addWidget(labelR2_);
  line->addStretch();
  labels_->hide();

  connect(run, &QPushButton::clicked, this, &RegressionPanel::Run);
  connect(escape, &QPushButton::clicked, this, &RegressionPanel::Escape);
  connect(introduceButton_, &QPushButton::clicked, this, [this] { ShowIntroduce(true); });
  connect(introOk, &QPushButton::clicked, this, &RegressionPanel::IntroduceOk);
  connect(memoA_, &QLineEdit::returnPressed, this,
          [this] { CoefficientEntered(RegressionPresenter::Coefficient::Slope); });
  connect(memoB_, &QLineEdit::returnPressed, this,
          [this] { CoefficientEntered(RegressionPresenter::Coefficient::Intercept); });
  hide();
}

void RegressionPanel::Open() {
  presenter_.Open();
  for (std::size_t i = 0; i < limits_.size(); ++i) {
    limits_[i]->setText(ToQString(presenter_.text(static_cast<Memo>(i))));
    SetTextColor(limits_[i], Qt::black);
  }
  ShowIntroduce(false);
  show();
}

void RegressionPanel::Close() {
  presenter_.Close();
  hide();
  labels_->hide();
}

void RegressionPanel::LimitEntered(Memo memo) {
  QLineEdit* field = limits_[static_cast<std::size_t>(memo)];
  presenter_.Commit(memo, Cp1252Of(field->text()) + "\r\n");
  field->setText(ToQString(presenter_.text(memo)));
  SetTextColor(field, Qt::blue);
}

void RegressionPanel::CoefficientEntered(RegressionPresenter::Coefficient which) {
  QLineEdit* memo = which == RegressionPresenter::Coefficient::Slope ? memoA_ : memoB_;
  const bool number = presenter_.CommitCoefficient(which, Cp1252Of(memo->text()) + "\r\n");
  memo->setText(ToQString(presenter_.coefficient(which)));
  SetTextColor(memo, number ? Qt::red : Qt::black);
}

void RegressionPanel::ShowIntroduce(bool shown) {
  introduce_->setVisible(shown);
  introduceButton_->setVisible(!shown);
}

void RegressionPanel::Run() {
  hide();
  // Too few points make no line and say nothing: the labels keep what they showed.
  if (presenter_.Run()) ShowLastLine();
  emit redrawRequested();
}

void RegressionPanel::IntroduceOk() {
  // What the memos hold counts, entered or not: a text that is no number takes the default.
  ShowIntroduce(false);
  hide();
  presenter_.Introduce(Cp1252Of(memoA_->text()), Cp1252Of(memoB_->text()));
  ShowLastLine();
  emit redrawRequested();
}

void RegressionPanel::Escape() {
  Close();
  emit redrawRequested();
}

void RegressionPanel::ShowLastLine() {
  const RegressionLine* line = presenter_.lastLine();
  if (line == nullptr) return;
  labelExpr_->setText(ToQString(line->Equation));
  labelR2_->setText(ToQString(line->Statistics));
  labels_->show();
}

}  // namespace qvx
