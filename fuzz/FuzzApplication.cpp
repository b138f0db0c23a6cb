/*
 * Creates one offscreen QGuiApplication per process, unless an application already exists.
 */
#include "FuzzApplication.h"

#include <QGuiApplication>

void FuzzApplication::ensure()
{
    if (QCoreApplication::instance())
        return;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "velmarin-fuzz";
    static char* argv[] = {name, nullptr};
    static QGuiApplication application(argc, argv);
}
