// The expression language of the X, Y and Z axes: compiling a typed expression into statements,
// and the editing aids of the three expression fields.
//
// A CompiledFunction keeps the statements in their textual slot form (the form the rest of the
// program and the tests reason about) and, decoded from it once, a token program that the
// evaluator walks for every sample without allocating.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "app/dialogs.h"
#include "app/sample_table.h"

namespace qvx {

inline constexpr int kFunctionSlots = 11;
inline constexpr std::size_t kStatementCapacity = 255;
inline constexpr std::size_t kExpressionCapacity = 255;
inline constexpr std::size_t kTokenCapacity = 80;
inline constexpr int kMaxParenthesisPairs = 8;
inline constexpr int kMaxRunTokens = 10;
inline constexpr int kMaxStatementOperators = 44;

// Marks a statement's result slot and a group reference (followed by one digit).
inline constexpr char kGroupMark = '\x9F';
// Function codes inside statements.
inline constexpr char kFuncExp = '\x05';
inline constexpr char kFuncLog = '\x0B';  // decimal logarithm
inline constexpr char kFuncLn = '\x0C';   // natural logarithm

inline constexpr const char* kUnreadableCaption = "Unreadable Function";
inline constexpr const char* kUnreadableText = "Rewrite Unreadable Function";

enum class ExprTokenKind : std::uint8_t {
  Variable,  // index: variable 1..128
  Number,    // number
  Group,     // index: statement 1..9 whose result it stands for
  Operator,  // op: '+', '-', '*', '/'
  Function,  // op: kFuncExp, kFuncLog or kFuncLn
  ListSep,   // '&'
};

struct ExprToken {
  ExprTokenKind kind = ExprTokenKind::Number;
  char op = 0;
  int index = 0;
  double number = 0;
};

struct CompiledStatement {
  int number = 0;  // 1..9
  std::vector<ExprToken> tokens;
};

struct CompiledFunction {
  // Slot texts, filled from slot 0 upward; the first empty slot ends the array.
  std::array<std::string, kFunctionSlots> Slots;
  // Decoded from Slots (closing statement excluded).
  std::vector<CompiledStatement> statements;
  // The first statement holds '&': the list form.
  bool isList = false;

  bool empty() const { return statements.empty(); }
};

// Why an expression was refused (for diagnostics; the user message is always the same).
enum class CompileError {
  None,
  Empty,
  TooLong,
  Parentheses,         // unbalanced
  ListMixed,           // '&' together with operators, parentheses, a point or a function
  UnknownName,         // a name run that is no variable and no function
  NameFollowedByText,  // a variable name followed by other characters
  TooManyRunTokens,    // more than 10 tokens from one name run
  TooManyGroups,       // more than 8 pairs of parentheses
  StatementTooLong,    // over 255 characters
  TooManyOperators,    // over 44 operators in one statement
  MisplacedOperator,   // two operators in a row, an operator at an end, a sign out of place
  FunctionWithoutOperand,
  MisplacedList,  // '&' where no list is allowed
  BadNumber,      // a number too large to hold
  EmptyGroup,     // "()": nothing between the parentheses
};

const char* CompileErrorText(CompileError e);

// Compiles `text` against the variable names 1..VariableCount of `header`. On acceptance `text`
// holds the normalised expression (':' -> '/', ',' -> '.') and `target` the compiled form; on
// rejection `text` is emptied and `target` cleared. `error` (optional) receives the reason.
bool CompileFunction(std::string& text, CompiledFunction& target, const TableHeader& header,
                     CompileError* error = nullptr);

// Rebuilds `statements` and `isList` from `Slots`. False when the slots are malformed.
bool DecodeCompiledFunction(CompiledFunction& f);

enum class CompileOutcome { Accepted, Rejected, EndProgram };
// CompileFunction, and on rejection the "Unreadable Function" message (OK / Cancel); Cancel
// ends the program.
CompileOutcome CompileOrWarn(std::string& text, CompiledFunction& target, const TableHeader& header,
                             Dialogs& dialogs, CompileError* error = nullptr);

// ---- Editing aids of the expression fields --------------------------------------------------

struct ExpressionField {
  std::string Text;
  bool Confirmed = false;  // shown red when confirmed and non-empty, black while edited
};

// Items of the operator buttons, in their order.
enum OperatorItem : int {
  kOpPlus = 0,
  kOpMinus,
  kOpTimes,
  kOpDivide,
  kOpOpen,
  kOpClose,
  kOpList,  // "¤" inserts '&'
  kOpExp,
  kOpLog,
  kOpLn,
  kOpConfirm,  // "="
};

// The field was clicked: it becomes the active one and counts as not confirmed.
void ActivateField(ExpressionField& field);
// A variable was clicked in the variable list of the field.
void ClickVariable(ExpressionField& field, std::string_view name);
// An operator button was clicked while `field` was the active field.
void ClickOperator(ExpressionField& field, int item);
// The field's text changed to `newText`: Enter (CR LF in a text longer than two characters)
// confirms it, any other change leaves it unconfirmed. The text is kept to 255 characters.
void ChangeField(ExpressionField& field, std::string newText);

}  // namespace qvx
