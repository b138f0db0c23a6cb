/*
 * Builds the labels, answer box and hint that the question entry and editing windows share, each
 * owned by the given parent. pickPoints and showInstructions each open the point picker on a
 * different page, modally through the context's window runner. pickPoints merges the picker's
 * result into a point list.
 */
#include "AuthoringParts.h"

#include "PointListWidget.h"
#include "TFrmSelectFG.h"

#include "platform/ModalRunner.h"
#include "store/StoreError.h"
#include "ui/AppContext.h"
#include "ui/ErrorPrompt.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace Qt::Literals::StringLiterals;

namespace AuthoringParts {

QLabel* title(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setAlignment(Qt::AlignCenter);
    label->setProperty("role", u"windowTitle"_s);
    return label;
}

QLabel* label(const QString& text, QWidget* buddy, QWidget* parent)
{
    auto* caption = new QLabel(text, parent);
    caption->setBuddy(buddy);
    return caption;
}

QLineEdit* answerBox(QWidget* parent)
{
    auto* box = new QLineEdit(parent);
    box->setObjectName(u"answerEdit"_s);
    box->setAccessibleName(u"试题答案"_s);
    box->setMaxLength(100);
    // textEdited fires only for user edits, not for setText, so the upper-casing does not call
    // itself again. Typing "abc" with the cursor at 3 becomes "ABC" with the cursor still at 3.
    QObject::connect(box, &QLineEdit::textEdited, box, [box](const QString& text) {
        const QString upper = text.toUpper();
        if (upper == text)
            return;
        const int cursor = box->cursorPosition();
        box->setText(upper);
        box->setCursorPosition(cursor);
    });
    return box;
}

QLabel* hint(QWidget* parent)
{
    auto* label = new QLabel(u"点击\u201cDelete\u201d键可以删除考点"_s, parent);
    label->setObjectName(u"pointHint"_s);
    label->setProperty("role", u"mutedCaption"_s);
    return label;
}

QString saveFailure(const std::exception& error)
{
    return ErrorPrompt::withReason(u"保存试题出现错误！"_s, error);
}

void pickPoints(AppContext& ctx, QWidget* owner, int mode, PointListWidget& list)
{
    // The number of points already attached is shared through the context before the picker opens.
    ctx.AttachedPointCount = list.count();
    TFrmSelectFG picker(ctx, owner);
    picker.setPickerMode(mode, list.codes());
    picker.setPage(TFrmSelectFG::PickerPage);
    // A rejected picker leaves the list unchanged.
    if (ctx.services.windows.run(picker) != QDialog::Accepted)
        return;
    for (const TFrmSelectFG::Taken& point : picker.takenPoints()) {
        // Duplicates are judged by code alone, so a point already listed under another label is
        // not added again.
        if (!list.holds(point.code))
            list.append(point.code, point.label);
    }
}

void showInstructions(AppContext& ctx, QWidget* owner)
{
    TFrmSelectFG picker(ctx, owner);
    picker.setPage(TFrmSelectFG::InstructionsPage);
    ctx.services.windows.run(picker);
}

} // namespace AuthoringParts
