/*
 * A dialog listing the stored papers newest first in a three-column grid, with the paper count,
 * pass count, average score and the minimum kept score below it. refresh reloads all of this from
 * the store each time the dialog is shown and again after an opened paper's window closes.
 * openSelected builds a TFrmExam in inspecting mode for the selected row and runs it through the
 * window service. deleteSelected confirms, deletes in the store, then removes the same index from
 * m_papers and from the grid. Grid row i always shows m_papers[i], which selectedRow relies on.
 */
#include "TFrmCheck.h"

#include "TFrmExam.h"

#include "platform/ModalRunner.h"
#include "platform/ProgressScope.h"
#include "platform/ProgressWindow.h"
#include "platform/Prompts.h"
#include "question/ButtonFaces.h"
#include "question/MissingPicture.h"
#include "store/SettingsRecord.h"
#include "store/TDM1.h"
#include "ui/AppActions.h"
#include "ui/AppContext.h"
#include "ui/BusyCursor.h"
#include "ui/CommandButton.h"
#include "ui/ErrorPrompt.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include <optional>

using namespace Qt::Literals::StringLiterals;

TFrmCheck::TFrmCheck(AppContext& ctx, QWidget* parent)
    : FramelessDialog(ctx.services.screen, parent), m_ctx(ctx)
{
    setWindowTitle(u"查阅试卷"_s);
    const bool compact = ctx.isCompactLayout();
    auto* title = new QLabel(u"查阅试卷"_s, this);
    title->setAlignment(Qt::AlignCenter);
    title->setProperty("role", u"listTitle"_s);

    m_grid = new QTableWidget(0, 3, this);
    m_grid->setObjectName(u"paperGrid"_s);
    m_grid->setHorizontalHeaderLabels({u"试卷名称"_s, u"成绩"_s, u"用时"_s});
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->verticalHeader()->hide();
    m_grid->setColumnWidth(0, compact ? 310 : 388);
    m_grid->setColumnWidth(1, compact ? 65 : 80);
    m_grid->setColumnWidth(2, compact ? 65 : 80);
    // The row and column are ignored: the double-clicked row is already current, so this is the
    // same as pressing 查阅.
    connect(m_grid, &QTableWidget::cellDoubleClicked, this, [this] { openSelected(); });

    auto* numbers = new QHBoxLayout;
    numbers->setSpacing(12);
    // Each tuple carries a caption, an object name and the member to fill, so the three number
    // labels are made and stored in one pass.
    for (const auto& [caption, name, panel] : {std::tuple{u"考试次数"_s, u"examCount"_s, &m_count},
                                               std::tuple{u"及格次数"_s, u"passCount"_s, &m_passed},
                                               std::tuple{u"平均成绩"_s, u"averageScore"_s, &m_average}}) {
        numbers->addWidget(new QLabel(caption, this));
        *panel = numberPanel(name);
        numbers->addWidget(*panel);
    }
    numbers->addStretch(1);

    m_tip = new QLabel(this);
    m_tip->setObjectName(u"tipLine"_s);
    m_tip->setProperty("role", u"alert"_s);

    auto* buttons = new QHBoxLayout;
    // The button is returned so that the close button can be handed to setCloseButton; slot can be
    // any callable that connect accepts.
    const auto add = [&](const QString& caption, const QString& name, auto slot) {
        QPushButton* b = CommandButton::make(this, caption, name);
        b->setCursor(Qt::PointingHandCursor);
        connect(b, &QPushButton::clicked, this, slot);
        buttons->addWidget(b);
        return b;
    };
    add(u"设置"_s, u"btnSettings"_s, [this] {
        // SettingsMode is set to 0 before the settings window opens; the window only opens when
        // actions is set.
        m_ctx.SettingsMode = 0;
        if (m_ctx.actions)
            m_ctx.actions->openSystemSettings(this);
    });
    buttons->addStretch(1);
    add(u"查阅"_s, u"btnOpen"_s, [this] { openSelected(); });
    add(u"删除"_s, u"btnDelete"_s, [this] { deleteSelected(); });
    // 关闭 both accepts the dialog and is registered as the frameless dialog's close button.
    setCloseButton(*add(u"关闭"_s, u"btnClose"_s, [this] { accept(); }));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 12, 16, 12);
    layout->addWidget(title);
    layout->addWidget(m_grid, 1);
    layout->addLayout(numbers);
    layout->addWidget(m_tip);
    layout->addLayout(buttons);
    setFixedSize(compact ? QSize(520, 440) : QSize(640, 520));
}

QLabel* TFrmCheck::numberPanel(const QString& name)
{
    auto* panel = new QLabel(u"0"_s, this);
    panel->setObjectName(name);
    panel->setAlignment(Qt::AlignCenter);
    panel->setMinimumWidth(48);
    panel->setProperty("role", u"listNumber"_s);
    return panel;
}

