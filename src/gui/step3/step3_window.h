// Step 3: the diagram on screen, its tools, the legend panels, the limited boxes and the mouse.
// Every action is an operation of the workflow followed by a redraw from state.
#pragma once

#include <QWidget>
#include <array>
#include <optional>

#include "plot/legend.h"
#include "step3/drag_presenter.h"
#include "step3/limits_presenter.h"
#include "step3/triangle_presenter.h"

class QButtonGroup;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QSpinBox;

namespace qvx {

class DiagramWorkflow;
class DiagramSurface;
class GridsPanel;
class MixingPanel;
class PlotSelectionWidget;
class ReferencesPanel;
class RegressionPanel;
class StorePanels;
class LegendGrid;
class PreviewBox;

class Step3Window : public QWidget {
  Q_OBJECT
 public:
  explicit Step3Window(DiagramWorkflow& workflow, QWidget* parent = nullptr);

  // Step 2 has evaluated a new diagram: the tools' state is reset and the first draw made.
  void StartDiagram();
  // The diagram drawn again from state, with the title, unit labels and placed controls.
  void RedrawDiagram();
  DiagramSurface& surface() { return *surface_; }

  // The items of the tools group, in order.
  enum Tool {
    BkGround,
    Symbols,
    Colors,
    LabName,
    LabVars,
    Samples,
    Regress,
    Resize,
    Minerals,
    Grid,
    Mixing,
    Initialize,
    RestoreImg,
    ToolCount
  };

 signals:
  void quitRequested();
  void newDiagramRequested();

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void BuildTools();
  void BuildButtons();
  void BuildLegendPanels();
  void BuildRectangleBox();
  void BuildSpiderBox();
  void BuildTriangleBox();
  void PlaceControls();

  // The tools (step3_tools.cpp).
  void ClickTools(int item);
  void HideSidePanels();
  // The analysis and store panels (step3_panels.cpp).
  void BuildAnalysisPanels();
  void HideAnalysisPanels();
  void PlaceAnalysisPanels();
  void ShowLegendPanel(bool symbols);
  void PlaceLegendPanels();
  void FillLegendPanels();
  void NewDiagramClick();

  // The limited boxes (step3_boxes.cpp).
  void OpenResizeBox();
  void RefreshRectangleBox();
  void RefreshSpiderBox();
  void RefreshTriangleBox();
  void SyncTriangleBox();
  void LimitEdited(int memo, const QString& text, bool entered);
  void CloseLimitBox(QGroupBox* box);
  // The preview's size follows the square frame: compact when it is set.
  void SizePreview(PreviewBox* preview);
  void TriangleClicked(int control, int value);

  // The mouse (step3_mouse.cpp).
  void MousePressed(QPoint at);
  void MouseDragged(QPoint at);
  void MouseReleased(QPoint at);
  void HideIdentification();
  void DeleteClick();

  DiagramWorkflow& workflow_;
  DiagramSurface* surface_ = nullptr;
  QGroupBox* tools_ = nullptr;
  QButtonGroup* toolsGroup_ = nullptr;
  QLineEdit* memoTitle_ = nullptr;
  std::array<QLabel*, 4> unitLabels_{};  // X caption, X value, Y caption, Y value
  QPushButton* buttonNext_ = nullptr;
  QPushButton* buttonStore_ = nullptr;
  QPushButton* buttonExit_ = nullptr;
  QPushButton* help_ = nullptr;
  QLabel* labelHelp_ = nullptr;
  QLabel* labelGridName_ = nullptr;
  QListWidget* pointSearch_ = nullptr;
  QCheckBox* deletePoint_ = nullptr;
  std::optional<int> identified_;  // the point last found under the mouse
  DragPresenter drag_{workflow_};

  // The legend panels: a list of class names beside the drawn grid of symbols or colors.
  QWidget* panelSym_ = nullptr;
  QWidget* panelCol_ = nullptr;
  QListWidget* boxSym_ = nullptr;
  QListWidget* boxCol_ = nullptr;
  LegendGrid* gridSym_ = nullptr;
  LegendGrid* gridCol_ = nullptr;
  Legends legends_;

  // The limited rectangle (binary) and spider boxes.
  QGroupBox* rectangleBox_ = nullptr;
  std::array<QLineEdit*, 4> showMemos_{};  // MinX, MaxX, MinY, MaxY of the data extent
  std::array<QLineEdit*, 4> modMemos_{};   // the active limits
  QListWidget* barbsX_ = nullptr;
  QListWidget* barbsY_ = nullptr;
  QPushButton* buttonSquare_ = nullptr;
  PreviewBox* previewRectangle_ = nullptr;
  PreviewBox* previewSpider_ = nullptr;
  PreviewBox* previewTriangle_ = nullptr;
  QGroupBox* spiderBox_ = nullptr;
  std::array<QLineEdit*, 2> showRee_{};
  std::array<QLineEdit*, 2> modRee_{};
  QPushButton* buttonEnlarge_ = nullptr;
  bool refreshing_ = false;  // the boxes are being filled: their change handlers ignore it
  LimitsPresenter limits_{workflow_};

  // The analysis panels and the store panels, each opened by its tool or button.
  RegressionPanel* regression_ = nullptr;
  ReferencesPanel* references_ = nullptr;
  GridsPanel* grids_ = nullptr;
  MixingPanel* mixing_ = nullptr;
  PlotSelectionWidget* selection_ = nullptr;
  StorePanels* store_ = nullptr;

  // The limited triangle box.
  QGroupBox* triangleBox_ = nullptr;
  std::array<QSpinBox*, 3> upDowns_{};  // X limit, Y limit, Size
  TrianglePresenter triangle_{workflow_};
};

}  // namespace qvx
