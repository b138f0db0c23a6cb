#pragma once

#include "PracticeLauncher.h"

#include "platform/FileDialogs.h"
#include "store/PracticeQueries.h"
#include "store/ReviewPlan.h"

#include "ui/FramelessDialog.h"

#include <memory>

class AppContext;
class ChapterTableModel;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;

// The chapter browser "科目名称": every chapter with its counters, the totals
// board, the ways to start a practice run on the selected chapter, and how many of its
// questions today's review plan holds.
class TFrmkmmc : public FramelessDialog
{
    Q_OBJECT

public:
    explicit TFrmkmmc(AppContext& ctx, QWidget* parent = nullptr);

    // Reads the chapters and totals again and re-selects the chapter last practised.
    void refresh();
    // Starts a run on the selected chapter, as the three buttons and the double-click do.
    void startPractice(PracticeMode mode, bool fromDoubleClick = false);
    // "今日复习": today's review plan for the selected chapter and its sub-chapters.
    void startTodaysReview();

    QTableView* grid() const { return m_grid; }
    ChapterTableModel* chapters() const { return m_model; }
    const QString& BrowserChapterCode() const { return m_browserChapterCode; }
    // The chapter code of the selected row; empty when none is selected.
    QString selectedCode() const;
    // The search field's text found in the whole bank, listed in TFrmSearch.
    void findQuestions();
    // The file dialogs "导出试题" asks where to write through; without them it does nothing.
    void setFileDialogs(std::unique_ptr<FileDialogs> files) { m_files = std::move(files); }
    // "导出试题": the selected chapter's questions, or only its wrong ones, into a question file.
    void exportQuestions(bool wrongOnly);

protected:
    void showEvent(QShowEvent* event) override;

private:
    QWidget* buildBoard();
    QLabel* makeNumberPanel(const QString& name);
    void applyColumnWidths();
    void selectRow(int row);
    void rowChanged();
    // The browser after a practice run: refreshed, or shown again, unless the program is ending.
    void afterRun(PracticeLauncher::Outcome outcome);
    void showEmptySetMessage(PracticeMode mode, bool fromDoubleClick);
    // "试题录入" for the selected leaf chapter.
    void questionEntry();

    AppContext& m_ctx;
    ChapterTableModel* m_model = nullptr;
    QTableView* m_grid = nullptr;
    QLabel* m_totalQuestions = nullptr;
    QLabel* m_answers = nullptr;
    QLabel* m_wrong = nullptr;
    QLabel* m_score = nullptr;
    QLabel* m_selectedChapter = nullptr;
    QString m_browserChapterCode;
    QLineEdit* m_questionSearch = nullptr;
    std::unique_ptr<FileDialogs> m_files;
    QLabel* m_dueCount = nullptr;
    QVector<ReviewPlan::Item> m_dueToday;
};
