#include "outputs/report/PrintStep.h"

#include "outputs/report/PrintSink.h"
#include "outputs/report/Report.h"
#include "outputs/report/StandardFrame.h"
#include "outputs/report/TFichePreview.h"
#include "ui/Attempt.h"

#include <QApplication>
#include <QCursor>

namespace corvane::core::report {

void printReport(Report &report, const data::Parametres &p, QWidget *parent)
{
    setSharedLabels(report, p);
    if (p.previsualisation) {
        TFichePreview::instance().preview(report, p.nombre);
        return;
    }
    Document doc;
    {
        ui::BusyCursor busy;
        doc = report.layout();
    }
    for (int i = 0; i < p.nombre; ++i)
        if (!printSink().print(doc, parent))
            break; // the officer was told once; the other copies would fail the same way
}

} // namespace corvane::core::report
