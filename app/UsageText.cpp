// The --help text, in the program's language: written in Chinese, its English in the
// translation file. Each option's description is one text, so that an option added or changed
// is one text to translate; continuation lines are indented under the first.
#include <QCoreApplication>
#include <string>

#include "app/CommandLine.h"

namespace slivra {

namespace {

// One row of the option list. Both pointers refer to string literals, so the rows own nothing.
struct OptionHelp {
    const char* Option;
    const char* Text;
};

// QT_TRANSLATE_NOOP only marks a literal for the translation tools and yields it unchanged. The
// table can therefore be set up before any translator is installed; the lookup happens when the
// help is built.
const OptionHelp kOptions[] = {
    {"--report", QT_TRANSLATE_NOOP("UsageText", "把报告的各行写到标准输出")},
    {"--json",
     QT_TRANSLATE_NOOP("UsageText",
                       "与 --report 一起：改为把结果写成一个 JSON 对象：\n"
                       "\"error\"（null，或其 \"kind\" 与 \"message\"）、\n"
                       "\"cells\"（A 至 E 行的第 1 至 8 列）、\"memo\"（报告，保留 CR LF）\n"
                       "和 \"plans\"（各方案的数字：每卷的利用率、边料、条宽合计、\n"
                       "可用宽度、是否放得下 \"fits\" 及其各条）")},
    {"--pdf OUT.pdf", QT_TRANSLATE_NOOP("UsageText", "把切割单写到 OUT.pdf（可与 --report 同用）")},
    {"--plan",
     QT_TRANSLATE_NOOP(
         "UsageText",
         "库存排产：把 JOB.json 的全部订单排到库存母卷上，\n"
         "母卷重量最少（有单价时成本最低），再求刀具设置最少；\n"
         "给出线性下界和差距；写出文本，或与 --json 一起写成一个 JSON 对象：\n"
         "\"error\"、\"status\"（optimal、gap、infeasible）、\"master_weight\"、\n"
         "\"lower_bound\"、\"gap_percent\"、\"patterns\"、\"orders\"、\"stock_left\" 等；\n"
         "与 --pdf 一起写出排产切割单")},
    {"--stock S.csv", QT_TRANSLATE_NOOP("UsageText",
                                        "与 --plan 一起：从 CSV 文件读库存（UTF-8 或 GB18030，\n"
                                        "逗号或制表符，首行为列名）")},
    {"--orders O.csv", QT_TRANSLATE_NOOP("UsageText", "与 --plan 一起：从 CSV 文件读订单")},
    {"--csv OUT.csv", QT_TRANSLATE_NOOP("UsageText", "与 --plan 一起：把排产方案写成 CSV 文件")},
    {"--time-limit S", QT_TRANSLATE_NOOP("UsageText",
                                         "与 --plan 一起：最多计算 S 秒（默认 10），\n"
                                         "到时给出当前最好的方案及其差距")},
    {"--lang zh|en", QT_TRANSLATE_NOOP("UsageText",
                                       "窗口、切割单标题和本帮助的语言\n"
                                       "（默认随系统：zh_* 为中文，其他为英文）")},
    {"--planner", QT_TRANSLATE_NOOP("UsageText",
                                    "打开按库存排刀窗口，代替主窗口；\n"
                                    "给出 JOB.json 时打开该作业")},
    {"-h, --help", QT_TRANSLATE_NOOP("UsageText", "显示本帮助并退出")},
    {"    --version", QT_TRANSLATE_NOOP("UsageText", "显示版本并退出")},
};

// Width of the option part, its two leading spaces included. The longest options here have 14
// characters and end at 16, which leaves two spaces before the description.
constexpr std::size_t kOptionColumn = 18;

// The context must be the same "UsageText" as in the marked literals, or the lookup finds nothing
// and returns the Chinese source. The language has to be installed before this runs.
std::string Translated(const char* text) {
    return QCoreApplication::translate("UsageText", text).toStdString();
}

// The text with every line after the first indented by the option column.
std::string Indented(const std::string& text) {
    std::string indented;
    for (const char c : text) {
        indented += c;
        // Going byte by byte is sound in UTF-8, where a line break never occurs inside a
        // multi-byte character. A text ending in a line break would gain a trailing run of spaces,
        // so the descriptions end without one.
        if (c == '\n') {
            indented += std::string(kOptionColumn, ' ');
        }
    }
    return indented;
}

}  // namespace

// Joins the synopsis, the option list and the closing notes. The command lines of the synopsis are
// plain literals and read the same in both languages.
std::string UsageText() {
    std::string text = Translated(QT_TRANSLATE_NOOP("UsageText", "用法：")) +
                       "\n"
                       "  slivra [FILE.tbl]\n"
                       "  slivra --report [--json] FILE.tbl\n"
                       "  slivra --pdf OUT.pdf FILE.tbl\n"
                       "  slivra --plan [--json] [--pdf OUT.pdf] [--csv OUT.csv] [--time-limit S]\n"
                       "         [--stock S.csv] [--orders O.csv] [JOB.json]\n"
                       "  slivra --planner [JOB.json]\n"
                       "\n" +
                       Translated(QT_TRANSLATE_NOOP(
                           "UsageText",
                           "计算金属卷的分条方案。不带选项时打开窗口，并在窗口显示后载入\n"
                           "FILE.tbl。以下选项不需要窗口，也不需要显示器：各自像装载按钮那样\n"
                           "载入 FILE.tbl，像计算按钮那样计算。")) +
                       "\n\n";
    for (const OptionHelp& option : kOptions) {
        std::string line = "  " + std::string(option.Option);
        // Pads to the column: "  --report" has 10 characters and gets 8 spaces. An option of 16
        // characters or more would fill the column and get a single space, so its description
        // would start to the right of its continuation lines.
        line += std::string(line.size() < kOptionColumn ? kOptionColumn - line.size() : 1, ' ');
        // The description is translated before it is indented, because the lookup needs the exact
        // source text and a translation may break its lines elsewhere.
        text += line + Indented(Translated(option.Text)) + "\n";
    }
    text += "\n" + Translated(QT_TRANSLATE_NOOP("UsageText", "FILE.tbl 可以是 -，表示标准输入。")) +
            "\n\n" +
            Translated(QT_TRANSLATE_NOOP(
                "UsageText",
                "退出状态：成功为 0；文件、计算或写 PDF 出错（错误信息写到标准错误），\n"
                "或输出无法写出时为 1；用法错误为 2。计算超过一秒时，若标准错误是终端，\n"
                "会在其上显示进度。")) +
            "\n";
    return text;
}

}  // namespace slivra
