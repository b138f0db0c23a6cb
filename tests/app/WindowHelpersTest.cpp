/*
 * Checks the small window helpers. GuardedSlot turns anything a handler throws into a single error
 * message. CommandButton names buttons for screen readers. WindowPlacement and FramelessDialog
 * centre windows in the screen's area. BusyCursor sets the wait cursor and gives it back when its
 * window shows or when it is destroyed. The override cursor is application-wide, so each cursor
 * test must leave none set behind it.
 */
#include "FakePrompts.h"
#include "FakeServices.h"

#include "store/StoreError.h"
#include "ui/BusyCursor.h"
#include "ui/CommandButton.h"
#include "ui/FramelessDialog.h"
#include "ui/GuardedSlot.h"
#include "ui/WindowPlacement.h"

#include <QApplication>
#include <QDialog>
#include <QPushButton>

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

using namespace Qt::Literals::StringLiterals;

namespace {

// True only when an override cursor is set and its shape is the wait cursor.
bool waitCursorShows()
{
    return QApplication::overrideCursor() != nullptr &&
           QApplication::overrideCursor()->shape() == Qt::WaitCursor;
}

// Event handlers

struct FailureCase
{
    const char* name;
    std::function<void()> handler;
    QString shown; // empty: no message
};

void PrintTo(const FailureCase& c, std::ostream* out)
{
    *out << c.name;
}

class GuardedHandlers : public ::testing::TestWithParam<FailureCase>
{
};

TEST_P(GuardedHandlers, ShowWhatTheyThrowAsAnErrorAndLetNothingEscape)
{
    const FailureCase& c = GetParam();
    FakePrompts prompts;
    // run returns true when the handler returned normally and false when it threw, so the expected
    // result is whether no message is expected.
    EXPECT_EQ(GuardedSlot::run(prompts, c.handler), c.shown.isEmpty());
    if (c.shown.isEmpty()) {
        EXPECT_TRUE(prompts.messages.isEmpty());
        return;
    }
    ASSERT_EQ(prompts.messages.size(), 1);
    const FakePrompts::Message& m = prompts.last();
    EXPECT_FALSE(m.system);
    EXPECT_EQ(m.title, u"错误"_s);
    EXPECT_EQ(m.text, c.shown);
    EXPECT_EQ(m.buttonSet, Prompts::ButtonSet::Ok);
    EXPECT_EQ(m.page, Prompts::Picture::Error);
    EXPECT_EQ(m.variant, Prompts::Variant::Plain);
}

// A StoreError and a standard exception show their own text; anything else, such as a thrown int,
// shows the fixed text 发生错误！.
INSTANTIATE_TEST_SUITE_P(
    Cases, GuardedHandlers,
    ::testing::Values(FailureCase{"Succeeds", [] {}, {}},
                      FailureCase{"StoreError", [] { throw StoreError(u"无法保存学习计划：磁盘已满。"_s); },
                                  u"无法保存学习计划：磁盘已满。"_s},
                      FailureCase{"StandardError", [] { throw std::runtime_error("数据库已锁定"); },
                                  u"数据库已锁定"_s},
                      FailureCase{"AnythingElse", [] { throw 42; }, u"发生错误！"_s}),
    [](const auto& p) { return std::string(p.param.name); });

// A command button is said by its caption, without the "&" that marks its Alt letter, and is
// never a default button.
TEST(CommandButton, IsNamedByItsCaptionAsAScreenReaderSaysIt)
{
    QWidget parent;
    const struct
    {
        QString text;
        QString spoken;
    } cases[] = {
        {u"检索(&F)"_s, u"检索(F)"_s}, {u"关闭"_s, u"关闭"_s}, {u"笔记 && 考点"_s, u"笔记 & 考点"_s}};
    // A lone & before a letter is dropped from the spoken name, while && stands for one literal &,
    // so 笔记 && 考点 is spoken as 笔记 & 考点.
    for (const auto& c : cases) {
        QPushButton* button = CommandButton::make(&parent, c.text, u"btnAny"_s, QSize(84, 30));
        EXPECT_EQ(button->text(), c.text);
        EXPECT_EQ(button->accessibleName(), c.spoken);
        EXPECT_EQ(button->objectName(), u"btnAny"_s);
        EXPECT_FALSE(button->autoDefault());
        EXPECT_EQ(button->minimumSize(), QSize(84, 30));
    }
}

// Placement

TEST(WindowPlacement, CentresAWindowInTheScreensDesktopArea)
{
    FakeScreen screen;
    screen.available = QRect(100, 40, 800, 600); // a panel above and to the left
    QWidget window(nullptr, Qt::Window | Qt::FramelessWindowHint);
    window.resize(200, 100);
    WindowPlacement::centre(window, screen);
    EXPECT_EQ(window.frameGeometry().center(), screen.available.center());
    // The area's centre is (499, 339) by QRect's rounding; a 200 by 100 window at (400, 290) spans
    // 400 to 599 and 290 to 389, which has the same centre.
    EXPECT_EQ(window.pos(), QPoint(400, 290));
}

TEST(WindowPlacement, AFeatureWindowIsCentredOnTheScreenItIsGiven)
{
    FakeScreen screen;
    screen.screenSize = QSize(1280, 1024);
    FramelessDialog window(screen);
    window.setFixedSize(300, 200);
    window.show();
    // (1280 - 300) / 2 = 490 and (1024 - 200) / 2 = 412, so the window is centred on the whole
    // screen it was given.
    EXPECT_EQ(window.pos(), QPoint(490, 412));
    window.hide();
    // Dragged elsewhere, it stays there when shown again.
    window.move(10, 10);
    window.show();
    EXPECT_EQ(window.pos(), QPoint(10, 10));
}

// The busy cursor

TEST(BusyCursor, GivesTheCursorBackWhenItsWindowShows)
{
    ASSERT_FALSE(waitCursorShows());
    FakeScreen screen;
    BusyCursor busy;
    FramelessDialog window(screen);
    // The wait cursor is set before the window exists and must stay set until the window is first
    // shown.
    busy.restoreWhenShown(window);
    EXPECT_TRUE(waitCursorShows()); // while the window is being made
    window.show();
    // Showing the window gives the cursor back, leaving no override cursor at all.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    // The window's own busy step shows its cursor and leaves the normal one behind.
    {
        BusyCursor step;
        EXPECT_TRUE(waitCursorShows());
    }
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    window.hide();
}

TEST(BusyCursor, IsGivenBackOnceEvenWhenItsWindowNeverShows)
{
    FakeScreen screen;
    {
        BusyCursor busy;
        FramelessDialog window(screen);
        busy.restoreWhenShown(window);
    }
    // Destroying the unshown window and the BusyCursor must give the cursor back exactly once, so
    // no override is left and none is removed twice.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

} // namespace
