/*
 * Decodes each built-in picture to find those that fail, and turns the failures into one message,
 * which a caller can show or have thrown as an Exception.
 */
#include "app/ProgramPictures.h"

#include <QCoreApplication>
#include <QImageReader>

#include "calc/number/Errors.h"

namespace slivra {

std::vector<std::string> UnreadablePictures() {
    // Only pictures listed here are checked.
    static const char* const kPictures[] = {":/slivra/background.jpg", ":/slivra/logo.jpg",
                                            ":/slivra/letter.gif", ":/slivra/icon16.png",
                                            ":/slivra/icon32.png"};
    std::vector<std::string> unreadable;
    for (const char* path : kPictures) {
        QImageReader reader{QString::fromLatin1(path)};
        // Reads the whole image, since finding the resource would not show that its format can be
        // decoded; the reader then holds the reason for the failure.
        if (reader.read().isNull()) {
            unreadable.push_back(std::string(path) + ": " + reader.errorString().toStdString());
        }
    }
    return unreadable;
}

std::string UnreadablePicturesMessage(const std::vector<std::string>& unreadable) {
    std::string message =
        QCoreApplication::translate("ProgramPictures", "程序的图片无法载入：").toStdString();
    // The line break comes before each entry, which keeps the heading first and leaves no break at
    // the end.
    for (const std::string& line : unreadable) {
        message += "\n" + line;
    }
    message += "\n" + QCoreApplication::translate("ProgramPictures",
                                                  "Qt 的图片格式插件（JPEG、GIF）缺失或无法使用")
                          .toStdString();
    return message;
}

void CheckPicturesLoad() {
    const std::vector<std::string> unreadable = UnreadablePictures();
    if (!unreadable.empty()) {
        throw Exception(UnreadablePicturesMessage(unreadable));
    }
}

}  // namespace slivra
