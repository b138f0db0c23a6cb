/*
 * Shows the catalogue nodes in a read-only grid, with the name and four counters per row, and
 * replaces that grid with a TfrmLawDetail pane when a node is opened. m_codes runs parallel to the
 * grid's rows, so row i opens the node whose id is m_codes[i]. While a pane is open, m_allPoints
 * holds all of the node's points, and m_keyState decides whether the pane gets all of them or only
 * those at or above m_threshold. goBack deletes the pane and reloads the grid. practisePoint
 * reloads the pane's counters after a practice run, unless the program is quitting.
 */
#include "TfrmLawsFaGui.h"

#include "TFrmRuleLxxt.h"
#include "TfrmLawDetail.h"
#include "practice/PracticeLauncher.h"

#include "platform/ModalRunner.h"
#include "platform/Prompts.h"
#include "store/PracticeQueries.h"
#include "store/TDM1.h"
#include "ui/AppContext.h"
#include "ui/BusyCursor.h"
#include "ui/CommandButton.h"
#include "ui/FocusOrder.h"
#include "ui/GuardedSlot.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr QSize ButtonSize(0, 28); // the least height of the command buttons

enum Column
{
    Name,
    Questions,
    Done,
    Attempts,
    Wrong,
    ColumnCount
};

constexpr int RowHeight = 30;

} // namespace

TfrmLawsFaGui::TfrmLawsFaGui(AppContext& ctx, QWidget* parent)
    : FramelessDialog(ctx.services.screen, parent), m_ctx(ctx), m_catalogue(ctx.dm)
{
    // The busy cursor lasts for the whole constructor, including the first catalogue read in
    // loadCatalogue.
    BusyCursor busy;
    setWindowTitle(u"考点目录"_s);
    m_title = new QLabel(u"考点目录"_s, this);
    m_title->setObjectName(u"titleLine"_s);
    m_title->setAlignment(Qt::AlignCenter);
    m_title->setTextFormat(Qt::PlainText);
    m_title->setProperty("role", u"windowTitle"_s);

    m_grid = new QTableWidget(0, ColumnCount, this);
    m_grid->setObjectName(u"grid"_s);
    m_grid->setAccessibleName(u"考点目录"_s);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->setTabKeyNavigation(false);
    m_grid->setAlternatingRowColors(true);
    m_grid->setWordWrap(false);
    m_grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_grid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_grid->verticalHeader()->hide();
    m_grid->horizontalHeader()->setHighlightSections(false);
    m_grid->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_grid->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_grid->setProperty("role", u"catalogueGrid"_s);
    // Enter on a row and a double click both open the row's node.
    connect(m_grid, &QTableWidget::activated, this,
            [this] { GuardedSlot::run(m_ctx.services.prompts, [this] { openNode(); }); });
    // The grid's tooltip follows the current row's name. With word wrap and the horizontal scroll
    // bar off, this is where a name wider than the fixed column can be read in full. A row of -1
    // clears the tooltip.
    connect(m_grid, &QTableWidget::currentCellChanged, this, [this](int row) {
        const QTableWidgetItem* name = row >= 0 ? m_grid->item(row, Name) : nullptr;
        m_grid->setToolTip(name ? name->text() : QString());
    });
    applyGridLayout();

    auto* frame = new QWidget(this);
    frame->setObjectName(u"frame"_s);
    m_frame = new QVBoxLayout(frame);
    m_frame->setContentsMargins(0, 0, 0, 0);
    m_frame->addWidget(m_grid);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 8, 6, 8);
    layout->setSpacing(6);
    layout->addWidget(m_title);
    layout->addWidget(frame, 1);
    m_buttonRow = buildButtonRow();
    layout->addWidget(m_buttonRow);
    // Both sizes are fixed. The compact size goes with the narrower name column that
    // applyGridLayout picks in the compact layout.
    setFixedSize(ctx.isCompactLayout() ? QSize(760, 504) : QSize(900, 599));
    // Starts in the catalogue view, which keeps "重点(&M)" and "练习(&P)" disabled until a node is
    // opened.
    showCatalogueView(true);
    loadCatalogue();
}

