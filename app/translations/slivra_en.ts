<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="zh_CN">
<context>
    <name>CuttingSheet</name>
    <message>
        <source>Slivra 分条方案</source>
        <translation>Slivra slitting plans</translation>
    </message>
    <message>
        <source>日期：%1</source>
        <translation>Date: %1</translation>
    </message>
    <message>
        <source>第 %1 / %2 页</source>
        <translation>Page %1 of %2</translation>
    </message>
    <message>
        <source>无法分切：第%1卷的条宽合计 %2 超出可用宽度 %3</source>
        <translation>Cannot be cut: the strips of coil %1 take %2, more than the usable width %3</translation>
    </message>
</context>
<context>
    <name>PatternDrawing</name>
    <message>
        <source>订单%1</source>
        <translation>Order %1</translation>
    </message>
    <message>
        <source>花式%1：%2 × %3卷</source>
        <translation>Pattern %1: %2 × %3 coils</translation>
    </message>
</context>
<context>
    <name>PlanBesideWindow</name>
    <message>
        <source>正在排刀…</source>
        <translation>Planning from stock…</translation>
    </message>
    <message>
        <source>当前最好 %1</source>
        <translation>Best so far %1</translation>
    </message>
    <message>
        <source>，下界 %1，差距 %2%</source>
        <translation>, bound %1, gap %2%</translation>
    </message>
</context>
<context>
    <name>PlanSheet</name>
    <message>
        <source>Slivra 排刀裁切单</source>
        <translation>Slivra Cutting Sheet (Stock Plan)</translation>
    </message>
    <message>
        <source>无可行方案：%1</source>
        <translation>No feasible plan: %1</translation>
    </message>
    <message>
        <source>最优</source>
        <translation>optimal</translation>
    </message>
    <message>
        <source>差距 %1%</source>
        <translation>gap %1%</translation>
    </message>
    <message>
        <source>成本</source>
        <translation>Cost</translation>
    </message>
    <message>
        <source>用料</source>
        <translation>Master weight</translation>
    </message>
    <message>
        <source>%1 %2%3，下界 %4%3：%5</source>
        <translation>%1 %2%3, bound %4%3: %5</translation>
    </message>
    <message>
        <source>母卷用重 %1 kg，切边损耗 %2 kg（%3%），用卷 %4，余 %5，花式 %6</source>
        <translation>Master coils %1 kg, trim loss %2 kg (%3%), coils used %4, left %5, patterns %6</translation>
    </message>
    <message>
        <source>花式%1</source>
        <translation>Pattern %1</translation>
    </message>
    <message>
        <source>母卷：%1 × %2卷</source>
        <translation>Master coil: %1 × %2 coils</translation>
    </message>
    <message>
        <source>刀位(mm)：</source>
        <translation>Knives (mm): </translation>
    </message>
    <message>
        <source>%1：%2mm × %3条，每条 %4kg</source>
        <translation>%1: %2mm × %3 strips, %4kg each</translation>
    </message>
    <message>
        <source>切边 %1mm，利用率 %2%</source>
        <translation>Edge trim %1mm, utilisation %2%</translation>
    </message>
</context>
<context>
    <name>PlanTables</name>
    <message>
        <source>花式</source>
        <translation>Patterns</translation>
    </message>
    <message>
        <source>母卷</source>
        <translation>Master coil</translation>
    </message>
    <message>
        <source>卷数</source>
        <translation>Coils</translation>
    </message>
    <message>
        <source>分条</source>
        <translation>Strips</translation>
    </message>
    <message>
        <source>刀位(mm)</source>
        <translation>Knives (mm)</translation>
    </message>
    <message>
        <source>切边(mm)</source>
        <translation>Trim (mm)</translation>
    </message>
    <message>
        <source>利用率(%)</source>
        <translation>Utilisation (%)</translation>
    </message>
    <message>
        <source>订单</source>
        <translation>Orders</translation>
    </message>
    <message>
        <source>宽度(mm)</source>
        <translation>Width (mm)</translation>
    </message>
    <message>
        <source>产出</source>
        <translation>Made</translation>
    </message>
    <message>
        <source>范围</source>
        <translation>Range</translation>
    </message>
    <message>
        <source>%1 条</source>
        <translation>%1 strips</translation>
    </message>
    <message>
        <source>产出不在范围内</source>
        <translation>Made outside its range</translation>
    </message>
