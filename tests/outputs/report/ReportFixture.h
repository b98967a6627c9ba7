/*
 * Gives report tests a temporary "Personnes" table, a filled-in settings object and a standard
 * grouped list report built on both. SetUp opens the table from a TempSession and sets the
 * settings fields. fill replaces the table's records. listReport wires the table, the settings, a
 * town group, three columns and a counting summary into a Report. Tests call fill to size the data
 * before laying out or previewing.
 */
#pragma once

#include "data/Parametres.h"
#include "outputs/report/Report.h"
#include "outputs/report/StandardFrame.h"
#include "tests/support/TempDataFolder.h"

#include <gtest/gtest.h>

#include <memory>

namespace corvane::test {

// A "Personnes" table of `count` people spread over a few towns, ordered by
// town then name, and the settings a report reads.
class ReportFixture : public ::testing::Test {
protected:
    // The towns are in alphabetical order, matching the table's ordering by Ville.
    static inline const QStringList Villes = {QStringLiteral("Brest"), QStringLiteral("Lorient"),
                                              QStringLiteral("Quimper"), QStringLiteral("Rennes"),
                                              QStringLiteral("Vannes")};

    // Replaces the table's records.
    void fill(int count)
    {
        people->emptyTable();
        for (int i = 0; i < count; ++i) {
            people->append();
            // Names are zero-padded to four digits so their text order matches record order:
            // Nom0007 sorts before Nom0012.
            people->setValue("Nom", QStringLiteral("Nom%1").arg(i, 4, 10, QLatin1Char('0')));
            people->setValue("Prenom", QStringLiteral("Prenom%1").arg(i));
            people->setValue("Age", 20 + i % 50);
            // i × 5 / count splits the rows into equal consecutive blocks. With 120 rows, rows
            // 0–23 go to Brest and rows 96–119 to Vannes. The index stays below 5 because i <
            // count, and count 0 never enters the loop.
            people->setValue("Ville", Villes[(i * Villes.size()) / count]);
            people->post();
        }
        // Ordering by town and rewinding to the first record leave the table ready for a report to
        // read from the start.
        people->setOrderField("Ville");
        people->first();
    }

    void SetUp() override
    {
        people = temp.open("Personnes");
        params.proprietaire = QStringLiteral("Volant Club de Rennes");
        params.saison = QStringLiteral("2009-2010");
        params.ligneEnregistrement =
            QString::fromUtf8("N° agrément DDJS: 35-123       N° affiliation FFBA: 0512");
        // By default there is no preview and one copy, and tests switch these per case.
        params.previsualisation = false;
        params.nombre = 1;
    }

    // A list of people grouped by town with a count in the summary.
    std::unique_ptr<core::report::Report>
    listReport(const QString &title = QStringLiteral("Liste des personnes"))
    {
        using namespace core::report;
        auto r = std::make_unique<Report>(title);
        addStandardFrame(*r, params);
        r->setSource(people.get());
        r->addGroup(QStringLiteral("Ville"))
            .field(QStringLiteral("Ville"), QRectF(0, 1, 80, 6), groupHeaderStyle());
        addColumns(*r, {{QStringLiteral("Nom"), QStringLiteral("Nom"), 50},
                        {QString::fromUtf8("Prénom"), QStringLiteral("Prenom"), 50},
                        {QStringLiteral("Age"), QStringLiteral("Age"), 20, Qt::AlignRight}});
        // The counter is shared by the before-record hook and the summary text, so the summary
        // shows how many records were read. Being a shared_ptr, it stays alive after listReport
        // returns.
        auto counted = std::make_shared<int>(0);
        r->setBeforeRecord([counted] { ++*counted; });
        r->summary(8).computed([counted] { return QStringLiteral("Total: %1 personnes").arg(*counted); },
                               QRectF(0, 1, 120, 6), TextStyle().bold());
        return r;
    }

    TempSession temp;
    std::unique_ptr<data::Table> people;
    data::Parametres params;
};

} // namespace corvane::test
