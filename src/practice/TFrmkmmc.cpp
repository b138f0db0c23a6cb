/*
 * A chapter browser dialog: a fixed-width table of chapters from ChapterTableModel sits beside a
 * board with totals, a score, a card for the current chapter with its count of reviews due today,
 * a search field and the command buttons. Every showEvent calls refresh(). refresh() reloads the
 * model, the totals and today's review plan, then re-selects the row of m_browserChapterCode.
 * Changing the row updates ctx.CurrentChapterCaption and the card. Each practice action records
 * its chapter in m_browserChapterCode and launches through PracticeLauncher, after which
 * afterRun() refreshes the browser or shows it again. A search hides the browser while TFrmSearch
 * runs.
 */
#include "TFrmkmmc.h"

#include "ChapterExport.h"
#include "ChapterNameDelegate.h"
#include "ChapterTableModel.h"
#include "PracticeLauncher.h"
#include "TFrmSearch.h"
#include "ui/ErrorPrompt.h"
#include "ui/GuardedSlot.h"

#include "platform/ModalRunner.h"
#include "platform/Prompts.h"
#include "store/CodeSchemes.h"
#include "store/ReviewPlanSource.h"
#include "ui/AppActions.h"
#include "ui/AppContext.h"
#include "ui/BusyCursor.h"
#include "ui/CommandButton.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QShortcut>
#include <QTableView>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace {

// Only the displayed total is capped: a bank of 12345 questions shows 10000.
constexpr qint64 TotalDisplayCap = 10000;
constexpr QSize ButtonSize(0, 30); // the least height of the command buttons

// Builds a centred heading label styled through the "boardHeading" role property.
QLabel* heading(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setAlignment(Qt::AlignCenter);
    label->setProperty("role", u"boardHeading"_s);
    return label;
}

} // namespace

// The whole construction runs under a busy cursor. The number panels start at "0", and the counts
// first appear when showEvent() calls refresh().
TFrmkmmc::TFrmkmmc(AppContext& ctx, QWidget* parent)
    : FramelessDialog(ctx.services.screen, parent), m_ctx(ctx)
{
    BusyCursor busy;
    setWindowTitle(u"科目名称"_s);
    const bool compact = ctx.isCompactLayout();
    m_model = new ChapterTableModel(ctx.dm, this);
    m_grid = new QTableView(this);
    m_grid->setObjectName(u"chapterGrid"_s);
    m_grid->setAccessibleName(u"目录"_s);
    m_grid->setModel(m_model);
    m_grid->setItemDelegateForColumn(ChapterTableModel::Name, new ChapterNameDelegate(m_grid));
    // Cells are never edited. A double-click starts a practice run instead.
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->setAlternatingRowColors(true);
    m_grid->setWordWrap(false);
    m_grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The vertical scroll bar is always shown, so its width can be reserved in the fixed grid
    // width computed below.
    m_grid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_grid->verticalHeader()->hide();
    m_grid->verticalHeader()->setDefaultSectionSize(compact ? 24 : 27);
    m_grid->horizontalHeader()->setHighlightSections(false);
    m_grid->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_grid->setProperty("role", u"chapterGrid"_s);
    m_model->setTwoLineTitles(compact);
    connect(m_grid, &QTableView::doubleClicked, this,
            [this] { startPractice(PracticeMode::NewQuestions, true); });
    // selectRow() also calls rowChanged() directly, so the card updates even when the row does not
    // change and this signal does not fire.
    connect(m_grid->selectionModel(), &QItemSelectionModel::currentRowChanged, this, &TFrmkmmc::rowChanged);
    applyColumnWidths();
    // The formula assumes five columns at the per-column width set by applyColumnWidths(). In
    // compact layout that is 308 + 250 = 558, plus 2, plus the scroll bar width; otherwise it is
    // 370 + 325 = 695, plus 2, plus the scroll bar width.
    const int gridWidth =
        (compact ? 308 + 5 * 50 : 370 + 5 * 65) + 2 + m_grid->verticalScrollBar()->sizeHint().width();
    m_grid->setFixedWidth(gridWidth);

    auto* left = new QVBoxLayout;
    left->setSpacing(6);
    left->addWidget(heading(u"目  录"_s, this));
    left->addWidget(m_grid, 1);

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(14, 12, 14, 12);
    layout->setSpacing(12);
    layout->addLayout(left);
    layout->addWidget(buildBoard(), 1);
    setFixedSize(compact ? QSize(790, 560) : QSize(1000, 680));
}

