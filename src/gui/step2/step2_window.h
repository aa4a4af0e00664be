// Step 2: the diagram definition. Every control goes to the definition presenter or to a choice
// of the workflow and shows what they hold; the checks, the titles and the point set are the
// workflow's.
#pragma once

#include <QWidget>
#include <array>
#include <filesystem>

#include "session/workflow.h"
#include "step2/definition_presenter.h"

class QButtonGroup;
class QCheckBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QScrollBar;

namespace qvx {

class ColorGridWidget;
class ColorSwatch;
class DrawnClassColumn;
class SymbolGridWidget;

class Step2Window : public QWidget {
  Q_OBJECT
 public:
  explicit Step2Window(DiagramWorkflow& workflow, QWidget* parent = nullptr);

  // A new data set was read: the lists filled from its table, an empty definition.
  void Start();
  const DefinitionPresenter& definition() const { return definition_; }

 signals:
  void quitRequested();
  // The definition checked and its point set made: Step 3 draws it.
  void drawRequested();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  using Axis = DiagramWorkflow::FieldAxis;
  struct FieldControls {
    QLabel* label = nullptr;
    QLineEdit* memo = nullptr;
    QListWidget* variables = nullptr;
  };

  void BuildControls();
  QGroupBox* BuildKindGroups();
  QWidget* BuildExpressionFields();
  QWidget* BuildRoleLists();
  QWidget* BuildSpiderChoice();
  QFrame* BuildGridPanel();
  QFrame* BuildMessagePanel(const char* name, const char* const* lines, int count);

  // Profiles (step2_profile.cpp).
  QPushButton* BuildSaveProfileButton(QWidget* parent, const char* name);
  QFrame* BuildSaveProfilePanel();
  void ButtonSaveProfileClick();
  // The definition changed: the saved profile no longer shows it.
  void ProfileOutdated();
  void RestoreProfile(const std::filesystem::path& folder);
  void ShowRestoredProfile();

  void KindClick(int item);
  void VariableKindClick(int item);
  void OperatorClick(int item);
  void VariableClick(Axis axis, int row);
  void FieldEdited(Axis axis, const QString& text);
  void FieldEntered(Axis axis);
  void RoleClick(Role role, int row);
  void ClassBoxChanged(Role role);
  void SignificantCharsEdited(const QString& text);
  void SpiderListClick(int row);
  void ElementsChanged();
  void ThresholdEdited(const QString& text, bool entered);
  void ListBoxGridsClick(int row);
  void ClickDrawButton();

  // The symbols-and-colors panel (step2_symbols_colors.cpp builds it, step2_color_actions.cpp
  // wires its controls).
  QFrame* BuildSymbolsAndColors();
  QWidget* BuildSymbolColumn();
  QWidget* BuildColorColumn();
  QWidget* BuildColorListColumn();
  void ConnectSymbolControls();
  void ConnectColorControls();
  void StartSymbolsAndColors();
  void FillListBoxes();
  void Panelsetcolsymactif();
  void PanelDiagTypeActif();
  void ClickRGSym(int item);
  void ClickRGCoul(int item);
  void Clicksymbol(int position);
  void ShowSymbolAction(SymbolGridAction action);
  void NameSymCreated();
  void NameColCreated();
  void ListChanged(ListChange change);
  void NewColorScrolled(Channel channel, int value);
  void NewColorEdited(Channel channel, const QString& text);
  void ClearColorChecks();
  void ShowColors();
  void ShowAssignedClasses();
  ClassSelection SelectionOf(const QListWidget* box) const;

  void ShowKind();
  void ShowField(Axis axis);
  void ShowClasses(Role role);
  void ShowFields();
  void HideMessagePanels();
  // The panels the presenter holds, and the presenter's next step.
  void ShowMessagePanels();
  void Follow(DefinitionPresenter::Next next);
  FieldControls& Controls(Axis axis) { return fields_[static_cast<std::size_t>(axis)]; }

  DiagramWorkflow& workflow_;
  DefinitionPresenter definition_{workflow_};
  std::array<FieldControls, 3> fields_;
  QButtonGroup* kindGroup_ = nullptr;
  QButtonGroup* variableKindGroup_ = nullptr;
  QButtonGroup* operatorGroup_ = nullptr;
  QGroupBox* variableKindBox_ = nullptr;
  QGroupBox* operatorBox_ = nullptr;
  QListWidget* listLab_ = nullptr;
  QListWidget* listSym_ = nullptr;
  QListWidget* listCol_ = nullptr;
  QListWidget* listSel_ = nullptr;
  QListWidget* listVar_ = nullptr;
  std::array<QListWidget*, 4> classBoxes_{};  // BoxLab, BoxSym, BoxCol, BoxSel, by Role
  QLineEdit* memoNumChar_ = nullptr;
  QWidget* spiderChoice_ = nullptr;
  QListWidget* listRee_ = nullptr;
  QListWidget* boxReeName_ = nullptr;
  QLineEdit* memoThreshold_ = nullptr;
  QCheckBox* checkGrids_ = nullptr;
  QFrame* panelGrids_ = nullptr;
  QListWidget* listGrids_ = nullptr;
  QFrame* editor_ = nullptr;
  QFrame* panelColors_ = nullptr;
  QButtonGroup* symbolModeGroup_ = nullptr;
  QButtonGroup* colorModeGroup_ = nullptr;
  QListWidget* listSymLists_ = nullptr;
  QListWidget* listColLists_ = nullptr;
  QListWidget* boxSymShow_ = nullptr;
  QListWidget* boxColShow_ = nullptr;
  SymbolGridWidget* symbolGrid_ = nullptr;
  QCheckBox* checkApplySym_ = nullptr;
  QCheckBox* checkCreateSym_ = nullptr;
  QCheckBox* checkDelCurSym_ = nullptr;
  QLineEdit* memoNameSym_ = nullptr;
  QCheckBox* checkDeleteSymList_ = nullptr;
  QCheckBox* checkRestoreSymList_ = nullptr;
  DrawnClassColumn* drawSymbols_ = nullptr;
  ColorGridWidget* paletteGrid_ = nullptr;
  ColorGridWidget* ownerGrid_ = nullptr;
  ColorSwatch* swatchCurrent_ = nullptr;
  ColorSwatch* swatchNew_ = nullptr;
  std::array<QScrollBar*, 3> scrollBars_{};  // red, green, blue
  std::array<QLineEdit*, 3> channelEdits_{};
  QCheckBox* checkApplyCurCol_ = nullptr;
  QCheckBox* checkApplyNewCol_ = nullptr;
  QCheckBox* checkDelCurCol_ = nullptr;
  QCheckBox* checkOwnerCurrent_ = nullptr;
  QCheckBox* checkOwnerNew_ = nullptr;
  QCheckBox* checkCreateCol_ = nullptr;
  QWidget* colorNamePanel_ = nullptr;
  QLineEdit* memoNameCol_ = nullptr;
  QCheckBox* checkDeleteColList_ = nullptr;
  QCheckBox* checkRestoreColList_ = nullptr;
  DrawnClassColumn* drawColors_ = nullptr;
  QFrame* panelError_ = nullptr;
  QFrame* panelSaveProfile_ = nullptr;
  QLabel* labelProfilePath_ = nullptr;
  std::array<QPushButton*, 2> saveProfileButtons_{};
  QFrame* panelCaution_ = nullptr;
  QFrame* panelSymbolColor_ = nullptr;
};

}  // namespace qvx
