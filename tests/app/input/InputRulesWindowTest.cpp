// The input rules in the real window, driven by key events on the offscreen platform. Each
// case is a sequence of key events replayed where the keyboard focus is, as a user types.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QKeySequence>
#include <QLineEdit>
#include <QMenu>
#include <QTest>
#include <QTestEventList>
#include <memory>
#include <string>
#include <vector>

#include "calc/number/DecimalSeparator.h"
#include "tests/app/window/WindowFixture.h"
#include "tests/support/ScopedDecimalSeparator.h"

namespace slivra {
namespace {

// Characters typed as their keys; "\b" is Backspace, "\r" Enter.
QTestEventList Typed(const std::string& text) {
    QTestEventList events;
    for (const char c : text) {
        if (c == '\b') {
            events.addKeyClick(Qt::Key_Backspace);
        } else if (c == '\r') {
            events.addKeyClick(Qt::Key_Return);
        } else {
            events.addKeyClick(c);
        }
    }
    return events;
}

QTestEventList operator+(QTestEventList first, const QTestEventList& second) {
    // A QTestEventList deletes its events when it is destroyed. Appending clones keeps the two
    // lists from owning, and later deleting, the same event.
    for (const QTestEvent* event : second) {
        first.append(event->clone());
    }
    return first;
}

QTestEventList Keys(std::initializer_list<Qt::Key> keys, Qt::KeyboardModifiers mods = {}) {
    QTestEventList events;
    for (const Qt::Key key : keys) {
        events.addKeyClick(key, mods);
    }
    return events;
}

class InputRulesWindowTest : public test::WindowFixture<> {
  protected:
    const test::ScopedDecimalSeparator m_separator{'.'};

    // Replays the events one by one on the widget that has the keyboard focus at that moment.
    static void Replay(const QTestEventList& events) {
        for (QTestEvent* event : events) {
            // The focus is looked up for each event because an event can move it: F2 opens a cell
            // editor, and Tab leaves a box.
            QWidget* focus = QApplication::focusWidget();
            // A fatal assertion leaves only this function. The calling test goes on and its own
            // checks run afterwards.
            ASSERT_NE(focus, nullptr);
            event->simulate(focus);
        }
    }

    void FocusCell(int col, int row) {
        Grid().setFocus();
        Grid().SetCurrentCell(col, row);
    }

