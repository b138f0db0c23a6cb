/*
 * Builds the fixed-size About window. A picture from the program's pic folder sits on the left. On
 * the right are three rich-text blocks, for the title with version, the contacts and the rights
 * notice, separated by sunken lines. A close button below accepts the dialog and starts with
 * focus.
 */
#include "TFrmAbout.h"

#include "Version.h"

#include "store/TDM1.h"
#include "ui/AppContext.h"
#include "ui/PictureFile.h"
#include "ui/Theme.h"

#include <QCoreApplication>
#include <QDir>
#include <QFrame>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace {

// Rich text with word wrap, so a long line breaks inside the column and the label's height follows
// its width.
QLabel* textBlock(const QString& objectName, const QString& html, QWidget* parent)
{
    auto* label = new QLabel(html, parent);
    label->setObjectName(objectName);
    label->setTextFormat(Qt::RichText);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return label;
}

QFrame* separator(QWidget* parent)
{
    auto* line = new QFrame(parent);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    return line;
}

} // namespace

TFrmAbout::TFrmAbout(AppContext& ctx, QWidget* parent)
    : KeyboardDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                                 Qt::WindowCloseButtonHint)
{
    setObjectName(u"TFrmAbout"_s);
    setWindowTitle(u"关于"_s);

    auto* picture = new QLabel(this);
    picture->setObjectName(u"Image1"_s);
    // setScaledContents stretches whatever picture loads to the fixed 150 x 210, ignoring its own
    // proportions.
    picture->setPixmap(PictureFile::load(QDir(ctx.dm.ProgramFolder()).filePath(u"pic/about.png"_s)));
    picture->setFixedSize(150, 210);
    picture->setScaledContents(true);
    picture->setAccessibleName(u"Velmarin 标志"_s);

    // One arg call fills %1 to %3 with the accent colour, the version macro and a darker muted
    // colour.
    auto* title = textBlock(
        u"TitleBlock"_s,
        u"<div style='font-size:19pt; font-weight:600; color:%1'>Velmarin 考试学习系统</div>"
        u"<div style='margin-top:4px'>版本 %2 · 单机版</div>"
        u"<div style='margin-top:2px; color:%3'>章节练习 · 模拟考试 · 知识点 · 学习计划</div>"_s.arg(
            Theme::Accent.name(), QStringLiteral(VELMARIN_VERSION), Theme::Muted.darker(130).name()),
        this);
    auto* contacts = textBlock(u"ContactBlock"_s,
                               u"<b>出版发行</b>　示例教育出版社（演示）<br>"
                               u"地址　示例市示例区学府路 1 号（示例地址）<br>"
                               u"电话　000-0000-0000（示例号码）<br>"
                               u"网址　www.example.com<br>"
                               u"技术支持　support@example.com"_s,
                               this);
    auto* rights = textBlock(
        u"RightsBlock"_s,
        u"<span style='color:%1'>本软件附带的题库、资料与联系方式均为演示内容，"
        u"不代表任何真实考试或机构。<br>版权所有 © 2026 Velmarin 开发组。保留所有权利。</span>"_s.arg(
            Theme::Muted.darker(140).name()),
        this);

    auto* close = new QPushButton(u"关 闭"_s, this);
    close->setObjectName(u"BitBtn1"_s);
    close->setDefault(true);
    close->setMinimumWidth(96);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);

    auto* text = new QVBoxLayout;
    text->setSpacing(10);
    text->addWidget(title);
    text->addWidget(separator(this));
    text->addWidget(contacts);
    text->addWidget(separator(this));
    text->addWidget(rights);
    // The stretch keeps the blocks at the top when the picture is taller than the text.
    text->addStretch();

    auto* body = new QHBoxLayout;
    body->setSpacing(20);
    body->addWidget(picture, 0, Qt::AlignTop);
    // Stretch factor 1 gives all spare width to the text column while the picture keeps its fixed
    // size.
    body->addLayout(text, 1);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(close);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 20, 20, 16);
    layout->setSpacing(14);
    layout->addLayout(body);
    layout->addLayout(buttons);
    setFixedWidth(560);
    // With the width fixed at 560, the height comes from heightForWidth when the layout supports
    // it and from sizeHint otherwise, so the wrapped text sets it.
    setFixedHeight(heightForWidth(560) > 0 ? heightForWidth(560) : sizeHint().height());
    // Focus is set last, after every widget exists.
    close->setFocus();
}
