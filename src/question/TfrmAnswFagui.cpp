/*
 * A frameless dialog listing the knowledge points a question cites, with the selected point's text
 * beside the list in a splitter. Load must run first: it fetches the cited codes and tells the
 * caller whether there is anything to show. The list is filled on the first show, and each row
 * change through currentRowChanged shows that point's text and retitles the heading with its node
 * name. Database errors at each stage are reported through ErrorPrompt instead of escaping.
 */
#include "TfrmAnswFagui.h"

#include "DialogParts.h"

#include "StoredText.h"
#include "ui/ErrorPrompt.h"

#include "store/TDM1.h"
#include "ui/AppContext.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QSplitter>
#include <QTextBrowser>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

TfrmAnswFagui::TfrmAnswFagui(AppContext& ctx, QWidget* parent)
    : FramelessDialog(ctx.services.screen, parent), m_ctx(ctx)
{
    setWindowTitle(u"相关考点"_s);
    const bool compact = ctx.isCompactLayout();
    auto* heading = new QLabel(u"相关考点"_s, this);
    heading->setObjectName(u"windowHeading"_s);
    heading->setProperty("role", u"windowHeading"_s);
    m_title = new QLabel(u"考点："_s, this);
    m_title->setObjectName(u"titleLine"_s);
    m_title->setProperty("role", u"emphasis"_s);
    m_list = new QListWidget(this);
    m_list->setObjectName(u"ListBox1"_s);
    m_list->setAccessibleName(u"考点"_s);
    m_list->setProperty("role", u"pointList"_s);
    m_text = DialogParts::readingPane(this, ctx.dm.ProgramFolder(), u"Re"_s, u"考点内容"_s, compact);
    auto* divider = new QSplitter(Qt::Horizontal, this);
    divider->setObjectName(u"divider"_s);
    divider->setChildrenCollapsible(false);
    divider->addWidget(m_list);
    divider->addWidget(m_text);
    // The list gets a fixed width and the text pane the rest: 185 and 472 in the 657-wide compact
    // window, 401 and 516 in the 917-wide one.
    const int listWidth = compact ? 185 : 401;
    const QSize size = compact ? QSize(657, 421) : QSize(917, 585);
    divider->setSizes({listWidth, size.width() - listWidth});
    divider->setStretchFactor(1, 1);
    connect(divider, &QSplitter::splitterMoved, m_text, [this] { m_text->viewport()->update(); });
    connect(m_list, &QListWidget::currentRowChanged, this, &TfrmAnswFagui::showPoint);

    auto* top = new QHBoxLayout;
    top->addWidget(heading);
    top->addSpacing(16);
    top->addWidget(m_title, 1);
    QHBoxLayout* bottom = DialogParts::closeButtonRow(this, u"关  闭"_s);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(14, 10, 14, 12);
    layout->setSpacing(8);
    layout->addLayout(top);
    layout->addWidget(divider, 1);
    layout->addLayout(bottom);
    setFixedSize(size);
}

bool TfrmAnswFagui::Load(const QString& questionKey)
{
    // Cleared first and again on failure, so a thrown lookup leaves no codes from an earlier
    // question and Load returns false.
    m_codes.clear();
    try {
        m_codes = KnowledgePoints(m_ctx.dm).citedBy(questionKey);
    } catch (const std::exception& e) {
        ErrorPrompt::show(m_ctx.services.prompts, e);
        m_codes.clear();
    }
    return !m_codes.isEmpty();
}

void TfrmAnswFagui::showEvent(QShowEvent* event)
{
    FramelessDialog::showEvent(event);
    // Only the first show fills the list; later shows keep what it already holds.
    if (m_filled)
        return;
    m_filled = true;
    try {
        fill();
    } catch (const std::exception& e) {
        ErrorPrompt::show(m_ctx.services.prompts, e);
    }
}

// The points in the order the question cites them; the title line names the first one's node.
void TfrmAnswFagui::fill()
{
    KnowledgePoints points(m_ctx.dm);
    m_points = points.points(m_codes);
    m_list->clear();
    for (const KnowledgePoints::Point& point : std::as_const(m_points))
        m_list->addItem(point.sn);
    m_title->setText(m_points.isEmpty() ? QString() : points.nodeName(m_points.first().id));
    // clear leaves no current row, so setCurrentRow(0) emits currentRowChanged and showPoint fills
    // the text pane and retitles the heading.
    if (m_list->count() > 0)
        m_list->setCurrentRow(0);
    else
        m_text->clear();
}

void TfrmAnswFagui::showPoint(int row)
{
    // Skips the -1 row that clearing the list reports, as well as rows beyond m_points.
    if (row < 0 || row >= m_points.size())
        return;
    StoredText::show(*m_text, m_points[row].n);
    try {
        // The entry's own node, also when two points share a heading.
        m_title->setText(KnowledgePoints(m_ctx.dm).nodeName(m_points[row].id));
    } catch (const std::exception& e) {
        ErrorPrompt::show(m_ctx.services.prompts, e);
    }
}
