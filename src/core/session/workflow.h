// The diagram workflow: one session and the user's intentions on it, from the import of a table
// to the stored diagram. The window and the command line both drive it and hold no engine logic
// of their own, so that they draw and store the same diagram from the same state.
#pragma once

#include <array>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/dialogs.h"
#include "app/result.h"
#include "export/diagram_export.h"
#include "export/police_list.h"
#include "import/selection.h"
#include "import/step1_flow.h"
#include "plot/canvas.h"
#include "plot/legend.h"
#include "plot/tools.h"
#include "session/classify.h"
#include "session/installer.h"
#include "session/profile.h"
#include "session/session.h"
#include "session/workflow_dialogs.h"

namespace qvx {

namespace fs = std::filesystem;

// ---- Import ------------------------------------------------------------------------------------

// What the workbook readers (outside the core) need: the sheet and the cells to take.
struct WorkbookChoice {
  std::string sheet;                    // Windows-1252; empty = the first sheet
  std::optional<SheetSelection> range;  // none = every used cell of the sheet
};
// Writes the chosen cells of `paths.SelectedFile` to `workingFile` and the selection record to
// `selectionFile`. A failure's message may quote a sheet name: it is Windows-1252.
using WorkbookReader =
    std::function<Status(const Paths& paths, const WorkbookChoice& choice,
                         const fs::path& selectionFile, const fs::path& workingFile)>;

struct ImportRequest {
  fs::path file;
  // The header line and the number of name items, when the user gives them; 0 and 0 to detect.
  int headerLine = 0;
  int nameItems = 0;
  WorkbookChoice workbook = {};
  WorkbookReader readWorkbook = nullptr;  // none: a workbook cannot be read
  Progress progress = nullptr;
};

struct ImportReport {
  int formWidth = 1280;  // the width the format report was fitted to
  int rows = 0;
  std::string pathFileError;  // the window: the path file could not be written (said nowhere)
};

// ---- Diagram definition ------------------------------------------------------------------------

// A role of the name items (label, symbol, color, selector): the item, 0 for none.
struct RoleRequest {
  int label = 0, symbol = 0, color = 0, selector = 0;
};

// Keeps only the named classes of a name item, in every role that uses the item.
struct ClassChoice {
  int item = 0;
  std::vector<std::string> classes;  // Windows-1252 class names
};

struct DiagramRequest {
  DiagramKind kind = DiagramKind::Binary;
  VariableKind variables = VariableKind::Oxide;
  std::string x, y, z;  // expressions as typed (Windows-1252); spider diagrams take none
  RoleRequest roles;
  int varLabel = 0;  // the variable whose value labels the points, 0 for none
  std::vector<ClassChoice> classes;
  int significantChars = 7;
  // Spider diagrams: the normalisation list's code, the elements shown (none: all) and the
  // number of plotted elements a sample needs.
  std::string spiderList;
  std::optional<std::vector<std::string>> spiderElements;
  int threshold = 0;
};

enum class SymbolMode { Keep, Auto };
enum class ColorChoice { Keep, Mono, Auto, Own };
struct AssignRequest {
  SymbolMode symbols = SymbolMode::Auto;
  std::string symbolList;  // a symbol list's name; empty = the current one
  ColorChoice colors = ColorChoice::Auto;
  std::string colorList;  // with ColorChoice::Own
};

struct Evaluation {
  int points = 0;
};

// ---- Step-3 tools ------------------------------------------------------------------------------

struct GridLoad {
  bool bitmapMissing = false;  // the ranges apply, the picture is missing
};

// The four limits of the limited box (MinX, MaxX, MinY, MaxY); an empty one stays.
using LimitValues = std::array<std::optional<double>, 4>;

// The regression tool: a fit of the plotted points inside optional limits, and lines given as
// y = a x + b.
struct RegressionRequest {
  bool fit = false;
  RegressionLimits limits;
  std::optional<std::pair<double, double>> line;
};

// ---- Export ------------------------------------------------------------------------------------

enum class ExportFormat { PostScript, HpglWord, HpglVector, Picture };

// Draws a picture (PNG, SVG, PDF) of the given size from a drawing function. The front end
// supplies it: pictures need Qt.
using PictureWriter =
    std::function<Status(const fs::path& path, int width, int height, ColorRef background,
                         const std::function<void(Canvas&)>& draw, const std::string& title)>;

struct ExportRequest {
  fs::path target;
  ExportFormat format = ExportFormat::PostScript;
  // PostScript and HP-GL: the saved police to use (empty: the current one) and fields to set;
  // pictures use neither but refuse a police or field that does not exist.
  std::string police;
  std::vector<std::pair<std::string, std::string>> policeFields;
  // Pictures.
  int width = 1200, height = 900;
  std::optional<ColorRef> background;  // as if "BkGround" had been pressed until it showed
  PictureWriter writePicture;
  Progress progress;
};

struct ExportResult {
  fs::path diagramFile;
  fs::path headingFile;  // PostScript and HP-GL: the legend
  std::string policeName;
  std::string barbModeX, barbModeY;  // PostScript and HP-GL: the barb modes written
};

// The export format a file name asks for, by its suffix in any case: ".ps", ".hgl", ".plt".
std::optional<ExportFormat> VectorFormatOf(const fs::path& target);
// Whether a file name asks for a picture: ".png", ".svg", ".pdf".
bool IsPictureFile(const fs::path& target);
// The backgrounds of the "BkGround" cycle by name: black, navy, gray, silver, skyblue, cream,
// white.
std::optional<ColorRef> BackgroundByName(std::string_view name);

// Police fields as "FIELD=VALUE,FIELD=VALUE": a comma belongs to the value unless a field name
// and "=" follow it, so a title may hold commas.
std::vector<std::pair<std::string, std::string>> SplitPoliceFields(std::string_view text);

// A saved print police as a list shows it.
struct SavedPolice {
  PrintPolice police;
  std::string displayName;  // "Default" for the built-in one
  bool builtIn = false;
};
// The root's police file, "Exe/Dat/PrintPolice.Ppf".
fs::path PoliceFile(const fs::path& root);
// The print polices of the root's police file, the built-in one first. A failure has been said.
Result<std::vector<SavedPolice>> SavedPolices(const fs::path& root, Dialogs& dialogs);

// ---- Profiles ---------------------------------------------------------------------------------

// A profile opened: its folder, the data file "DirFile.Ini" names and, for a workbook, the stored
// selection. When the data file is no longer where the profile says, `dataFileMissing` holds the
// message to show and the user picks the file again.
struct OpenedProfile {
  fs::path folder;
  fs::path dataFile;
  std::optional<SheetSelection> selection;
  std::string dataFileMissing;  // UTF-8; empty when the file is there
};

// ---- The workflow ------------------------------------------------------------------------------

// How the front end runs: the window reads and writes the root's files as the program always
// did; a headless run (the command line) keeps to private copies, never rewrites the user's
// file, reads the root's settings without writing them, and answers questions by policy.
struct WorkflowPolicy {
  bool headless = false;
};

class DiagramWorkflow {
 public:
  DiagramWorkflow(const fs::path& root, Dialogs& dialogs, WorkflowPolicy policy = {});
  ~DiagramWorkflow();
  DiagramWorkflow(const DiagramWorkflow&) = delete;
  DiagramWorkflow& operator=(const DiagramWorkflow&) = delete;