// Each panel is created with the dialog as parent. buildBoard() then places it in the totals grid.
QLabel* TFrmkmmc::makeNumberPanel(const QString& name)
{
    auto* panel = new QLabel(u"0"_s, this);
    panel->setObjectName(name);
    panel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    panel->setMinimumWidth(88);
    panel->setProperty("role", u"numberPanel"_s);
    return panel;
}

QWidget* TFrmkmmc::buildBoard()
{
    auto* board = new QWidget(this);
    m_totalQuestions = makeNumberPanel(u"totalQuestions"_s);
    m_answers = makeNumberPanel(u"answersDone"_s);
    m_wrong = makeNumberPanel(u"answersWrong"_s);
    m_score = new QLabel(u"分数"_s, board);
    m_score->setObjectName(u"scoreLabel"_s);
    m_score->setAlignment(Qt::AlignCenter);
    m_score->setProperty("role", u"score"_s);

    auto* totals = new QGridLayout;
    totals->setVerticalSpacing(10);
    totals->setHorizontalSpacing(8);
    // The order of this list sets the grid rows: total, answered, wrong.
    const QList<std::pair<QString, QLabel*>> panels{
        {u"总习题数"_s, m_totalQuestions}, {u"已做题道次"_s, m_answers}, {u"做错题道次"_s, m_wrong}};
    int row = 0;
    for (const auto& [caption, panel] : panels) {
        auto* label = new QLabel(caption, board);
        // The caption becomes the panel's accessible name, because the panel shows only a number.
        panel->setAccessibleName(caption);
        totals->addWidget(label, row, 0);
        totals->addWidget(panel, row, 1);
        ++row;
    }
    auto* chapterCard = new QFrame(board);
    chapterCard->setObjectName(u"chapterCard"_s);
    chapterCard->setProperty("role", u"card"_s);
    auto* chapterCaption = new QLabel(u"当前章节"_s, chapterCard);
    chapterCaption->setProperty("role", u"mutedCaption"_s);
    m_selectedChapter = new QLabel(chapterCard);
    m_selectedChapter->setObjectName(u"selectedChapter"_s);
    m_selectedChapter->setWordWrap(true);
    m_selectedChapter->setProperty("role", u"emphasis"_s);
    auto* chapterLayout = new QVBoxLayout(chapterCard);
    chapterLayout->setContentsMargins(10, 8, 10, 8);
    chapterLayout->addWidget(chapterCaption);
    chapterLayout->addWidget(m_selectedChapter);
    m_dueCount = new QLabel(chapterCard);
    m_dueCount->setObjectName(u"todaysReviewCount"_s);
    m_dueCount->setProperty("role", u"dueCount"_s);
    chapterLayout->addWidget(m_dueCount);
    chapterLayout->addStretch(1);

    auto* scoreCaption = new QLabel(u"综合成绩"_s, board);
    scoreCaption->setAlignment(Qt::AlignCenter);
    m_score->setAccessibleName(u"综合成绩"_s);

    // All command buttons share ButtonSize, which sets only their least height.
    auto* practiceNew = CommandButton::make(this, u"练习新题"_s, u"btnNewQuestions"_s, ButtonSize);
    auto* practiceWrong = CommandButton::make(this, u"错题重做"_s, u"btnWrongQuestions"_s, ButtonSize);
    auto* practiceReview = CommandButton::make(this, u"习题重温"_s, u"btnReview"_s, ButtonSize);
    auto* todaysReview = CommandButton::make(this, u"今日复习"_s, u"btnTodaysReview"_s, ButtonSize);
    auto* entry = CommandButton::make(this, u"试题录入"_s, u"btnQuestionEntry"_s, ButtonSize);
    auto* settings = CommandButton::make(this, u"设置"_s, u"btnSettings"_s, ButtonSize);
    auto* exporting = CommandButton::make(this, u"导出试题"_s, u"btnExport"_s, ButtonSize);
    // The menu's two actions call exportQuestions() with wrongOnly false and true.
    auto* exportMenu = new QMenu(exporting);
    exportMenu->addAction(u"全部试题..."_s, this, [this] { exportQuestions(false); })
        ->setObjectName(u"exportAll"_s);
    exportMenu->addAction(u"错题本（做错的题）..."_s, this, [this] { exportQuestions(true); })
        ->setObjectName(u"exportWrong"_s);
    exporting->setMenu(exportMenu);
    auto* close = CommandButton::make(this, u"关闭"_s, u"btnClose"_s, ButtonSize);
    connect(entry, &QPushButton::clicked, this, &TFrmkmmc::questionEntry);
    connect(practiceNew, &QPushButton::clicked, this, [this] { startPractice(PracticeMode::NewQuestions); });
    connect(practiceWrong, &QPushButton::clicked, this,
            [this] { startPractice(PracticeMode::WrongQuestions); });
    connect(practiceReview, &QPushButton::clicked, this, [this] { startPractice(PracticeMode::Review); });
    connect(todaysReview, &QPushButton::clicked, this, &TFrmkmmc::startTodaysReview);
    connect(settings, &QPushButton::clicked, this, [this] {
        // SettingsMode is reset to 0 before the settings window opens. Without ctx.actions the
        // button does nothing.
        m_ctx.SettingsMode = 0;
        if (m_ctx.actions)
            m_ctx.actions->openSystemSettings(this);
    });
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    m_questionSearch = new QLineEdit(board);
    m_questionSearch->setObjectName(u"questionSearch"_s);
    m_questionSearch->setAccessibleName(u"查找题目"_s);
    m_questionSearch->setPlaceholderText(u"查找题目（Ctrl+F）"_s);
    m_questionSearch->setClearButtonEnabled(true);
    connect(m_questionSearch, &QLineEdit::returnPressed, this, &TFrmkmmc::findQuestions);
    // The search field sits above the buttons: Tab meets it first.
    setTabOrder(m_grid, m_questionSearch);
    // Ctrl+F also selects the field's text, so typing replaces the previous search.
    connect(new QShortcut(QKeySequence::Find, this), &QShortcut::activated, this, [this] {
        m_questionSearch->setFocus(Qt::ShortcutFocusReason);
        m_questionSearch->selectAll();
    });
    // Lays the eight buttons out as four rows of two.
    auto* buttons = new QGridLayout;
    buttons->setSpacing(8);
    buttons->addWidget(practiceNew, 0, 0);
    buttons->addWidget(practiceWrong, 0, 1);
    buttons->addWidget(practiceReview, 1, 0);
    buttons->addWidget(todaysReview, 1, 1);
    buttons->addWidget(entry, 2, 0);
    buttons->addWidget(settings, 2, 1);
    buttons->addWidget(exporting, 3, 0);
    buttons->addWidget(close, 3, 1);

    auto* column = new QVBoxLayout(board);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(10);
    column->addWidget(heading(u"评语板"_s, board));
    column->addLayout(totals);
    column->addSpacing(8);
    column->addWidget(scoreCaption);
    column->addWidget(m_score);
    column->addSpacing(8);
    column->addWidget(chapterCard, 1);
    column->addSpacing(8);
    column->addWidget(m_questionSearch);
    column->addLayout(buttons);
    return board;
}