QWidget* TfrmLawsFaGui::buildButtonRow()
{
    auto* bar = new QWidget(this);
    m_searchBox = new QLineEdit(bar);
    m_searchBox->setObjectName(u"searchBox"_s);
    m_searchBox->setAccessibleName(u"考点名称"_s);
    m_searchBox->setPlaceholderText(u"考点名称"_s);
    m_search = CommandButton::make(this, u"检索(&F)"_s, u"btnSearch"_s, ButtonSize);
    m_select = CommandButton::make(this, u"选定(&S)"_s, u"btnSelect"_s, ButtonSize);
    m_keyPoints = CommandButton::make(this, u"重点(&M)"_s, u"btnKeyPoints"_s, ButtonSize);
    m_practice = CommandButton::make(this, u"练习(&P)"_s, u"btnPractice"_s, ButtonSize);
    m_back = CommandButton::make(this, u"返回(&B)"_s, u"btnBack"_s, ButtonSize);
    m_exit = CommandButton::make(this, u"退出(&E)"_s, u"btnExit"_s, ButtonSize);
    connect(m_searchBox, &QLineEdit::returnPressed, this, &TfrmLawsFaGui::search);
    connect(m_search, &QPushButton::clicked, this, &TfrmLawsFaGui::search);
    connect(m_select, &QPushButton::clicked, this,
            [this] { GuardedSlot::run(m_ctx.services.prompts, [this] { openNode(); }); });
    connect(m_keyPoints, &QPushButton::clicked, this, &TfrmLawsFaGui::toggleKeyPoints);
    connect(m_practice, &QPushButton::clicked, this, &TfrmLawsFaGui::practisePoint);
    connect(m_back, &QPushButton::clicked, this,
            [this] { GuardedSlot::run(m_ctx.services.prompts, [this] { goBack(); }); });
    connect(m_exit, &QPushButton::clicked, this, &QDialog::reject);
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(6);
    row->addWidget(m_searchBox, 1);
    // Takes the box's room in the node view, where the box is hidden.
    row->addStretch(0);
    for (QPushButton* button : {m_search, m_select, m_keyPoints, m_practice, m_back, m_exit}) {
        button->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        row->addWidget(button);
    }
    return bar;
}

// The header, the column widths and the row heights of the layout.
void TfrmLawsFaGui::applyGridLayout()
{
    const bool compact = m_ctx.isCompactLayout();
    // The name header is pushed right by 19 blanks in the compact layout and by 29 otherwise, to
    // match a name column of 410 or 554 pixels. The four counter columns are 80 each, so the
    // compact grid is 730 pixels wide.
    const QString blanks(compact ? 19 : 29, u' ');
    m_grid->setHorizontalHeaderLabels(
        {blanks + u"考 点 名 称"_s, u"  题  数"_s, u" 已做题数"_s, u" 已做道次"_s, u" 做错道次"_s});
    m_grid->setColumnWidth(Name, compact ? 410 : 554);
    for (int column = Questions; column < ColumnCount; ++column)
        m_grid->setColumnWidth(column, 80);
    m_grid->verticalHeader()->setDefaultSectionSize(RowHeight);
    if (compact)
        m_grid->horizontalHeader()->setFixedHeight(RowHeight);
}

void TfrmLawsFaGui::showEvent(QShowEvent* event)
{
    FramelessDialog::showEvent(event);
    // The layout is applied once more on the first show only; m_layoutApplied keeps later shows of
    // the dialog from repeating it.
    if (!m_layoutApplied) {
        m_layoutApplied = true;
        applyGridLayout();
    }
}

QString TfrmLawsFaGui::paddedCounter(int value)
{
    // For example, 42 becomes seven blanks followed by "42". A number longer than nine characters
    // is left whole, because rightJustified does not truncate by default.
    return QString::number(value).rightJustified(CounterWidth, u' ');
}

QString TfrmLawsFaGui::headingOf(const QString& entry)
{
    // For example, "第一条(3)" gives "第一条". Only the first bracket counts, and everything from it
    // onward is dropped.
    const qsizetype bracket = entry.indexOf(u'(');
    return bracket < 0 ? entry : entry.left(bracket);
}

