/*
 * Tests TFrmDlg, the shared message dialog, and AppPrompts, which shows messages through it or
 * through a QMessageBox. prepare sets the title, text, picture page, which of the three buttons
 * fcShapeBtn1 to fcShapeBtn3 are shown, their captions and positions, and the dialog's size;
 * MessageDialog runs the prepared dialog through a modal runner and returns the number of the
 * button pressed, with Escape mapped to a fixed number per button set. FakeModalRunner calls the
 * handler registered for a dialog's class when that dialog is shown, and the handler presses a
 * button or key as a user would. Controls finds the named children so tests can inspect them.
 */
#include "FakeModalRunner.h"
#include "FakeServices.h"
#include "TabRound.h"

#include "app/AppPrompts.h"
#include "app/TFrmDlg.h"

#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QStackedWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace {

// One shared fake screen is given to each dialog made in this file.
const FakeScreen Screen;

struct Controls
{
    // Looks up the controls by object name; a missing one stays null, which StartsAsDesigned
    // checks before anything is used.
    explicit Controls(TFrmDlg& dialog)
        : title(dialog.findChild<QLabel*>(u"Label1"_s)), text(dialog.findChild<QLabel*>(u"fcLabel1"_s)),
          pictures(dialog.findChild<QStackedWidget*>(u"epNoteBook1"_s)),
          button{dialog.findChild<QPushButton*>(u"fcShapeBtn1"_s),
                 dialog.findChild<QPushButton*>(u"fcShapeBtn2"_s),
                 dialog.findChild<QPushButton*>(u"fcShapeBtn3"_s)}
    {}
    QLabel* title;
    QLabel* text;
    QStackedWidget* pictures;
    QPushButton* button[3];

    // isHidden is used because the dialog is not shown in these tests, so isVisible would be false
    // for every button; isHidden reflects only what prepare set.
    std::array<bool, 3> shown() const
    {
        return {!button[0]->isHidden(), !button[1]->isHidden(), !button[2]->isHidden()};
    }
    QStringList captions() const { return {button[0]->text(), button[1]->text(), button[2]->text()}; }
};

TEST(MessageDialog, StartsAsDesigned)
{
    TFrmDlg dialog(Screen, QString{});
    Controls c(dialog);
    ASSERT_TRUE(c.title && c.text && c.pictures && c.button[0] && c.button[1] && c.button[2]);
    EXPECT_EQ(dialog.windowTitle(), u"提示框"_s);
    EXPECT_EQ(dialog.size(), QSize(785, 110));
    EXPECT_EQ(dialog.designedWidth(), 785);
    EXPECT_EQ(c.pictures->count(), 3);
    // Page 1 is current before any prepare; ShowsTitleTextAndPicture checks that each page index
    // equals the Picture value.
    EXPECT_EQ(c.pictures->currentIndex(), 1);
    // By design button 3 stands between buttons 1 and 2 at x 160, so the left-to-right order
    // differs from the numbering.
    EXPECT_EQ(c.button[0]->pos(), QPoint(64, 80));
    EXPECT_EQ(c.button[2]->pos(), QPoint(160, 80));
    EXPECT_EQ(c.button[1]->pos(), QPoint(256, 80));
    EXPECT_EQ(c.button[0]->size(), QSize(73, 25));
    EXPECT_EQ(dialog.windowFlags() & Qt::FramelessWindowHint, Qt::FramelessWindowHint);
}

using ButtonSet = Prompts::ButtonSet;
using Picture = Prompts::Picture;
using Variant = Prompts::Variant;

struct ButtonSetCase
{
    ButtonSet buttonSet;
    std::array<bool, 3> shown;
    int width;
};

void PrintTo(const ButtonSetCase& c, std::ostream* out)
{
    *out << "set " << int(c.buttonSet);
}

class ButtonSets : public ::testing::TestWithParam<ButtonSetCase>
{
};

TEST_P(ButtonSets, ShowTheirButtonsAtTheirWidth)
{
    TFrmDlg dialog(Screen, QString{});
    Controls c(dialog);
    dialog.prepare(u"提示"_s, u"文本"_s, GetParam().buttonSet, Picture::Information);
    EXPECT_EQ(c.shown(), GetParam().shown);
    EXPECT_EQ(dialog.width(), GetParam().width);
}

INSTANTIATE_TEST_SUITE_P(Sets, ButtonSets,
                         ::testing::Values(ButtonSetCase{ButtonSet::OkCancel, {true, true, false}, 785},
                                           ButtonSetCase{ButtonSet::Ok, {false, false, true}, 785},
                                           ButtonSetCase{ButtonSet::ThreeWay, {true, true, true}, 785},
                                           ButtonSetCase{ButtonSet::NarrowOk, {true, false, false}, 200}));

