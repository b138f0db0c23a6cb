/*
 * Exercises keyboard handling of the dialog classes through Qt Test key clicks: a grid inside a
 * FramelessDialog, Escape routed to the escapePressed hook or to a registered close button, a
 * shortcut set with KeyboardNavigation::giveShortcut, Enter in a KeyboardDialog, and the Tab order
 * built by FocusOrder::chain. Each test builds its windows on a FakeScreen, shows them, then sends
 * keys and checks focus, signal counts, visibility and dialog results. The fixture tests rely on
 * SetUp having shown and activated the window, with the grid focused on row 1, before any key is
 * sent.
 */
#include "FakeServices.h"
#include "TabRound.h"

#include "ui/FocusOrder.h"
#include "ui/FramelessDialog.h"
#include "ui/KeyboardDialog.h"
#include "ui/KeyboardNavigation.h"

#include <QApplication>
#include <QComboBox>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QPushButton>
#include <QSpinBox>
#include <QStandardItemModel>
#include <QTableView>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace {

// A window of the usual shape: a grid, a button after it, and a close hook that counts.
class GridWindow : public FramelessDialog
{
public:
    // Three rows give the grid a row above and below the current row 1, so Down has somewhere to
    // go.
    explicit GridWindow(const ScreenInfo& screen) : FramelessDialog(screen)
    {
        m_model.setRowCount(3);
        m_model.setColumnCount(3);
        grid = new QTableView(this);
        grid->setModel(&m_model);
        after = new QPushButton(u"开始"_s, this);
        // Without autoDefault the button does not become the dialog's default while focused, so an
        // Enter sent to the grid cannot be taken for a press of this button.
        after->setAutoDefault(false);
        auto* row = new QHBoxLayout(this);
        row->addWidget(grid);
        row->addWidget(after);
        // Each double click records the row it came from, so a test can check which row an Enter
        // reported as well as how many times.
        connect(grid, &QTableView::doubleClicked, this, [this](const QModelIndex& i) { doubled << i.row(); });
        connect(grid, &QTableView::activated, this, [this] { ++activations; });
    }

    QTableView* grid;
    QPushButton* after;
    QList<int> doubled;
    int activations = 0;
    int closeHook = 0;
    // When set, escapePressed only counts and skips the base handling, which keeps the window
    // open.
    bool inert = false;

protected:
    // Counting before the base call lets a test see that Escape reached the hook even when the
    // window then closes.
    void escapePressed() override
    {
        ++closeHook;
        if (!inert)
            FramelessDialog::escapePressed();
    }

private:
    QStandardItemModel m_model;
};

class KeyboardNavigationTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        window.show();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        window.grid->setFocus();
        // Row 1 is the start point for the arrow test (Down gives 2) and the row the Enter test
        // expects twice.
        window.grid->setCurrentIndex(window.grid->model()->index(1, 0));
    }

    FakeScreen screen;
    // Declared after screen, so by C++ member order the screen exists before the window is built
    // from it.
    GridWindow window{screen};
};

TEST_F(KeyboardNavigationTest, TabLeavesTheGridForTheNextControl)
{
    QTest::keyClick(window.grid, Qt::Key_Tab);
    EXPECT_EQ(window.focusWidget(), window.after);
    QTest::keyClick(window.after, Qt::Key_Backtab);
    EXPECT_EQ(window.focusWidget(), window.grid);
}

TEST_F(KeyboardNavigationTest, ArrowsStillMoveWithinTheGrid)
{
    QTest::keyClick(window.grid, Qt::Key_Down);
    EXPECT_EQ(window.grid->currentIndex().row(), 2);
}

TEST_F(KeyboardNavigationTest, EnterOnARowDoesWhatADoubleClickDoes)
{
    for (Qt::Key key : {Qt::Key_Return, Qt::Key_Enter})
        QTest::keyClick(window.grid, key);
    // Return and Enter each give one doubleClicked for row 1 and one activated, so the list reads
    // {1, 1} and the count 2; the window staying visible shows Enter did not also accept the
    // dialog.
    EXPECT_EQ(window.doubled, (QList<int>{1, 1}));
    EXPECT_EQ(window.activations, 2);
    EXPECT_TRUE(window.isVisible());
}

