// The store panels of Step 3: the choice of output format, the current print police shown and
// edited control by control, the saved polices, and "Store Diag". Every edit goes through the
// workflow; the panels only show what the current police holds.
#pragma once

#include <QWidget>
#include <array>
#include <functional>
#include <vector>

#include "session/workflow.h"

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

class StorePanels : public QWidget {
  Q_OBJECT
 public:
  // Asks for the file to store: the start folder, the dialog's filter and its default suffix;
  // an empty text for a cancel. The program runs the platform's save dialog; tests script it.
  using FileChooser = std::function<QString(const QString& startFolder, const QString& filter,
                                            const QString& defaultSuffix)>;

  explicit StorePanels(DiagramWorkflow& workflow, QWidget* parent = nullptr);

  // "Edit Diag": the store choice shown, no item chosen yet.
  void Open();
  // Every store panel hidden ("New Diag").
  void HideAll();
  void SetFileChooser(FileChooser chooser) { chooseFile_ = std::move(chooser); }

  // The help text of the store choice.
  static QString HelpText();

 signals:
  // The screen diagram should be drawn again (the panels closed, or the title changed).
  void redrawRequested();
  // A diagram was stored at that path.
  void stored(const QString& path);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // A numeric memo: one field (or a pair), the memo of each format, its fallback texts.
  enum class MemoKind { Plain, Contour, Height, Width, Module };
  struct NumericMemo {
    std::vector<const char*> fields;
    QLineEdit* hp = nullptr;  // the HP-GL panel's memo, or the only one
    QLineEdit* ps = nullptr;  // the PostScript twin, when there is one
    QString fallbackHp, fallbackPs;
    MemoKind kind = MemoKind::Plain;
  };

  // store_panels.cpp: the choice, the list of polices, the store.
  void BuildChoice();
  void BuildListPanel();
  void ChoiceClick(int item);
  void ShowPolice();
  void ShowSizes();
  void ListClick(int row);
  void SavePoliceClick();
  void SaveOkClick();
  void DeleteClick();
  void StoreDiagClick();
  void EditShown();
  void FillList();

  // store_police_fields.cpp: the format, symbol, colour, label, function and axes panels.
  QFrame* BuildFormatPanel();
  QFrame* BuildSymbolsPanel();
  QFrame* BuildColorsPanel();
  QFrame* BuildLabelsPanel(bool ps);
  QFrame* BuildFunctionsPanel(bool ps);
  QFrame* BuildAxesPanel(bool ps);
  QFrame* BuildSquarePanel();
  QLineEdit* Memo(const char* name, QWidget* parent);
  QCheckBox* Box(const char* name, const QString& caption, QWidget* parent);
  // A box whose click sets a field and shows the police again.
  QCheckBox* FieldBox(const char* name, const QString& caption, QWidget* parent,
                      std::function<void(bool checked)> apply);
  void SetFlag(const char* field, bool on);
  int AddNumeric(NumericMemo memo);
  void NumericEdited(int memo, QLineEdit* edit);
  void NumericEntered(int memo, QLineEdit* edit);
  void ContourEdited(const QString& text);
  void ContourAutoClick(bool checked);
  void RewriteEdited(const char* field, QLineEdit* edit);
  void SquareClick(bool fromRectangle, bool checked);

  // store_colors.cpp: the colour panels, the tie lines and the barb modes.
  QFrame* BuildColorPanel(int which);
  QFrame* BuildTraitPanel();
  QFrame* BuildBarbsPanel();
  void ShowColorPanel(int which);
  void CloseColorPanels();
  void ColorScrolled(int which);
  void ColorTyped(int which, int channel);
  void ShowColors();
  void ShowTieLines();
  void ShowBarbModes();
  void TraitClick(int row);
  void BarbModeChosen(DiagramWorkflow::Axis axis, int row);
  void BarbModeTyped(DiagramWorkflow::Axis axis, QLineEdit* edit);

  bool Ps() const { return workflow_.storeMode() == ExportMode::PostScript; }
  const PrintPolice& Police() const { return workflow_.polices().current; }
  template <class T = QWidget>
  T* Named(const char* name) const {
    return findChild<T*>(QString::fromLatin1(name));
  }

  DiagramWorkflow& workflow_;
  FileChooser chooseFile_;
  QString storingFolder_;
  std::vector<NumericMemo> memos_;

  QGroupBox* choice_ = nullptr;
  QButtonGroup* choiceGroup_ = nullptr;
  QLabel* help_ = nullptr;
  QFrame* listPanel_ = nullptr;    // PanelAvailableListPrint
  QFrame* selectPanel_ = nullptr;  // PanelSelectListPrintBool
  QListWidget* list_ = nullptr;
  QLabel* policeName_ = nullptr;
  QPushButton* storeDiag_ = nullptr;
  QPushButton* savePolice_ = nullptr;
  QPushButton* saveOk_ = nullptr;
  QPushButton* deletePolice_ = nullptr;
  QLabel* saveLabel_ = nullptr;
  QLineEdit* saveName_ = nullptr;
  QFrame* policePanels_ = nullptr;  // the column of police panels
  std::array<QFrame*, 3> hpPanels_{};
  std::array<QFrame*, 3> psPanels_{};
  QFrame* squarePanel_ = nullptr;
  QFrame* traitPanel_ = nullptr;
  QFrame* barbsPanel_ = nullptr;
  std::array<QFrame*, 3> colorPanels_{};  // background, labels, functions
  QListWidget* traitItems_ = nullptr;
};

}  // namespace qvx
