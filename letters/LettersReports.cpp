/*
 * Builds the two by-theme reports and the Imprimer action of their lists. themedReport gives both
 * reports the standard frame, the table as source and a header band at each theme, and each make
 * function adds its own detail band. printByTheme switches the table to the `ParTheme` index while
 * printing and afterwards restores its order and its record.
 */
#include "letters/LettersReports.h"

#include "data/Table.h"
#include "outputs/report/PrintStep.h"
#include "outputs/report/StandardFrame.h"
#include "ui/ListWindow.h"
#include "ui/Messages.h"

namespace corvane::letters {

using namespace core::report;

namespace {

const QString Theme = QStringLiteral("Theme");

// The frame, the source and a header at each theme.
std::unique_ptr<Report> themedReport(const QString &title, data::Table &t)
{
    auto r = std::make_unique<Report>(title, PageSetup::portrait());
    addStandardFrame(*r);
    r->setSource(&t);
    // A new group starts each time `Theme` changes. This gives one header per theme only when the
    // source is sorted by theme, which is why printByTheme sets the `ParTheme` index first.
    Band &g = r->addGroup(Theme, 8);
    g.field(Theme, QRectF(0, 1, r->bandWidth(), 6), groupHeaderStyle(), &t);
    return r;
}

} // namespace

std::unique_ptr<Report> makeTQcourrier(data::Table &courriers)
{
    auto r = themedReport(QStringLiteral("Liste des courriers par thème"), courriers);
    const TextStyle bold = TextStyle().size(9).bold();
    const TextStyle plain = TextStyle().size(9);
    Band &d = r->detail(12);
    d.field(QStringLiteral("Date"), QRectF(2, 0.5, 22, 5), bold, &courriers);
    d.label(QStringLiteral("Destinataire:"), QRectF(26, 0.5, 22, 5), plain);
    d.field(QStringLiteral("Destinataire"), QRectF(48, 0.5, 60, 5), bold, &courriers);
    d.field(QStringLiteral("Description"), QRectF(110, 0.5, 80, 5), plain, &courriers);
    d.label(QStringLiteral("Localisation:"), QRectF(26, 6, 22, 5), plain);
    d.field(QStringLiteral("Fichier"), QRectF(48, 6, 142, 5), plain, &courriers);
    return r;
}

std::unique_ptr<Report> makeTQmodele(data::Table &modeles)
{
    auto r = themedReport(QStringLiteral("Liste des modèles par thème"), modeles);
    Band &d = r->detail(12);
    d.field(QStringLiteral("Description"), QRectF(2, 0.5, 188, 5), TextStyle().size(9).bold(), &modeles);
    d.label(QStringLiteral("Localisation:"), QRectF(8, 6, 22, 5), TextStyle().size(9));
    d.field(QStringLiteral("Localisation"), QRectF(30, 6, 160, 5), TextStyle().size(9), &modeles);
    return r;
}

std::function<void(ui::ListWindow &)> printByTheme(std::function<std::unique_ptr<Report>(data::Table &)> make)
{
    return [make](ui::ListWindow &w) {
        data::Table &t = *w.currentTable();
        // An empty list gets a message and nothing is printed.
        if (t.isEmpty()) {
            ui::Messages::error(QStringLiteral("La liste est vide, donc inutile de vouloir l'imprimer ..."),
                                &w);
            return;
        }
        const data::Table::Bookmark back = t.bookmark();
        // The list is ordered either by a field or by an index, so both are saved. A set order
        // field is restored with its direction; otherwise the saved index name is put back. The
        // bookmark then returns the list to its record.
        const QString index = t.indexName(), field = t.orderField();
        const bool descending = t.orderDescending();
        t.setIndexName(QStringLiteral("ParTheme"));
        auto report = make(t);
        printReport(*report, data::parametres(), &w);
        if (!field.isEmpty())
            t.setOrderField(field, descending);
        else
            t.setIndexName(index);
        t.gotoBookmark(back);
    };
}

} // namespace corvane::letters
