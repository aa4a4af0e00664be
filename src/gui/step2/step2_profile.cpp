// Step 2's memorized profiles: the two "Save Profile" buttons and the definition a profile
// brings back when the data were read through it.
#include <QButtonGroup>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "app/cp1252.h"
#include "prep/spider.h"
#include "qt/qtext.h"
#include "step2/step2_window.h"

namespace qvx {

namespace {

constexpr const char* kSaveProfile = "Save Profile";
constexpr const char* kProfileSaved = "Profile Saved";

}  // namespace

QPushButton* Step2Window::BuildSaveProfileButton(QWidget* parent, const char* name) {
  auto* button = new QPushButton(kSaveProfile, parent);
  button->setObjectName(name);
  saveProfileButtons_[saveProfileButtons_[0] == nullptr ? 0 : 1] = button;
  connect(button, &QPushButton::clicked, this, &Step2Window::ButtonSaveProfileClick);
  return button;
}

QFrame* Step2Window::BuildSaveProfilePanel() {
  panelSaveProfile_ = new QFrame(this);
  panelSaveProfile_->setObjectName("PanelSaveProfile");
  panelSaveProfile_->setFrameShape(QFrame::Box);
  auto* layout = new QVBoxLayout(panelSaveProfile_);
  layout->setSizeConstraint(QLayout::SetFixedSize);  // sized to the path it shows
  layout->addWidget(new QLabel("Profile saved in :", panelSaveProfile_));
  labelProfilePath_ = new QLabel(panelSaveProfile_);
  labelProfilePath_->setObjectName("LabelProfileSavedMemoryPath");
  labelProfilePath_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  layout->addWidget(labelProfilePath_);
  panelSaveProfile_->hide();
  return panelSaveProfile_;
}

void Step2Window::ButtonSaveProfileClick() {
  HideMessagePanels();
  DefinitionPresenter::Next next = DefinitionPresenter::Next::Stay;
  const Result<std::filesystem::path> saved = definition_.SaveProfile(next);
  ShowFields();
  if (!saved) {
    // The check's panels say why; a refused folder name has said it in a message.
    ShowMessagePanels();
    if (next == DefinitionPresenter::Next::Quit) emit quitRequested();
    return;
  }
  labelProfilePath_->setText(QString::fromStdString(saved.value().string()));
  panelSaveProfile_->show();
  for (QPushButton* b : saveProfileButtons_) b->setText(kProfileSaved);
}

void Step2Window::ProfileOutdated() {
  panelSaveProfile_->hide();
  for (QPushButton* b : saveProfileButtons_) b->setText(kSaveProfile);
}

void Step2Window::RestoreProfile(const std::filesystem::path& folder) {
  // A profile that cannot be restored (its message said why) leaves a new definition.
  if (!definition_.RestoreProfile(folder)) {
    ShowKind();
    return;
  }
  ShowRestoredProfile();
}

void Step2Window::ShowRestoredProfile() {
  const DiagramDefinition& d = workflow_.diagram();
  if (QAbstractButton* b = kindGroup_->button(static_cast<int>(d.Kind))) b->setChecked(true);
  ShowKind();
  ShowFields();
  const std::array<QListWidget*, 4> lists = {listLab_, listSym_, listCol_, listSel_};
  for (const Role role : {Role::Label, Role::Symbol, Role::Color, Role::Selector}) {
    const auto r = static_cast<std::size_t>(role);
    lists[r]->setCurrentRow(RoleOn(d, role) ? RoleItem(d, role) : 0);
    ShowClasses(role);
    QListWidget* box = classBoxes_[r];
    const QSignalBlocker quiet(box);
    const ItemClassList& classes = RoleClasses(d, role);
    // Every class included by default shows no selection, as the user left the box.
    bool byDefault = true;
    for (const ItemClass& c : classes) byDefault = byDefault && c.Selected != 0 && !c.Chosen;
    for (int i = 0; i < box->count() && !byDefault; ++i)
      box->item(i)->setSelected(classes[static_cast<std::size_t>(i)].Selected != 0);
  }
  if (d.IsSpider()) {
    const SpiderState& sp = workflow_.spider();
    {
      // A list the profile added (its code no longer in the list file) shows as the last one.
      const QSignalBlocker quiet(listRee_);
      listRee_->clear();
      for (const NormalisationList& l : sp.lists)
        listRee_->addItem(ToQString(l.DisplayName.empty() ? l.ListCode : l.DisplayName));
      listRee_->setCurrentRow(sp.currentIndex);
    }
    const QSignalBlocker quiet(boxReeName_);
    boxReeName_->clear();
    const NormalisationList& l = sp.current;
    for (int i = 1; i <= l.ElementCount; ++i) {
      const auto k = static_cast<std::size_t>(i);
      boxReeName_->addItem(ToQString(SpiderElementLine(l.Elements[k], l.RefValues[k])));
      boxReeName_->item(i - 1)->setSelected(l.Shown[k]);
    }
    boxReeName_->setVisible(l.ElementCount > 0);
    memoThreshold_->setText(QString::number(d.Threshold));
  }
  FillListBoxes();
  ShowColors();
  ShowAssignedClasses();
  panelError_->setVisible(definition_.errorPanelShown());
}

}  // namespace qvx