// Called at construction and again after each model refresh in refresh() and questionEntry(). The
// first column is the name column; every column from Questions up to ColumnCount gets the narrow
// width.
void TFrmkmmc::applyColumnWidths()
{
    const bool compact = m_ctx.isCompactLayout();
    m_grid->setColumnWidth(ChapterTableModel::Name, compact ? 308 : 370);
    for (int column = ChapterTableModel::Questions; column < ChapterTableModel::ColumnCount; ++column)
        m_grid->setColumnWidth(column, compact ? 50 : 65);
}

// An exception from refresh() is shown as a prompt rather than passed on, so the window still
// appears, with its previous counts.
void TFrmkmmc::showEvent(QShowEvent* event)
{
    FramelessDialog::showEvent(event);
    try {
        refresh();
    } catch (const std::exception& e) {
        ErrorPrompt::show(m_ctx.services.prompts, e);
    }
}

void TFrmkmmc::refresh()
{
    BusyCursor busy;
    m_model->refresh();
    applyColumnWidths();
    const ChapterTableModel::Totals& totals = m_model->totals();
    m_totalQuestions->setText(QString::number(qMin(totals.questions, TotalDisplayCap)));
    m_answers->setText(QString::number(totals.answers));
    m_wrong->setText(QString::number(totals.wrong));
    // With no answers the score label keeps its earlier text, which is "分数" at first.
    if (totals.answers > 0)
        m_score->setText(CodeSchemes::percentText(totals.answers, totals.wrong));
    // The due list is reloaded on every refresh. rowChanged() counts only the keys under the
    // current chapter.
    m_dueToday = ReviewPlanSource(m_ctx.dm).plan().todaysItems();
    // Row 0 is selected first, so some row is current even when the remembered code is not found
    // (rowOfCode < 0). With an empty model, selectRow() leaves the selection alone.
    selectRow(0);
    const int row = m_model->rowOfCode(m_browserChapterCode);
    if (row >= 0)
        selectRow(row);
}

