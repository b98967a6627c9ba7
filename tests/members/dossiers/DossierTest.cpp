/*
 * Checks the rules that decide which registration pieces a member still owes. `evalue` turns a
 * category rule, a member and a season year into a `Dossier` that holds an `Etat` per piece.
 * `resume` names the missing pieces, `reporte` decides what carries over into a new season, and
 * `regleDe` picks a stored rule or the default for the age. The `DossierData` tests go through
 * stored data, each from a fresh data set held by the fixture: rules are written and reread,
 * `Regles` chooses a rule by birth date, `remplitDossiers` fills the `Dossiers` table and
 * `reporteDossiers` rewrites player rows.
 */
#include "members/dossiers/Dossier.h"

#include "data/ModuleData.h"
#include "data/OpenedTable.h"
#include "data/Query.h"
#include "data/ReglesDossier.h"
#include "data/Table.h"
#include "tests/support/FreshData.h"

#include <gtest/gtest.h>

using namespace corvane;
using namespace corvane::members::dossiers;
using data::Questionnaire;

namespace {

// The cases below put dates on 30 June and 1 July to sit on either side of this season's bounds.
constexpr int Saison = 2026; // 1 July 2025 – 30 June 2026

// `Adulte` takes the adult starting rule and `Mineur` the minor one. In the cases below, adults
// are asked for a certificate, and for a questionnaire only when the certificate is from an
// earlier season. Minors are asked for a questionnaire and an authorisation but never a
// certificate.
const data::RegleDossier Adulte = data::regleParDefaut(QStringLiteral("Seniors"), true);
const data::RegleDossier Mineur = data::regleParDefaut(QStringLiteral("Cadets"), false);

// One case: a rule, a member, and the states expected for the three pieces that depend on dates
// and age.
struct Cas {
    const char *nom;
    data::RegleDossier regle;
    Membre membre;
    Etat certificat, questionnaire, autorisation;
};

// Adds a licence number so `Licence` reads `Present`; a member built this way owes nothing, which
// is why the loop always expects the fee to be `Present`.
Membre paye(Membre m)
{
    m.licence = QStringLiteral("06543210");
    return m;
}

// The certificate's and the questionnaire's seasons against the season year;
// the fee and the licence are given in every case.
const Cas cas[] = {
    {"certificat de la saison", Adulte, paye({.dateCertificat = QDate(2025, 9, 10)}), Etat::Present,
     Etat::NonDemande, Etat::NonDemande},
    {"certificat de la saison précédente, sans questionnaire", Adulte,
     paye({.dateCertificat = QDate(2024, 9, 10)}), Etat::Present, Etat::Manquant, Etat::NonDemande},
    {"certificat de deux saisons, questionnaire de la saison", Adulte,
     paye({.dateCertificat = QDate(2024, 7, 1), .dateQuestionnaire = QDate(2025, 7, 1)}), Etat::Present,
     Etat::Present, Etat::NonDemande},
    {"certificat de trois saisons : sa dernière", Adulte,
     paye({.dateCertificat = QDate(2023, 7, 1), .dateQuestionnaire = QDate(2025, 9, 1)}), Etat::ARenouveler,
     Etat::Present, Etat::NonDemande},
    {"certificat du 30 juin, quatre saisons : expiré", Adulte, paye({.dateCertificat = QDate(2023, 6, 30)}),
     Etat::Manquant, Etat::NonDemande, Etat::NonDemande},
    {"questionnaire de la saison passée", Adulte,
     paye({.dateCertificat = QDate(2024, 9, 10), .dateQuestionnaire = QDate(2025, 6, 30)}), Etat::Present,
     Etat::Manquant, Etat::NonDemande},
    {"certificat coché sans date : cette saison seulement", Adulte, paye({.certificat = true}),
     Etat::ARenouveler, Etat::NonDemande, Etat::NonDemande},
    {"aucun certificat", Adulte, paye({}), Etat::Manquant, Etat::NonDemande, Etat::NonDemande},
    {"mineur sans rien", Mineur, paye({}), Etat::NonDemande, Etat::Manquant, Etat::Manquant},
    {"mineur, questionnaire du 1er juillet et autorisation", Mineur,
     paye({.dateQuestionnaire = QDate(2025, 7, 1), .autorisation = true}), Etat::NonDemande, Etat::Present,
     Etat::Present},
    {"mineur, questionnaire déjà pour la saison suivante", Mineur,
     paye({.dateQuestionnaire = QDate(2026, 8, 20), .autorisation = true}), Etat::NonDemande, Etat::Present,
     Etat::Present},
    {"certificat valable une saison",
     {.certificat = true, .validite = 1},
     paye({.dateCertificat = QDate(2025, 8, 1)}),
     Etat::ARenouveler,
     Etat::NonDemande,
     Etat::NonDemande},
};

// Seasons are counted inclusively from the certificate's own season. For example, 2023-07-01 is in
// season 2024, so 2024, 2025 and 2026 make three, and season 2026 is its last (`ARenouveler`).
// 2023-06-30 is in season 2023, a fourth season, so it is `Manquant`.
TEST(DossierRules, piecesFollowTheSeasonsOfTheirDates)
{
    for (const Cas &c : cas) {
        SCOPED_TRACE(c.nom);
        const Dossier d = evalue(c.regle, c.membre, Saison);
        EXPECT_EQ(d.etat(Piece::Certificat), c.certificat);
        EXPECT_EQ(d.etat(Piece::Questionnaire), c.questionnaire);
        EXPECT_EQ(d.etat(Piece::Autorisation), c.autorisation);
        EXPECT_EQ(d.etat(Piece::Cotisation), Etat::Present);
        EXPECT_EQ(d.etat(Piece::Licence), Etat::Present);
        EXPECT_EQ(d.etat(Piece::Photo), Etat::NonDemande);
        // Only these three pieces can be `Manquant` here, since the fee and licence are always
        // given and the photo is never asked; `ARenouveler` still counts as complete.
        const bool complet = c.certificat != Etat::Manquant && c.questionnaire != Etat::Manquant &&
                             c.autorisation != Etat::Manquant;
        EXPECT_EQ(d.complet(), complet);
        // `aRenouveler` follows the certificate alone, whatever the other pieces say.
        EXPECT_EQ(d.aRenouveler(), c.certificat == Etat::ARenouveler);
    }
}

TEST(DossierRules, summaryNamesTheMissingPiecesInOrder)
{
    // Owing 20 makes the fee missing; no licence is set either.
    Membre m{.restantDu = data::Money::fromDouble(20)};
    data::RegleDossier r = Mineur;
    // Asking for a photo adds it to the list, named last.
    r.photo = true;
    EXPECT_EQ(resume(evalue(r, m, Saison)),
              QStringLiteral("Manque : questionnaire de santé, autorisation parentale, "
                             "cotisation, n° de licence, photo"));
    // The questionnaire of 2025-10-01 falls in season 2026, and `paye` adds the licence; no
    // certificate is needed under a minor's rule, so everything asked is given.
    m = paye({.dateQuestionnaire = QDate(2025, 10, 1), .autorisation = true, .photo = true});
    EXPECT_EQ(resume(evalue(r, m, Saison)), QStringLiteral("Complet"));
}

// The closing into season 2027: what still covers it stays, the rest goes.
TEST(DossierRules, closingKeepsWhatRemainsValid)
{
    // Each entry gives the fields expected after `reporte` into 2027: kept values stay, dropped
    // ones are false or a null date.
    const struct {
        const char *nom;
        data::RegleDossier regle;
        Membre membre;
        bool certificat;
        QDate dateCertificat, dateQuestionnaire;
        bool autorisation;
    } reprises[] = {
        {"certificat de 2025 encore valable",
         Adulte,
         {.certificat = true, .dateCertificat = QDate(2024, 9, 1)},
         true,
         QDate(2024, 9, 1),
         {},
         false},
        {"certificat de 2024 à renouveler",
         Adulte,
         {.certificat = true, .dateCertificat = QDate(2023, 9, 1), .dateQuestionnaire = QDate(2025, 9, 1)},
         false,
         {},
         {},
         false},
        {"certificat sans date", Adulte, {.certificat = true}, false, {}, {}, false},
        {"adulte : son autorisation reste", Adulte, {.autorisation = true}, false, {}, {}, true},
        {"mineur : autorisation et questionnaire à redonner",
         Mineur,
         {.dateQuestionnaire = QDate(2026, 3, 1), .autorisation = true},
         false,
         {},
         {},
         false},
        {"questionnaire déjà donné pour la nouvelle saison",
         Mineur,
         {.dateQuestionnaire = QDate(2026, 7, 2)},
         false,
         {},
         QDate(2026, 7, 2),
         false},
    };
    // A certificate from 2024-09-01 (season 2025) is in its third season in 2027 and stays. One
    // from 2023-09-01 would be in its fourth and goes, and its 2025 questionnaire goes with it. A
    // questionnaire dated 2026-07-02 already belongs to season 2027, so it stays.
    for (const auto &c : reprises) {
        SCOPED_TRACE(c.nom);
        const Reprise r = reporte(c.regle, c.membre, 2027);
        EXPECT_EQ(r.certificat, c.certificat);
        EXPECT_EQ(r.dateCertificat, c.dateCertificat);
        EXPECT_EQ(r.dateQuestionnaire, c.dateQuestionnaire);
        EXPECT_EQ(r.autorisation, c.autorisation);
    }
}

// A stored rule wins even against the default, here with the certificate turned off. An unknown
// category gets exactly the default for its age, and a minor's default asks for an authorisation.
TEST(DossierRules, aCategoryWithoutStoredRuleTakesTheStartingRuleOfItsAge)
{
    const QList<data::RegleDossier> stockees{{.categorie = QStringLiteral("Seniors"), .certificat = false}};
    EXPECT_FALSE(regleDe(stockees, QStringLiteral("Seniors"), true).certificat);
    EXPECT_EQ(regleDe(stockees, QStringLiteral("Open"), true),
              data::regleParDefaut(QStringLiteral("Open"), true));
    EXPECT_TRUE(regleDe(stockees, QStringLiteral("Mini"), false).autorisation);
}

class DossierData : public ::testing::Test {
protected:
    // Builds the rules for the fixture's module data and a season year; the two-string callback
    // always answers false here.
    Regles regles(int annee = Saison)
    {
        return Regles(fx.md(), annee, [](const QString &, const QString &) { return false; });
    }
    // Returns the `Etat` text of the `Dossiers` row with that name, or `"(absent)"` so a test can
    // tell that a player got no row.
    QString etat(const QString &nom)
    {
        const auto r = data::Query(fx.session(), "Dossiers").where("Nom", nom).first();
        return r ? r->asString("Etat") : QStringLiteral("(absent)");
    }
    test::FreshData fx;
};

TEST_F(DossierData, newClubHoldsTheStartingRulesOfItsCategories)
{
    // A fresh club stores 16 rules, each equal to the starting rule of its category. Adult
    // categories are those whose names start with `Seniors` or `Vétérans`.
    const QList<data::RegleDossier> stockees = data::litReglesDossier(fx.session());
    ASSERT_EQ(stockees.size(), 16);
    for (const data::RegleDossier &r : stockees) {
        const bool adulte = r.categorie.startsWith("Seniors") || r.categorie.startsWith("Vétérans");
        EXPECT_EQ(r, data::regleParDefaut(r.categorie, adulte)) << r.categorie.toStdString();
    }
    QList<data::RegleDossier> changees = stockees;
    changees[0].photo = true;
    changees[0].validite = 40; // brought back within 1 … 10
    data::ecritReglesDossier(fx.session(), changees);
    // Reopening makes the reread values come from storage rather than from the list just written.
    fx.reopen();
    const QList<data::RegleDossier> relues = data::litReglesDossier(fx.session());
    EXPECT_TRUE(relues.at(0).photo);
    EXPECT_EQ(relues.at(0).validite, data::ValiditeMaximum);
    // Writing the changed list neither adds nor drops rules.
    EXPECT_EQ(relues.size(), 16);
}

// Ages count in the year the season ends: born in 2008 is 18, a junior and
// a minor; born in 2007 is 19, a senior.
TEST_F(DossierData, theAgeAtTheSeasonsEndChoosesTheRule)
{
    const Regles r = regles();
    // Only the year counts: the last day of 2008 and the first day of 2007 sit at both edges of a
    // birth year. The `Femme` player lands in the `F` senior category.
    EXPECT_EQ(r.categorieAge("Homme", QDate(2008, 12, 31)), "Juniors");
    EXPECT_TRUE(r.regle("Homme", QDate(2008, 12, 31)).autorisation);
    EXPECT_EQ(r.categorieAge("Femme", QDate(2007, 1, 1)), "Seniors F");
    EXPECT_TRUE(r.regle("Femme", QDate(2007, 1, 1)).certificat);
    EXPECT_FALSE(r.regle("Femme", QDate(2007, 1, 1)).autorisation);
}

TEST_F(DossierData, aMemberBecomesCompleteWhenTheLastPieceIsEntered)
{
    // Both players owe nothing; the second one is inactive.
    fx.addPlayer("DURAND", "Luc", {{"Restant du", 0.0}});
    fx.addPlayer("PETIT", "Ana", {{"Restant du", 0.0}, {"Situation", "INACTIF"}});
    // The count is 1 because the inactive player gets no row, as the `"(absent)"` check below
    // shows.
    EXPECT_EQ(remplitDossiers(fx.md(), regles()), 1);
    // An adult who has paid still lacks the certificate and the licence number.
    EXPECT_EQ(etat("DURAND"), "Manque : certificat médical, n° de licence");
    EXPECT_EQ(etat("PETIT"), "(absent)");
    {
        // The block ends the `OpenedTable`'s life before the dossiers are filled again.
        data::OpenedTable j(fx.md().table("Joueurs"));
        ASSERT_TRUE(j->locate("Nom", {"DURAND"}));
        j->edit();
        j->setValue("Num license", "07123456");
        j->setValue("Date certificat", QDate(2025, 9, 15));
        j->post();
    }
    // Filling again brings the row up to date with the licence and the certificate of 2025-09-15,
    // which is within season 2026.
    remplitDossiers(fx.md(), regles());
    EXPECT_EQ(etat("DURAND"), "Complet");
    const auto row = data::Query(fx.session(), "Dossiers").where("Nom", "DURAND").first();
    // The certificate column shows `"Oui"` for a present piece, and the `Incomplet` flag follows
    // `Etat`.
    EXPECT_EQ(row->asString("Certificat"), "Oui");
    EXPECT_FALSE(row->asBool("Incomplet"));
}

TEST_F(DossierData, closingCarriesTheFilesOverInOneGo)
{
    fx.addPlayer("DURAND", "Luc", {{"Certificat", true}, {"Date certificat", QDate(2025, 9, 15)}});
    fx.addPlayer("MOREL", "Jade",
                 {{"Certificat", true},
                  {"Date certificat", QDate(2023, 9, 15)},
                  {"Date questionnaire", QDate(2025, 9, 1)}});
    // Into 2027, the certificate of 2025-09-15 (season 2026) is in its second season and stays
    // with its date. The one of 2023-09-15 (season 2024) would be in its fourth, so it is cleared
    // together with its questionnaire.
    reporteDossiers(fx.md(), regles(2027));
    const auto luc = data::Query(fx.session(), "Joueurs").where("Nom", "DURAND").first();
    EXPECT_TRUE(luc->asBool("Certificat"));
    EXPECT_EQ(luc->asDate("Date certificat"), QDate(2025, 9, 15));
    const auto jade = data::Query(fx.session(), "Joueurs").where("Nom", "MOREL").first();
    EXPECT_FALSE(jade->asBool("Certificat"));
    EXPECT_TRUE(jade->isNull("Date certificat"));
    EXPECT_TRUE(jade->isNull("Date questionnaire"));
}

} // namespace