// NarrowOk shrinks the dialog to 200 wide, and the next message must grow it back to the designed
// 785.
TEST(MessageDialog, TheNarrowNoticeIsFollowedByTheDesignedWidth)
{
    TFrmDlg dialog(Screen, QString{});
    dialog.prepare(u"提示"_s, u"请选择具体章节!"_s, Prompts::ButtonSet::NarrowOk, Prompts::Picture::Warning);
    EXPECT_EQ(dialog.width(), 200);
    dialog.prepare(u"提示"_s, u"没发现声卡！"_s, Prompts::ButtonSet::Ok, Prompts::Picture::Warning);
    EXPECT_EQ(dialog.width(), 785);
}

TEST(MessageDialog, CaptionsSwitchOnlyForTheExamAndResumeVariants)
{
    const QStringList ordinary{u"确定"_s, u"取消"_s, u"确定"_s};
    const QStringList exam{u"确定"_s, u"作废"_s, u"取消"_s};
    const QStringList resume{u"继续答卷"_s, u"重新出卷"_s, u"取消"_s};
    // Exam comes again after Resume and Plain after Exam, so each prepare must set all captions
    // anew rather than keep the previous variant's.
    const std::pair<Variant, QStringList> cases[] = {
        {Variant::Exam, exam}, {Variant::Plain, ordinary}, {Variant::Resume, resume}, {Variant::Exam, exam}};
    TFrmDlg dialog(Screen, QString{});
    Controls c(dialog);
    for (const auto& [variant, captions] : cases) {
        dialog.prepare(u"提示"_s, u"确定要交卷吗？"_s, ButtonSet::ThreeWay, Picture::Information, variant);
        EXPECT_EQ(c.captions(), captions) << int(variant);
    }
}

TEST(MessageDialog, TheResumeQuestionPutsCancelLastAndTheNextMessageHasItsOwnOrder)
{
    TFrmDlg dialog(Screen, QString{});
    const auto leftToRight = [&] {
        QList<QPushButton*> buttons;
        for (const QString& name : {u"fcShapeBtn1"_s, u"fcShapeBtn2"_s, u"fcShapeBtn3"_s})
            buttons.append(dialog.findChild<QPushButton*>(name));
        // Sorting by x gives the order on screen; for Exam the captions of buttons 1, 3 and 2 read
        // left to right, while Resume moves button 3, the cancel, to the right end.
        std::sort(buttons.begin(), buttons.end(),
                  [](QPushButton* a, QPushButton* b) { return a->x() < b->x(); });
        QStringList captions;
        for (QPushButton* button : buttons)
            captions.append(button->text());
        return captions;
    };
    dialog.prepare(u"提示"_s, u"继续？"_s, ButtonSet::ThreeWay, Picture::Information, Variant::Resume);
    EXPECT_EQ(leftToRight(), (QStringList{u"继续答卷"_s, u"重新出卷"_s, u"取消"_s}));
    dialog.prepare(u"提示"_s, u"交卷？"_s, ButtonSet::ThreeWay, Picture::Information, Variant::Exam);
    EXPECT_EQ(leftToRight(), (QStringList{u"确定"_s, u"取消"_s, u"作废"_s}));
}

TEST(MessageDialog, ShowsTitleTextAndPicture)
{
    TFrmDlg dialog(Screen, QString{});
    Controls c(dialog);
    for (Picture page : {Picture::Information, Picture::Warning, Picture::Error}) {
        dialog.prepare(u"错误"_s, u"无法打开试题！"_s, ButtonSet::Ok, page);
        EXPECT_EQ(c.pictures->currentIndex(), int(page));
    }
    EXPECT_EQ(dialog.windowTitle(), u"错误"_s);
    EXPECT_EQ(c.title->text(), u"错误"_s);
    EXPECT_EQ(c.text->text(), u"无法打开试题！"_s);
}

TEST(MessageDialog, ALongTextMakesTheDialogTallerNotClipped)
{
    TFrmDlg dialog(Screen, QString{});
    Controls c(dialog);
    QString text;
    // Twelve copies make a text long enough to need several lines at both widths.
    for (int i = 0; i < 12; ++i)
        text += u"题库文件可能已经损坏，请从备份中恢复后再试。"_s;
    for (ButtonSet buttonSet : {ButtonSet::Ok, ButtonSet::NarrowOk}) {
        dialog.prepare(u"错误"_s, text, buttonSet, Picture::Error);
        EXPECT_EQ(dialog.width(), buttonSet == ButtonSet::NarrowOk ? 200 : 785);
        EXPECT_GT(dialog.height(), 110);
        const QRect textArea = c.text->geometry();
        // The text label is at least as tall as its wrapped text needs, and every button lies
        // below it and inside the dialog.
        EXPECT_GE(textArea.height(), c.text->heightForWidth(textArea.width()));
        EXPECT_LE(textArea.right(), dialog.width());
        for (QPushButton* button : c.button) {
            EXPECT_GT(button->y(), textArea.bottom());
            EXPECT_LE(button->geometry().bottom(), dialog.height());
        }
    }
    // A short message afterwards brings the height back to the designed 110, so the growth does
    // not stay.
    dialog.prepare(u"提示"_s, u"短"_s, Prompts::ButtonSet::Ok, Prompts::Picture::Warning);
    EXPECT_EQ(dialog.height(), 110);
}