void TFrmkmmc::selectRow(int row)
{
    // Out-of-range rows, including the -1 from rowOfCode(), are ignored.
    if (row < 0 || row >= m_model->rowCount())
        return;
    const QModelIndex index = m_model->index(row, 0);
    // Clears any earlier selection and makes the whole row current.
    m_grid->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect |
                                                         QItemSelectionModel::Rows);
    m_grid->scrollTo(index);
    rowChanged();
}

// The chapter cursor's row change: the practice window shows the chapter's hint text.
void TFrmkmmc::rowChanged()
{
    const QModelIndex current = m_grid->selectionModel()->currentIndex();
    if (!current.isValid())
        return;
    // The chapter's C1_1 goes into the shared context, its C2 is shown on the card, and its C1
    // picks the due keys out of m_dueToday.
    const ChapterTableModel::Chapter& chapter = m_model->chapter(current.row());
    m_ctx.CurrentChapterCaption = chapter.C1_1;
    m_selectedChapter->setText(chapter.C2);
    m_dueCount->setText(u"今日复习：%1 题"_s.arg(ReviewPlan::keysUnder(m_dueToday, chapter.C1).size()));
}

QString TFrmkmmc::selectedCode() const
{
    const QModelIndex current = m_grid->selectionModel()->currentIndex();
    // Returns an empty string when there is no current row; callers such as startTodaysReview()
    // treat that as "nothing to do".
    return current.isValid() ? m_model->chapter(current.row()).C1 : QString();
}

void TFrmkmmc::startPractice(PracticeMode mode, bool fromDoubleClick)
{
    const QModelIndex current = m_grid->selectionModel()->currentIndex();
    if (!current.isValid())
        return;
    // The code is stored before the subject-level check, so even a refused attempt changes the row
    // that the next refresh() re-selects.
    m_browserChapterCode = m_model->chapter(current.row()).C1;
    // Only leaf chapters can be practised; a subject-level code gets a message and no run.
    if (CodeSchemes::isSubjectLevel(m_browserChapterCode)) {
        m_ctx.services.prompts.systemMessage(Prompts::Icon::Information, u"提示"_s, u"请选择具体章节目录！"_s,
                                             Prompts::Buttons::Ok);
        return;
    }
    PracticeLauncher::Launch launch;
    launch.statement = PracticeQueries::chapterSet(mode, m_browserChapterCode, fromDoubleClick);
    // PracticeLauncher calls this when the statement finds no questions. The lambda captures the
    // mode and the double-click flag so the message matches the request.
    launch.emptySet = [this, mode, fromDoubleClick] {
        showEmptySetMessage(mode, fromDoubleClick);
    };
    afterRun(PracticeLauncher::run(m_ctx, *this, launch));
}

void TFrmkmmc::afterRun(PracticeLauncher::Outcome outcome)
{
    using Outcome = PracticeLauncher::Outcome;
    // Showing the browser again after a run refreshes its counters; otherwise they are refreshed here.
    if (outcome == Outcome::Practised || outcome == Outcome::Quitting)
        return;
    // A visible browser is refreshed through GuardedSlot::run with the prompts service. A hidden
    // one is shown instead, and that show runs refresh() from showEvent().
    if (isVisible())
        GuardedSlot::run(m_ctx.services.prompts, [this] { refresh(); });
    else
        show();
}