  Session& session() { return session_; }
  const Session& session() const { return session_; }
  Dialogs& dialogs() { return dialogs_; }
  // The mixing-line and reference rows the table holds now, in row order, with their marks.
  struct SyntheticRow {
    int row = 0;
    const SyntheticMark* mark = nullptr;
  };
  std::vector<SyntheticRow> SyntheticRows() const;
  const fs::path& root() const { return root_; }

  // Step 1 at once: the installation made when missing (see installedRoot), the path file and
  // the settings read, the file read into the table. On failure or a cancel the session is as
  // it was.
  Result<ImportReport> Import(const ImportRequest& request);

  // Step 1 one step at a time, as the window takes it; Import runs the same steps.
  // Whether the root holds a complete installation; and the installation made.
  bool CheckInstalled();
  InstallReport Install();
  // A new data set, or one read through a memorized profile: the path file and the settings
  // read, no file chosen yet.
  void StartDataSet(bool throughProfile);
  // The chosen file taken and, for a text file, its working copy made (a workbook's comes from
  // the selection of its cells).
  Status TakeFile(const fs::path& file);
  // A workbook's cells taken as the working copy: `read` writes those `choice` names (a data set
  // read through a profile takes the profile's stored selection instead) and the selection
  // record, which a profile saved later keeps. A failure has not been said.
  Status TakeWorkbookCells(const WorkbookReader& read, const WorkbookChoice& choice);
  // How the file is read: by its name, or by the answers to the unknown-suffix questions.
  Dispatch DispatchFile();
  // The header mode: header line 0 searches the header; else the line and the name items
  // given. Then the format report and its question.
  // `progress` is asked as the rows are read, when they are read with the search.
  ImportResult DetectFormat(int headerLine, int nameItems, const Progress& progress = {});
  ImportResult ReadNative();
  // The rows read (progress in lines; a cancel leaves no rows); the window also records the
  // folders in the path file.
  Result<ImportReport> ReadRows(const Progress& progress = {});
  // Where the format report is shown, and the width it is fitted to.
  void SetReportView(ReportView* view, int formWidth);
  // Whether Import installed the root first.
  bool installedRoot() const { return installedRoot_; }
  // The report of the last import that went through.
  const ImportReport& imported() const { return imported_; }
  // Read-only views of the paths and run flags Step 1 shows and starts from.
  const Paths& paths() const { return session_.paths; }
  const RunFlags& flags() const { return session_.flags; }
  // The memorized profile the data were read through, whose diagram Step 2 brings back; empty
  // for a new data set.
  fs::path profileToRestore() const {
    return session_.flags.NewDataSet ? fs::path() : session_.paths.ProfileFolder;
  }

