/*
 * Runs the main menu window. It hosts the menu player and turns each command word the menu sends
 * into an action through one static table. While it lives, it stands in the shared context as the
 * program-wide actions: music, settings, question entry and question editing. Construction checks
 * the screen's DPI and picks the 800 or 1024 layout. The first show checks today's study time,
 * sets the music, loads the answer time table and starts the menu, and closing backs up and closes
 * the bank.
 */
#include "TFrmStart.h"

#include "FeatureWindows.h"
#include "MenuPlayer.h"
#include "authoring/TFrmInPut.h"
#include "authoring/TfrmTedit.h"
#include "exam/MockExam.h"
#include "platform/ModalRunner.h"
#include "platform/Prompts.h"
#include "platform/ScreenInfo.h"
#include "platform/Shell.h"
#include "store/AutoBackup.h"
#include "store/CodeSchemes.h"
#include "store/StoreError.h"
#include "store/StudyLogTable.h"
#include "store/StudyPlanVerdict.h"
#include "store/TDM1.h"
#include "store/TypeTable.h"
#include "study/TFrmConfig.h"
#include "ui/AppContext.h"
#include "ui/BusyCursor.h"
#include "ui/ErrorPrompt.h"
#include "ui/GuardedSlot.h"

#include <QApplication>
#include <QCloseEvent>
#include <QVBoxLayout>

#include <algorithm>
#include <array>
#include <optional>

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr qint64 SecondsPerDay = 86400;

} // namespace

TFrmStart::TFrmStart(AppContext& ctx, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint), m_ctx(ctx),
      m_music(ctx.services.sound, ctx.services.prompts)
{
    setObjectName(u"TFrmStart"_s);
    setWindowTitle(u"Velmarin"_s);
    m_menu = new MenuPlayer(this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_menu);
    connect(m_menu, &MenuPlayer::FSCommand, this, &TFrmStart::ShockwaveFlash1FSCommand);
    // The actions it replaces are kept, so the destructor can put them back.
    m_previousActions = m_ctx.actions;
    m_ctx.actions = this;
    FormCreate();
}

TFrmStart::~TFrmStart()
{
    // Restores only when it is still the registered one, so a later registration is not undone.
    if (m_ctx.actions == this)
        m_ctx.actions = m_previousActions;
}

// Each entry pairs a menu word with its busy-cursor rule and an action. Yes keeps the busy cursor
// until the window shows, UntilCreated drops it once the window exists, and No sets none. The
// helper lambdas capture their argument by value, so browser(3) always opens subject 3.
const QVector<TFrmStart::Command>& TFrmStart::commandTable()
{
    const auto browser = [](int subject) {
        return [subject](TFrmStart& w) {
            w.openChapterBrowser(subject);
        };
    };
    const auto settings = [](int mode) {
        return [mode](TFrmStart& w) {
            w.openSettings(mode);
        };
    };
    const auto exam = [](int subject) {
        return [subject](TFrmStart& w) {
            w.mnks(subject);
        };
    };
    const auto window = [](auto factory) {
        return [factory](TFrmStart& w) {
            w.runWindow(factory);
        };
    };
    const auto page = [](const QString& path) {
        return [path](TFrmStart& w) {
            w.openPage(path);
        };
    };
    // Built on the first call only; every later call returns the same table.
    static const QVector<Command> table = {
        {u"ksdg"_s, Busy::Yes, window(&FeatureWindows::catalogue)},
        {u"zsd"_s, Busy::Yes, window(&FeatureWindows::catalogue)},
        {u"lx"_s, Busy::Yes, browser(1)},
        {u"lx2"_s, Busy::Yes, browser(2)},
        {u"lx3"_s, Busy::Yes, browser(3)},
        {u"lx4"_s, Busy::Yes, browser(4)},
        {u"lx5"_s, Busy::Yes, browser(5)},
        {u"szjh"_s, Busy::Yes, window(&FeatureWindows::studyPlan)},
        {u"szks"_s, Busy::Yes, window(&FeatureWindows::examSettings)},
        {u"rz"_s, Busy::UntilCreated, window(&FeatureWindows::studyLog)},
        {u"tj"_s, Busy::Yes, window(&FeatureWindows::chart)},
        {u"sj"_s, Busy::Yes, window(&FeatureWindows::upgrade)},
        {u"music"_s, Busy::No, settings(0)},
        {u"sztime"_s, Busy::No, settings(1)},
        {u"fg"_s, Busy::No, page(u"htm/法规汇编.htm"_s)},
        {u"lxfs"_s, Busy::No, page(u"htm/发行站及专业书店联系方式.htm"_s)},
        // The help is shipped as HTML pages.
        {u"help"_s, Busy::No, page(u"htm/help.htm"_s)},
        {u"about"_s, Busy::No, window(&FeatureWindows::about)},
        {u"quit"_s, Busy::No, &TFrmStart::quit},
        {u"cj"_s, Busy::Yes, window(&FeatureWindows::paperList)},
        {u"mnks"_s, Busy::No, exam(1)},
        {u"mnks2"_s, Busy::No, exam(2)},
        {u"mnks3"_s, Busy::No, exam(3)},
        {u"mnks4"_s, Busy::No, exam(4)},
        {u"mnks5"_s, Busy::No, exam(5)},
        // The past-exams page, reached from the menu by a word of our own.
        {u"lnst"_s, Busy::No, page(u"htm/lnst.htm"_s)},
    };
    return table;
}

