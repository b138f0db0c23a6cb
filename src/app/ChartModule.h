#pragma once

#include <QString>

#include <memory>

class AppContext;
class QDialog;
class QWidget;

// The statistics chart window, built in a module of its own that is loaded on first use.
class ChartModule
{
public:
    static inline const QString FileName = QStringLiteral("velmarin_chart_module.so");
    using Factory = QDialog* (*)(AppContext* ctx, QWidget* owner);

    // The module in the modules/ folder beside the program file.
    static QString defaultPath();
    // The module's window factory, or null with a message the user can read in *error.
    // A loaded module stays loaded: its code runs the windows it made.
    static Factory load(const QString& path, QString* error);
};