void TfrmLawsFaGui::loadCatalogue()
{
    const QVector<CatalogueTable::Node> nodes = m_catalogue.nodes();
    // An empty read leaves the old rows and codes as they are, so a reload from goBack keeps the
    // last catalogue shown.
    if (nodes.isEmpty())
        return;
    m_codes.clear();
    m_grid->setRowCount(int(nodes.size()));
    for (int row = 0; row < nodes.size(); ++row) {
        const CatalogueTable::Node& node = nodes[row];
        const CatalogueTable::Counters& c = node.counters;
        // The cells follow the Column order: the name, then the counters q, q1, q2 and q4 under
        // 题数, 已做题数, 已做道次 and 做错道次.
        const QStringList cells{node.n, paddedCounter(c.q), paddedCounter(c.q1), paddedCounter(c.q2),
                                paddedCounter(c.q4)};
        for (int column = 0; column < ColumnCount; ++column) {
            auto* item = new QTableWidgetItem(cells[column]);
            if (column != Name)
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            m_grid->setItem(row, column, item);
        }
        // m_codes is rebuilt in step with the rows, so openNode can look up a node's id by its
        // grid row.
        m_codes.append(node.id);
    }
    // Only an empty selection is moved to the first row; goBack sets its own row after this call.
    if (m_grid->currentRow() < 0)
        m_grid->setCurrentCell(0, Name);
}

void TfrmLawsFaGui::search()
{
    if (m_grid->rowCount() == 0 || m_searchBox->text().isEmpty())
        return;
    // The text is trimmed, so "  合同 " searches for "合同". The match is case-sensitive, the first
    // row from the top wins, and the grid scrolls to it.
    const QString wanted = m_searchBox->text().trimmed();
    // A box of blanks never matches.
    if (wanted.isEmpty())
        return;
    for (int row = 0; row < m_grid->rowCount(); ++row) {
        const QTableWidgetItem* name = m_grid->item(row, Name);
        if (name && name->text().contains(wanted, Qt::CaseSensitive)) {
            m_grid->setCurrentCell(row, Name);
            m_grid->scrollToItem(name);
            return;
        }
    }
}

void TfrmLawsFaGui::openNode()
{
    const int row = m_grid->currentRow();
    // Nothing happens while a pane is already open, or when the current row has no code.
    if (m_pane || row < 0 || row >= m_codes.size())
        return;
    const QString code = m_codes[row].trimmed();
    // Codes of one or two characters after trimming are refused with a warning and open nothing.
    // For example, "01" is refused and "0101" opens.
    if (code.size() == 1 || code.size() == 2) {
        m_ctx.services.prompts.MessageDialog(u"提示"_s, u"请选择具体章节!"_s, Prompts::ButtonSet::NarrowOk,
                                             Prompts::Picture::Warning);
        return;
    }
    // keyPointThreshold works from the node's 题数 cell text and its point count. If it throws, the
    // threshold falls back to 1, and the key list becomes every point with at least one question.
    try {
        const QTableWidgetItem* total = m_grid->item(row, Questions);
        m_threshold = CatalogueTable::keyPointThreshold(total ? total->text() : QString(),
                                                        m_catalogue.pointCount(code));
    } catch (const std::exception&) {
        m_threshold = 1;
    }
    m_nodeCode = code;
    m_allPoints.clear();
    // The pane is parented to the grid's frame widget and added to the same layout, beside the
    // grid that is about to be hidden. It receives the practice button so it can enable that
    // button according to its selection.
    m_pane = new TfrmLawDetail(m_practice, m_ctx.dm.ProgramFolder(), m_ctx.isCompactLayout(),
                               m_grid->parentWidget());
    m_frame->addWidget(m_pane);
    m_pane->show();
    const QTableWidgetItem* name = m_grid->item(row, Name);
    m_title->setText(name ? name->text().trimmed() : QString());
    showCatalogueView(false);
    // The list is made after the window: Tab goes to it before the buttons under it, and it takes
    // the focus from the hidden grid.
    FocusOrder::chain({m_pane, m_buttonRow});
    m_pane->list()->setFocus();
    m_allPoints = m_catalogue.pointsOf(code);
    // A node without points keeps its empty pane open after the message; 返回(&B) is the way back to
    // the catalogue.
    if (m_allPoints.isEmpty()) {
        m_ctx.services.prompts.systemMessage(Prompts::Icon::Information, u"提示"_s,
                                             u"请联系书店，购买Brindlecote《Velmarin》一书!"_s,
                                             Prompts::Buttons::Ok);
        return;
    }
    m_pane->setPoints(m_allPoints);
}

void TfrmLawsFaGui::showCatalogueView(bool catalogue)
{
    m_searchBox->setVisible(catalogue);
    m_search->setVisible(catalogue);
    m_select->setVisible(catalogue);
    m_keyPoints->setEnabled(!catalogue);
    m_practice->setEnabled(!catalogue);
    m_back->setVisible(!catalogue);
    m_grid->setVisible(catalogue);
}

