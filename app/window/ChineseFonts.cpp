#include "app/window/ChineseFonts.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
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

// Whether the face's digits, blank, point and bar are each half the pixel size wide, as
// those of the Song face are beside its Chinese glyphs of the full size.
bool HasHalfWidthFigures(const QFont& face, int pixelSize) {
    const QFontMetrics metrics(face);
    for (const QChar c : QString("0123456789 .|")) {
        if (2 * metrics.horizontalAdvance(c) != pixelSize) {
            return false;
        }
    }
    return true;
}

// The first face, as the machine resolves its name, with half-width figures; empty if none.
QString HalfWidthFiguresFace(const QStringList& candidates, int pixelSize) {
    for (const QString& candidate : candidates) {
        QFont face(candidate);
        face.setPixelSize(pixelSize);
        QString resolved = QFontInfo(face).family();
        QFont resolvedFace(resolved);
        resolvedFace.setPixelSize(pixelSize);
        if (HasHalfWidthFigures(resolvedFace, pixelSize)) {
            return resolved;
        }
    }
    return {};
}

}  // namespace

QFont SongFont(int pixelSize) {
    QFont font =
        ChineseFont({"SimSun", "宋体", "NSimSun", "AR PL UMing CN", "AR PL UMing TW",
                     "Noto Serif CJK SC", "WenQuanYi Zen Hei Sharp", "WenQuanYi Zen Hei",
                     "Noto Sans CJK SC", "Droid Sans Fallback", "Microsoft YaHei", "DengXian"},
                    pixelSize);
    // Figures and Latin letters come first from a face whose figures are half a Chinese glyph
    // wide, as the Song face's are: the plan texts fit their columns and seven blanks line up
    // under "方案1：". Chinese glyphs the face lacks come from the faces after it.
    const QString figures = HalfWidthFiguresFace(
        {"SimSun", "NSimSun", "AR PL UMing CN", "WenQuanYi Zen Hei Mono"}, pixelSize);
    if (!figures.isEmpty()) {
        QStringList families = font.families();
        families.removeAll(figures);
        families.prepend(figures);
        font.setFamilies(families);
    }
    return font;
}

QFont HeiFont(int pixelSize) {
    return ChineseFont({"SimHei", "黑体", "Microsoft YaHei", "DengXian", "WenQuanYi Zen Hei",
                        "Noto Sans CJK SC", "Droid Sans Fallback", "AR PL UMing CN"},
                       pixelSize);
}

}  // namespace slivra