</context>
<context>
    <name>PlannerTexts</name>
    <message>
        <source>标签</source>
        <translation>Label</translation>
    </message>
    <message>
        <source>宽度(mm)</source>
        <translation>Width (mm)</translation>
    </message>
    <message>
        <source>单卷重(kg)</source>
        <translation>Coil weight (kg)</translation>
    </message>
    <message>
        <source>卷数</source>
        <translation>Coils</translation>
    </message>
    <message>
        <source>单价(每kg)</source>
        <translation>Cost per kg</translation>
    </message>
    <message>
        <source>重量(kg)</source>
        <translation>Weight (kg)</translation>
    </message>
    <message>
        <source>条数</source>
        <translation>Strips</translation>
    </message>
    <message>
        <source>−%</source>
        <translation>−%</translation>
    </message>
    <message>
        <source>+%</source>
        <translation>+%</translation>
    </message>
    <message>
        <source>最少切边(mm)：</source>
        <translation>Least edge trim (mm):</translation>
    </message>
    <message>
        <source>最多切边(mm)：</source>
        <translation>Most edge trim (mm):</translation>
    </message>
    <message>
        <source>最多条数：</source>
        <translation>Most strips a coil:</translation>
    </message>
    <message>
        <source>最窄条(mm)：</source>
        <translation>Narrowest strip (mm):</translation>
    </message>
    <message>
        <source>不限</source>
        <translation>no limit</translation>
    </message>
</context>
<context>
    <name>ProgramPictures</name>
    <message>
        <source>程序的图片无法载入：</source>
        <translation>The program&apos;s pictures cannot be loaded:</translation>
    </message>
    <message>
        <source>Qt 的图片格式插件（JPEG、GIF）缺失或无法使用</source>
        <translation>Qt&apos;s image format plug-ins (JPEG, GIF) are missing or unusable</translation>
    </message>
</context>
<context>
    <name>UsageText</name>
    <message>
        <source>把报告的各行写到标准输出</source>
        <translation>write the report&apos;s lines to standard output</translation>
    </message>
    <message>
        <source>把切割单写到 OUT.pdf（可与 --report 同用）</source>
        <translation>write the cutting sheet to OUT.pdf (may go with --report)</translation>
    </message>
    <message>
        <source>窗口、切割单标题和本帮助的语言
（默认随系统：zh_* 为中文，其他为英文）</source>
        <translation>the language of the window, the cutting sheet&apos;s headings and
this help (default: the system&apos;s, Chinese for zh_*, else English)</translation>
    </message>
    <message>
        <source>显示本帮助并退出</source>
        <translation>show this help and exit</translation>
    </message>
    <message>
        <source>显示版本并退出</source>
        <translation>show the version and exit</translation>
    </message>
    <message>
        <source>用法：</source>
        <translation>Usage:</translation>
    </message>
    <message>
        <source>计算金属卷的分条方案。不带选项时打开窗口，并在窗口显示后载入
FILE.tbl。以下选项不需要窗口，也不需要显示器：各自像装载按钮那样
载入 FILE.tbl，像计算按钮那样计算。</source>
        <translation>Plans the slitting of metal coils. Without an option, opens the window, and loads
FILE.tbl into it once it shows. The options work without a window or a display:
each loads FILE.tbl as the load button does and calculates as the calculate button
does.</translation>
    </message>
    <message>
        <source>FILE.tbl 可以是 -，表示标准输入。</source>
        <translation>FILE.tbl may be - for standard input.</translation>
    </message>
    <message>
        <source>退出状态：成功为 0；文件、计算或写 PDF 出错（错误信息写到标准错误），
或输出无法写出时为 1；用法错误为 2。计算超过一秒时，若标准错误是终端，
会在其上显示进度。</source>
        <translation>Exit status: 0 on success; 1 when the file, the calculation or writing the PDF
raised an error, whose message goes to standard error, or when the output could
not be written; 2 on bad usage. A search that takes over a second shows its
progress on standard error when that is a terminal.</translation>
    </message>
    <message>
        <source>库存排产：把 JOB.json 的全部订单排到库存母卷上，
