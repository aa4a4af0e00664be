// Memorized profiles as workflow operations: the window's "Save Profile" buttons, Step 1's
// memorized start and the command line share them.
#include <algorithm>
#include <system_error>

#include "app/cp1252.h"
#include "app/files.h"
#include "app/text.h"
#include "prep/assignment.h"
#include "prep/spider.h"
#include "refdata/normlists.h"
#include "session/workflow.h"

namespace qvx {

namespace {

constexpr std::array<Role, 4> kRoles = {Role::Label, Role::Symbol, Role::Color, Role::Selector};

const std::string& HeaderOf(const TableHeader& h, bool on, int item) {
  const int i = on && item > 0 && item <= h.NameItemCount ? item : 0;
  return h.NameItemHeaders[static_cast<std::size_t>(i)];
}

// The role's flag and item, read only.
std::pair<bool, int> RoleOf(const DiagramDefinition& d, Role role) {
  switch (role) {
    case Role::Label:
      return {d.LabelOn, d.LabelItem};
    case Role::Symbol:
      return {d.SymbolOn, d.SymbolItem};
    case Role::Color:
      return {d.ColorOn, d.ColorItem};
    case Role::Selector:
      break;
  }
  return {d.SelectorOn, d.SelectorItem};
}

std::string Utf8(const fs::path& p) {
  return Cp1252ToUtf8(FromUtf8Arg(p.string()));
}

// The profile of the state as it stands after a complete check.
Profile ProfileOf(const Session& s, const DiagramDefinition& d, const DefinitionChoices& c) {
  const TableHeader& h = s.table.header;
  Profile p;
  DirFile dir{s.paths.DataFileName, s.paths.WorkingPath.string(), {}, {}};
  for (int i = 1; i <= h.NameItemCount; ++i)
    dir.nameItems.push_back(h.NameItemHeaders[static_cast<std::size_t>(i)]);
  for (int j = 1; j <= h.VariableCount; ++j)
    dir.variables.push_back(h.VariableNames[static_cast<std::size_t>(j)]);
  p.dirFile = std::move(dir);
  p.setup = true;
  const AssignmentState& a = s.assignment;
  for (std::size_t r = 0; r < kRoles.size(); ++r) {
    const auto [on, item] = RoleOf(d, kRoles[r]);
    if (!on) continue;
    p.classes[r] = RoleClasses(d, kRoles[r]);
    p.roleEntry[r] = item;
  }
  if (d.SymbolOn) {
    const SymbolList* list = a.CurrentSymbols();
    const std::int32_t index = list ? list->ListIndex : 0;
    p.symbolListMark = index;
    p.symbolList = index;
  }
  if (d.ColorOn) {
    const auto i = static_cast<std::size_t>(a.currentColorList);
    p.colorList = i < a.colorLists.size() ? a.colorLists[i].ListIndex : 0;
  }
  if (d.KindChosen()) {
    DiagTypeBlock block;
    block.flags = FlagsOfKind(d.Kind);
    block.further = d.FurtherFlags;
    block.texts = {d.FuncX, d.TypedX, d.FuncY, d.TypedY, d.FuncZ, d.TypedZ, d.SpiderText};
    p.diagType = block;
  }
  if (d.VariableKindChosen)
    p.varType = VarTypeFlags{d.MetalX, d.MetalY, d.MetalZ, d.CationX, d.CationY, d.CationZ};
  p.screenColors = FourIntegers{s.settings.BackgroundColor, s.settings.GridColor,
                                s.settings.BorderLineColor, s.settings.NameAxesColor};
  if (d.IsSpider()) {
    const NormalisationList& l = s.spider.current;
    p.spiderListNo = l.ListNo;
    p.spiderListCode = l.ListCode;
    p.spiderListMark = l.ListNo;
    ShownFlags shown{};
    std::copy(l.Shown.begin(), l.Shown.end(), shown.begin());
    p.spiderShown = shown;
  } else {
    p.expressions = std::vector<std::string>{c.x, c.y, c.z};
  }
  if (s.flags.ExcelWorkbook) p.selection = s.import.Selection;
  return p;
}

ProfileNameParts NameOf(const Session& s, const DiagramDefinition& d, const DefinitionChoices& c,
                        const ProfileTime& when) {
  const TableHeader& h = s.table.header;
  ProfileNameParts n;
  n.when = when;
  n.nameItems = h.NameItemCount;
  n.variables = h.VariableCount;
  n.symbolHeader = HeaderOf(h, d.SymbolOn, d.SymbolItem);
  n.colorHeader = HeaderOf(h, d.ColorOn, d.ColorItem);
  n.kind = d.Kind;
  n.x = c.x;
  n.y = c.y;
  n.z = c.z;
  if (d.IsSpider()) {
    const NormalisationList& l = s.spider.current;
    n.spiderList = l.DisplayName.empty() ? l.ListCode : l.DisplayName;
    for (int i = 1; i <= l.ElementCount && i <= kMaxSpiderElements; ++i)
      if (l.Shown[static_cast<std::size_t>(i)])
        n.spiderElements.push_back(l.Elements[static_cast<std::size_t>(i)]);
  }
  return n;
}

// A file of the profile folder, found in any letter case.
ProfileReader FolderReader(const fs::path& folder) {
  return [folder](const std::string& name) {
    return ReadFileBytes(FindCaseInsensitive(folder, name));
  };
}

}  // namespace

Result<fs::path> DiagramWorkflow::SaveProfile(const ProfileClock& clock) {
  Session& s = session_;
  // The check of Draw, on copies: a failure leaves the definition as the user left it.
  CheckedCopy checked = CheckOnCopy();
  DiagramDefinition& d = checked.diagram;
  const DefinitionChoices& choices = checked.choices;
  if (lastCheck_ != DiagramCheck::Complete)
    return Fail(Problem::Input, "the diagram definition is incomplete: no profile was saved");
  PrepareTitles(d, s.table.header, choices.x, choices.y, choices.z);

  const ProfileTime when = clock ? clock() : LocalProfileTime();
  const std::string name = ProfileFolderName(NameOf(s, d, choices, when));
  // Names come from the data file and the expressions: none may lead out of "Memory".
  for (const auto& [what, part] :
       {std::pair<const char*, std::string>{"data file", s.paths.DataFileName},
        {"profile folder", name}}) {
    const std::string why = UnsafeFolderName(part);
    if (!why.empty()) {
      const std::string message = std::string("The ") + what + " name \"" + part +
                                  "\" cannot name a folder in Memory (" + why +
                                  "): no profile was saved";
      said_.Inform(kProfileCaution, message);
      return Fail(Problem::Input, Cp1252ToUtf8(message));
    }
  }
  const fs::path memory = s.paths.MemoryPath.empty() ? root_ / "Memory" : s.paths.MemoryPath;
  const fs::path folder = memory / s.paths.DataFileName / Cp1252ToUtf8(name);
  std::error_code ec;
  fs::create_directories(folder, ec);
  if (ec || !IsDirectory(folder)) {
    const std::string message = "Input/output error: the profile folder " + Utf8(folder) +
                                " cannot be created (" + ec.message() + ")";
    said_.Inform(kProfileCaution, Utf8ToCp1252(message));
    return Fail(Problem::Input, message);
  }

  const ProfileFiles files = EncodeProfile(ProfileOf(s, d, choices));
  for (const auto& [file, bytes] : files) {
    const Status written = WriteFileAtomic(folder / file, bytes);
    if (!written) {
      const std::string message = "Input/output error: " + file + ": " + written.failure().message;
      said_.Inform(kProfileCaution, Utf8ToCp1252(message));
      return Fail(Problem::Input, message);
    }
  }
  // A file of an earlier save that this one does not write would bring back a role or a
  // choice the diagram no longer has.
  for (const std::string& file : ProfileFileNames()) {
    bool written = false;
    for (const auto& f : files) written = written || f.first == file;
    if (!written) fs::remove(FindCaseInsensitive(folder, file), ec);
  }
  s.diagram = std::move(d);
  choices_ = std::move(choices);
  s.flags.ProfileMode = true;
  s.paths.ProfileFolder = folder;
  return folder;
}

Result<OpenedProfile> DiagramWorkflow::OpenProfile(const fs::path& setupFile) {
  Session& s = session_;
  OpenedProfile opened;
  opened.folder = setupFile.parent_path();
  const Profile p = DecodeProfile(FolderReader(opened.folder));
  if (!p.dirFile)
    return Fail(Problem::Input, "no readable DirFile.Ini in " + Utf8(opened.folder), Subject::File);
  // The data file's name is a name, not a way into another folder.
  if (const std::string why = UnsafeFolderName(p.dirFile->dataFileName); !why.empty())
    return Fail(Problem::Input,
                "DirFile.Ini in " + Utf8(opened.folder) + " names no data file (" + why + ")",
                Subject::File);
  s.flags.ProfileMode = true;
  s.paths.ProfileFolder = opened.folder;
  s.paths.DataFileName = p.dirFile->dataFileName;
  s.paths.WorkingPath = p.dirFile->dataFolder;
  s.paths.SelectedFile = s.paths.WorkingPath / s.paths.DataFileName;
  opened.dataFile = s.paths.SelectedFile;
  opened.selection = p.selection;
  std::error_code ec;
  if (!fs::is_regular_file(opened.dataFile, ec))
    opened.dataFileMissing = "The data file of this profile, " + Utf8(opened.dataFile) +
                             ", is not there any more: please select it again.";
  return opened;
}

Status DiagramWorkflow::RestoreProfile(const fs::path& folder) {
  Session& s = session_;
  DiagramDefinition& d = s.diagram;
  const TableHeader& h = s.table.header;
  const Profile p = DecodeProfile(FolderReader(folder));
  if (s.assignment.symbolLists.empty() || s.assignment.colorLists.empty())
    (void)LoadSymbolsAndColors();
  AssignmentState& a = s.assignment;

  // 1 to 4: the roles, their classes and their lists.
  for (std::size_t r = 0; r < kRoles.size(); ++r) {
    const Role role = kRoles[r];
    int& list = choices_.roleItems[r];
    ClassSelection& box = choices_.classesKept[r];
    if (p.roleEntry[r]) list = *p.roleEntry[r];
    const int item = list;
    // A missing class file, or an entry the table does not have, leaves the role off.
    if (!p.classes[r] || p.classes[r]->empty() || item < 1 || item > h.NameItemCount) {
      RoleOn(d, role) = false;
      RoleClasses(d, role).clear();
      list = 0;
      box.clear();
      continue;
    }
    RoleOn(d, role) = true;
    RoleItem(d, role) = item;
    ItemClassList& restored = RoleClasses(d, role) = *p.classes[r];
    // Labels style nothing: the samples of another table keep their names, as new classes
    // included. The other roles keep the stored classes only; a sample of a class the profile
    // does not know is not drawn.
    if (role == Role::Label) {
      for (ItemClass& c : BuildClassList(s.table, item, role, d.SignificantChars)) {
        if (FindClass(restored, c.Name, d.SignificantChars) >= 0) continue;
        c.Rank = c.Selected = static_cast<std::int32_t>(restored.size()) + 1;
        restored.push_back(std::move(c));
      }
    }
    // The class box as the user left it: nothing selected when every class was included by
    // default, else the included classes selected.
    box.clear();
    const ItemClassList& classes = restored;
    const bool byDefault = std::all_of(classes.begin(), classes.end(), [](const ItemClass& c) {
      return c.Selected != 0 && !c.Chosen;
    });
    if (!byDefault)
      for (const ItemClass& c : classes) box.push_back(c.Selected != 0);
  }
  // The lists by their place in the list boxes; the classes keep their stored symbols.
  if (d.SymbolOn && p.symbolList) {
    for (std::size_t i = 0; i < a.symbolLists.size(); ++i)
      if (a.symbolLists[i].ListIndex == *p.symbolList) a.currentSymbolList = static_cast<int>(i);
    ClearMarks(a);
  }
  if (d.ColorOn && p.colorList) {
    for (std::size_t i = 0; i < a.colorLists.size(); ++i)
      if (a.colorLists[i].ListIndex == *p.colorList) SelectColorList(a, static_cast<int>(i));
  }
  a.symbolModeApplied = a.colorModeApplied = true;

  // 5: the kind and the definition block.
  if (p.diagType) {
    qvx::SetDiagramKind(d, KindOfFlags(p.diagType->flags));
    d.FurtherFlags = p.diagType->further;
    const auto& t = p.diagType->texts;
    d.FuncX = t[0];
    d.TypedX = t[1];
    d.FuncY = t[2];
    d.TypedY = t[3];
    d.FuncZ = t[4];
    d.TypedZ = t[5];
    d.SpiderText = t[6];
    // The export's "new diagram" state stays as it is: cleared here, the first store of the
    // restored diagram would keep the last police and size the spider diagram differently
    // from the diagram that was saved.
    s.view.SquareFlag = true;
  } else {
    qvx::SetDiagramKind(d, DiagramKind::None);
  }
  choices_.spiderListChosen = false;

  // 6: the spider choice.
  if (d.IsSpider()) {
    if (Status spider = RestoreSpiderChoice(p); !spider) return spider;
  }

  // 7: the variable kind, as a click gives it.
  if (p.varType) {
    const VarTypeFlags& v = *p.varType;
    SetVariableKind(v[3] ? VariableKind::NbCat : v[0] ? VariableKind::Metal : VariableKind::Oxide);
  }

  // 8: the expressions; one that does not compile on this table is emptied.
  choices_.x.clear();
  choices_.y.clear();
  choices_.z.clear();
  if (p.expressions && !d.IsSpider()) {
    const std::vector<std::string>& lines = *p.expressions;
    std::string* fields[] = {&choices_.x, &choices_.y, &choices_.z};
    for (std::size_t i = 0; i < 3; ++i) {
      if (i == 2 && !d.IsTernary()) break;
      std::string text = i < lines.size() ? lines[i] : std::string();
      CompiledFunction compiled;
      if (text.empty() || !CompileFunction(text, compiled, h)) text.clear();
      *fields[i] = text;
    }
  }
  const bool missing = !d.IsSpider() && (choices_.x.empty() || choices_.y.empty() ||
                                         (d.IsTernary() && choices_.z.empty()));
  lastCheck_ = !d.KindChosen() || missing ? DiagramCheck::Incomplete : DiagramCheck::Complete;
  s.points = PointSet{};
  return Done{};
}

Status DiagramWorkflow::RestoreSpiderChoice(const Profile& p) {
  Session& s = session_;
  const auto stop = [&](const char* file) -> Status {
    const std::string message = std::string("Quorvix stopped, File ") + file + " not found";
    said_.Inform(kProfileCaution, message);
    return Fail(Problem::Input, message, Subject::SpiderList);
  };
  if (!p.spiderListNo) return stop("NumListRee.Spd");
  if (!p.spiderListCode) return stop("NameListRee.Spd");
  if (!p.spiderListMark) return stop("ListRee.Spd");
  SpiderState& sp = s.spider;
  NormalisationLoad load = LoadNormalisationLists(s.paths.ExePath, said_);
  if (!load.ok) return Fail(Problem::Input, "the spider lists cannot be read", Subject::SpiderList);
  sp.lists = std::move(load.lists);
  sp.userChose = false;
  const std::string& code = *p.spiderListCode;
  const auto at = static_cast<std::size_t>(*p.spiderListNo - 1);
  int index = -1;
  if (*p.spiderListNo >= 1 && at < sp.lists.size() && sp.lists[at].ListCode == code)
    index = static_cast<int>(at);
  for (std::size_t i = 0; i < sp.lists.size() && index < 0; ++i)
    if (sp.lists[i].ListCode == code) index = static_cast<int>(i);
  if (index < 0) {
    said_.Inform(kProfileCaution, kSpiderListChanged);
    // The list is known by the code the profile stored: its elements are those at the stored
    // place of the list file, where the renamed list most likely stands.
    NormalisationList added =
        at < sp.lists.size() && *p.spiderListNo >= 1 ? sp.lists[at] : NormalisationList{};
    added.ListCode = code;
    added.DisplayName = code;
    added.ListNo = static_cast<int>(sp.lists.size()) + 1;
    sp.lists.push_back(std::move(added));
    index = static_cast<int>(sp.lists.size()) - 1;
  }
  SelectSpiderList(sp, s.diagram, s.table.header, index, /*byUser=*/false);
  if (p.spiderShown) {
    std::vector<bool> shown;
    for (int i = 1; i <= sp.current.ElementCount; ++i)
      shown.push_back((*p.spiderShown)[static_cast<std::size_t>(i)]);
    qvx::SetShownElements(sp, shown);
  }
  choices_.spiderListChosen = true;
  return Done{};
}

}  // namespace qvx