struct PressCase
{
    ButtonSet buttonSet;
    Variant variant;
    int pressed; // 1..3: fcShapeBtn<n>; 0: Escape
    int result;
};

void PrintTo(const PressCase& c, std::ostream* out)
{
    *out << "set " << int(c.buttonSet) << " variant " << int(c.variant) << " "
         << (c.pressed == 0 ? std::string("Escape") : "button " + std::to_string(c.pressed));
}

class Results : public ::testing::TestWithParam<PressCase>
{
};

// Button n returns n; Escape returns the number of the button captioned as cancel, or the only
// shown button, e.g. 2 for OkCancel, 3 for Exam whose cancel is button 3, 3 for Ok and 1 for
// NarrowOk.
TEST_P(Results, AreThoseOfThePressedButton)
{
    const PressCase& p = GetParam();
    TFrmDlg dialog(Screen, QString{});
    FakeModalRunner runner;
    runner.on(u"TFrmDlg"_s, [&](QDialog& shown) {
        // Escape goes to the dialog itself, while a press is a left mouse click on the button of
        // that number.
        if (p.pressed == 0)
            QTest::keyClick(&shown, Qt::Key_Escape);
        else
            QTest::mouseClick(shown.findChild<QPushButton*>(u"fcShapeBtn%1"_s.arg(p.pressed)),
                              Qt::LeftButton);
    });
    EXPECT_EQ(
        dialog.MessageDialog(runner, u"提示"_s, u"文本"_s, p.buttonSet, Picture::Information, p.variant),
        p.result);
    // Whatever was pressed, the dialog is hidden again when MessageDialog returns.
    EXPECT_FALSE(dialog.isVisible());
}

INSTANTIATE_TEST_SUITE_P(Buttons, Results,
                         ::testing::Values(PressCase{ButtonSet::Ok, Variant::Plain, 3, 3},
                                           PressCase{ButtonSet::OkCancel, Variant::Plain, 1, 1},
                                           PressCase{ButtonSet::OkCancel, Variant::Plain, 2, 2},
                                           PressCase{ButtonSet::ThreeWay, Variant::Exam, 1, 1},
                                           PressCase{ButtonSet::ThreeWay, Variant::Exam, 2, 2},
                                           PressCase{ButtonSet::ThreeWay, Variant::Exam, 3, 3},
                                           PressCase{ButtonSet::NarrowOk, Variant::Plain, 1, 1},
                                           PressCase{ButtonSet::Ok, Variant::Plain, 0, 3},
                                           PressCase{ButtonSet::OkCancel, Variant::Plain, 0, 2},
                                           PressCase{ButtonSet::ThreeWay, Variant::Exam, 0, 3},
                                           PressCase{ButtonSet::ThreeWay, Variant::Resume, 2, 2},
                                           PressCase{ButtonSet::ThreeWay, Variant::Resume, 0, 3},
                                           PressCase{ButtonSet::NarrowOk, Variant::Plain, 0, 1}));

TEST(MessageDialog, IsReusedAcrossMessages)
{
    TFrmDlg dialog(Screen, QString{});
    FakeModalRunner runner;
    // The same dialog object serves both messages, and the runner sees it shown twice.
    runner.on(u"TFrmDlg"_s, [](QDialog& shown) { shown.findChild<QPushButton*>(u"fcShapeBtn3"_s)->click(); });
    EXPECT_EQ(
        dialog.MessageDialog(runner, u"提示"_s, u"一"_s, Prompts::ButtonSet::Ok, Prompts::Picture::Warning),
        3);
    EXPECT_EQ(dialog.MessageDialog(runner, u"提示"_s, u"二"_s, Prompts::ButtonSet::Ok,
                                   Prompts::Picture::Information),
              3);
    EXPECT_EQ(runner.shown.size(), 2);
}

// The real Prompts

