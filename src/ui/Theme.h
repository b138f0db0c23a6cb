#pragma once

#include <QColor>
#include <QRect>

class QApplication;
class QPainter;
class QRectF;

// The one visual language of every window: colours, fonts and the style sheet.
namespace Theme {

inline const QColor Ink{0x24, 0x33, 0x44};        // text
inline const QColor Paper{0xf6, 0xf3, 0xec};      // window background
inline const QColor PanelEdge{0xc9, 0xc1, 0xb0};  // borders and bevels
inline const QColor Accent{0x2f, 0x6f, 0x8f};     // the one accent: headings, pressed buttons
inline const QColor Right{0x2e, 0x8b, 0x3e};      // a right answer
inline const QColor Wrong{0xc0, 0x39, 0x2b};      // a wrong answer
inline const QColor Muted{0x8a, 0x8f, 0x96};      // disabled text
inline const QColor OnDark{0xff, 0xff, 0xff};     // text and lines on the accent or a dark picture
inline const QColor Hover{0xe4, 0xef, 0xf3};      // a light control under the pointer
inline const QColor Surface{0xff, 0xff, 0xff};    // a white working surface: entries, lists, charts
inline const QColor Shadow{0x00, 0x00, 0x00, 60}; // the drop shadow of text on a picture

// The data colours of the statistics charts: each series keeps its colour in every chart.
namespace Chart {
inline const QColor Wall{0xf1, 0xef, 0xe9};      // the back wall and floor of a bar chart
inline const QColor Grid{0xd4, 0xcf, 0xc3};      // its grid lines
inline const QColor MarkPaper{0xff, 0xfb, 0xe8}; // the card behind a bar's value
inline const QColor Answers{0x5b, 0x9b, 0xc8};   // answers per day on the study curve
inline const QColor Score{0xc0, 0x39, 0x2b};     // mock-exam scores
inline const QColor Plan{0x2e, 0x8b, 0x3e};      // the study plan's line
inline const QColor Done{0x20, 0x9f, 0xdf};      // questions done
inline const QColor WrongOnes{0xf6, 0xa6, 0x25}; // questions answered wrongly
inline const QColor Progress{0x99, 0xca, 0x53};  // a chapter's progress
} // namespace Chart

// The countdown to exam day: calm while many days are left, alarming when few are.
inline const QColor ManyDaysLeft{100, 203, 37};
inline const QColor FewDaysLeft{255, 0, 0};

// A colour of the palette laid over a picture: alpha 0 (clear) .. 255 (solid).
inline QColor overPicture(QColor colour, int alpha)
{
    colour.setAlpha(alpha);
    return colour;
}

// Installs the font and the style sheet on the application.
void apply(QApplication& app);
// The default window background when no picture is set.
void paintPanel(QPainter& painter, const QRect& area);
// The focus frame of a painted control, the style sheet's 2px accent frame: drawn along the
// inside of area, with a light line within it so it also shows on an accent or dark face.
void paintFocusRing(QPainter& painter, const QRectF& area, qreal radius);

} // namespace Theme