  // Step 2.
  Status DefineDiagram(const DiagramRequest& request);
  Status AssignSymbolsAndColors(const AssignRequest& request);
  // The check, the titles and the point set. The view is not touched.
  Result<Evaluation> Evaluate(const Progress& progress = {});

  // Step 2 one choice at a time, as the window takes them; DefineDiagram sets the same state at
  // once, and the check (Evaluate, SaveProfile, CheckDefinition) reads them.
  enum class FieldAxis { X, Y, Z };
  // A new definition: no expressions, no kind, no roles, no points.
  void StartDefinition();
  // The choices as given so far; the check keeps the expressions normalised.
  const DefinitionChoices& choices() const { return choices_; }
  void SetExpression(FieldAxis axis, std::string text);
  // The check of Evaluate on a copy of the definition, which stays as it is; the expressions
  // keep what the check made of them.
  DiagramCheck CheckDefinition();
  void SetKind(DiagramKind kind);
  void SetVariableKind(VariableKind kind);
  // A role's name item: 0 turns the role off; another builds its classes.
  void SetRoleItem(Role role, int item);
  // The variable whose value labels the points, 0 for none.
  void SetValueLabel(int variable);
  // The classes kept in a role, one entry per class (none kept: every class). Symbols count at
  // once; the others are read when the definition is checked.
  void SetClassesKept(Role role, const ClassSelection& kept);
  // At least 1; classes built before keep their keys until their role's item is set again.
  void SetSignificantChars(int count);
  // The spider lists of "ReeList.Txt" as the list box shows them; empty when the file cannot be
  // read (said).
  std::vector<std::string> SpiderListNames();
  // A spider list chosen, every element shown; returns the list's element lines.
  std::vector<std::string> SetSpiderList(int index);
  // The elements shown, one entry per element of the list.
  void SetShownElements(const std::vector<bool>& shown);
  // The threshold as typed; Enter ("\r\n") commits a whole number below the element count.
  ThresholdEntry EditThreshold(std::string_view text);

  // The grid catalogue's records as the grid list shows them; empty without a catalogue.
  std::vector<std::string> GridListTexts();
  // A grid list entry taken: its kind, variable kind ("metal" in its text: Metal, else Oxide;
  // spider entries choose none), expressions or spider list. Returns the spider list's index in
  // SpiderListNames(), -1 for other kinds or an unknown code; none for an unknown entry.
  std::optional<int> ChooseGridEntry(const std::string& listText);