QString TFrmStart::layoutModeFor(const QSize& screen)
{
    // 800x600 gives "800". So does 1280x600, since a matching height alone is enough. 1024x768, or
    // any other size, gives "1024".
    return screen.width() == 800 || screen.height() == 600 ? u"800"_s : u"1024"_s;
}

QSize TFrmStart::windowSizeFor(const QString& layoutMode)
{
    // Any mode other than "800" gets 1024x768.
    return layoutMode == u"800" ? QSize(800, 600) : QSize(1024, 768);
}

// Creation

void TFrmStart::FormCreate()
{
    // On a non-96 DPI screen the user is warned. m_screenAccepted then stays false and no layout
    // mode is chosen.
    if (!IsNormalDpi()) {
        m_ctx.services.prompts.systemMessage(Prompts::Icon::Warning, u"提示"_s,
                                             u"推荐您在小字体下使用本软件，请在设置后重新运行！"_s,
                                             Prompts::Buttons::Ok);
        return;
    }
    m_screenAccepted = true;
    m_ctx.LayoutMode = layoutModeFor(m_ctx.services.screen.size());
    resize(windowSizeFor(m_ctx.LayoutMode));
}

bool TFrmStart::IsNormalDpi() const
{
    // Only a logical horizontal DPI of exactly 96 counts; for example, 120 does not.
    return m_ctx.services.screen.logicalDpiX() == 96;
}

// Show

void TFrmStart::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // showEvent runs on every show, bringToFront included. m_shown limits FormShow to the first
    // one.
    if (!m_shown) {
        m_shown = true;
        FormShow();
    }
}

void TFrmStart::FormShow()
{
    // Checked before the menu starts. When the day is full, the menu still starts and
    // terminateRequested is emitted after it.
    const bool dayIsFull = studiedADayToday();
    const QSize screen = m_ctx.services.screen.size();
    // Covers the whole screen from its origin, whatever size FormCreate chose.
    setGeometry(QRect(QPoint(0, 0), screen));
    m_ctx.MusicOn = 1;
    m_ctx.VolumeLevel = 10;
    SetVolumeLevel(10);
    loadAnswerTimeTable();
    startMenu();
    if (dayIsFull)
        Q_EMIT terminateRequested();
}

bool TFrmStart::studiedADayToday()
{
    try {
        const auto today = StudyLogTable(m_ctx.dm).day(m_ctx.dm.todayText());
        // No log row for today gives false. Otherwise the parsed D1 duration divided by 86400 must
        // reach 1. A store error is shown and counts as not full.
        return today && CodeSchemes::ParseDuration(today->D1) / SecondsPerDay >= 1;
    } catch (const std::exception& e) {
        ErrorPrompt::show(m_ctx.services.prompts, e);
        return false;
    }
}

void TFrmStart::loadAnswerTimeTable()
{
    GuardedSlot::run(m_ctx.services.prompts, [&] {
        const QVector<TypeTable::Row> rows = TypeTable(m_ctx.dm, m_ctx.currentSubjectInUse()).rows();
        // With no type rows the answer time table is left as it was.
        if (!rows.isEmpty())
            m_ctx.fillAnswerTimeTable(rows);
    });
}

void TFrmStart::startMenu()
{
    QString error;
    if (!m_menu->loadMovie(m_ctx.dm.ProgramFolder() + u"pic/menu.json"_s, &error)) {
        // Without its menu the program cannot be used.
        ErrorPrompt::show(m_ctx.services.prompts, error);
        // The menu is not played, and termination is requested instead.
        Q_EMIT terminateRequested();
        return;
    }
    m_menu->play();
}