    std::string Text(QLineEdit* box) { return box->text().toStdString(); }
};

// 0 is the weight box and 1 the width box, so 1 - which names the other one.
QLineEdit* Box(FormSlivra& form, int which) {
    return which == 0 ? form.Edit_Weight() : form.Edit_Width();
}

struct BoxCase {
    const char* Name;
    std::string Text;
    QTestEventList Events;
    std::string Expected;
};

TEST_F(InputRulesWindowTest, BoxesTakeDigitsAndBackspaceOnly) {
    // Selects the whole text from the end to the start with keys, so the selection passes through
    // the same key handling as the rest.
    const QTestEventList selectAll = Keys({Qt::Key_End}) + Keys({Qt::Key_Home}, Qt::ShiftModifier);
    // Each shortcut case would visibly change the text if it worked: cutting the selection would
    // empty the box, pasting at the end would give "51077", and Ctrl+Backspace would delete the
    // whole number.
    const BoxCase cases[] = {
        {"digits and Backspace", "", Typed("12\b3"), "13"},
        {"point, signs, blank, letters, comma", "", Typed("5.-+ aE,6"), "56"},
        {"Enter", "51", Typed("\r0"), "510"},
        {"Backspace at the caret", "510", Keys({Qt::Key_Left}) + Typed("\b"), "50"},
        {"Ctrl+X", "510", selectAll + Keys({Qt::Key_X}, Qt::ControlModifier), "510"},
        {"Ctrl+V", "510", Keys({Qt::Key_End}) + Keys({Qt::Key_V}, Qt::ControlModifier), "510"},
        {"Ctrl+Backspace", "510", Keys({Qt::Key_Backspace}, Qt::ControlModifier), "510"},
    };
    for (int which = 0; which < 2; ++which) {
        for (const BoxCase& c : cases) {
            // The clipboard holds digits, so a paste could not be turned away merely for its
            // characters.
            QApplication::clipboard()->setText("77");
            QLineEdit* box = Box(Window(), which);
            box->setFocus();
            // setText leaves the caret at the end with nothing selected, which the cases rely on:
            // Left and then Backspace on "510" removes the 1.
            box->setText(QString::fromStdString(c.Text));
            Replay(c.Events);
            EXPECT_EQ(Text(box), c.Expected) << "box " << which << ": " << c.Name;
        }
        // Ctrl+C copies nothing either.
        QApplication::clipboard()->setText("77");
        // The box still has the focus and the last case's text, so there is something selected
        // that could be copied.
        Replay(selectAll + Keys({Qt::Key_C}, Qt::ControlModifier));
        EXPECT_EQ(QApplication::clipboard()->text(), "77") << "box " << which;
    }
    // A refused key is silent; only real errors bring up a message box.
    EXPECT_TRUE(m_boxes->Shown.empty());
}

TEST_F(InputRulesWindowTest, LeavingABoxEmptyOrZeroMakesItOne) {
    const BoxCase cases[] = {
        {"empty", "", {}, "1"},
        {"zero", "0", {}, "1"},
        {"emptied by typing", "50", Typed("\b\b"), "1"},
        {"zero by typing", "50", Typed("\b\b0"), "1"},
        {"two zeros", "00", {}, "00"},
        {"leading zero", "0510", {}, "0510"},
        {"a number", "5", {}, "5"},
    };
    for (int which = 0; which < 2; ++which) {
        for (const BoxCase& c : cases) {
            QLineEdit* box = Box(Window(), which);
            QLineEdit* other = Box(Window(), 1 - which);
            box->setFocus();
            // This comes after the focus change, because the other box may have held the focus and
            // leaving it would turn its "0" into "1". From here on it must keep a text that the
            // rule would change if it were applied to the wrong box.
            other->setText("0");
            box->setText(QString::fromStdString(c.Text));
            Replay(c.Events + Keys({Qt::Key_Tab}));
            EXPECT_NE(QApplication::focusWidget(), box);
            EXPECT_EQ(Text(box), c.Expected) << "box " << which << ": " << c.Name;
            EXPECT_EQ(Text(other), "0") << "only the box left is changed";
        }
    }
    // Leaving by a click on the grid is leaving too.
    Window().Edit_Width()->setFocus();
    Window().Edit_Width()->setText("");
    ClickCell(1, 1);
    EXPECT_EQ(Text(Window().Edit_Width()), "1");
}

TEST_F(InputRulesWindowTest, WidthAndWeightColumnsTakeDigitsAndPointOnly) {
    for (int col = 1; col <= 2; ++col) {
        FocusCell(col, 1);
        // The accepted keys are 1, point, 5, Backspace and 7, so the text runs 1, 1., 1.5, 1. and
        // 1.7.
        Replay(Typed("1a-, E.5+\b7"));
        EXPECT_EQ(Cell(col, 1), "1.7") << "col " << col;
        // Ctrl+Backspace would delete a word, not the one character a count could follow.
        Replay(Keys({Qt::Key_Backspace}, Qt::ControlModifier));
        EXPECT_EQ(Cell(col, 1), "1.7") << "col " << col;
        // The editor must still be open, so the unchanged text is not due to the editing having
        // ended.
        EXPECT_NE(Grid().OpenEditor(), nullptr);
    }
    EXPECT_TRUE(m_boxes->Shown.empty());
}

TEST_F(InputRulesWindowTest, ComputedColumnsTakeNoKeyAndEnterMovesNothing) {
    for (int col = 3; col <= 8; ++col) {
        FocusCell(col, 2);
        // The keys are sent twice, before and after F2, so that an attempt to open an editor gives
        // no way into a computed column.
        Replay(Typed("5.\b\r") + Keys({Qt::Key_F2}) + Typed("7.\b\r"));
        EXPECT_EQ(Cell(col, 2), "") << "col " << col;
        EXPECT_EQ(Grid().CurrentCol(), col);
        EXPECT_EQ(Grid().CurrentRow(), 2);
    }
}

struct MoveCase {
    const char* Name;
    int Col, Row;
    QTestEventList Events;
    int ToCol, ToRow;
};

TEST_F(InputRulesWindowTest, EnterMovesThroughWidthAndWeight) {
    // An Enter in the last weight cell goes back to the first row, so three of them from width in
    // row 5 pass weight 5 and width 1 and end on weight 1.
    const MoveCase cases[] = {
        {"width to weight", 1, 3, Typed("\r"), 2, 3},
        {"weight to the next row's width", 2, 3, Typed("\r"), 1, 4},
        {"last row back to the first", 2, 5, Typed("\r"), 1, 1},
        {"from an open editor", 1, 4, Typed("25\r"), 2, 4},
        {"a whole row typed", 1, 2, Typed("12\r34\r"), 1, 3},
        {"round the grid", 1, 5, Typed("\r\r\r"), 2, 1},
    };
    for (const MoveCase& c : cases) {
        FocusCell(c.Col, c.Row);
        Replay(c.Events);
        EXPECT_EQ(Grid().CurrentCol(), c.ToCol) << c.Name;
        EXPECT_EQ(Grid().CurrentRow(), c.ToRow) << c.Name;
    }
    // What was typed before each Enter stayed in its cell, and the weight got its count.
    EXPECT_EQ(Cell(1, 4), "25");
    EXPECT_EQ(Cell(1, 2), "12");
    EXPECT_EQ(Cell(2, 2), "34");
    EXPECT_EQ(Cell(3, 2), "2");  // 305 x 34 / (510 x 12) = 1.69
}

struct PreviewCase {
    const char* Name;
    std::string Weight;
    QTestEventList Events;
    std::string WeightAfter, Count;
};

// 510 and 305 in the boxes, an empty width cell: count = ceil(weight x 305 / 5100).
TEST_F(InputRulesWindowTest, PreviewCountsTheTextTheWeightCellHolds) {
    // F2 opens the editor with the whole text selected. End drops that selection, without which
    // the next digit would replace the text instead of extending it.
    const QTestEventList edit = Keys({Qt::Key_F2, Qt::Key_End});
    // Cases with several keys run a preview for each, and the count checked is that of the last.
    // "50" over "1500" first previews "5" and then "50", which gives 2.99 and so 3. Backspace on a
    // cell without an editor leaves the text but still computes its count: 1500 x 305 / 5100 =
    // 89.7, so 90.
    const PreviewCase cases[] = {
        {"a digit at the end", "10", edit + Typed("0"), "100", "6"},
        {"Backspace at the end", "100", edit + Typed("\b"), "10", "1"},
        {"Backspace in the middle", "1500", edit + Keys({Qt::Key_Left, Qt::Key_Left}) + Typed("\b"),
         "100", "6"},
        {"Backspace down to nothing", "10", edit + Typed("\b\b"), "", "0"},
        {"a digit over the selected text", "1500", Keys({Qt::Key_F2}) + Typed("50"), "50", "3"},
        {"a digit over part of the text", "1500",
         edit + Keys({Qt::Key_Home}) + Keys({Qt::Key_Right, Qt::Key_Right}, Qt::ShiftModifier) +
             Typed("3"),
         "300", "18"},
        {"a digit at a caret in the middle", "100",
         edit + Keys({Qt::Key_Home, Qt::Key_Right}) + Typed("5"), "1500", "90"},
        {"a point at a caret in the middle", "100",
         edit + Keys({Qt::Key_Home, Qt::Key_Right}) + Typed("."), "1.00", "1"},
        {"typing on the cell replaces its text", "1500", Typed("200"), "200", "12"},
        {"Backspace on the cell changes nothing", "1500", Typed("\b"), "1500", "90"},
    };
    for (const PreviewCase& c : cases) {
        // The width is emptied so that every case has to write the default again, and the count so
        // that a figure from the case before cannot pass.
        Grid().SetCellText(1, 3, "");
        Grid().SetCellText(3, 3, "");
        FocusCell(2, 3);
        Grid().SetCellText(2, 3, c.Weight);
        Replay(c.Events);
        EXPECT_EQ(Cell(1, 3), "10") << c.Name;
        EXPECT_EQ(Cell(2, 3), c.WeightAfter) << c.Name;
        EXPECT_EQ(Cell(3, 3), c.Count) << c.Name;
        Replay(Keys({Qt::Key_Escape}));
    }
    EXPECT_TRUE(m_boxes->Shown.empty());
}

TEST_F(InputRulesWindowTest, PreviewParsesWithTheCurrentDecimalSeparator) {
    SetDecimalSeparator(',');
    Grid().SetCellText(1, 1, "2,5");
    Grid().SetCellText(2, 1, "10");
    FocusCell(2, 1);
    // The editor opens on "10" and the typed 0 makes it 100; the width "2,5" can be read only with
    // the comma as separator.
    Replay(Keys({Qt::Key_F2, Qt::Key_End}) + Typed("0"));
    EXPECT_EQ(Cell(3, 1), "24");  // 305 x 100 / (510 x 2.5) = 23.9
}

struct ErrorCase {
    const char* Name;
    std::string Width, MasterWeight, MasterWidth, Weight;
    QTestEventList Events;
    std::string Message, WidthAfter, WeightAfter;
};

TEST_F(InputRulesWindowTest, PreviewErrorsRefuseTheKeyAndKeepTheWidthDefault) {
    const QTestEventList edit = Keys({Qt::Key_F2, Qt::Key_End});
    // Kept without its full stop, which the message box text adds.
    const std::string zeroDivide = "Floating point division by zero";
    // Each case has one cause of failure, and the message names it. An empty or "0" width becomes
    // "10" even when the preview fails, while other widths stay as typed. The weight is expected
    // as it was before the key, even where Backspace or a first digit typed on the cell would have
    // altered it.
    const ErrorCase cases[] = {
        {"two points in the width", "1.2.3", "510", "305", "10", edit + Typed("0"),
         "'1.2.3' is not a valid floating point value.", "1.2.3", "10"},
        {"a width of two zeros", "00", "510", "305", "10", edit + Typed("0"), zeroDivide + ".",
         "00", "10"},
        {"a lone point as width", ".", "510", "305", "10", edit + Typed("\b"), zeroDivide + ".",
         ".", "10"},
        {"zero over zero", "0.0", "510", "305", "", Typed("0"), "Invalid floating point operation.",
         "0.0", ""},
        {"an empty master width", "", "510", "", "10", edit + Typed("0"),
         "'' is not a valid integer value.", "10", "10"},
        {"a master width with a point", "0", "510", "30.5", "10", edit + Typed("0"),
         "'30.5' is not a valid integer value.", "10", "10"},
        {"a master weight of two zeros", "", "00", "305", "10", edit + Typed("0"), zeroDivide + ".",
         "10", "10"},
        {"an empty master weight", "", "", "305", "10", Typed("5"),
         "'' is not a valid integer value.", "10", "10"},
    };
    for (const ErrorCase& c : cases) {
        // Emptied for each case so that the size check below means exactly one box for one refused
        // key.
        m_boxes->Shown.clear();
        Window().Edit_Weight()->setText(QString::fromStdString(c.MasterWeight));
        Window().Edit_Width()->setText(QString::fromStdString(c.MasterWidth));
        Grid().SetCellText(1, 4, c.Width);
        // A count from before the error, which must stay: a failing preview neither clears nor
        // replaces it.
        Grid().SetCellText(3, 4, "7");
        FocusCell(2, 4);
        Grid().SetCellText(2, 4, c.Weight);
        Replay(c.Events);
        // Fatal on purpose, as the lines below read the first element and there would be none if
        // no box was shown.
        ASSERT_EQ(m_boxes->Shown.size(), 1u) << c.Name;
        EXPECT_EQ(m_boxes->Shown[0].Text, c.Message) << c.Name;
        EXPECT_EQ(m_boxes->Shown[0].Caption, "Slivra");
        EXPECT_EQ(m_boxes->Shown[0].BoxIcon, MessageBoxRequest::Icon::Stop);
        EXPECT_EQ(Cell(1, 4), c.WidthAfter) << c.Name;
        EXPECT_EQ(Cell(2, 4), c.WeightAfter) << c.Name << ": the key never reached the cell";
        EXPECT_EQ(Cell(3, 4), "7") << c.Name;
        Replay(Keys({Qt::Key_Escape}));
    }
    // The window goes on: with the master texts mended the same key is taken.
    Window().Edit_Weight()->setText("510");
    Window().Edit_Width()->setText("305");
    FocusCell(2, 4);
    // The width cell still holds the "10" defaulted by the last case, so the count is 305 x 100 /
    // 5100 = 5.98, rounded up to 6.
    Replay(Typed("100"));
    EXPECT_EQ(Cell(2, 4), "100");
    EXPECT_EQ(Cell(3, 4), "6");
}

// Found by its shortcut, which reads the same in every language of Qt's texts.
QAction* PasteAction(QMenu& menu) {
    // Qt's standard edit menu puts the shortcut after a tab in the action's text, in the
    // platform's own notation, so the same notation is used for the search.
    const QString paste = QKeySequence(QKeySequence::Paste).toString(QKeySequence::NativeText);
    for (QAction* action : menu.actions()) {
        if (action->text().endsWith("\t" + paste)) {
            return action;
        }
    }
    // Reached when the menu has no such entry; the caller has to check before triggering.
    return nullptr;
}

// The rules act on keys. A paste chosen from the menu sends none, so even an "x", which typing
// would refuse, gets in.
TEST_F(InputRulesWindowTest, PastedTextPassesNoRule) {
    QApplication::clipboard()->setText("1.5x");
    QLineEdit* box = Window().Edit_Weight();
    box->setFocus();
    box->setText("");
    // createStandardContextMenu hands the menu over to the caller, so the unique_ptr has to delete
    // it.
    std::unique_ptr<QMenu> boxMenu(box->createStandardContextMenu());
    ASSERT_NE(PasteAction(*boxMenu), nullptr);
    PasteAction(*boxMenu)->trigger();
    EXPECT_EQ(Text(box), "1.5x");

    FocusCell(2, 1);
    // The paste entry belongs to the line editor's menu, so an editor has to be open in the cell
    // first.
    Replay(Keys({Qt::Key_F2}));
    QLineEdit* editor = Grid().OpenEditor();
    ASSERT_NE(editor, nullptr);
    std::unique_ptr<QMenu> cellMenu(editor->createStandardContextMenu());
    PasteAction(*cellMenu)->trigger();
    // The text reaches the cell, but no preview runs; the width and count cells checked next
    // therefore stay empty until a key is typed.
    EXPECT_EQ(Cell(2, 1), "1.5x");
    EXPECT_EQ(Cell(1, 1), "") << "no width default";
    EXPECT_EQ(Cell(3, 1), "") << "no count";
    EXPECT_TRUE(m_boxes->Shown.empty());
}

}  // namespace
}  // namespace slivra
