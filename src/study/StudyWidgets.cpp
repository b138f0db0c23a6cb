/*
 * Builds shared pieces for the study windows: a caption whose text is also its accessible name,
 * the application font resized in pixels and made bold on request, and a file path under the
 * program folder's pic/.
 */
#include "StudyWidgets.h"

#include "store/TDM1.h"
#include "ui/AppContext.h"

#include <QApplication>
#include <QFont>
#include <QLabel>

using namespace Qt::Literals::StringLiterals;

namespace StudyWidgets {

QLabel* caption(QWidget* parent, const QString& text, const QString& objectName)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(objectName);
    label->setAccessibleName(text);
    return label;
}

QFont font(int pixelSize, bool bold)
{
    QFont result = QApplication::font();
    result.setPixelSize(pixelSize);
    result.setBold(bold);
    return result;
}

QString picturePath(const AppContext& ctx, const QString& fileName)
{
    return ctx.dm.ProgramFolder() + u"pic/"_s + fileName;
}

} // namespace StudyWidgets