母卷重量最少（有单价时成本最低），再求刀具设置最少；
给出线性下界和差距；写出文本，或与 --json 一起写成一个 JSON 对象：
&quot;error&quot;、&quot;status&quot;（optimal、gap、infeasible）、&quot;master_weight&quot;、
&quot;lower_bound&quot;、&quot;gap_percent&quot;、&quot;patterns&quot;、&quot;orders&quot;、&quot;stock_left&quot; 等；
与 --pdf 一起写出排产切割单</source>
        <translation>stock planning: plan every order of JOB.json over the master
coils in stock, with the least master weight (the least cost where
the stock has costs), then the fewest knife set-ups; states the linear
lower bound and the gap; writes text, or with --json one JSON object:
&quot;error&quot;, &quot;status&quot; (optimal, gap, infeasible), &quot;master_weight&quot;,
&quot;lower_bound&quot;, &quot;gap_percent&quot;, &quot;patterns&quot;, &quot;orders&quot;, &quot;stock_left&quot; and more;
with --pdf the plan&apos;s cutting sheet</translation>
    </message>
    <message>
        <source>与 --plan 一起：从 CSV 文件读库存（UTF-8 或 GB18030，
逗号或制表符，首行为列名）</source>
        <translation>with --plan: read the stock from a CSV file (UTF-8 or
GB18030, comma or tab, column names in the first row)</translation>
    </message>
    <message>
        <source>与 --plan 一起：从 CSV 文件读订单</source>
        <translation>with --plan: read the orders from a CSV file</translation>
    </message>
    <message>
        <source>与 --plan 一起：把排产方案写成 CSV 文件</source>
        <translation>with --plan: write the plan as a CSV file</translation>
    </message>
    <message>
        <source>与 --plan 一起：最多计算 S 秒（默认 10），
到时给出当前最好的方案及其差距</source>
        <translation>with --plan: plan for at most S seconds (10 unless given),
then give the best plan so far with its gap</translation>
    </message>
    <message>
        <source>打开按库存排刀窗口，代替主窗口；
给出 JOB.json 时打开该作业</source>
        <translation>open the stock planning window instead of the main window,
with the job of JOB.json where given</translation>
    </message>
    <message>
        <source>与 --report 一起：改为把结果写成一个 JSON 对象：
&quot;error&quot;（null，或其 &quot;kind&quot; 与 &quot;message&quot;）、
&quot;cells&quot;（A 至 E 行的第 1 至 8 列）、&quot;memo&quot;（报告，保留 CR LF）
和 &quot;plans&quot;（各方案的数字：每卷的利用率、边料、条宽合计、
可用宽度、是否放得下 &quot;fits&quot; 及其各条）</source>
        <translation>with --report: write the results as one JSON object instead:
&quot;error&quot; (null, or its &quot;kind&quot; and &quot;message&quot;), &quot;cells&quot; (columns
1 to 8 of rows A to E), &quot;memo&quot; (the report, CR LF kept) and &quot;plans&quot;
(each plan as numbers: per coil its utilisation, edge trim, strips width,
usable width, whether it &quot;fits&quot;, and its strips)</translation>
    </message>
</context>
<context>
    <name>slivra::FormSlivra</name>
    <message>
        <source>PDF文件(*.pdf)</source>
        <translation>PDF file (*.pdf)</translation>
    </message>
    <message>
        <source>PNG图片(*.png)</source>
        <translation>PNG picture (*.png)</translation>
    </message>
    <message>
        <source>是否清空规格表？</source>
        <translation>Clear the specification table?</translation>
    </message>
    <message>
        <source>规格表已修改，是否保存？</source>
        <translation>The specification table has changed. Save it?</translation>
    </message>
    <message>
        <source>此方案无法分切：条宽合计超出可用宽度</source>
        <translation>This plan cannot be cut: its strips take more than the usable width</translation>
    </message>
</context>
<context>
    <name>slivra::JobMenus</name>
    <message>
        <source>保存规格表…</source>
        <translation>Save Table…</translation>
    </message>
    <message>
        <source>装载规格表…</source>
        <translation>Load Table…</translation>
    </message>
    <message>
        <source>清空规格表</source>
        <translation>Clear Table</translation>
    </message>
    <message>
        <source>打印方案…</source>
        <translation>Print Plans…</translation>
    </message>
    <message>
        <source>导出PDF…</source>
        <translation>Export PDF…</translation>
    </message>
    <message>
        <source>保存图片…</source>
        <translation>Save Picture…</translation>
    </message>
    <message>
        <source>复制图片</source>
        <translation>Copy Picture</translation>
    </message>
    <message>
        <source>按库存排刀…</source>
        <translation>Plan from Stock…</translation>
    </message>
