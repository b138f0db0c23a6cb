#include "AppTestFolder.h"
#include "PracticeContext.h"
#include "WindowDriver.h"

#include "app/MenuEntry.h"
#include "app/MenuPlayer.h"
#include "app/TFrmStart.h"
#include "practice/ChapterTableModel.h"
#include "practice/TFrmLxxt.h"
#include "practice/TFrmkmmc.h"
#include "question/FaceButton.h"

#include <QApplication>
#include <QTableView>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace {

QString focusedEntry(const TFrmStart& menu)
{
    const auto* entry = qobject_cast<const MenuEntry*>(menu.focusWidget());
    return entry ? entry->command() : QString();
}

} // namespace

// A whole practice run without the mouse, from the main menu: Enter on "科目一练习", Tab to the
// chapter grid, the arrows to a chapter, Enter starts its new questions, five answers with B and
// Enter while a number button has the focus, the run closed from "关闭" (Escape is inert there),
// the browser closed with Escape, and the focus back on the menu entry it left.
TEST(KeyboardAlone, aWholePracticeRunFromTheMenu)
{
    PracticeContext c;
    installMenu(c.bank.programFolder());
    c.chapters(u"100101"_s).singleChoices(6);
    c.bank.exec(u"UPDATE tab_kmmc SET C3 = 6 WHERE C1 IN ('1', '10', '1001', '100101')"_s);
    AppContext& ctx = c.open();

    QList<int> answered;
    c.windows.on(u"TFrmLxxt"_s, [&](QDialog& dialog) {
        auto& practice = static_cast<TFrmLxxt&>(dialog);
        // A focused number button does not take the practice keys for itself.
        ASSERT_TRUE(tabTo(practice, practice.numberButton(0)));
        for (int i = 0; i < 5; ++i) {
            answered << practice.CurrentRecNo();
            press(practice, Qt::Key_B);
            press(practice, Qt::Key_Return);
        }
        ASSERT_TRUE(tabTo(practice, button(practice, u"btnClose"_s)));
        press(practice, Qt::Key_Escape); // inert in the practice window
        EXPECT_TRUE(practice.isVisible());
        press(practice, Qt::Key_Space);
    });

    bool backInBrowser = false;
    c.windows.on(u"TFrmkmmc"_s, [&](QDialog& dialog) {
        auto& browser = static_cast<TFrmkmmc&>(dialog);
        ASSERT_TRUE(tabTo(browser, browser.grid()));
        const int row = browser.chapters()->rowOfCode(u"100101"_s);
        while (browser.grid()->currentIndex().row() < row)
            press(browser, Qt::Key_Down);
        press(browser, Qt::Key_Return);
        QTimer::singleShot(0, &browser, [&, row] {
            backInBrowser = browser.isVisible();
            EXPECT_EQ(browser.chapters()->chapter(row).D1, 5);
            press(browser, Qt::Key_Tab);
            EXPECT_NE(browser.focusWidget(), browser.grid());
            press(browser, Qt::Key_Escape);
        });
    });

    TFrmStart menu(ctx);
    menu.show();
    menu.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&menu));
    ASSERT_EQ(focusedEntry(menu), u"lx"_s);
    press(menu, Qt::Key_Return);

    EXPECT_TRUE(backInBrowser);
    EXPECT_EQ(c.windows.shown, (QStringList{u"TFrmkmmc"_s, u"TFrmLxxt"_s}));
    ASSERT_EQ(answered.size(), 5);
    for (int i = 1; i < 5; ++i)
        EXPECT_EQ(answered[i], answered[0] + i);
    EXPECT_EQ(c.bank.text(u"SELECT count(*) FROM tab_answ WHERE E2 = 'B'"_s), u"5"_s);
    EXPECT_EQ(focusedEntry(menu), u"lx"_s);
}
