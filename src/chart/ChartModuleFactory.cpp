// The statistics chart as a module the program loads when the chart is first opened, so
// that Qt Charts and Qt Print Support stay out of the program's start.
#include "Tfrmchart.h"

#include "platform/QtFileDialogs.h"
#include "platform/QtPrinters.h"

extern "C" Q_DECL_EXPORT QDialog* velmarin_create_chart(AppContext* ctx, QWidget* owner)
{
    return new Tfrmchart(*ctx, std::make_unique<QtPrinters>(), std::make_unique<QtFileDialogs>(), owner);
}