  // The symbols-and-colors panel: the shapes and both kinds of lists loaded. False when the
  // shapes cannot be read (said).
  bool LoadSymbolsAndColors();
  void ChooseSymbolList(int index);
  void ChooseColorList(int index);
  // "Auto-Def" gives the current list's symbols to the classes in turn; "Clear" takes them back.
  Status ChooseSymbolMode(bool autoDef);
  // "Mono", "Auto-Def", "Auto_Own".
  Status ChooseColorMode(ColorMode mode);
  // The rest of the panel, one operation per control. Selections are the class boxes', one
  // entry per class; list changes rewrite the list files and reload the lists.
  SymbolGridAction ClickSymbolGrid(int position);
  bool ApplyMarkedSymbol(const ClassSelection& selected);
  void TakeSymbolFrom(const ClassSelection& selected);
  ListChange CreateSymbolList(std::string_view typedName);
  ListChange DeleteSymbolList();
  ListChange RestoreSymbolLists();
  void ClickPalette(int column, int row);
  void ClickOwnerColor(int column, int row);
  // Returns whether "Delete Current Color" is shown.
  bool ClickColorClass(int classIndex, bool selected);
  void ScrollNewColor(Channel channel, int value);
  // Returns the text the edit field shows afterwards.
  std::string EditNewColor(Channel channel, std::string_view text);
  bool ApplyColor(const ClassSelection& selected, bool useNew);
  void TakeColorFrom(const ClassSelection& selected);
  bool StoreOwnerColor(bool useNew);
  void DoubleClickOwnerColor(int column, int row);
  ListChange CreateColorList(std::string_view typedName);
  ListChange DeleteColorList();
  ListChange RestoreColorLists();

  // What the last check found (Complete until a check says otherwise).
  DiagramCheck lastCheck() const { return lastCheck_; }
  // Read-only views of the state the windows show.
  const DiagramDefinition& diagram() const { return session_.diagram; }
  const TableHeader& header() const { return session_.table.header; }
  const SpiderState& spider() const { return session_.spider; }
  const AssignmentState& assignment() const { return session_.assignment; }
  const SymbolShapes& shapes() const { return session_.shapes; }

  // The Step-3 tools that add samples to the table; they come before the first draw.
  // The number of points as typed: a whole number from 0 to 1000; empty for the default.
  Status AddMixingLine(int sampleA, int sampleB, std::string_view pointCount = {});
  // A mixing line picked end by end: the ends cleared; the sample of point `pointNo` taken as
  // the first (0) or second (1) end (false on a spider diagram, for no such point, or for a
  // first end after the second); the number of points between them (kept until changed); the
  // line made from the two ends (its number, 0 without both; the ends are cleared); and a line
  // of the list deleted by its name ("Mix3"; false when no such line is listed).
  void ClearMixingEnds();
  bool PickMixingEnd(int pointNo, int which);
  void SetMixingPointCount(int count);
  int AddPickedMixingLine();
  bool DeleteMixingLine(std::string_view name);
  Status AddReferences(const std::vector<std::string>& names);
  // The references panel: the list items of "References.Txt" (j, "-", name) read afresh;
  // `readable` false when the file cannot be read, `badNumber` when a bad number was said.
  struct ReferenceItems {
    bool readable = false;
    bool badNumber = false;
    std::vector<std::string> items;
  };
  ReferenceItems OpenReferences();
  // "Draw" and "Supress" for the references at these list positions.
  Status DrawReferenceItems(const std::vector<int>& positions);
  Status SuppressReferenceItems(const std::vector<int>& positions);

  // The first draw on a canvas, with its progress in drawn symbols and texts (a cancel stops
  // the drawing and leaves the view and the points as they were); or headless on a surface of
  // that size (no pixels).
  Status FirstDraw(Canvas& canvas, bool legends = true, const Progress& progress = {});
  void FirstDrawHeadless(int width, int height);

