#include "prep/expression.h"

#include <algorithm>
#include <unordered_map>

#include "app/numbers.h"
#include "app/text.h"

namespace qvx {

const char* CompileErrorText(CompileError e) {
  // Gives the message for each error code; a value outside the enumerators falls through to the
  // empty string below.
  switch (e) {
    case CompileError::None:
      return "accepted";
    case CompileError::Empty:
      return "empty expression";
    case CompileError::TooLong:
      return "expression or token too long";
    case CompileError::Parentheses:
      return "unbalanced parentheses";
    case CompileError::ListMixed:
      return "'&' mixed with operators, parentheses, points or functions";
    case CompileError::UnknownName:
      return "unknown variable or function name";
    case CompileError::NameFollowedByText:
      return "variable name followed by other characters";
    case CompileError::TooManyRunTokens:
      return "more than 10 tokens in one name";
    case CompileError::TooManyGroups:
      return "more than 8 pairs of parentheses";
    case CompileError::StatementTooLong:
      return "statement longer than 255 characters";
    case CompileError::TooManyOperators:
      return "more than 44 operators in one statement";
    case CompileError::MisplacedOperator:
      return "misplaced operator";
    case CompileError::FunctionWithoutOperand:
      return "function without operand";
    case CompileError::MisplacedList:
      return "misplaced '&'";
    case CompileError::BadNumber:
      return "number out of range";
    case CompileError::EmptyGroup:
      return "empty parentheses";
  }
  return "";
}

namespace {

// Group stands for a statement already compiled from an inner pair of parentheses; its `index` is
// that statement's number.
enum class Lex { Var, Num, Op, Open, Close, List, Func, Group };

struct Lexeme {
  Lex kind;
  char ch = 0;      // operator, function code
  int index = 0;    // variable index or statement number
  std::string num;  // number text
};

// The characters that end a name run; everything else, spaces and digits included, belongs to the
// run.
bool IsBreak(char c) {
  return c == '(' || c == ')' || c == '*' || c == '+' || c == '-' || c == '/' || c == ':' ||
         c == '&';
}

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

bool IsFunctionCode(char c) {
  return c == kFuncExp || c == kFuncLog || c == kFuncLn;
}

// Variable names 1..N; the first of equal names wins.
class NameLookup {
 public:
  explicit NameLookup(const TableHeader& h) {
    // Variables are numbered from 1 and the count is clamped to 0..kMaxVariables; empty names are
    // skipped, and emplace keeps the first of equal names. The keys are views into the header's
    // strings, so the header must outlive this lookup.
    const int n = std::clamp(h.VariableCount, 0, kMaxVariables);
    for (int k = 1; k <= n; ++k) {
      const std::string& name = h.VariableNames[static_cast<std::size_t>(k)];
      if (!name.empty()) map_.emplace(name, k);
    }
  }
  int Find(std::string_view name) const {
    const auto it = map_.find(name);
    // 0 means no such variable, since indices start at 1.
    return it == map_.end() ? 0 : it->second;
  }

