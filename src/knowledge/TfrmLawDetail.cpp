/*
 * A widget that shows a list of points beside a reading pane and a count note. setPoints() copies
 * the rows into m_rows and adds one list item per row, so list row i always stands for m_rows[i].
 * selectionStep() runs on each current-row change and once at the end of setPoints(). It shows the
 * selected point's text and counters, and enables the practice button, which is passed in, may be
 * null and is not owned here.
 */
#include "TfrmLawDetail.h"

#include "question/DialogParts.h"
#include "question/StoredText.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSplitter>
#include <QTextBrowser>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace {

QString withoutTrailingBlanks(QString text)
{
    // Trailing blanks are cut so that the "(q)" suffix added by entryText() sits right after the
    // text.
    while (!text.isEmpty() && text.back().isSpace())
        text.chop(1);
    return text;
}

} // namespace

TfrmLawDetail::TfrmLawDetail(QPushButton* practiceButton, const QString& programFolder, bool compact,
                             QWidget* parent)
    : QWidget(parent), m_practice(practiceButton)
{
    setObjectName(u"m_Pdetail"_s);
    m_list = new QListWidget(this);
    m_list->setObjectName(u"m_LBmenu"_s);
    m_list->setAccessibleName(u"考点"_s);
    m_list->setProperty("role", u"pointList"_s);
    m_list->setWordWrap(true);
    m_text = DialogParts::readingPane(this, programFolder, u"Re"_s, u"考点内容"_s, compact);
    m_note = new QLabel(this);
    m_note->setObjectName(u"m_pNote"_s);
    m_note->setAccessibleName(u"题数"_s);
    m_note->setTextFormat(Qt::PlainText);
    m_note->setProperty("role", u"countNote"_s);

    auto* right = new QWidget(this);
    auto* column = new QVBoxLayout(right);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);
    column->addWidget(m_text, 1);
    column->addWidget(m_note);

    m_divider = new QSplitter(Qt::Horizontal, this);
    m_divider->setObjectName(u"divider"_s);
    m_divider->setChildrenCollapsible(false);
    m_divider->addWidget(m_list);
    m_divider->addWidget(right);
    m_divider->setStretchFactor(1, 1);
    const int listWidth = compact ? 220 : 270;
    m_divider->setSizes({listWidth, 1000});
    // Moving the divider repaints the reading pane's viewport.
    connect(m_divider, &QSplitter::splitterMoved, m_text, [this] { m_text->viewport()->update(); });
    connect(m_list, &QListWidget::currentRowChanged, this, &TfrmLawDetail::selectionStep);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_divider);
}

QString TfrmLawDetail::entryText(const Point& point)
{
    // An sn of "12  " with q = 3 gives "12(3)". With q = 0 the entry is just "12".
    QString entry = withoutTrailingBlanks(point.sn);
    if (point.counters.q > 0)
        entry += u"("_s + QString::number(point.counters.q) + u")"_s;
    return entry;
}

QString TfrmLawDetail::counterLine(const CatalogueTable::Counters& counters)
{
    return u"相关题数："_s + QString::number(counters.q) + u"题"_s + u"  已做题数："_s +
           QString::number(counters.q1) + u"题"_s + u"  已做道次："_s + QString::number(counters.q2) +
           u"次"_s + u"  做错道次："_s + QString::number(counters.q4) + u"次"_s;
}

QString TfrmLawDetail::noQuestionNote()
{
    return u"虽然针对该内容的习题没有，您仍要仔细阅读！"_s;
}

void TfrmLawDetail::setPoints(const QVector<Point>& rows, int row)
{
    m_rows = rows;
    // The blocker stops clear(), addItem() and setCurrentRow() from calling selectionStep()
    // partway through; it is called once, explicitly, at the end. A row outside the list selects
    // row 0.
    const QSignalBlocker blocker(m_list);
    m_list->clear();
    for (const Point& point : std::as_const(m_rows))
        m_list->addItem(entryText(point));
    if (!m_rows.isEmpty())
        m_list->setCurrentRow(row >= 0 && row < m_rows.size() ? row : 0);
    selectionStep();
}

int TfrmLawDetail::selectedRow() const
{
    return m_list->currentRow();
}

const TfrmLawDetail::Point* TfrmLawDetail::selectedPoint() const
{
    const int row = m_list->currentRow();
    // Returns null when nothing is selected or the row lies outside m_rows.
    return row >= 0 && row < m_rows.size() ? &m_rows[row] : nullptr;
}

QString TfrmLawDetail::selectedEntry() const
{
    const QListWidgetItem* item = m_list->currentItem();
    return item ? item->text() : QString();
}

void TfrmLawDetail::selectionStep()
{
    // No current row with items present selects row 0 under a blocker, so selectionStep() is not
    // re-entered. An empty list clears the pane and the note.
    if (m_list->currentRow() < 0) {
        if (m_list->count() == 0) {
            m_text->clear();
            m_note->clear();
            return;
        }
        const QSignalBlocker blocker(m_list);
        m_list->setCurrentRow(0);
    }
    const Point* point = selectedPoint();
    if (!point)
        return;
    StoredText::show(*m_text, point->n);
    // Both tests must hold: the entry text must show a "(…)" count and q must be above zero.
    // Otherwise the note says there are no questions.
    const bool hasQuestions = selectedEntry().contains(u'(') && point->counters.q > 0;
    m_note->setText(hasQuestions ? counterLine(point->counters) : noQuestionNote());
    // The practice button may be null. When present, it is enabled only for points that have
    // questions.
    if (m_practice)
        m_practice->setEnabled(hasQuestions);
}
