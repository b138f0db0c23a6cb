/*
 * Checks the shared progress panel, the scope that drives it, and the About window, each built on
 * a fake screen or a test context. The progress tests follow the order the panel needs. begin
 * shows it with a status, setStatus replaces the label text, and end hides it and shows the widget
 * passed to it.
 */
#include "FakeServices.h"
#include "TestContext.h"

#include "Version.h"
#include "app/TFrmAbout.h"
#include "app/TFrmProgress.h"
#include "platform/ProgressScope.h"

#include <QLabel>
#include <QPushButton>

#include <gtest/gtest.h>

#include <stdexcept>

using namespace Qt::Literals::StringLiterals;

namespace {

const FakeScreen Screen;

// Finds the status label by its object name Label1, which every progress check below relies on.
QString label(const TFrmProgress& window)
{
    return window.findChild<QLabel*>(u"Label1"_s)->text();
}

TEST(ProgressWindow, StartsHiddenWaitingAndBusy)
{
    TFrmProgress window(Screen, QString{});
    EXPECT_EQ(window.windowTitle(), u"进度条"_s);
    EXPECT_EQ(window.size(), QSize(358, 63));
    EXPECT_EQ(label(window), u"请等待..."_s);
    EXPECT_EQ(window.findChild<QLabel*>(u"Label1"_s)->pos(), QPoint(16, 20));
    EXPECT_EQ(window.cursor().shape(), Qt::WaitCursor);
    EXPECT_FALSE(window.isVisible());
}

TEST(ProgressWindow, ShowsTheStatusWhileWorkingAndHidesAfterwards)
{
    TFrmProgress window(Screen, QString{});
    QWidget hiddenForTheWork;
    window.begin(u"正在判卷..."_s);
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(label(window), u"正在判卷..."_s);
    window.setStatus(u"正在整理数据..."_s);
    EXPECT_EQ(label(window), u"正在整理数据..."_s);
    // end shows the widget it is given even though that widget was never shown before, as the next
    // check confirms.
    window.end(&hiddenForTheWork);
    EXPECT_FALSE(window.isVisible());
    EXPECT_TRUE(hiddenForTheWork.isVisible());
    // The label keeps the last text until the next caller sets its own.
    EXPECT_EQ(label(window), u"正在整理数据..."_s);
}

TEST(ProgressScope, HidesThePanelHoweverTheWorkEnds)
{
    TFrmProgress window(Screen, QString{});
    QWidget owner;
    try {
        // The scope begins the panel when constructed, and leaving the block hides it and shows
        // the owner, so the throw below still leaves the panel hidden.
        ProgressScope progress(window, u"正在建立数据表..."_s, &owner);
        EXPECT_TRUE(window.isVisible());
        throw std::runtime_error("failed");
    } catch (const std::runtime_error&) {
    }
    EXPECT_FALSE(window.isVisible());
    EXPECT_TRUE(owner.isVisible());
}

TEST(AboutWindow, HasItsCaptionABorderAndOneCloseButton)
{
    TestContext t;
    AppContext& ctx = t.open();
    TFrmAbout about(ctx);
    EXPECT_EQ(about.windowTitle(), u"关于"_s);
    const auto* title = about.findChild<QLabel*>(u"TitleBlock"_s);
    ASSERT_NE(title, nullptr);
    EXPECT_TRUE(title->text().contains(u"版本 "_s + QStringLiteral(VELMARIN_VERSION)))
        << title->text().toStdString();
    EXPECT_FALSE(about.windowFlags() & Qt::FramelessWindowHint);
    const QList<QPushButton*> buttons = about.findChildren<QPushButton*>();
    // Exactly one push button is allowed, so the close button is the first in the list; clicking
    // it must both hide the dialog and accept it.
    ASSERT_EQ(buttons.size(), 1);
    EXPECT_EQ(buttons.first()->text(), u"关 闭"_s);
    about.show();
    buttons.first()->click();
    EXPECT_FALSE(about.isVisible());
    EXPECT_EQ(about.result(), QDialog::Accepted);
}

} // namespace