 private:
  std::unordered_map<std::string_view, int> map_;
};

// Splits a name run into variables and functions.
CompileError ConsumeRun(std::string_view rest, const NameLookup& names, std::vector<Lexeme>& out) {
  // Each pass either matches the whole remaining run as a variable and stops, or peels a function
  // name off its front. For example, with a variable named "SiO2", the run "LnExpSiO2" gives Ln,
  // Exp, then that variable.
  int count = 0;
  while (!rest.empty()) {
    if (++count > kMaxRunTokens) return CompileError::TooManyRunTokens;
    if (const int k = names.Find(rest)) {
      out.push_back({Lex::Var, 0, k, {}});
      return CompileError::None;
    }
    // This prefix test comes before the function names, so a variable that is a proper prefix of
    // the run rejects it even where a function spelling would match.
    for (std::size_t len = 1; len < rest.size(); ++len)
      if (names.Find(rest.substr(0, len)) != 0) return CompileError::NameFollowedByText;
    const std::string_view two = rest.substr(0, 2);
    const std::string_view three = rest.substr(0, 3);
    // Only the three spellings listed for each function are recognised; any other text is an
    // unknown name.
    if (rest.size() >= 2 && (two == "LN" || two == "Ln" || two == "ln")) {
      out.push_back({Lex::Func, kFuncLn, 0, {}});
      rest.remove_prefix(2);
    } else if (rest.size() >= 3 && (three == "Exp" || three == "EXP" || three == "exp")) {
      out.push_back({Lex::Func, kFuncExp, 0, {}});
      rest.remove_prefix(3);
    } else if (rest.size() >= 3 && (three == "LOG" || three == "Log" || three == "log")) {
      out.push_back({Lex::Func, kFuncLog, 0, {}});
      rest.remove_prefix(3);
    } else {
      return CompileError::UnknownName;
    }
  }
  return CompileError::None;
}

// Splits the text into lexemes of parentheses, '&', operators, numbers and name runs; stops at the
// first error.
CompileError Tokenise(std::string_view s, const NameLookup& names, std::vector<Lexeme>& out) {
  std::size_t pos = 0;
  while (pos < s.size()) {
    const char c = s[pos];
    if (IsBreak(c)) {
      // A leading '&', ')', '*', '+' or '/' is dropped.
      if (pos == 0 && (c == '&' || c == ')' || c == '*' || c == '+' || c == '/')) {
        ++pos;
        continue;
      }
      // Any other break character (+, -, *, /, and ':' if one remains) becomes an operator lexeme.
      if (c == '(') {
        out.push_back({Lex::Open, c, 0, {}});
      } else if (c == ')') {
        out.push_back({Lex::Close, c, 0, {}});
      } else if (c == '&') {
        out.push_back({Lex::List, c, 0, {}});
      } else {
        out.push_back({Lex::Op, c, 0, {}});
      }
      ++pos;
    } else if (IsDigit(c)) {
      // The longest prefix that reads as digits with at most one decimal point.
      std::size_t j = pos;
      while (j < s.size() && IsDigit(s[j])) ++j;
      if (j < s.size() && s[j] == '.') {
        ++j;
        while (j < s.size() && IsDigit(s[j])) ++j;
      }
      // The length limit on number text is kTokenCapacity - 6.
      if (j - pos > kTokenCapacity - 6) return CompileError::TooLong;
      out.push_back({Lex::Num, 0, 0, std::string(s.substr(pos, j - pos))});
      pos = j;
    } else {
      std::size_t j = pos;
      while (j < s.size() && !IsBreak(s[j])) ++j;
      const CompileError e = ConsumeRun(s.substr(pos, j - pos), names, out);
      if (e != CompileError::None) return e;
      pos = j;
    }
  }
  return CompileError::None;
}

// Checks the shape of one statement's tokens: operands and operators alternate (two operands
// in a row multiply), a sign only in front of the first operand, a function only in front of
// an operand, '&' only in the list form.
CompileError CheckStatement(const std::vector<Lexeme>& group, bool listForm) {
  // The list form accepts variables, numbers and '&' in any order; '&' at the start or twice in a
  // row is not rejected here.
  if (listForm) {
    for (const Lexeme& t : group)
      if (t.kind != Lex::Var && t.kind != Lex::Num && t.kind != Lex::List)
        return CompileError::ListMixed;
    return CompileError::None;
  }
  // Tracks whether an operand has been seen, whether an operator or function still waits for its
  // operand, and counts operators, implicit products included, for the kMaxStatementOperators
  // limit.
  bool seenOperand = false;
  bool expectOperand = false;  // an operator waits for its right operand
  bool pendingFunc = false;
  bool signed_ = false;
  int operators = 0;
  for (std::size_t i = 0; i < group.size(); ++i) {
    const Lexeme& t = group[i];
    switch (t.kind) {
      case Lex::Op:
        if (pendingFunc) return CompileError::FunctionWithoutOperand;
        if (!seenOperand) {
          if (i != 0 || (t.ch != '+' && t.ch != '-')) return CompileError::MisplacedOperator;
          signed_ = true;
          break;
        }
        if (expectOperand) return CompileError::MisplacedOperator;
        expectOperand = true;
        ++operators;
        break;
      case Lex::Func:
        // A function right after an operand counts as an implicit product, e.g. "2 Ln x" counts
        // one operator.
        if (seenOperand && !expectOperand && !pendingFunc) ++operators;  // implicit product
        if (seenOperand) expectOperand = true;
        pendingFunc = true;
        break;
      case Lex::List:
        return CompileError::MisplacedList;
      default:                                           // operand
        // Two operands in a row, e.g. "2x", count one implicit '*', which EvaluateFunction applies
        // as the default operator.
        if (seenOperand && !expectOperand) ++operators;  // implicit product
        seenOperand = true;
        expectOperand = false;
        pendingFunc = false;
        break;
    }
  }
  if (pendingFunc) return CompileError::FunctionWithoutOperand;
  // A trailing operator, or a lone sign with no operand, is misplaced.
  if (expectOperand || (signed_ && !seenOperand)) return CompileError::MisplacedOperator;
  if (operators > kMaxStatementOperators) return CompileError::TooManyOperators;
  return CompileError::None;
}

std::string StatementText(int number, const std::vector<Lexeme>& group) {
  // The slot text is the group mark, the statement digit, then space-separated tokens. Variables
  // appear as their index and numbers always carry a '.', so decoding tells them apart. For
  // example, statement 1 holding {Var 3, '*', Num "2"} gives the mark, '1', " 3 * 2.0".
  std::string s;
  s += kGroupMark;
  // A single digit character, so statement numbers stay below 10.
  s += static_cast<char>('0' + number);
  for (const Lexeme& t : group) {
    s += ' ';
    switch (t.kind) {
      case Lex::Var:
        s += std::to_string(t.index);
        break;
      case Lex::Num:
        s += t.num;
        if (t.num.find('.') == std::string::npos) s += ".0";
        break;
      case Lex::Group:
        s += kGroupMark;
        s += static_cast<char>('0' + t.index);
        break;
      default:
        s += t.ch;
        break;
    }
  }
  return s;
}

CompileError Compile(std::string& text, CompiledFunction& target, const TableHeader& header) {
  // Parenthesis balance is checked on the whole text before tokenising; a ')' that closes nothing
  // fails at once.
  target = CompiledFunction{};
  if (text.size() > kExpressionCapacity) return CompileError::TooLong;
  // These replacements change the caller's text as well as the compiled form.
  std::replace(text.begin(), text.end(), ':', '/');
  std::replace(text.begin(), text.end(), ',', '.');
  if (text.find_first_of("()") != std::string::npos) {
    int depth = 0;
    for (const char c : text) {
      if (c == '(') ++depth;
      if (c == ')' && --depth < 0) return CompileError::Parentheses;
    }
    if (depth != 0) return CompileError::Parentheses;
  }
  // A single '&' anywhere switches the whole expression to the list form, which tolerates none of
  // the listed characters.
  const bool listForm = text.find('&') != std::string::npos;
  if (listForm &&
      text.find_first_of(std::string_view("()+-*/.\x05\x0B\x0C", 11)) != std::string::npos)
    return CompileError::ListMixed;

  const NameLookup names(header);
  std::vector<Lexeme> t;
  if (const CompileError e = Tokenise(text, names, t); e != CompileError::None) return e;
  if (t.empty()) return CompileError::Empty;

  int n = 0;
  while (!t.empty()) {
    // The innermost group is the first ')' and the last '(' before it. For "a*(b+(c))", {c}
    // becomes statement 1, then "b+" followed by that group becomes statement 2, then "a*"
    // followed by group 2 becomes statement 3.
    const auto close =
        std::find_if(t.begin(), t.end(), [](const Lexeme& x) { return x.kind == Lex::Close; });
    auto open = t.end();
    for (auto it = t.begin(); it != close; ++it)
      if (it->kind == Lex::Open) open = it;
    // With no ')' left, the whole remaining list is the final statement, and the loop ends after
    // it.
    const auto first = open == t.end() ? t.begin() : open + 1;
    const std::vector<Lexeme> group(first, close);
    // "()" would stand for 0: always a slip, never meant.
    if (group.empty() && open != t.end()) return CompileError::EmptyGroup;
    // At most kMaxParenthesisPairs groups plus the outer statement.
    if (++n > kMaxParenthesisPairs + 1) return CompileError::TooManyGroups;
    if (const CompileError e = CheckStatement(group, listForm); e != CompileError::None) return e;
    std::string slot = StatementText(n, group);
    if (slot.size() > kStatementCapacity) return CompileError::StatementTooLong;
    // Slot n-1 holds statement n; the closing slot goes right after the last one.
    target.Slots[static_cast<std::size_t>(n - 1)] = std::move(slot);
    if (open != t.end()) {
      const auto at = t.erase(open, close + 1);
      t.insert(at, Lexeme{Lex::Group, 0, n, {}});
    } else {
      t.clear();
    }
  }
  target.Slots[static_cast<std::size_t>(n)] = std::string{kGroupMark, '0'};
  // Decoding re-reads the numbers, so a number it cannot parse shows as BadNumber.
  if (!DecodeCompiledFunction(target)) return CompileError::BadNumber;
  return CompileError::None;
}

}  // namespace

bool CompileFunction(std::string& text, CompiledFunction& target, const TableHeader& header,
                     CompileError* error) {
  // On failure, both the caller's text and the target are reset; `error` may be null.
  const CompileError e = Compile(text, target, header);
  if (error != nullptr) *error = e;
  if (e != CompileError::None) {
    text.clear();
    target = CompiledFunction{};
    return false;
  }
  return true;
}

bool DecodeCompiledFunction(CompiledFunction& f) {
  // Slots are read in order. Numbers must run 1, 2, 3, ..., a Group token may only name an earlier
  // statement, and the list ends at a closing slot of exactly two characters that follows at least
  // one statement.
  f.statements.clear();
  f.isList = false;
  int expected = 1;
  for (const std::string& slot : f.Slots) {
    if (slot.empty()) break;
    if (slot.size() < 2 || slot[0] != kGroupMark || !IsDigit(slot[1])) return false;
    const int number = slot[1] - '0';
    if (number == 0) {
      if (slot.size() != 2) return false;
      return !f.statements.empty();
    }
    if (number != expected++) return false;
    CompiledStatement st;
    st.number = number;
    std::size_t pos = 2;
    while (pos < slot.size()) {
      if (slot[pos] != ' ') return false;
      // A token runs from after the space to the next space or the end of the slot.
      const std::size_t end = std::min(slot.find(' ', pos + 1), slot.size());
      const std::string_view tok = std::string_view(slot).substr(pos + 1, end - pos - 1);
      pos = end;
      ExprToken x;
      if (tok.size() == 2 && tok[0] == kGroupMark && IsDigit(tok[1])) {
        x.kind = ExprTokenKind::Group;
        x.index = tok[1] - '0';
        if (x.index < 1 || x.index >= number) return false;
      } else if (tok.size() == 1 &&
                 (tok[0] == '+' || tok[0] == '-' || tok[0] == '*' || tok[0] == '/')) {
        x.kind = ExprTokenKind::Operator;
        x.op = tok[0];
      } else if (tok == "&") {
        x.kind = ExprTokenKind::ListSep;
        x.op = '&';
      } else if (tok.size() == 1 && IsFunctionCode(tok[0])) {
        x.kind = ExprTokenKind::Function;
        x.op = tok[0];
      } else if (tok.find('.') != std::string_view::npos) {
        if (tok.empty() || !IsDigit(tok[0])) return false;
        const auto v = ParseDecimal(tok);
        if (!v) return false;
        x.kind = ExprTokenKind::Number;
        x.number = *v;
      } else {
        // Anything else must be a variable index in 1..kMaxVariables.
        const auto k = ParseInteger(tok);
        if (!k || *k < 1 || *k > kMaxVariables) return false;
        x.kind = ExprTokenKind::Variable;
        x.index = *k;
      }
      st.tokens.push_back(x);
    }
    // Only the first statement decides the list form; a list expression compiles to that one
    // statement.
    if (f.statements.empty())
      f.isList = std::any_of(st.tokens.begin(), st.tokens.end(),
                             [](const ExprToken& x) { return x.kind == ExprTokenKind::ListSep; });
    f.statements.push_back(std::move(st));
  }
  // Reached when the slots run out, or an empty slot comes, before the closing slot.
  return false;  // no closing statement
}

CompileOutcome CompileOrWarn(std::string& text, CompiledFunction& target, const TableHeader& header,
                             Dialogs& dialogs, CompileError* error) {
  if (CompileFunction(text, target, header, error)) return CompileOutcome::Accepted;
  const Answer a = dialogs.Ask(Question::UnreadableFunction, kUnreadableCaption, kUnreadableText,
                               Buttons::OkCancel);
  // Cancel ends the program; any other answer only rejects this expression.
  return a == Answer::Cancel ? CompileOutcome::EndProgram : CompileOutcome::Rejected;
}

// ---- Editing aids ---------------------------------------------------------------------------

namespace {
bool EndsWithAny(const std::string& s, std::string_view set) {
  return !s.empty() && set.find(s.back()) != std::string_view::npos;
}
}  // namespace

void ActivateField(ExpressionField& field) {
  field.Confirmed = false;
}

void ClickVariable(ExpressionField& field, std::string_view name) {
  // When the text ends on an operand, the clicked name replaces the text instead of forming a
  // product with it.
  if (!field.Text.empty() && !EndsWithAny(field.Text, "()*+-/&")) field.Text.clear();
  field.Text = CutTo(field.Text + std::string(name), kExpressionCapacity);
  field.Confirmed = false;
}

void ClickOperator(ExpressionField& field, int item) {
  std::string& s = field.Text;
  // A trailing '&' in a text that also holds operators or parentheses cannot compile, so the text
  // is cleared first.
  if (!s.empty() && s.back() == '&' && s.find_first_of("+-*/()") != std::string::npos) s.clear();
  static constexpr char kChars[] = {'+', '-', '*', '/', '(', ')', '&'};
  // `item` indexes kChars directly, so the operator items must map to 0..6 in the order '+', '-',
  // '*', '/', '(', ')', '&'.
  if ((item >= kOpPlus && item <= kOpList) || item == kOpConfirm) {
    // Nothing is added to an empty text or after an operator, parenthesis, '&' or '='; confirming
    // is refused in the same cases.
    if (s.empty() || EndsWithAny(s, "&()*+-/=")) return;
    if (item == kOpConfirm) {
      field.Confirmed = true;  // '=' is appended and removed again at once
      return;
    }
    if (s.size() < kExpressionCapacity) s += kChars[item];
    field.Confirmed = false;
  } else if (item >= kOpExp && item <= kOpLn) {
    // A function after an operand gets a '*' in front, e.g. "x" with Exp gives "x*Exp(".
    if (!s.empty() && !EndsWithAny(s, "&()*+-/")) s += '*';
    s += item == kOpExp ? "Exp(" : item == kOpLog ? "log(" : "LN(";
    s = CutTo(s, kExpressionCapacity);
    field.Confirmed = false;
  }
}

void ChangeField(ExpressionField& field, std::string newText) {
  // TakeEnteredText sees the full new text before it is cut to kExpressionCapacity; a text of 2
  // characters or fewer is never confirmed.
  field.Confirmed = newText.size() > 2 && TakeEnteredText(newText);
  field.Text = CutTo(newText, kExpressionCapacity);
}

}  // namespace qvx
