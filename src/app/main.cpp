// velmarin: the study program. Everything it needs lies in the folder of the program file.
// velmarin --quit-when-shown: starts as usual and closes the main window as soon as it has
// shown, the normal way (backup at close included); for checking an installed tree headless.
// velmarin --version: prints the version, without a screen.
#include "ProgramServices.h"
#include "StartUp.h"
#include "TFrmStart.h"
#include "Version.h"
#include "store/BankLocation.h"
#include "store/TDM1.h"
#include "ui/Theme.h"

#include <QApplication>
#include <QTimer>

#include <cstring>
#include <iostream>

using namespace Qt::Literals::StringLiterals;

int main(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--version") == 0) {
            std::cout << "velmarin " VELMARIN_VERSION << std::endl;
            return 0;
        }
    }
    QApplication app(argc, argv);
    QCoreApplication::setApplicationVersion(QStringLiteral(VELMARIN_VERSION));
    // The desktop entry's name, so that a desktop shows the running window under the menu entry's icon.
    QGuiApplication::setDesktopFileName(u"org.velmarin.velmarin"_s);
    Theme::apply(app);

    ProgramServices services;
    const QString programFolder = TDM1::programFolderOf(QCoreApplication::applicationFilePath());
    StartUp startUp(services.forStartUp(), BankLocation(programFolder, BankLocation::defaultDataHome()),
                    [&](const QString& bankPath, const Clock& bankClock) {
                        return std::make_unique<TDM1>(programFolder, bankPath, bankClock);
                    });
    if (!startUp.prepare())
        return startUp.exitCode();
    if (app.arguments().contains(u"--quit-when-shown"_s))
        QTimer::singleShot(0, startUp.mainWindow(), &QWidget::close);
    return startUp.exec();
}
