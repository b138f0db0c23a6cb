// velmarin: the study program. Everything it needs lies in the folder of the program file.
// velmarin --quit-when-shown: starts as usual and closes the main window as soon as it has
// shown, the normal way (backup at close included); for checking an installed tree headless.
#include "ProgramServices.h"
#include "StartUp.h"
#include "TFrmStart.h"
#include "store/BankLocation.h"
#include "store/TDM1.h"
#include "ui/Theme.h"

#include <QApplication>
#include <QTimer>

using namespace Qt::Literals::StringLiterals;

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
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