void TFrmCheck::showEvent(QShowEvent* event)
{
    FramelessDialog::showEvent(event);
    // The list is reloaded on every show, after the base class has handled the event.
    refresh();
}

void TFrmCheck::refresh()
{
    BusyCursor busy;
    // The numbers are reset first, so if loading throws, the dialog shows zeros and not the
    // numbers of an earlier load.
    m_count->setText(u"0"_s);
    m_passed->setText(u"0"_s);
    m_average->setText(u"0"_s);
    try {
        const std::optional<SettingsRecord::Values> settings = SettingsRecord(m_ctx.dm).find();
        // When there is no settings record, the tip shows 0.
        m_tip->setText(u"[提示]：成绩少于 %1 分的试卷，不被保留。"_s.arg(settings ? settings->LeastMark : 0));
        PaperList list(m_ctx.dm);
        m_papers = list.newestFirst();
        const PaperList::Summary summary = list.summary(m_ctx.dm.TotalPaperScore());
        m_count->setText(QString::number(summary.count));
        m_passed->setText(QString::number(summary.passed));
        m_average->setText(QString::number(summary.average));
    } catch (const std::exception& e) {
        // After any failure the list is empty, so the grid below gets no rows and nothing can be
        // opened or deleted.
        m_papers.clear();
        ErrorPrompt::show(m_ctx.services.prompts, e);
    }
    // The grid is rebuilt from m_papers. setRowCount drops or adds rows, and every remaining cell
    // gets a new item; the score cell stays empty when A6 has no value.
    m_grid->setRowCount(int(m_papers.size()));
    for (int i = 0; i < m_papers.size(); ++i) {
        const PaperList::Row& row = m_papers[i];
        m_grid->setItem(i, 0, new QTableWidgetItem(row.A3));
        m_grid->setItem(i, 1, new QTableWidgetItem(row.A6 ? QString::number(*row.A6) : QString()));
        m_grid->setItem(i, 2, new QTableWidgetItem(row.D2));
    }
    // Making the newest paper current lets 查阅 and 删除 work without a click.
    if (!m_papers.isEmpty())
        m_grid->selectRow(0);
}

const PaperList::Row* TFrmCheck::selectedRow() const
{
    const int row = m_grid->currentRow();
    // currentRow is -1 when no row is current; the bounds check also returns null if the grid has
    // more rows than m_papers.
    return row >= 0 && row < m_papers.size() ? &m_papers[row] : nullptr;
}

void TFrmCheck::openSelected()
{
    const PaperList::Row* row = selectedRow();
    if (!row)
        return;
    // The window is held in a unique_ptr so that a throw during construction or open frees it
    // before the error is shown.
    std::unique_ptr<TFrmExam> exam;
    try {
        std::optional<ProgressScope> progress;
        if (m_ctx.progress)
            progress.emplace(*m_ctx.progress, u"正在初始化数据..."_s);
        exam = std::make_unique<TFrmExam>(m_ctx, this);
        if (progress)
            progress->setStatus(u"正在提取试卷..."_s);
        // A listed paper is scored and labelled by the subject in use, as the list counts its passes.
        exam->open({row->A1, row->A3, m_ctx.currentSubjectInUse(), ExamMode::Inspecting, row->A6.value_or(0),
                    row->D2, 0});
    } catch (const MissingPicture&) {
        // A MissingPicture goes to ButtonFaces::reportMissingAndQuit instead of the general error
        // prompt, and the exam window is not shown.
        ButtonFaces::reportMissingAndQuit(m_ctx.services.prompts);
        return;
    } catch (const std::exception& e) {
        ErrorPrompt::show(m_ctx.services.prompts, e);
        return;
    }
    // The window is destroyed once run returns, and the list is then rebuilt from the store.
    m_ctx.services.windows.run(*exam);
    exam.reset();
    refresh();
}

void TFrmCheck::deleteSelected()
{
    const PaperList::Row* row = selectedRow();
    if (!row)
        return;
    // Only OK goes on; Cancel leaves the store and the list untouched.
    if (!m_ctx.services.prompts.systemMessage(Prompts::Icon::Question, u"提示"_s,
                                              u"即将删除试卷，要继续么？"_s, Prompts::Buttons::OkCancel))
        return;
    try {
        // The store is changed first, by the paper's key A1; the list and grid change only if that
        // succeeds.
        PaperList(m_ctx.dm).deletePaper(row->A1);
    } catch (const std::exception& e) {
        ErrorPrompt::show(m_ctx.services.prompts, e);
        return;
    }
    // The current row is still the deleted one, so the same index is removed from both to keep
    // them aligned. The count, pass and average numbers stay as they were until the next refresh.
    const int index = m_grid->currentRow();
    m_papers.removeAt(index);
    m_grid->removeRow(index);
}