QVector<CatalogueTable::Point> TfrmLawsFaGui::shownPoints() const
{
    // State 0 gives all points; any other state keeps the points whose q reaches m_threshold. With
    // a threshold of 3 and counts 1, 3 and 5, the last two points are kept.
    if (m_keyState == 0)
        return m_allPoints;
    QVector<CatalogueTable::Point> keyPoints;
    for (const CatalogueTable::Point& point : m_allPoints) {
        if (point.counters.q >= m_threshold)
            keyPoints.append(point);
    }
    return keyPoints;
}

void TfrmLawsFaGui::applyKeyPointState(int state)
{
    m_keyState = state;
    // The caption names what the next press will show: "重点(&M)" while all points are shown, and
    // "全部(&A)" while only key points are.
    m_keyPoints->setText(state == 0 ? u"重点(&M)"_s : u"全部(&A)"_s);
}

void TfrmLawsFaGui::toggleKeyPoints()
{
    // Each press flips between all points and key points, and setPoints moves the pane's selection
    // back to the first entry.
    if (m_pane) {
        applyKeyPointState(m_keyState == 0 ? 1 : 0);
        const QVector<CatalogueTable::Point> rows = shownPoints();
        if (!rows.isEmpty()) {
            m_pane->setPoints(rows);
            return;
        }
        // No key point: the whole list stays, in state 0.
        applyKeyPointState(0);
        m_pane->setPoints(m_allPoints);
    }
    // The notice appears when the key list came out empty, after the full list has been put back.
    // It also appears when no pane is open.
    m_ctx.services.prompts.systemMessage(Prompts::Icon::Information, u"提示"_s, u"此考点暂无重点内容！"_s,
                                         Prompts::Buttons::Ok);
}

void TfrmLawsFaGui::practisePoint()
{
    // Nothing runs unless a pane is open and an entry is selected in it.
    const CatalogueTable::Point* point = m_pane ? m_pane->selectedPoint() : nullptr;
    if (!point)
        return;
    // The hint board shows the entry before its question count; the set is the
    // selected point's own, also when its heading holds a bracket of its own.
    const QString heading = headingOf(m_pane->selectedEntry());
    PracticeLauncher::Launch launch;
    // The practice set is chosen by the selected point's ftid, and the heading goes on the hint
    // board.
    launch.statement = PracticeQueries::pointSet(point->ftid);
    launch.hint = heading;
    // Each run gets a fresh TFrmRuleLxxt with an empty title, created under the parent that the
    // launcher passes in.
    launch.window = [this](QWidget* parent) -> std::unique_ptr<TFrmLxxt> {
        auto practice = std::make_unique<TFrmRuleLxxt>(m_ctx, parent);
        practice->setWindowTitle(QString());
        return practice;
    };
    // On Quitting the method returns at once and touches neither the pane nor the store. Otherwise
    // the counters are read again through GuardedSlot with the prompts service, as the other slots
    // do.
    if (PracticeLauncher::run(m_ctx, *this, launch) == PracticeLauncher::Outcome::Quitting)
        return;
    GuardedSlot::run(m_ctx.services.prompts, [this] { reloadPoints(); });
}

// The counters of the node's points after a run, with the same entry selected.
void TfrmLawsFaGui::reloadPoints()
{
    if (!m_pane)
        return;
    // The selected row is taken before the read. setPoints falls back to the first entry when that
    // row no longer exists, for example row 4 after the key list shrinks to three points.
    const int row = m_pane->selectedRow();
    m_allPoints = m_catalogue.pointsOf(m_nodeCode);
    // The current key-point state is kept, so a key-point list is still a key-point list after the
    // run.
    m_pane->setPoints(shownPoints(), row);
}

void TfrmLawsFaGui::goBack()
{
    // The row is read before the reload and set again if it still exists, so the user returns to
    // the node that was just closed.
    const int row = m_grid->currentRow();
    showCatalogueView(true);
    m_title->setText(u"考 点 目 录"_s);
    applyGridLayout();
    loadCatalogue();
    if (row >= 0 && row < m_grid->rowCount())
        m_grid->setCurrentCell(row, Name);
    // The grid takes the focus before the pane that holds it is deleted.
    m_grid->setFocus();
    delete m_pane;
    m_pane = nullptr;
    m_allPoints.clear();
    // The next node opens with all points and the caption "重点(&M)"; m_threshold is worked out
    // again in openNode.
    applyKeyPointState(0);
}