void TFrmStart::bringToFront()
{
    // Clears only the minimized bit, so a maximized state is kept.
    if (isMinimized())
        setWindowState((windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
    show();
    raise();
    activateWindow();
    // The window the user was working in stays on top of the menu.
    if (QWidget* modal = QApplication::activeModalWidget()) {
        if (modal->isMinimized())
            modal->setWindowState(modal->windowState() & ~Qt::WindowMinimized);
        modal->raise();
        modal->activateWindow();
    }
}

// Close

void TFrmStart::closeEvent(QCloseEvent* event)
{
    // A backup that fails is told, and closing goes on: the bank is as it was.
    if (m_ctx.dm.successFlag() != 0) {
        // A backup is tried only when successFlag is non-zero.
        if (const BackupResult backup = m_ctx.dm.autoBackup().atClose(); !backup.ok())
            ErrorPrompt::show(m_ctx.services.prompts, backup.error);
    }
    try {
        m_ctx.dm.close();
    } catch (...) {
        // Closing always goes on.
    }
    // Reached whatever close threw, so the close is always accepted and closed is always emitted.
    event->accept();
    Q_EMIT closed();
}

// Commands

void TFrmStart::ShockwaveFlash1FSCommand(const QString& command, const QString&)
{
    GuardedSlot::run(m_ctx.services.prompts, [&] { dispatch(command); });
}

void TFrmStart::dispatch(const QString& command)
{
    // A linear search where the first matching word wins. An unknown word does nothing, and the
    // second FSCommand argument is never read.
    const QVector<Command>& table = commandTable();
    const auto found = std::find_if(table.cbegin(), table.cend(),
                                    [&](const Command& entry) { return entry.word == command; });
    if (found == table.cend())
        return;
    // Stored before the action runs, because runWindow reads it to pick the cursor rule.
    m_currentBusy = found->busy;
    found->action(*this);
}

void TFrmStart::runWindow(const std::function<std::unique_ptr<QDialog>(AppContext&, QWidget*)>& create)
{
    // No cursor with Busy::No. Otherwise the cursor stays busy while the window is created. If the
    // factory returns null, the cursor ends with this function.
    std::optional<BusyCursor> cursor;
    if (m_currentBusy != Busy::No)
        cursor.emplace();
    // The window lives only until runWindow returns.
    const std::unique_ptr<QDialog> window = create(m_ctx, this);
    if (!window)
        return;
    // The user works in the window with the normal cursor; its own busy steps show theirs.
    if (m_currentBusy == Busy::UntilCreated)
        cursor->restore();
    else if (cursor)
        cursor->restoreWhenShown(*window);
    m_ctx.services.windows.run(*window);
}

void TFrmStart::openPage(const QString& relativePath)
{
    m_ctx.services.shell.open(m_ctx.dm.ProgramFolder() + relativePath);
}

void TFrmStart::openChapterBrowser(int subject)
{
    // The chapter browser's factory gets its subject through the context, so it is set first.
    m_ctx.BrowserSubject = subject;
    runWindow(&FeatureWindows::chapterBrowser);
}

void TFrmStart::openSettings(int mode)
{
    m_ctx.SettingsMode = mode;
    runWindow(&FeatureWindows::systemSettings);
}

void TFrmStart::mnks(int subject)
{
    MockExam::mnks(m_ctx, this, subject);
}

void TFrmStart::quit()
{
    // With NoPlan the command does nothing and the menu stays open. Behind asks OK/Cancel, and the
    // other verdicts only tell. Leaving follows systemMessage's answer.
    const StudyPlanVerdict verdict = todaysStudyPlanVerdict(m_ctx.dm);
    if (verdict == StudyPlanVerdict::NoPlan)
        return;
    Prompts& prompts = m_ctx.services.prompts;
    bool leave = false;
    if (verdict == StudyPlanVerdict::Behind)
        leave = prompts.systemMessage(Prompts::Icon::Question, u"提示"_s,
                                      u"还未完成今日学习计划，要退出吗？"_s, Prompts::Buttons::OkCancel);
    else if (verdict == StudyPlanVerdict::Reached)
        leave = prompts.systemMessage(Prompts::Icon::Information, u"提示"_s, u"恭喜完成今日学习计划！"_s,
                                      Prompts::Buttons::Ok);
    else
        leave = prompts.systemMessage(Prompts::Icon::Information, u"提示"_s,
                                      u"超额完成学习计划，要注意休息呦！"_s, Prompts::Buttons::Ok);
    // close() goes through closeEvent, so the backup and bank close happen here too.
    if (leave)
        close();
}

// Background music

void TFrmStart::PlayTune(const QString& path, bool on)
{
    m_music.PlayTune(path, on);
}

void TFrmStart::SetVolumeLevel(int level)
{
    m_music.SetVolumeLevel(level);
}

void TFrmStart::openSystemSettings(QWidget* owner)
{
    // A null owner falls back to the menu window.
    TFrmConfig::openMusicSettings(m_ctx, owner ? owner : this);
}

int TFrmStart::openQuestionEntry(QWidget* owner, const QString& caption, const QString& chapterCode)
{
    const std::unique_ptr<TFrmInPut> window =
        FeatureWindows::questionEntry(m_ctx, owner ? owner : this, caption, chapterCode);
    m_ctx.services.windows.run(*window);
    // Read after the window has run, while the unique_ptr still owns it.
    return window->savedCount();
}

bool TFrmStart::openQuestionEditing(QWidget* owner, QuestionRecord& question)
{
    const std::unique_ptr<TfrmTedit> window =
        FeatureWindows::questionEditing(m_ctx, owner ? owner : this, question);
    // True only when the editing window was accepted.
    return m_ctx.services.windows.run(*window) == QDialog::Accepted;
}