  // The Step-3 tools after the first draw.
  Result<GridLoad> LoadGrid(const std::string& name);
  // The grids panel: the names of the catalogue's grids that fit the diagram, the grid taken
  // away ("Cancel"), and whether the PostScript export includes a loaded grid.
  std::vector<std::string> FittingGrids();
  void UnloadGrid();
  void ShowGridInExport(bool shown);
  // Each sample of the table on the built-in grid `name`: its position from the grid's own
  // expressions and the field holding it. A grid of the catalogue with a picture only, a grid
  // without fields and an unknown name fail with a message naming the grids that classify.
  Result<Classification> Classify(const std::string& gridName, const Progress& progress = {});
  Status SetLimits(const LimitValues& limits);
  // One limit set as the limited boxes commit it (SetLimit of plot/tools.h): false, with
  // nothing changed, when the axis cannot take the value.
  bool SetLimit(LimitSide limit, double value);
  // "Ok" of the limited boxes: each limit given set where the axis takes it, the barb scales
  // left as they are; the drawn range follows the limits.
  void ConfirmLimits(const LimitValues& limits);
  Status SetTriangle(int xLimit, int yLimit, int size);
  bool ZoomToArea(const PixelRect& area);
  std::optional<Identified> Identify(int x, int y) const;
  // Deletes the samples; returns the sample numbers that are no point of the diagram.
  std::vector<int> DeleteSamples(const std::vector<int>& sampleNumbers);
  bool DeletePoint(int pointNo);
  Status ShowOnlyClasses(int item, const std::vector<std::string>& classes);
  // The plot selection's lists filled for picking the ends of a mixing line: no label columns.
  const PlotSelectionBox& OpenMixingSelection();
  // The plot selection box: filled from the point set; a row clicked in a name-item list, a new
  // state of the label or value-label list (the lists kept together); "Continue"; and the class
  // filter of the legend lists (one entry per class row; empty leaves that role alone).
  const PlotSelectionBox& OpenPlotSelection();
  void ClickSelectionRow(int row, bool selected);
  void ClickLabelRows(const std::vector<bool>& state);
  void ClickValueRows(const std::vector<bool>& state);
  void ContinueSelection();
  void FilterLegendClasses(const std::vector<bool>& symbolRows, const std::vector<bool>& colorRows);
  Status Regression(const RegressionRequest& request);
  // The regression tool started (active, its limits off) and stopped (no line shown); the
  // lines made stay.
  void StartRegression();
  void StopRegression();
  void Initialize();
  void Restore();
  // "BkGround": the next background color; or steps until `color` shows.
  void NextBackground();
  bool BackgroundTo(ColorRef color);
  // "New Diag": the tools' state freed for the next diagram.
  void NewDiagram();

  // The barb patterns of the barb-mode panel for an axis; it serves the linear axes of binary
  // diagrams only, so the list is empty for the others.
  enum class Axis { X, Y };
  std::vector<std::string> BarbPatterns(Axis axis) const;

  // ---- The Step-3 window's controls ----
  // "LabName" / "LabVars": label names or values on or off; false, with nothing changed, when
  // the diagram has no label item (no variable label).
  bool ToggleLabelNames();
  bool ToggleLabelValues();
  // The diagram rectangle recomputed for a surface of this size (a resized window, a changed
  // square frame); the next draw uses it.
  void FitToSurface(int width, int height);
  // The rows of the symbol and color legend panels.
  Legends LegendRows() const;
  // The unit label of a linear binary axis; empty for other axes.
  std::string UnitLabel(Axis axis) const;
  // The limits of the window as the limited boxes edit them: the active limits shown (the
  // drawn range follows them, each barb candidate list reselected on its interval count); the
  // square frame set (the spider box's "Enlarge" too); an interval count chosen for an axis's
  // barbs, one the axis's candidates offer (false, with nothing changed, otherwise).
  const AxisLimits& ShowActiveLimits();
  void SetSquareFrame(bool square);
  bool SetIntervalCount(Axis axis, int count);
  // The previews of the limited boxes, on their own paint boxes: the barbs over the active
  // limits with, on the union of the limits and the data extent, the extent framed in black
  // and the limits in lime; the sub-triangle in lime over the triangle's tenth grid.
  void DrawLimitPreview(Canvas& canvas);
  void DrawTrianglePreview(Canvas& canvas) const;
  // Where a drag on the diagram may go: the plot frame of the last draw (a ternary diagram's
  // whole frame rectangle). ZoomToArea takes the rectangle dragged.
  PixelRect DragArea() const;

  // ---- Read-only views of the state the Step-3 window, its panels and the store show ----------
  // (diagram(), shapes(), paths() and assignment() above serve them too.)
  const ViewState& view() const { return session_.view; }
  const AnalysisState& analysis() const { return session_.analysis; }

  // Draws the diagram as it stands: the grid under it, the diagram, then the regression lines.
  void Draw(Canvas& canvas, bool legends = true);
  // The same headless on a surface of that size: the view and the points' screen positions as
  // the window would show them after the tools.
  void RedrawHeadless(int width, int height);

