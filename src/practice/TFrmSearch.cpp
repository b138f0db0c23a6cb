/*
 * A search dialog that looks up questions through m_search, lists each hit by chapter and the
 * start of its stem, and offers a practice run over all the listed hits. The constructor builds
 * the widgets and then calls find() with the text it was given. find() replaces m_hits and m_found
 * only when the search succeeds. practiseHits() then reads both: it turns the hit keys into a
 * statement and uses the found text as the run's hint.
 */
#include "TFrmSearch.h"

#include "PracticeLauncher.h"

#include "platform/ModalRunner.h"
#include "platform/Prompts.h"
#include "store/PracticeQueries.h"
#include "ui/AppContext.h"
#include "ui/BusyCursor.h"
#include "ui/CommandButton.h"
#include "ui/ErrorPrompt.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

// The search runs on ctx.dm. Because find() is the constructor's last step, the dialog opens
// already listing hits unless the given text is blank.
TFrmSearch::TFrmSearch(AppContext& ctx, const QString& text, QWidget* parent)
    : FramelessDialog(ctx.services.screen, parent), m_ctx(ctx), m_search(ctx.dm)
{
    setWindowTitle(u"查找题目"_s);
    const bool compact = ctx.isCompactLayout();
    auto* heading = new QLabel(u"查找题目"_s, this);
    heading->setProperty("role", u"windowHeading"_s);
    m_text = new QLineEdit(text, this);
    m_text->setObjectName(u"searchText"_s);
    m_text->setAccessibleName(u"查找内容"_s);
    m_text->setPlaceholderText(u"题干、选项或解析中的一句话"_s);
    auto* findButton = CommandButton::make(this, u"查找"_s, u"btnFind"_s);
    m_summary = new QLabel(this);
    m_summary->setObjectName(u"searchSummary"_s);
    m_summary->setTextFormat(Qt::PlainText);
    m_list = new QTreeWidget(this);
    m_list->setObjectName(u"hitList"_s);
    m_list->setAccessibleName(u"查找结果"_s);
    m_list->setRootIsDecorated(false);
    m_list->setUniformRowHeights(true);
    m_list->setAlternatingRowColors(true);
    m_list->setProperty("role", u"hitList"_s);
    m_list->setHeaderLabels({u"章节"_s, u"题干"_s});
    m_list->header()->setSectionResizeMode(0, QHeaderView::Interactive);
    m_list->header()->setStretchLastSection(true);
    m_list->setColumnWidth(0, compact ? 200 : 260);
    m_practice = CommandButton::make(this, u"练习"_s, u"btnPracticeHits"_s);
    // The button stays disabled until a search returns at least one hit, so practiseHits() is
    // never reached with an empty list from the button.
    m_practice->setEnabled(false);
    auto* close = CommandButton::make(this, u"关闭"_s, u"btnClose"_s);
    connect(m_text, &QLineEdit::returnPressed, this, &TFrmSearch::find);
    connect(findButton, &QPushButton::clicked, this, &TFrmSearch::find);
    connect(m_practice, &QPushButton::clicked, this, &TFrmSearch::practiseHits);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);

    auto* top = new QHBoxLayout;
    top->addWidget(heading);
    top->addSpacing(12);
    top->addWidget(m_text, 1);
    top->addWidget(findButton);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(m_summary, 1);
    bottom->addWidget(m_practice);
    bottom->addWidget(close);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(14, 10, 14, 12);
    layout->setSpacing(8);
    layout->addLayout(top);
    layout->addWidget(m_list, 1);
    layout->addLayout(bottom);
    setFixedSize(compact ? QSize(760, 520) : QSize(900, 620));
    find();
}

void TFrmSearch::find()
{
    // simplified() trims the text and collapses inner runs of whitespace, so "  a   b " is
    // searched as "a b". Blank text returns early, and the previous list and summary stay as they
    // were.
    const QString text = m_text->text().simplified();
    if (text.isEmpty())
        return;
    BusyCursor busy;
    try {
        m_hits = m_search.find(text);
    } catch (const std::exception& e) {
        // The cursor is restored before the prompt opens. The throw happens before the assignment,
        // so m_hits, m_found and the list keep the previous search.
        busy.restore();
        ErrorPrompt::show(m_ctx.services.prompts, e);
        return;
    }
    // m_found is set only after a successful search, so the practice hint names the search whose
    // hits are listed, even if the field has been edited since.
    m_found = text;
    m_list->clear();
    for (const QuestionSearch::Hit& hit : std::as_const(m_hits)) {
        auto* item = new QTreeWidgetItem(
            m_list, {hit.chapterName.isEmpty() ? hit.chapterCode : hit.chapterName, hit.stemStart});
        item->setToolTip(1, hit.stemStart);
    }
    // A count at or above QuestionSearch::DefaultLimit is reported as the most relevant N rather
    // than as the total, because the list may have been cut off.
    if (m_hits.isEmpty())
        m_summary->setText(u"没有找到含有“%1”的题目"_s.arg(text));
    else if (m_hits.size() >= QuestionSearch::DefaultLimit)
        m_summary->setText(u"列出最相关的 %1 题"_s.arg(m_hits.size()));
    else
        m_summary->setText(u"共找到 %1 题"_s.arg(m_hits.size()));
    m_practice->setEnabled(!m_hits.isEmpty());
    if (!m_hits.isEmpty())
        m_list->setCurrentItem(m_list->topLevelItem(0));
}

void TFrmSearch::practiseHits()
{
    if (m_hits.isEmpty())
        return;
    QStringList keys;
    // Each hit contributes its A1, in list order; duplicates are not removed here.
    for (const QuestionSearch::Hit& hit : std::as_const(m_hits))
        keys.append(hit.A1);
    PracticeLauncher::Launch launch;
    launch.statement = PracticeQueries::keySet(keys);
    launch.hint = u"查找：%1"_s.arg(m_found);
    // The outcome of the run is not used by this dialog.
    PracticeLauncher::run(m_ctx, *this, launch);
}
