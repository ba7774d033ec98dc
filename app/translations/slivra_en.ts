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
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
</context>
</TS>