</context>
<context>
    <name>slivra::PlannerWindow</name>
    <message>
        <source>按库存排刀</source>
        <translation>Plan from Stock</translation>
    </message>
    <message>
        <source>库存母卷</source>
        <translation>Master coils in stock</translation>
    </message>
    <message>
        <source>订单</source>
        <translation>Orders</translation>
    </message>
    <message>
        <source>生产线</source>
        <translation>Slitting line</translation>
    </message>
    <message>
        <source>时间限制(秒)：</source>
        <translation>Time limit (s):</translation>
    </message>
    <message>
        <source>排刀计算</source>
        <translation>Plan</translation>
    </message>
    <message>
        <source>Insert 加行，Ctrl+Delete 删行，Alt+↑/↓ 移行，Ctrl+V 粘贴电子表格</source>
        <translation>Insert adds a row, Ctrl+Delete removes rows, Alt+↑/↓ moves a row, Ctrl+V pastes from a spreadsheet</translation>
    </message>
    <message>
        <source>尚未排刀</source>
        <translation>Not planned yet</translation>
    </message>
    <message>
        <source>花式</source>
        <translation>Patterns</translation>
    </message>
    <message>
        <source>订单产出</source>
        <translation>Orders made</translation>
    </message>
    <message>
        <source>花式图</source>
        <translation>Pattern drawings</translation>
    </message>
    <message>
        <source>打开作业…</source>
        <translation>Open Job…</translation>
    </message>
    <message>
        <source>保存作业</source>
        <translation>Save Job</translation>
    </message>
    <message>
        <source>作业另存为…</source>
        <translation>Save Job As…</translation>
    </message>
    <message>
        <source>导入库存CSV…</source>
        <translation>Import Stock CSV…</translation>
    </message>
    <message>
        <source>导入订单CSV…</source>
        <translation>Import Orders CSV…</translation>
    </message>
    <message>
        <source>导出方案CSV…</source>
        <translation>Export Plan CSV…</translation>
    </message>
    <message>
        <source>打印裁切单…</source>
        <translation>Print Cutting Sheet…</translation>
    </message>
    <message>
        <source>导出PDF…</source>
        <translation>Export PDF…</translation>
    </message>
    <message>
        <source>关闭</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>作业(&amp;J)</source>
        <translation>&amp;Job</translation>
    </message>
    <message>
        <source>最近的作业</source>
        <translation>Recent Jobs</translation>
    </message>
    <message>
        <source>已停止：显示至今最好的方案</source>
        <translation>Stopped: the best plan so far is shown</translation>
    </message>
    <message>
        <source>PDF文件(*.pdf)</source>
        <translation>PDF file (*.pdf)</translation>
    </message>
    <message>
        <source>裁切单.pdf</source>
        <translation>cutting-sheet.pdf</translation>
    </message>
    <message>
        <source>作业已修改，是否保存？</source>
        <translation>The job has changed. Save it?</translation>
    </message>
    <message>
        <source>询问</source>
        <translation>Question</translation>
    </message>
    <message>
        <source>作业文件(*.json)</source>
        <translation>Job files (*.json)</translation>
    </message>
    <message>
        <source>作业.json</source>
        <translation>job.json</translation>
    </message>
    <message>
        <source>CSV文件(*.csv *.txt)</source>
        <translation>CSV files (*.csv *.txt)</translation>
    </message>
    <message>
        <source>CSV文件(*.csv)</source>
        <translation>CSV files (*.csv)</translation>
    </message>
    <message>
        <source>方案.csv</source>
        <translation>plan.csv</translation>
    </message>
    <message>
        <source>已停止：尚未找到方案</source>
        <translation>Stopped before a plan was found</translation>
    </message>
</context>
<context>
    <name>slivra::SearchProgressWindow</name>
    <message>
        <source>正在计算</source>
        <translation>Calculating</translation>
    </message>
    <message>
        <source>正在计算方案…</source>
        <translation>Calculating the plans…</translation>
    </message>
    <message>
        <source>已用时间 %1</source>
        <translation>%1 elapsed</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
</context>
</TS>
