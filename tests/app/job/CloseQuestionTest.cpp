// Closing the window with changed inputs asks whether to save, and each answer does what it
// says; loading and saving make the inputs unchanged again, a calculation's results do not
// count as changes.
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>

#include "tests/app/window/WindowFixture.h"

namespace slivra::test {
namespace {

using Answer = MessageBoxRequest::Answer;

const MessageBoxRequest kSaveQuestion{"规格表已修改，是否保存？", "询问",
                                      MessageBoxRequest::Icon::Question,
                                      MessageBoxRequest::Buttons::YesNoCancel, Answer::Yes};

class CloseQuestionTest : public WindowFixture<> {
  protected:
    std::string PathIn(const char* name) const { return m_folder.filePath(name).toStdString(); }
    bool AskedToSave() const {
        return std::count(m_boxes->Shown.begin(), m_boxes->Shown.end(), kSaveQuestion) > 0;
    }

    QTemporaryDir m_folder;
};

TEST_F(CloseQuestionTest, UnchangedInputsCloseWithoutAQuestion) {
    EXPECT_TRUE(Window().close());
    EXPECT_TRUE(m_boxes->Shown.empty());
}

TEST_F(CloseQuestionTest, EachAnswerDoesWhatItSays) {
    TypeIntoCell(1, 1, "20");

    m_boxes->Answers = {Answer::Cancel};
    EXPECT_FALSE(Window().close());
    EXPECT_EQ(m_boxes->Shown, std::vector<MessageBoxRequest>{kSaveQuestion});
    EXPECT_TRUE(Window().isVisible());
    EXPECT_TRUE(m_dialogs->SaveSetups.empty());

    // 是 with the save dialog cancelled: nothing saved, the window stays.
    m_boxes->Answers = {Answer::Yes};
    EXPECT_FALSE(Window().close());
    EXPECT_EQ(m_dialogs->SaveSetups.size(), 1u);

    // 是 and a save that fails: its error shows, the window stays.
    m_dialogs->SaveName = PathIn("no-such-folder/job.tbl");
    m_boxes->Answers = {Answer::Yes};
    EXPECT_FALSE(Window().close());
    ASSERT_FALSE(m_boxes->Shown.empty());
    EXPECT_EQ(m_boxes->Shown.back().BoxIcon, MessageBoxRequest::Icon::Stop);

    // 是 and a save that succeeds: the window closes, the file holds the typed row.
    m_dialogs->SaveName = PathIn("job.tbl");
    m_boxes->Answers = {Answer::Yes};
    EXPECT_TRUE(Window().close());
    QFile saved(QString::fromStdString(PathIn("job.tbl")));
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    EXPECT_EQ(saved.readAll().toStdString(), "510,305\r\n20,\r\n");
}

TEST_F(CloseQuestionTest, NoClosesWithoutSaving) {
    TypeIntoBox(Window().Edit_Weight(), "600");
    m_boxes->Answers = {Answer::No};
    EXPECT_TRUE(Window().close());
    EXPECT_TRUE(AskedToSave());
    EXPECT_TRUE(m_dialogs->SaveSetups.empty());
}

TEST_F(CloseQuestionTest, RefusedOverwriteKeepsTheWindowOpen) {
    QFile existing(QString::fromStdString(PathIn("job.tbl")));
    ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
    existing.close();
    TypeIntoCell(2, 1, "100");
    m_dialogs->SaveName = PathIn("job.tbl");
    m_boxes->Answers = {Answer::Yes, Answer::No};  // save, then do not overwrite
    EXPECT_FALSE(Window().close());
}

TEST_F(CloseQuestionTest, LoadAndSaveMakeTheInputsUnchanged) {
    {
        QFile file(QString::fromStdString(PathIn("job.tbl")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("510,305\r\n10,100\r\n20,300\r\n30,400\r\n");
    }
    Grid().SetCellText(1, 1, "99");
    m_dialogs->OpenName = PathIn("job.tbl");
    Window().Button_LoadTable()->click();
    ASSERT_EQ(Cell(1, 3), "30");

    // The calculation writes the count and plan columns only: still unchanged.
    Click(Window().Button_Calc());
    ASSERT_FALSE(Cell(4, 1).empty());
    EXPECT_TRUE(Window().close());
    EXPECT_FALSE(AskedToSave());

    Window().show();
    Grid().SetCellText(2, 3, "450");
    m_dialogs->SaveName = PathIn("saved.tbl");
    Window().Button_SaveTable()->click();
    EXPECT_TRUE(Window().close());
    EXPECT_FALSE(AskedToSave());
}

}  // namespace
}  // namespace slivra::test
