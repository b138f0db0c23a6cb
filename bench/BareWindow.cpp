// velmarin-bare-window: the yardstick for the program's start. A plain Qt program that
// shows a full-screen window with three CJK labels and quits once the window has shown.
#include <QApplication>
#include <QLabel>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>

using namespace Qt::Literals::StringLiterals;

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    for (const QString& text : {u"章节练习"_s, u"模拟考试"_s, u"学习计划"_s})
        layout->addWidget(new QLabel(text, &window));
    window.showFullScreen();
    // Queued behind the show, as the program's own quit-when-shown close is.
    QTimer::singleShot(0, &app, &QCoreApplication::quit);
    return app.exec();
}
