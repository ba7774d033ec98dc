#pragma once

#include <string>
#include <string_view>

#include "calc/table/SpecTableWindow.h"

namespace slivra {

// The window as the input rules see it: beyond the grid's cells and the master coil boxes,
// the grid's current cell and what the weight cell will hold once a typed key takes effect.
// Columns and rows are the grid's own: column 1 width, 2 weight, 3 count; rows 1 to 5.
class InputRuleWindow : public virtual SpecTableWindow {
  public:
    virtual int CurrentCol() const = 0;
    virtual int CurrentRow() const = 0;
    virtual void SetCurrentCell(int col, int row) = 0;

    // The text of the current cell once key (a digit, "." or Backspace 8) has been applied
    // to it as the cell editor applies it: at the caret, replacing a selection.
    virtual std::string CurrentCellTextAfterKey(char key) const = 0;
};

// The typed-character codes the rules speak of.
inline constexpr char kBackspaceKey = 8;
inline constexpr char kTabKey = 9;
inline constexpr char kEnterKey = 13;

// The key rule of Edit_Weight and Edit_Width: digits, Backspace, Tab and Enter pass.
//   EditBoxKeyRule('7') -> returns     EditBoxKeyRule('.') throws EAbort
// Throws EAbort for every other character (sign, point, blank, Ctrl+C/V/X's 3, 22, 24).
void EditBoxKeyRule(char key);

// What a master coil box holds after it lost the focus: "1" in place of empty or "0".
//   EditBoxTextOnExit("") -> "1"     EditBoxTextOnExit("00") -> "00"
std::string EditBoxTextOnExit(std::string_view text);

// The key rule of StringGrid1 on its current cell, in order: the character test (digits,
// ".", Backspace, Tab, Enter), the column test (columns 3 to 8 take nothing), Enter or Tab
// moving column 1 -> column 2 of the row and column 2 -> column 1 of the next row (row 5 ->
// row 1), and in column 2 the preview of the row's theoretical count into column 3.
// Throws EAbort for a refused key. A failing preview (EConvertError, EZeroDivide,
// EInvalidOp, EOverflow) propagates with the width default "10" already written; the key
// must then be dropped like a refused one.
void GridKeyRule(InputRuleWindow& window, char key);

}  // namespace slivra