TEST_F(KeyboardNavigationTest, EnterWithoutACurrentRowDoesNothing)
{
    window.grid->setCurrentIndex({});
    QTest::keyClick(window.grid, Qt::Key_Return);
    EXPECT_TRUE(window.doubled.isEmpty());
}

TEST_F(KeyboardNavigationTest, EnterAndSpacePressTheFocusedButton)
{
    int presses = 0;
    QObject::connect(window.after, &QPushButton::clicked, [&presses] { ++presses; });
    window.after->setFocus();
    QTest::keyClick(window.after, Qt::Key_Return);
    QTest::keyClick(window.after, Qt::Key_Space);
    EXPECT_EQ(presses, 2);
}

TEST_F(KeyboardNavigationTest, EscapeRoutesToTheCloseHook)
{
    // With inert set, the first Escape reaches the hook but leaves the window shown; after
    // clearing it, Escape sent to the button rather than the grid reaches the same hook, and the
    // base handling hides the window with Rejected.
    window.inert = true;
    QTest::keyClick(window.grid, Qt::Key_Escape);
    EXPECT_EQ(window.closeHook, 1);
    EXPECT_TRUE(window.isVisible());
    window.inert = false;
    QTest::keyClick(window.after, Qt::Key_Escape);
    EXPECT_EQ(window.closeHook, 2);
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(window.result(), QDialog::Rejected);
}

TEST(KeyboardNavigation, LeavesAComboBoxPopupItsOwnEnter)
{
    FakeScreen screen;
    FramelessDialog window(screen);
    auto* combo = new QComboBox(&window);
    combo->addItems({u"甲"_s, u"乙"_s});
    window.show();
    QAbstractItemView* popupList = combo->view();
    int activated = 0;
    QObject::connect(popupList, &QAbstractItemView::doubleClicked, [&activated] { ++activated; });
    popupList->setCurrentIndex(popupList->model()->index(1, 0));
    // Enter in the combo box's popup list must not be turned into a doubleClicked, so the count
    // stays 0.
    QTest::keyClick(popupList, Qt::Key_Return);
    EXPECT_EQ(activated, 0);
}

} // namespace

namespace {

// A window whose own close button asks before it closes, as the study windows save first.
class ClosingWindow : public FramelessDialog
{
public:
    explicit ClosingWindow(const ScreenInfo& screen) : FramelessDialog(screen)
    {
        close = new QPushButton(u"关闭"_s, this);
        close->setAutoDefault(false);
        (new QHBoxLayout(this))->addWidget(close);
        connect(close, &QPushButton::clicked, this, [this] {
            ++presses;
            accept();
        });
        // Once registered, Escape presses this button, so the close goes through its clicked
        // handler and ends with accept() rather than a reject.
        setCloseButton(*close);
    }

    QPushButton* close;
    int presses = 0;
};

} // namespace

TEST(KeyboardNavigation, EscapePressesTheCloseButtonOnlyWhileItCanBePressed)
{
    const struct
    {
        const char* state;
        bool hidden;
        bool disabled;
        int presses;
    } cases[] = {{"pressable", false, false, 1}, {"hidden", true, false, 0}, {"disabled", false, true, 0}};
    for (const auto& c : cases) {
        FakeScreen screen;
        ClosingWindow window(screen);
        window.show();
        window.close->setHidden(c.hidden);
        window.close->setDisabled(c.disabled);
        QTest::keyClick(&window, Qt::Key_Escape);
        EXPECT_EQ(window.presses, c.presses) << c.state;
        // The window is hidden exactly when the button was pressed, since its handler accepts the
        // dialog.
        EXPECT_EQ(window.isVisible(), c.presses == 0) << c.state;
        if (c.presses == 1) {
            EXPECT_EQ(window.result(), QDialog::Accepted) << c.state; // what the button does, not a reject
        }
    }
}