  // Profiles. SaveProfile checks the diagram as Draw does and writes the profile's files into
  // "Memory/<data file>/<folder named after the diagram>", replacing those of an earlier save
  // of the same name; nothing is written when the check or the folder's name fails. The clock
  // gives the date and time of the name (none: the system's).
  Result<fs::path> SaveProfile(const ProfileClock& clock = {});
  // A "Setup.Qmf" chosen: the profile mode on, its folder and data file taken as the next
  // import's.
  Result<OpenedProfile> OpenProfile(const fs::path& setupFile);
  // The roles, classes, lists, kind, variable kind and expressions or spider choice of the
  // profile in `folder`, onto the table imported now. A spider profile without its list files
  // fails after its message; other missing files leave their choice empty.
  Status RestoreProfile(const fs::path& folder);

  // PostScript, HP-GL or a picture. A failed or cancelled export leaves the target's folder as
  // it was.
  Result<ExportResult> Export(const ExportRequest& request);

  // ---- The store panels: the current print police edited one control at a time ----------------
  // (workflow_police.cpp). Export writes what they leave when given CurrentPoliceFields().
  enum class PoliceSize { Height, Width, Module };
  // A store format chosen: on a new diagram the police list loaded, then the current police
  // filled from the diagram and the contour thickness held aside. A failure has been said.
  Status OpenStore(ExportMode mode);
  ExportMode storeMode() const { return session_.exporting.mode; }
  const PoliceList& polices() const { return session_.exporting.polices; }
  // One field from its text, as --set takes it; an error text (nothing changed) or "".
  std::string SetPoliceFieldText(std::string_view field, std::string_view value);
  // The title of the police and of the diagram, cut as the police keeps it.
  void SetStoreTitle(std::string_view cp1252);
  // The automatic contour thickness on (from the symbol size now) or off (the held value back).
  void SetContourAuto(bool on);
  // A size committed, then the rules that keep height, width and spider module together.
  Status CommitPoliceSize(PoliceSize which, double value);
  // "Square" on: the height follows the width (on a spider diagram through the module).
  void SetSquare(bool square);
  // The saved polices: a line of the list made current, the current one saved under a name
  // (its own when empty), the current one deleted. False when nothing changed.
  void SelectPoliceEntry(int index);
  bool SavePoliceAs(std::string_view cp1252Name);
  bool DeleteCurrentPolice();
  // The three colours of the police panels: the New triple edited, then kept (the Current one
  // takes it; a kept background is switched on) or given up (it takes the Current one back).
  enum class PoliceColor { Background, Label, Function };
  void SetPoliceColor(PoliceColor which, const Rgb& color);
  void SettlePoliceColor(PoliceColor which, bool keepNew);
  // Every field of the current police as Export takes them.
  std::vector<std::pair<std::string, std::string>> CurrentPoliceFields() const;

 private:
  // The police and the fields an export asks for exist.
  Status CheckPoliceRequest(const ExportRequest& request);
  // What a store takes from the diagram into the current police.
  PoliceDiagramFacts StoreFacts() const;
  ImportContext ImportContextOf();
  Status ChangeReferences(const std::vector<int>& positions, bool draw);
  Status RestoreSpiderChoice(const Profile& profile);
  // The definition checked on a copy, so that a failure leaves it as the user left it; the
  // expressions keep their normalised texts whatever the check found (lastCheck_ says what).
  struct CheckedCopy {
    DiagramDefinition diagram;
    DefinitionChoices choices;
  };
  CheckedCopy CheckOnCopy();
  // The path file and the settings read for the next data set.
  void ReadSetup();
  Result<ImportReport> ImportSteps(const fs::path& file, const ImportRequest& request);

  fs::path root_;
  Dialogs& dialogs_;
  LastMessage said_{dialogs_};  // what the operations show, through the front end's dialogs
  WorkflowPolicy policy_;
  Session session_;
  ReportView* reportView_ = nullptr;
  int formWidth_ = 1280;
  fs::path scratch_;  // a headless import's private folder, while it runs
  DefinitionChoices choices_;
  DiagramCheck lastCheck_ = DiagramCheck::Complete;
  bool installedRoot_ = false;
  ImportReport imported_;
};

}  // namespace qvx
