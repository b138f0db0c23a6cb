/*
 * Draws the main menu from a description file and drives it with keyboard and pointer. loadMovie
 * reads the description, loads its background picture relative to that file and builds one hidden
 * MenuEntry per item: group items by column and row, footer items in column -1. play lays them
 * out, shows them and focuses the first one. Each resize lays the entries out again from a scale
 * factor on an 800 x 600 design. paintEvent draws the background, header, cards and key hint from
 * the rectangles that layout stored. A click emits FSCommand with the entry's command, and arrow
 * keys come back through moveFocus.
 */
#include "MenuPlayer.h"

#include "MenuEntry.h"
#include "ui/PictureFile.h"
#include "ui/Theme.h"

#include <QDir>
#include <QFileInfo>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace {

// The menu is designed for 800 x 600 and grows with the screen.
constexpr qreal DesignWidth = 800;
constexpr qreal DesignHeight = 600;
// Upper limit only; scale() never goes below 1, so small windows are not shrunk under the design
// size.
constexpr qreal MaxScale = 2.2;

constexpr qreal Margin = 24;
constexpr qreal HeaderHeight = 88;
constexpr qreal FooterHeight = 52;
constexpr qreal CardGap = 12;
constexpr qreal CardPadding = 10;
constexpr qreal CardCaptionHeight = 38;
constexpr qreal EntryHeight = 36;
constexpr qreal EntryGap = 8;

// Pixel sizes are rounded and kept at 1 or more, because setPixelSize needs a positive size.
QFont scaledFont(const QFont& base, qreal pixels, int weight = QFont::Normal)
{
    QFont font = base;
    font.setPixelSize(qMax(1, qRound(pixels)));
    font.setWeight(QFont::Weight(weight));
    return font;
}

void drawCover(QPainter& painter, const QRect& area, const QPixmap& picture)
{
    // Fills the area keeping the picture's proportions; the overflow is cut evenly.
    const QSizeF scaled = QSizeF(picture.size()).scaled(area.size(), Qt::KeepAspectRatioByExpanding);
    // The area is mapped back into picture pixels. A 1000 x 500 picture on an 800 x 600 area
    // scales to 1200 x 600, so the source is 666.7 x 500 and, once centred, about 167 px is cut
    // from each side.
    QRectF source(QPointF(0, 0), QSizeF(area.width() * picture.width() / scaled.width(),
                                        area.height() * picture.height() / scaled.height()));
    source.moveCenter(QRectF(picture.rect()).center());
    painter.drawPixmap(QRectF(area), picture, source);
}

} // namespace

MenuPlayer::MenuPlayer(QWidget* parent) : QWidget(parent)
{
    setObjectName(u"ShockwaveFlash1"_s);
    setAccessibleName(u"主菜单"_s);
    // The player never holds focus itself; focus lives on its entries.
    setFocusPolicy(Qt::NoFocus);
}

bool MenuPlayer::loadMovie(const QString& descriptionFile, QString* error)
{
    // When loading fails, the current menu, background and entries are left untouched.
    std::optional<MenuDescription> menu = MenuDescription::load(descriptionFile, error);
    if (!menu)
        return false;
    m_menu = *menu;
    // Cleared first so a description without a background does not keep the previous picture;
    // paintEvent then falls back to the gradient.
    m_background = QPixmap();
    if (!m_menu.background.isEmpty())
        m_background = PictureFile::load(QFileInfo(descriptionFile).dir().filePath(m_menu.background));
    // The new entries stay hidden until play() lays them out and shows them.
    createEntries();
    return true;
}

void MenuPlayer::play()
{
    layoutEntries();
    for (MenuEntry* entry : std::as_const(m_entries))
        entry->show();
    if (!m_entries.isEmpty())
        m_entries.first()->setFocus(Qt::OtherFocusReason);
    update();
}

MenuEntry* MenuPlayer::entry(const QString& command) const
{
    for (MenuEntry* entry : m_entries) {
        if (entry->command() == command)
            return entry;
    }
    return nullptr;
}