// A shortcut keeps working after its button changed its caption, as "答案" does to "返回" and back.
TEST(KeyboardNavigation, AShortcutSurvivesACaptionChangeAndIsToldInTheTooltip)
{
    FakeScreen screen;
    FramelessDialog window(screen);
    auto* answer = new QPushButton(u"答案"_s, &window);
    (new QHBoxLayout(&window))->addWidget(answer);
    int presses = 0;
    QObject::connect(answer, &QPushButton::clicked, [&] {
        ++presses;
        // The handler flips the caption on each press, so the three presses below change the text
        // back and forth while the shortcut must keep working.
        answer->setText(answer->text() == u"答案" ? u"返回"_s : u"答案"_s);
    });
    const QKeySequence keys(Qt::CTRL | Qt::Key_D);
    KeyboardNavigation::giveShortcut(*answer, keys);
    EXPECT_EQ(answer->text(), u"答案"_s);
    // The tooltip is the caption followed by the keys' native text inside full-width parentheses,
    // while the caption itself is left unchanged by giveShortcut.
    EXPECT_EQ(answer->toolTip(), u"答案（"_s + keys.toString(QKeySequence::NativeText) + u"）"_s);
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    for (int i = 0; i < 3; ++i)
        QTest::keyClick(&window, Qt::Key_D, Qt::ControlModifier);
    EXPECT_EQ(presses, 3);
    // A disabled button ignores its shortcut, so the count stays at 3.
    answer->setEnabled(false);
    QTest::keyClick(&window, Qt::Key_D, Qt::ControlModifier);
    EXPECT_EQ(presses, 3);
}

// A plain dialog as the note and explanation windows are: Enter presses the focused button, not
// the dialog's default one.
TEST(KeyboardNavigation, APlainDialogPressesTheFocusedButtonOnEnter)
{
    KeyboardDialog window;
    auto* ok = new QPushButton(u"确定"_s, &window);
    auto* close = new QPushButton(u"关闭"_s, &window);
    // ok is the default button while close has the focus; both Return and the keypad Enter must
    // press close, giving two entries for it and none for ok.
    ok->setDefault(true);
    close->setAutoDefault(false);
    auto* row = new QHBoxLayout(&window);
    row->addWidget(ok);
    row->addWidget(close);
    QStringList pressed;
    QObject::connect(ok, &QPushButton::clicked, [&pressed] { pressed << u"确定"_s; });
    QObject::connect(close, &QPushButton::clicked, [&pressed] { pressed << u"关闭"_s; });
    window.show();
    close->setFocus();
    QTest::keyClick(close, Qt::Key_Return);
    QTest::keyClick(close, Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(pressed, (QStringList{u"关闭"_s, u"关闭"_s}));
}

// The order is written down part by part: a panel made after the window was shown, and one
// whose controls hand their focus on (a spin box's line), keep their own order inside.
TEST(KeyboardNavigation, FocusOrderChainsThePartsInTheOrderGiven)
{
    QWidget window;
    auto named = [](QWidget* widget, const QString& name) {
        widget->setObjectName(name);
        return widget;
    };
    auto* layout = new QVBoxLayout(&window);
    // close is created first, so by Qt's default creation-order tabbing it would come before the
    // others; the chain below must put it last.
    QWidget* close = named(new QPushButton(u"关闭"_s, &window), u"close"_s);
    auto* boxes = new QWidget(&window);
    auto* boxRow = new QHBoxLayout(boxes);
    for (const QString& name : {u"box1"_s, u"box2"_s})
        boxRow->addWidget(named(new QSpinBox(boxes), name));
    QWidget* top = named(new QPushButton(u"设置"_s, &window), u"top"_s);
    layout->addWidget(top);
    layout->addWidget(boxes);
    window.show();
    // late and its buttons are created after the window was shown, so their place in the round
    // comes only from the chain.
    auto* late = new QWidget(&window);
    auto* lateRow = new QHBoxLayout(late);
    for (const QString& name : {u"late1"_s, u"late2"_s})
        lateRow->addWidget(named(new QPushButton(name, late), name));
    layout->addWidget(late);
    layout->addWidget(close);
    late->show();

    // The parts are linked in list order, top then boxes then late then close; the null entry
    // leaves no gap, and inside boxes and late each control keeps its own order, so the round runs
    // through both spin boxes and both late buttons.
    FocusOrder::chain({top, nullptr, boxes, late, close});

    top->setFocus();
    EXPECT_EQ(tabRound(window),
              (QStringList{u"top"_s, u"box1"_s, u"box2"_s, u"late1"_s, u"late2"_s, u"close"_s}));
}
