/*
 * Clicks the save and load buttons of the main window's table and checks what the user sees and
 * what is on disk. A test first sets the cells, the file name that the scripted dialog gives back
 * and the answers to the message boxes, and then clicks, because the whole exchange runs within
 * the click. Afterwards it compares the boxes shown, the file's bytes or a snapshot of the table.
 * A file name left unset stands for a cancelled dialog. The last test calls the choice of the
 * dialogs' folder directly.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <string>
#include <vector>

#include "app/ApplicationTitle.h"
#include "app/job/TableFileDialogSetup.h"
#include "tests/app/window/WindowFixture.h"

namespace slivra {
namespace {

using Answer = MessageBoxRequest::Answer;
using Buttons = MessageBoxRequest::Buttons;
using Icon = MessageBoxRequest::Icon;

// Boxes are compared as a whole, so the default answer counts too: No, which keeps the file if the
// user just presses Enter.
const MessageBoxRequest kOverwriteQuestion{"文件已经存在，是否覆盖这个文件？", "询问",
                                           Icon::Question, Buttons::YesNo, Answer::No};
const MessageBoxRequest kSavedMessage{"文件已经保存！", "提示", Icon::Information, Buttons::Ok,
                                      Answer::Ok};

MessageBoxRequest ErrorBox(const std::string& text) {
    return {text, kApplicationTitle, Icon::Stop, Buttons::Ok, Answer::Ok};
}

// Opened without text mode, so the line ends reach the comparison as they are in the file.
// ASSERT_TRUE needs a void function, hence EXPECT_TRUE; a file that does not open fails the test
// and gives an empty string.
std::string FileBytes(const std::string& path) {
    QFile file(QString::fromStdString(path));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path;
    return file.readAll().toStdString();
}

// A failed ASSERT_TRUE leaves this helper but not the test that called it.
void PutFile(const std::string& path, const std::string& bytes) {
    QFile file(QString::fromStdString(path));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path;
    file.write(bytes.data(), static_cast<qint64>(bytes.size()));
}

class TableFileClickTest : public test::WindowFixture<> {
  protected:
    std::string PathIn(const std::string& name) const {
        return QDir(m_folder.path()).filePath(QString::fromStdString(name)).toStdString();
    }

    // Every cell of columns 1 to 8 in rows 1 to 5 and both boxes, to show what a click left.
    std::vector<std::string> TableState() {
        // Weight comes before width, as in the file's first line. Cell (col, row) lands at index 2
        // + (row - 1) * 8 + col - 1, so column 1 of row 2 is at 10.
        std::vector<std::string> state{Window().Edit_Weight()->text().toStdString(),
                                       Window().Edit_Width()->text().toStdString()};
        for (int row = 1; row <= 5; ++row) {
            for (int col = 1; col <= 8; ++col) {
                state.push_back(Cell(col, row));
            }
        }
        return state;
    }

    void SetRow(int row, const std::string& width, const std::string& weight) {
        Grid().SetCellText(1, row, width);
        Grid().SetCellText(2, row, weight);
    }

    void ClickSave() { Window().Button_SaveTable()->click(); }
    void ClickLoad() { Window().Button_LoadTable()->click(); }

    QTemporaryDir m_folder;
};

TEST_F(TableFileClickTest, SaveDialogIsSetUpAndCancelChangesNothing) {
    Window().Edit_Weight()->setText("600");
    SetRow(1, "20", "100");
    const std::vector<std::string> before = TableState();
    ClickSave();
    // The suggested name is weight×width from the boxes: 600 as typed above, and 305, which the
    // window starts with.
    const FileDialogSetup expected{TableFileFolder(), "规格表文件(*.tbl)", "*.tbl", "600×305.tbl"};
    EXPECT_EQ(m_dialogs->SaveSetups, std::vector<FileDialogSetup>{expected});
    EXPECT_TRUE(m_boxes->Shown.empty());
    EXPECT_EQ(TableState(), before);
    EXPECT_TRUE(QDir(m_folder.path()).isEmpty());
}

TEST_F(TableFileClickTest, SavesANewFileAndSaysSo) {
    SetRow(1, "20", "100");
    SetRow(2, "35", "50");
    // Row 3 stays empty and ends the table, so row 4 must not reach the file.
    SetRow(4, "40", "60");
    m_dialogs->SaveName = PathIn("510×305.tbl");
    ClickSave();
    EXPECT_EQ(FileBytes(PathIn("510×305.tbl")), "510,305\r\n20,100\r\n35,50\r\n");
    EXPECT_EQ(m_boxes->Shown, std::vector<MessageBoxRequest>{kSavedMessage});
}

TEST_F(TableFileClickTest, OverwriteAnsweredNoLeavesTheFileUntouched) {
    PutFile(PathIn("t.tbl"), "old\r\n");
    SetRow(1, "20", "100");
    m_dialogs->SaveName = PathIn("t.tbl");
    m_boxes->Answers = {Answer::No};
    ClickSave();
    EXPECT_EQ(m_boxes->Shown, std::vector<MessageBoxRequest>{kOverwriteQuestion});
    EXPECT_EQ(FileBytes(PathIn("t.tbl")), "old\r\n");
    // Hidden files are listed too, so a temporary file left behind would show.
    EXPECT_EQ(QDir(m_folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"t.tbl"});
}

TEST_F(TableFileClickTest, OverwriteAnsweredYesReplacesTheFile) {
    PutFile(PathIn("t.tbl"), "old\r\n");
    SetRow(1, "20", "100");
    m_dialogs->SaveName = PathIn("t.tbl");
    m_boxes->Answers = {Answer::Yes};
    ClickSave();
    EXPECT_EQ(m_boxes->Shown, (std::vector<MessageBoxRequest>{kOverwriteQuestion, kSavedMessage}));
    EXPECT_EQ(FileBytes(PathIn("t.tbl")), "510,305\r\n20,100\r\n");
}

TEST_F(TableFileClickTest, SaveIntoAMissingFolderShowsTheErrorAndNoSavedMessage) {
    // Nothing exists at this path, so the overwrite question is not asked and the error is the one
    // box.
    m_dialogs->SaveName = PathIn("none/t.tbl");
    ClickSave();
    EXPECT_EQ(m_boxes->Shown, std::vector<MessageBoxRequest>{ErrorBox("Invalid filename.")});
}

TEST_F(TableFileClickTest, SaveOfATextTheFileCannotHoldWritesNothing) {
    PutFile(PathIn("t.tbl"), "old\r\n");
    SetRow(1, "20", "100😀");
    m_dialogs->SaveName = PathIn("t.tbl");
    m_boxes->Answers = {Answer::Yes};
    ClickSave();
    EXPECT_EQ(m_boxes->Shown,
              (std::vector<MessageBoxRequest>{
                  kOverwriteQuestion, ErrorBox("'100😀' cannot be written in a table file.")}));
    // Yes was answered, yet the old bytes must survive a save that fails on the text of a cell.
    EXPECT_EQ(FileBytes(PathIn("t.tbl")), "old\r\n");
}

TEST_F(TableFileClickTest, LoadDialogIsSetUpAndCancelChangesNothing) {
    SetRow(1, "20", "100");
    Window().Edit_Width()->setText("400");
    const std::vector<std::string> before = TableState();
    ClickLoad();
    const FileDialogSetup expected{TableFileFolder(), "规格表文件(*.tbl)", "*.tbl", "510×400.tbl"};
    EXPECT_EQ(m_dialogs->OpenSetups, std::vector<FileDialogSetup>{expected});
    EXPECT_TRUE(m_boxes->Shown.empty());
    EXPECT_EQ(TableState(), before);
}

TEST_F(TableFileClickTest, LoadFillsTheBoxesAndRowsAndClearsThePlans) {
    SetRow(1, "20", "100");
    SetRow(2, "35", "900");
    // Gives the table plans, so that the load below has something to clear.
    Click(Window().Button_Calc());
    ASSERT_NE(Cell(4, 1), "") << "the calculation wrote no plan";
    // The empty width loads as the default 10. The last weight is 一百 in GB18030 bytes and stays in
    // its cell as text, though it does not read as a number.
    PutFile(PathIn("t.tbl"), "1000,500\r\n,100\r\n30,\xD2\xBB\xB0\xD9\r\n");
    m_dialogs->OpenName = PathIn("t.tbl");
    ClickLoad();
    // Column 3 is a strip count: a strip 10 wide from a coil of weight 1000 and width 500 weighs
    // 1000 × 10 / 500 = 20, and 100 / 20 = 5. The unreadable weight gives 0.
    std::vector<std::string> expected{"1000", "500", "10", "100", "5",    "", "",
                                      "",     "",    "",   "30",  "一百", "0"};
    // Pads with empty strings to two boxes and 40 cells, so the old plans must be gone.
    expected.resize(2 + 5 * 8);
    EXPECT_EQ(TableState(), expected);
    EXPECT_TRUE(m_boxes->Shown.empty());
}

TEST_F(TableFileClickTest, LoadOfAMissingFileShowsTheErrorAndLeavesTheTable) {
    SetRow(1, "20", "100");
    Click(Window().Button_Calc());
    const std::vector<std::string> before = TableState();
    m_dialogs->OpenName = PathIn("none.tbl");
    ClickLoad();
    EXPECT_EQ(m_boxes->Shown, std::vector<MessageBoxRequest>{ErrorBox("File not found.")});
    // The snapshot holds the calculated plans, so a load that cannot open its file must not have
    // cleared them.
    EXPECT_EQ(TableState(), before);
}

TEST_F(TableFileClickTest, LoadStopsAtABadWidthWithEarlierRowsKept) {
    PutFile(PathIn("t.tbl"), "510,305\r\n20,100\r\n1.2.3,50\r\n35,50\r\n");
    m_dialogs->OpenName = PathIn("t.tbl");
    ClickLoad();
    EXPECT_EQ(m_boxes->Shown, std::vector<MessageBoxRequest>{
                                  ErrorBox("'1.2.3' is not a valid floating point value.")});
    // The bad width is shown with its weight but gets no count, and the row 35,50 after it is not
    // loaded. In row 1 a strip weighs 510 × 20 / 305, about 33.4, and 100 / 33.4 rounds to 3.
    std::vector<std::string> expected{"510", "305", "20", "100",   "3",  "", "",
                                      "",    "",    "",   "1.2.3", "50", ""};
    expected.resize(2 + 5 * 8);
    EXPECT_EQ(TableState(), expected);
}

TEST(TableFileFolderTest, ProgramFolderUnlessItCannotBeWritten) {
    QTemporaryDir program;
    const std::string programFolder = program.path().toStdString();
    EXPECT_EQ(TableFileFolder(programFolder, "/home/u/Documents"), programFolder);
    EXPECT_EQ(TableFileFolder(programFolder + "/none", "/home/u/Documents"), "/home/u/Documents");
    // A plain file exists and can be written, but it is no folder, so the second path must be
    // chosen.
    QFile plain(program.filePath("plain"));
    ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
    EXPECT_EQ(TableFileFolder(program.filePath("plain").toStdString(), "/d"), "/d");
}

}  // namespace
}  // namespace slivra
