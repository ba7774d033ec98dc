#pragma once

#include <string>

#include "app/desktop/MessageBoxes.h"

class QWidget;

namespace slivra {

// Whether a file may be written at path: yes when there is no file of that name (a folder
// does not count), or when the user answers Yes to "文件已经存在，是否覆盖这个文件？"
// (caption "询问", the question icon, Yes and No with No the default).
bool MayWriteFile(MessageBoxes& boxes, QWidget* owner, const std::string& path);

// Tells that a file was written: "文件已经保存！" (caption "提示", the information icon, OK).
void ShowFileSaved(MessageBoxes& boxes, QWidget* owner);

}  // namespace slivra
