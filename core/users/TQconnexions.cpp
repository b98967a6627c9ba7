/*
 * Builds the "Liste des connexions" report over the `Mouchard` table as it stands, with the
 * standard frame and six columns.
 */
#include "core/users/TQconnexions.h"

#include "data/Table.h"
#include "outputs/report/StandardFrame.h"

namespace corvane::core {

std::unique_ptr<report::Report> makeTQconnexions(data::Table &mouchard, const data::Parametres &p)
{
    using namespace report;
    auto r = std::make_unique<Report>(QStringLiteral("Liste des connexions"));
    addStandardFrame(*r, p);
    r->setSource(&mouchard);
    // Each entry gives a caption and then a field name. The field names, such as "Heure entree"
    // without an accent, must match the table's fields exactly; only the captions carry accents.
    addColumns(*r, {{QStringLiteral("Jour"), QStringLiteral("Jour"), 24, Qt::AlignHCenter},
                    {QString::fromUtf8("Entrée"), QStringLiteral("Heure entree"), 20, Qt::AlignHCenter},
                    {QStringLiteral("Sortie"), QStringLiteral("Heure sortie"), 20, Qt::AlignHCenter},
                    {QStringLiteral("Type de sortie"), QStringLiteral("Type sortie"), 26},
                    {QStringLiteral("Module"), QStringLiteral("Module"), 62},
                    {QStringLiteral("Profil"), QStringLiteral("Profil"), 38}});
    return r;
}

} // namespace corvane::core