void MenuPlayer::createEntries()
{
    // Reloading replaces every entry; deleting the old ones also drops their connections.
    qDeleteAll(m_entries);
    m_entries.clear();
    auto add = [this](const MenuDescription::Entry& item, MenuEntry::Kind kind, int column, int row) {
        auto* entry = new MenuEntry(item.caption, item.command, kind, this);
        entry->setGridPosition(column, row);
        entry->hide();
        connect(entry, &MenuEntry::clicked, this,
                [this, entry] { Q_EMIT FSCommand(entry->command(), QString()); });
        connect(entry, &MenuEntry::navigate, this,
                [this, entry](int dx, int dy) { moveFocus(entry, dx, dy); });
        m_entries.append(entry);
    };
    for (int column = 0; column < m_menu.groups.size(); ++column) {
        const auto& group = m_menu.groups[column];
        for (int row = 0; row < group.entries.size(); ++row)
            add(group.entries[row], MenuEntry::Kind::Group, column, row);
    }
    for (int i = 0; i < m_menu.footer.size(); ++i)
        add(m_menu.footer[i], MenuEntry::Kind::Footer, -1, i);
    // Tab follows the groups from left to right, then the footer.
    for (qsizetype i = 1; i < m_entries.size(); ++i)
        setTabOrder(m_entries[i - 1], m_entries[i]);
}

qreal MenuPlayer::scale() const
{
    // A 1600 x 900 widget gives min(2.0, 1.5) = 1.5; a 640 x 480 one gives 0.8, raised to 1.
    return std::clamp(qMin(width() / DesignWidth, height() / DesignHeight), 1.0, MaxScale);
}

void MenuPlayer::resizeEvent(QResizeEvent*)
{
    layoutEntries();
}

void MenuPlayer::layoutEntries()
{
    const qreal s = scale();
    const qreal margin = Margin * s;
    m_header = QRectF(margin, margin * 0.6, width() - 2 * margin, HeaderHeight * s);
    m_footer =
        QRectF(margin, height() - margin * 0.6 - FooterHeight * s, width() - 2 * margin, FooterHeight * s);

    // Every card takes the height of the longest group, so the cards line up.
    const int columns = int(m_menu.groups.size());
    int rows = 0;
    for (const auto& group : std::as_const(m_menu.groups))
        rows = qMax(rows, int(group.entries.size()));
    const qreal cardHeight =
        (CardPadding * 2 + CardCaptionHeight + rows * EntryHeight + (rows - 1) * EntryGap) * s;
    const qreal areaTop = m_header.bottom();
    const qreal areaHeight = m_footer.top() - areaTop;
    // Wide screens keep cards of a readable width, centred.
    const qreal maxCardWidth = 230 * s;
    const qreal cardWidth =
        columns > 0 ? qMin(maxCardWidth, (width() - 2 * margin - (columns - 1) * CardGap * s) / columns) : 0;
    const qreal gridWidth = columns * cardWidth + qMax(0, columns - 1) * CardGap * s;
    const qreal left = (width() - gridWidth) / 2;
    // The cards are centred between header and footer, but when they are taller than that space
    // they start at the header's bottom instead of above it.
    const qreal top = areaTop + qMax<qreal>(0, (areaHeight - cardHeight) / 2);

    const QFont entryFont = scaledFont(font(), 15 * s);
    m_cards.clear();
    for (int column = 0; column < columns; ++column) {
        const QRectF frame(left + column * (cardWidth + CardGap * s), top, cardWidth, cardHeight);
        const QRectF caption(frame.left() + CardPadding * s, frame.top() + CardPadding * s,
                             frame.width() - 2 * CardPadding * s, CardCaptionHeight * s);
        m_cards.append({frame, caption, m_menu.groups[column].caption});
    }
    const qreal footerEntryWidth = 132 * s;
    const qreal footerEntryHeight = EntryHeight * s;
    int footerCount = 0;
    for (const MenuEntry* entry : std::as_const(m_entries))
        footerCount += entry->kind() == MenuEntry::Kind::Footer ? 1 : 0;
    for (MenuEntry* entry : std::as_const(m_entries)) {
        entry->setFont(entryFont);
        if (entry->kind() == MenuEntry::Kind::Footer) {
            // For the last footer entry (row = count - 1) this gives right - width, so it ends at
            // the footer's right edge; each earlier row sits one width plus one gap further left.
            const qreal x = m_footer.right() -
                            (footerCount - entry->row()) * (footerEntryWidth + CardGap * s) + CardGap * s;
            const qreal y = m_footer.center().y() - footerEntryHeight / 2;
            entry->setGeometry(QRectF(x, y, footerEntryWidth, footerEntryHeight).toRect());
            continue;
        }
        // Group entries index m_cards by column, so the cards must be rebuilt above before this
        // loop runs.
        const Card& card = m_cards[entry->column()];
        const qreal y = card.caption.bottom() + entry->row() * (EntryHeight + EntryGap) * s;
        entry->setGeometry(QRectF(card.caption.left(), y, card.caption.width(), EntryHeight * s).toRect());
    }
    update();
}