void TFrmkmmc::startTodaysReview()
{
    // No subject-level check is made here, so any selected code, a subject included, is matched
    // against today's plan.
    const QString code = selectedCode();
    if (code.isEmpty())
        return;
    m_browserChapterCode = code;
    // An empty key list ends in a message. No emptySet callback is set for this run.
    const QStringList keys = ReviewPlan::keysUnder(m_dueToday, code);
    if (keys.isEmpty()) {
        m_ctx.services.prompts.MessageDialog(u"提示"_s, u"本章节今天没有需要复习的题目！"_s,
                                             Prompts::ButtonSet::Ok, Prompts::Picture::Information);
        return;
    }
    PracticeLauncher::Launch launch;
    launch.statement = PracticeQueries::keySet(keys);
    afterRun(PracticeLauncher::run(m_ctx, *this, launch));
}

void TFrmkmmc::questionEntry()
{
    const QModelIndex current = m_grid->selectionModel()->currentIndex();
    // Without ctx.actions, entry cannot be opened, so nothing happens.
    if (!current.isValid() || !m_ctx.actions)
        return;
    // The chapter is held by value, so chapter.C1 and chapter.C2 do not depend on the model's
    // storage surviving the refresh below.
    const ChapterTableModel::Chapter chapter = m_model->chapter(current.row());
    Prompts& prompts = m_ctx.services.prompts;
    if (CodeSchemes::isSubjectLevel(chapter.C1)) {
        prompts.systemMessage(Prompts::Icon::Information, u"提示"_s, u"请选择具体章节目录！"_s,
                              Prompts::Buttons::Ok);
        return;
    }
    // failure keeps only the first error message. The second block still runs after an entry
    // error, so the grid is reloaded in every case.
    QString failure;
    int added = 0;
    try {
        added = m_ctx.actions->openQuestionEntry(this, u"试题录入 ["_s + chapter.C2 + u"]"_s, chapter.C1);
    } catch (const std::exception& e) {
        failure = ErrorPrompt::withReason(u"录入试题后出现异常!"_s, e);
    }
    // In every case the new counts show, and the board adds what was entered.
    try {
        m_model->refresh();
        applyColumnWidths();
        selectRow(m_model->rowOfCode(chapter.C1));
        // The panel is raised from its own displayed text rather than from the model totals. If it
        // shows 120 and 5 were added, it shows 125. The answer and wrong panels are not touched.
        m_totalQuestions->setText(QString::number(m_totalQuestions->text().toLongLong() + added));
    } catch (const std::exception& e) {
        if (failure.isEmpty())
            failure = ErrorPrompt::withReason(u"录入试题后出现异常!"_s, e);
    }
    if (!failure.isEmpty())
        prompts.systemMessage(Prompts::Icon::Warning, u"提示"_s, failure, Prompts::Buttons::Ok);
}

void TFrmkmmc::showEmptySetMessage(PracticeMode mode, bool fromDoubleClick)
{
    // A double-click always gets the new-question message, whatever mode was passed.
    if (fromDoubleClick)
        mode = PracticeMode::NewQuestions;
    Prompts& prompts = m_ctx.services.prompts;
    switch (mode) {
    case PracticeMode::NewQuestions:
        prompts.MessageDialog(u"提示"_s, u"请联系书店，购买Brindlecote《Velmarin》一书！"_s,
                              Prompts::ButtonSet::Ok, Prompts::Picture::Information);
        break;
    case PracticeMode::WrongQuestions:
        prompts.MessageDialog(u"提示"_s, u"本章节下没有错题！"_s, Prompts::ButtonSet::Ok,
                              Prompts::Picture::Warning);
        break;
    case PracticeMode::Review:
        prompts.MessageDialog(u"提示"_s, u"本章节习题还未曾做过！"_s, Prompts::ButtonSet::Ok,
                              Prompts::Picture::Warning);
        break;
    }
}

void TFrmkmmc::findQuestions()
{
    const QString text = m_questionSearch->text().simplified();
    if (text.isEmpty())
        return;
    // The search dialog lives on this stack frame and starts with the trimmed, collapsed text.
    TFrmSearch search(m_ctx, text, this);
    // Hidden, not closed, while the hits are listed and practised.
    QWidget::setVisible(false);
    m_ctx.services.windows.run(search);
    // Showing the browser again triggers showEvent() and a refresh, so practice done from the
    // search is counted.
    show();
}

void TFrmkmmc::exportQuestions(bool wrongOnly)
{
    // Exporting needs the file dialogs given through setFileDialogs(). The code passed may be
    // empty when no row is selected.
    if (m_files)
        ChapterExport::run(m_ctx, *m_files, this, selectedCode(), wrongOnly);
}
