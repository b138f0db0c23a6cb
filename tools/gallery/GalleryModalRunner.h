#pragma once

#include "platform/ModalRunner.h"

#include <QDialog>
#include <QHash>
#include <QTimer>

#include <functional>

// Windows that a rendered window opens are not run: the gallery only paints. A window class
// given a script is run for real, and the script drives it as a user would.
class GalleryModalRunner final : public ModalRunner
{
public:
    using Script = std::function<void(QDialog&)>;

    void on(const QString& windowClass, Script script) { m_scripts.insert(windowClass, std::move(script)); }
    void clear() { m_scripts.clear(); }

    int run(QDialog& dialog) override
    {
        const Script script = m_scripts.value(QString::fromLatin1(dialog.metaObject()->className()));
        if (!script)
            return 0;
        QTimer::singleShot(0, &dialog, [&dialog, script] { script(dialog); });
        return dialog.exec();
    }

private:
    QHash<QString, Script> m_scripts;
};
