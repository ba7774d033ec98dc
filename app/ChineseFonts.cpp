#include "app/ChineseFonts.h"

#include <QFontDatabase>
#include <QStringList>

namespace slivra {
namespace {

// Installed families from the preferred list in its order, then any other family that
// covers Simplified Chinese.
QStringList InstalledFamilies(const QStringList& preferred) {
    const QStringList installed = QFontDatabase::families();
    QStringList chosen;
    for (const QString& family : preferred) {
        if (installed.contains(family, Qt::CaseInsensitive)) {
            chosen << family;
        }
    }
    for (const QString& family : QFontDatabase::families(QFontDatabase::SimplifiedChinese)) {
        if (!chosen.contains(family, Qt::CaseInsensitive)) {
            chosen << family;
        }
    }
    return chosen;
}

QFont ChineseFont(const QStringList& preferred, int pixelSize) {
    QFont font;
    QStringList families = InstalledFamilies(preferred);
    // The first preferred face is asked for even when absent, so that a machine that
    // has it under a name fontconfig maps still gets it.
    if (!families.contains(preferred.first(), Qt::CaseInsensitive)) {
        families.prepend(preferred.first());
    }
    font.setFamilies(families);
    font.setPixelSize(pixelSize);
    return font;
}

}  // namespace

QFont SongFont(int pixelSize) {
    return ChineseFont(
        {"SimSun", "宋体", "NSimSun", "AR PL UMing CN", "AR PL UMing TW", "Noto Serif CJK SC",
         "WenQuanYi Zen Hei Sharp", "WenQuanYi Zen Hei", "Noto Sans CJK SC", "Droid Sans Fallback"},
        pixelSize);
}

QFont HeiFont(int pixelSize) {
    return ChineseFont({"SimHei", "黑体", "WenQuanYi Zen Hei", "Noto Sans CJK SC",
                        "Droid Sans Fallback", "AR PL UMing CN"},
                       pixelSize);
}

}  // namespace slivra
