/*
 * Decides whether a file may be written and reports a finished save, with both boxes shown through
 * the MessageBoxes passed in.
 */
#include "app/desktop/FileQuestions.h"

#include <filesystem>
#include <system_error>

namespace slivra {

namespace {

using Answer = MessageBoxRequest::Answer;
using Buttons = MessageBoxRequest::Buttons;
using Icon = MessageBoxRequest::Icon;

const MessageBoxRequest kOverwriteQuestion{"文件已经存在，是否覆盖这个文件？", "询问",
                                           Icon::Question, Buttons::YesNo, Answer::No};
const MessageBoxRequest kSavedMessage{"文件已经保存！", "提示", Icon::Information, Buttons::Ok,
                                      Answer::Ok};

// A file, not a folder, of that name is there (through a link too).
bool FileExists(const std::string& path) {
    // With an error_code, status reports a missing file through its result instead of throwing.
    std::error_code ignored;
    const auto status = std::filesystem::status(path, ignored);
    return std::filesystem::exists(status) && !std::filesystem::is_directory(status);
}

}  // namespace

bool MayWriteFile(MessageBoxes& boxes, QWidget* owner, const std::string& path) {
    // The || stops at a free name, so the question appears only for an existing file, and any
    // answer but Yes refuses the write.
    return !FileExists(path) || boxes.Show(owner, kOverwriteQuestion) == Answer::Yes;
}

void ShowFileSaved(MessageBoxes& boxes, QWidget* owner) { boxes.Show(owner, kSavedMessage); }

}  // namespace slivra
