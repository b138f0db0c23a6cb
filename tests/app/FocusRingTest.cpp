/*
 * Checks that each painted control shows the focus ring only while it has the focus. The controls
 * cover light, pressed and dark face buttons, two kinds of menu entry and a switch that is on.
 * Each control sits beside a second FaceButton in an active window. The test grabs the control
 * with the focus, moves the focus to the other button and grabs again. The ring is judged from two
 * pixels at the control's left edge.
 */
#include "app/MenuEntry.h"
#include "question/FaceButton.h"
#include "study/ToggleSwitch.h"
#include "ui/Theme.h"

#include <QHBoxLayout>
#include <QPixmap>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace Qt::Literals::StringLiterals;

namespace {

QPixmap solid(const QColor& colour)
{
    // A plain face of one colour, so the only other pixels in a grab come from the control's own
    // drawing.
    QPixmap face(40, 24);
    face.fill(colour);
    return face;
}

bool near(const QColor& a, const QColor& b)
{
    // Adds up the absolute channel differences and ignores alpha. E.g. (100,100,100) against
    // (110,110,110) gives 30, which is under 40 and counts as near.
    return qAbs(a.red() - b.red()) + qAbs(a.green() - b.green()) + qAbs(a.blue() - b.blue()) < 40;
}

// The ring as the eye finds it at the control's left edge: the accent line, and the light
// line within it that parts it from an accent or dark face.
bool showsTheRing(QWidget& control)
{
    const QImage picture = control.grab().toImage();
    // The middle row keeps the sample away from rounded corners.
    const int y = picture.height() / 2;
    // Column 1 must be the accent colour, and column 2 must be more than 60 lightness above the
    // accent. On the pressed button the face is itself accent, so only the light inner line tells
    // the ring apart.
    return near(picture.pixelColor(1, y), Theme::Accent) &&
           picture.pixelColor(2, y).lightness() > Theme::Accent.lightness() + 60;
}

struct PaintedControl
{
    const char* name;
    std::function<QWidget*(QWidget*)> make;
};

void PrintTo(const PaintedControl& c, std::ostream* out)
{
    *out << c.name;
}

class FocusRing : public ::testing::TestWithParam<PaintedControl>
{
};

// Every painted control that takes the focus shows the one focus frame while it has it, on a
// light face, on a dark face and on the accent fill alike, and no frame without it.
TEST_P(FocusRing, ShowsOnlyWhileTheControlHasTheFocus)
{
    QWidget window;
    auto* layout = new QHBoxLayout(&window);
    QWidget* control = GetParam().make(&window);
    // At least 44x26, so columns 1 and 2 and the middle row fall inside the control even if its
    // size hint is smaller.
    control->setFixedSize(control->sizeHint().expandedTo(QSize(44, 26)));
    layout->addWidget(control);
    // A second control that can take the focus, so the focus can leave the tested one.
    auto* elsewhere = new FaceButton(u"2"_s, &window);
    layout->addWidget(elsewhere);
    window.show();
    window.activateWindow();
    // Focus only arrives in an active window; without waiting, hasFocus could still be false.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    control->setFocus();
    ASSERT_TRUE(control->hasFocus());
    EXPECT_TRUE(showsTheRing(*control));
    elsewhere->setFocus();
    // The same pixels must stop reading as the ring once the focus is elsewhere.
    EXPECT_FALSE(showsTheRing(*control));
}

INSTANTIATE_TEST_SUITE_P(
    Controls, FocusRing,
    ::testing::Values(PaintedControl{"FaceButtonLight",
                                     [](QWidget* parent) {
                                         auto* b = new FaceButton(u"1"_s, parent);
                                         b->setFaces(solid(Theme::Paper), solid(Theme::Accent));
                                         return b;
                                     }},
                      PaintedControl{"FaceButtonPressed",
                                     [](QWidget* parent) {
                                         auto* b = new FaceButton(u"1"_s, parent);
                                         b->setCheckable(true);
                                         b->setChecked(true);
                                         b->setFaces(solid(Theme::Paper), solid(Theme::Accent));
                                         return b;
                                     }},
                      PaintedControl{"FaceButtonDark",
                                     [](QWidget* parent) {
                                         auto* b = new FaceButton(u"1"_s, parent);
                                         b->setFaces(solid(Theme::Ink), solid(Theme::Ink));
                                         return b;
                                     }},
                      PaintedControl{"MenuEntryGroup",
                                     [](QWidget* parent) {
                                         return new MenuEntry(u"科目一练习"_s, u"lx"_s,
                                                              MenuEntry::Kind::Group, parent);
                                     }},
                      PaintedControl{"MenuEntryFooter",
                                     [](QWidget* parent) {
                                         return new MenuEntry(u"退出"_s, u"quit"_s, MenuEntry::Kind::Footer,
                                                              parent);
                                     }},
                      PaintedControl{"SwitchOn",
                                     [](QWidget* parent) {
                                         auto* s = new ToggleSwitch(parent);
                                         s->setChecked(true);
                                         return s;
                                     }}),
    [](const ::testing::TestParamInfo<PaintedControl>& control) { return std::string(control.param.name); });

} // namespace