MenuEntry* MenuPlayer::entryAt(int column, int row) const
{
    for (MenuEntry* entry : m_entries) {
        if (entry->column() == column && entry->row() == row)
            return entry;
    }
    return nullptr;
}

void MenuPlayer::moveFocus(MenuEntry* from, int dx, int dy)
{
    const int columns = int(m_menu.groups.size());
    auto rowsOf = [this](int column) {
        return column < 0 ? int(m_menu.footer.size()) : int(m_menu.groups[column].entries.size());
    };
    // The target is looked up by grid position; when there is none, such as Down from the footer,
    // focus stays where it is.
    MenuEntry* to = nullptr;
    if (from->column() < 0) {
        // The footer is one row below all groups.
        if (dx != 0)
            to = entryAt(-1, std::clamp(from->row() + dx, 0, rowsOf(-1) - 1));
        else if (dy < 0 && columns > 0)
            to = entryAt(columns - 1, rowsOf(columns - 1) - 1);
    } else if (dx != 0) {
        // Entering a shorter group lands on its last row: from row 4 into a two-entry group picks
        // row 1.
        const int column = std::clamp(from->column() + dx, 0, columns - 1);
        to = entryAt(column, qMin(from->row(), rowsOf(column) - 1));
    } else if (from->row() + dy >= rowsOf(from->column()) && rowsOf(-1) > 0) {
        to = entryAt(-1, rowsOf(-1) - 1);
    } else {
        // Up from row 0 clamps back to row 0, so focus does not move.
        to = entryAt(from->column(), std::clamp(from->row() + dy, 0, rowsOf(from->column()) - 1));
    }
    if (to)
        to->setFocus(Qt::OtherFocusReason);
}

void MenuPlayer::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    if (!m_background.isNull()) {
        drawCover(painter, rect(), m_background);
    } else {
        QLinearGradient fill(0, 0, 0, height());
        fill.setColorAt(0, Theme::Accent.darker(140));
        fill.setColorAt(1, Theme::Accent.lighter(130));
        painter.fillRect(rect(), fill);
    }
    const qreal s = scale();
    paintHeader(painter, s);

    const QFont captionFont = scaledFont(font(), 16 * s, QFont::DemiBold);
    for (const Card& card : std::as_const(m_cards)) {
        QPainterPath shape;
        shape.addRoundedRect(card.frame, 12 * s, 12 * s);
        painter.fillPath(shape, Theme::overPicture(Theme::Paper, 215));
        painter.setPen(QPen(Theme::overPicture(Theme::OnDark, 160), 1));
        painter.drawPath(shape);
        painter.setFont(captionFont);
        painter.setPen(Theme::Accent.darker(115));
        painter.drawText(card.caption.adjusted(0, 0, 0, -6 * s), Qt::AlignCenter, card.text);
        // The accent underline sits 8 scaled px above the caption's bottom; the caption text is
        // drawn in a box 6 px shorter so the two do not overlap.
        const qreal lineY = card.caption.bottom() - 8 * s;
        painter.fillRect(QRectF(card.caption.center().x() - 18 * s, lineY, 36 * s, 2.5 * s), Theme::Accent);
    }

    // The keyboard hint at the left of the footer.
    painter.setFont(scaledFont(font(), 12.5 * s));
    painter.setPen(Theme::overPicture(Theme::OnDark, 225));
    painter.drawText(m_footer, Qt::AlignLeft | Qt::AlignVCenter, u"方向键或 Tab 选择，回车确认"_s);
}

void MenuPlayer::paintHeader(QPainter& painter, qreal s)
{
    // The title uses the top 62% of the header; the subtitle takes 30% starting 4 scaled px below
    // it.
    const QRectF titleArea(m_header.left(), m_header.top(), m_header.width(), m_header.height() * 0.62);
    painter.setFont(scaledFont(font(), 30 * s, QFont::Bold));
    painter.setPen(Theme::Shadow);
    // The shadow copy is drawn first, offset down and right, and the title is then drawn over it.
    painter.drawText(titleArea.translated(1.5 * s, 1.5 * s), Qt::AlignLeft | Qt::AlignBottom, m_menu.title);
    painter.setPen(Theme::OnDark);
    painter.drawText(titleArea, Qt::AlignLeft | Qt::AlignBottom, m_menu.title);
    painter.setFont(scaledFont(font(), 14 * s));
    painter.setPen(Theme::overPicture(Theme::OnDark, 215));
    painter.drawText(
        QRectF(m_header.left(), titleArea.bottom() + 4 * s, m_header.width(), m_header.height() * 0.3),
        Qt::AlignLeft | Qt::AlignTop, m_menu.subtitle);
}
