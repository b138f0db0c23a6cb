#pragma once

#include "platform/ProgressWindow.h"

#include <QStringList>
#include <QWidget>

#include <stdexcept>

// Records the progress protocol: every status text shown and whether the panel is up.
class FakeProgressWindow final : public ProgressWindow
{
public:
    void begin(const QString& status) override
    {
        shown = true;
        statuses.append(status);
    }
    void setStatus(const QString& status) override
    {
        statuses.append(status);
        if (status == failAt)
            throw std::runtime_error("progress failed");
    }
    void end(QWidget* hiddenWindow = nullptr) override
    {
        shown = false;
        if (hiddenWindow)
            hiddenWindow->show();
    }

    bool shown = false;
    QStringList statuses;
    // A status whose setting throws: a failure injected at that step of the work.
    QString failAt;
};