TEST(AppPrompts, ShowTheProgramsMessagesThroughTheSharedDialog)
{
    FakeModalRunner runner;
    AppPrompts prompts(runner);
    TFrmDlg dialog(Screen, QString{});
    // setDialog gives the prompts this dialog, so the text it showed can be read back afterwards.
    prompts.setDialog(&dialog);
    runner.on(u"TFrmDlg"_s, [](QDialog& shown) { shown.findChild<QPushButton*>(u"fcShapeBtn2"_s)->click(); });
    EXPECT_EQ(prompts.MessageDialog(u"提示"_s, u"确定要交卷吗？"_s, Prompts::ButtonSet::ThreeWay,
                                    Prompts::Picture::Information, Prompts::Variant::Exam),
              2);
    EXPECT_EQ(dialog.findChild<QLabel*>(u"fcLabel1"_s)->text(), u"确定要交卷吗？"_s);
}

TEST(AppPrompts, ShowTheSystemBoxWithItsCaptionTextAndButtons)
{
    for (const bool pressOk : {true, false}) {
        FakeModalRunner runner;
        AppPrompts prompts(runner);
        QString caption;
        QString text;
        QStringList buttons;
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        runner.on(u"QMessageBox"_s, [&](QDialog& shown) {
            auto& box = static_cast<QMessageBox&>(shown);
            caption = box.windowTitle();
            text = box.text();
            icon = box.icon();
            for (QAbstractButton* button : box.buttons())
                buttons.append(button->text());
            // Clicks the button whose caption matches the pass, so systemMessage returns true for
            // 确定 and false for 取消.
            for (QAbstractButton* button : box.buttons()) {
                if (button->text() == (pressOk ? u"确定"_s : u"取消"_s))
                    button->click();
            }
        });
        EXPECT_EQ(prompts.systemMessage(Prompts::Icon::Question, u"提示"_s,
                                        u"还未完成今日学习计划，要退出吗？"_s, Prompts::Buttons::OkCancel),
                  pressOk);
        EXPECT_EQ(caption, u"提示"_s);
        EXPECT_EQ(text, u"还未完成今日学习计划，要退出吗？"_s);
        EXPECT_EQ(icon, QMessageBox::Question);
        // Sorted so the check does not depend on the order in which the box lays out its buttons.
        buttons.sort();
        EXPECT_EQ(buttons, (QStringList{u"取消"_s, u"确定"_s}));
    }
}

} // namespace

// By keys alone: Tab goes along the buttons as they stand, left to right, and Enter presses the
// one it reached.
TEST(MessageDialog, TabGoesAlongTheButtonsAsTheyStandAndEnterPressesOne)
{
    // Each case lists the captions in Tab order and the number of tabs before Enter; Exam with two
    // tabs reaches 作废, which is button 2, and plain ThreeWay reads 确定 确定 取消 because button 3 sits
    // in the middle, so two tabs reach button 2.
    const struct
    {
        ButtonSet buttons;
        Variant variant;
        QStringList seen;
        int tabs;
        int result;
    } cases[] = {
        {ButtonSet::ThreeWay, Variant::Exam, {u"确定"_s, u"取消"_s, u"作废"_s}, 2, 2},
        {ButtonSet::ThreeWay, Variant::Exam, {u"确定"_s, u"取消"_s, u"作废"_s}, 1, 3},
        {ButtonSet::ThreeWay, Variant::Plain, {u"确定"_s, u"确定"_s, u"取消"_s}, 2, 2},
        {ButtonSet::OkCancel, Variant::Plain, {u"确定"_s, u"取消"_s}, 1, 2},
        {ButtonSet::ThreeWay, Variant::Resume, {u"继续答卷"_s, u"重新出卷"_s, u"取消"_s}, 1, 2},
        {ButtonSet::ThreeWay, Variant::Resume, {u"继续答卷"_s, u"重新出卷"_s, u"取消"_s}, 2, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.seen.join(u' ').toStdString() + " after " + std::to_string(c.tabs));
        TFrmDlg dialog(Screen, QString{});
        FakeModalRunner runner;
        QStringList seen;
        runner.on(u"TFrmDlg"_s, [&](QDialog& shown) {
            // The round is recorded before any key is sent, and its object names are turned into
            // captions.
            for (const QString& name : tabRound(shown))
                seen << shown.findChild<QPushButton*>(name)->text();
            for (int i = 0; i < c.tabs; ++i)
                QTest::keyClick(shown.focusWidget(), Qt::Key_Tab);
            // Enter goes to whichever button the tabs reached and ends the dialog with that
            // button's number.
            QTest::keyClick(shown.focusWidget(), Qt::Key_Return);
        });
        EXPECT_EQ(
            dialog.MessageDialog(runner, u"提示"_s, u"文本"_s, c.buttons, Picture::Information, c.variant),
            c.result);
        EXPECT_EQ(seen, c.seen);
    }
}
