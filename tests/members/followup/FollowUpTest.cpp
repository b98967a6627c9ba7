/*
 * Tests the member follow-up features on a fixed set of five members. Snapshots built in
 * "TableListe" are checked with their filters, totals and titles, then printed lists, reminder
 * letters, birthday lists with signs and ages, EPC payment payloads and their QR codes, IBAN and
 * BIC checks, and address labels. Each list is filled with a remplit… function before its table is
 * read. A table that was already open is refreshed after a refill, so it sees the new rows.
 */
#include "members/followup/FollowUp.h"
#include "members/followup/Birthdays.h"
#include "members/followup/FollowUpReports.h"
#include "members/followup/PaymentQr.h"
#include "members/followup/Reminder.h"

#include "data/BankDetails.h"
#include "data/ModuleData.h"
#include "data/OpenedTable.h"
#include "data/Parametres.h"
#include "data/Table.h"
#include "tests/support/FreshData.h"

#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace corvane;
using namespace corvane::members::followup;

namespace {

class FollowUpTest : public ::testing::Test {
protected:
    // Amounts owed: Paul 120, Zoé 40.5, Léo 15.25, Eva 0, Max 99. Max's 99 never counts, because
    // he is INACTIF, so every unpaid total is made only from the first three.
    void SetUp() override
    {
        // Two members with the same family name, a young one, a woman on the
        // committee, one who paid everything and one who left.
        fx.addPlayer("MARTIN", "Paul", {{"Restant du", 120.0}, {"Jeune", false}, {"Certificat", true}});
        fx.addPlayer("MARTIN", "Zoé",
                     {{"Restant du", 40.5},
                      {"Sexe", "Femme"},
                      {"Jeune", true},
                      {"Membre bureau", true},
                      {"Date de naissance", QDate(2012, 10, 22)}});
        fx.addPlayer("ABEL", "Léo",
                     {{"Restant du", 15.25}, {"Jeune", true}, {"Autorisation parentale", true}});
        fx.addPlayer("BRUN", "Eva", {{"Restant du", 0.0}, {"Sexe", "Femme"}, {"Jeune", false}});
        fx.addPlayer("CLOS", "Max", {{"Restant du", 99.0}, {"Situation", "INACTIF"}, {"Jeune", true}});
    }

    // Walks the table from its first row to the end, so it leaves the cursor past the last row.
    // Each entry is "family name first name".
    QStringList names(data::Table &t)
    {
        QStringList out;
        for (t.first(); !t.eof(); t.next())
            out.append(t.asString("Nom") + ' ' + t.asString("Prenom"));
        return out;
    }

    test::FreshData fx;
};

// Impayes keeps current members who still owe: Max is left out as inactive and Eva because she
// owes 0. The rows come sorted by name, then first name.
TEST_F(FollowUpTest, SnapshotHoldsCurrentMembersMeetingTheCondition)
{
    EXPECT_EQ(remplitTableListe(fx.md(), Liste::Impayes), 3);
    data::OpenedTable t(fx.md().table("TableListe"));
    EXPECT_EQ(names(*t), QStringList({"ABEL Léo", "MARTIN Paul", "MARTIN Zoé"}));
    EXPECT_EQ(remplitTableListe(fx.md(), Liste::Certificats), 3); // Paul has his
    // t was opened before the refill, so it must be refreshed to see the new rows.
    t->refresh();
    EXPECT_EQ(names(*t), QStringList({"ABEL Léo", "BRUN Eva", "MARTIN Zoé"}));
    // Only the young lack an authorisation: adults never do.
    EXPECT_EQ(remplitTableListe(fx.md(), Liste::Autorisations), 1);
    t->refresh();
    EXPECT_EQ(names(*t), QStringList({"MARTIN Zoé"}));
    // Four current members: everyone except Max.
    EXPECT_EQ(remplitTableListe(fx.md(), Liste::Joueurs), 4);
}

// Totals by filter: all, 120 + 40.5 + 15.25 = 175.75; women, Zoé 40.5; men, Paul and Léo 135.25;
// young, Zoé and Léo 55.75; adults, Paul 120; committee, Zoé 40.5.
TEST_F(FollowUpTest, UnpaidTotalFollowsTheFilter)
{
    remplitTableListe(fx.md(), Liste::Impayes);
    data::OpenedTable t(fx.md().table("TableListe"));
    const struct {
        int filtre;
        double total;
        int count;
        const char *titre;
    } cases[] = {{0, 175.75, 3, "Liste de tous les impayés"}, {1, 40.5, 1, "Liste des impayés femmes"},
                 {2, 135.25, 2, "Liste des impayés hommes"},  {3, 55.75, 2, "Liste des impayés Jeunes"},
                 {4, 120.0, 1, "Liste des impayés Adultes"},  {5, 40.5, 1, "Liste des impayés du bureau"}};
    for (const auto &c : cases) {
        t->setFilterPredicate(filtre(c.filtre));
        EXPECT_EQ(t->recordCount(), c.count) << c.filtre;
        EXPECT_EQ(t->sum("Restant du").all, data::Money::fromDouble(c.total)) << c.filtre;
        EXPECT_EQ(titre(Liste::Impayes, c.filtre), QString::fromUtf8(c.titre));
    }
    // The filter is removed before the table is released.
    t->clearFilter();
}

TEST_F(FollowUpTest, PrintedListGroupsAndTotals)
{
    remplitTableListe(fx.md(), Liste::Impayes);
    data::OpenedTable t(fx.md().table("TableListe"));
    // Starts from the loaded settings and overrides only the owner and the season that appear in
    // the header.
    data::Parametres p = data::parametres();
    p.proprietaire = "BC Fictif";
    p.saison = "2025-2026";
    auto report =
        makeTQtableliste(*t, Liste::Impayes, "Liste de tous les impayés par nom", tris(Liste::Impayes)[0], p);
    const auto doc = report->layout();
    ASSERT_EQ(doc.pageCount(), 1);
    const auto &page = doc.pages.front();
    EXPECT_EQ(page.text("SaisonTXT"), "BC Fictif  -  Saison: 2025-2026");
    EXPECT_TRUE(page.contains("Total des impayés: 175,75\u00a0€")) << page.texts().join('|').toStdString();
    // Grouped by family name: one header for both MARTIN, their first names in the detail.
    EXPECT_EQ(page.texts().count("MARTIN"), 1);
    EXPECT_TRUE(page.contains("Zoé"));
    EXPECT_TRUE(page.contains("Tel:"));

    remplitTableListe(fx.md(), Liste::Certificats);
    t->refresh();
    // For certificates, with sort 1, the printed list has neither phone numbers nor the members'
    // address.
    const auto certs = makeTQtableliste(*t, Liste::Certificats, "Liste", tris(Liste::Certificats)[1], p)
                           ->layout()
                           .pages.front();
    EXPECT_TRUE(certs.contains("Saison: 2025-2026"));
    EXPECT_FALSE(certs.contains("Tel:"));
    EXPECT_FALSE(certs.contains("3 rue des Lilas, 35000 Rennes"));
}

TEST_F(FollowUpTest, ReminderLetterTexts)
{
    data::OpenedTable j(fx.md().table("Joueurs"));
    ASSERT_TRUE(j->locate("Nom;Prenom", {"MARTIN", "Zoé"}));
    data::Parametres p;
    p.ville = "Rennes";
    p.saison = "2025-2026";
    p.signataire = "Jeanne Fictive";
    const QDate today(2026, 1, 15);
    // A fixed "today" keeps the place-and-date line predictable.
    LettreRelance l = lettreRelance(*j, Relance::Relancer, p, today);
    EXPECT_EQ(l.titre, "LETTRE DE RELANCE");
    // Letter texts use carriage returns as breaks. "Madame" follows from Zoé's "Femme".
    EXPECT_TRUE(l.corps.startsWith("Madame,\r\r\rA ce jour et sauf erreur de notre part"));
    EXPECT_TRUE(l.corps.contains("Le montant restant dû est de 40,50\u00a0€."));
    EXPECT_TRUE(
        l.corps.endsWith("nous vous prions d'agréer, Madame, l'expression de nos sentiments distingués."));
    // The recipient block puts two spaces between family name and first name, and between postal
    // code and town.
    EXPECT_EQ(l.destinataire, "Madame MARTIN  Zoé\r\r3 rue des Lilas\r\r35000  Rennes");
    EXPECT_EQ(l.lieuDate, "Rennes, le 15 janvier 2026");
    EXPECT_EQ(l.remise, "Cotisation MARTIN Zoé 2025-2026");
    EXPECT_TRUE(l.versements.isEmpty()); // part paid, but no instalment ticked
    // On paper the breaks are line breaks, and the code comes with the club's IBAN.
    const QImage code = qrImage(
        epcPayload("", "BC Fictif", "FR7630006000011234567890189", data::Money::fromDouble(40.5), l.remise));
    // The printed letter turns the carriage returns into line feeds, as the existing comment says.
    // The check below expects exactly one image item, the QR code.
    const auto letter = makeTQRelance(l, code, p)->layout();
    ASSERT_EQ(letter.pageCount(), 1);
    EXPECT_TRUE(letter.pages.front().texts().filter("Madame,\n\n\nA ce jour").size() == 1)
        << letter.pages.front().texts().join('|').toStdString();
    EXPECT_EQ(std::count_if(letter.pages.front().items.begin(), letter.pages.front().items.end(),
                            [](const auto &item) { return !item.image.isNull(); }),
              1);
    // Two instalments paid: both are listed with their dates and amounts.
    j->edit();
    // Only instalments whose "Paye accN" is ticked are listed. Here those are 1 and 3, each shown
    // with its date and amount.
    j->setValue("Cotisation", 120.0);
    j->setValue("Paye acc1", true);
    j->setValue("Accompte 1", 50.0);
    j->setValue("Date accompte 1", QDate(2025, 9, 10));
    j->setValue("Paye acc3", true);
    j->setValue("Accompte 3", 29.5);
    j->setValue("Date accompte 3", QDate(2025, 11, 2));
    j->post();
    l = lettreRelance(*j, Relance::Avertir, p, today);
    EXPECT_EQ(l.titre, "LETTRE D'AVERTISSEMENT");
    EXPECT_EQ(l.versements, QStringList({"10/09/2025: 50,00\u00a0€", "02/11/2025: 29,50\u00a0€"}));
    // Paul has no ticked instalment, so his list holds the single line "Aucun versement à ce
    // jour".
    ASSERT_TRUE(j->locate("Nom;Prenom", {"MARTIN", "Paul"})); // owes his whole fee
    l = lettreRelance(*j, Relance::MettreEnDemeure, p, today);
    EXPECT_EQ(l.titre, "MISE EN DEMEURE");
    EXPECT_TRUE(l.corps.startsWith("Monsieur,\r\r\rMalgré nos courriers de rappel"));
    EXPECT_TRUE(l.corps.contains("n'avons toujours pas reçu votre réglement et le montant restant dû est de "
                                 "120,00\u00a0€."));
    EXPECT_EQ(l.versements, QStringList({"Aucun versement à ce jour"}));
}

} // namespace

namespace {

// Each pair of neighbouring cases sits on either side of a sign change. 31 December, 1 January and
// 29 February check the year end and the leap day.
TEST(Birthdays, SignBoundaries)
{
    const struct {
        int jour, mois;
        const char *signe;
    } cases[] = {
        {20, 3, "Poissons"},    {21, 3, "Bélier"},      {20, 4, "Bélier"},      {21, 4, "Taureau"},
        {22, 4, "Taureau"},     {20, 5, "Taureau"},     {21, 5, "Gémeaux"},     {20, 6, "Gémeaux"},
        {21, 6, "Cancer"},      {22, 7, "Cancer"},      {23, 7, "Lion"},        {22, 8, "Lion"},
        {23, 8, "Vierge"},      {22, 9, "Vierge"},      {23, 9, "Balance"},     {21, 10, "Balance"},
        {22, 10, "Scorpion"},   {22, 11, "Scorpion"},   {23, 11, "Sagittaire"}, {21, 12, "Sagittaire"},
        {22, 12, "Capricorne"}, {31, 12, "Capricorne"}, {1, 1, "Capricorne"},   {20, 1, "Capricorne"},
        {21, 1, "Verseau"},     {19, 2, "Verseau"},     {20, 2, "Poissons"},    {29, 2, "Poissons"}};
    for (const auto &c : cases)
        EXPECT_EQ(signe(c.jour, c.mois), QString::fromUtf8(c.signe)) << c.jour << "/" << c.mois;
}

// A year here is 365.25 days. From 1 March 2000 to noon on 1 March 2010 is 3652 days plus 12
// hours, exactly 10 such years, so the age is 10. A day earlier it is 9.
TEST(Birthdays, AgeCountsYearsOf36525Days)
{
    const QDate born(2000, 3, 1);
    EXPECT_EQ(age(born, QDateTime(QDate(2010, 2, 28), QTime(12, 0))), 9);
    EXPECT_EQ(age(born, QDateTime(QDate(2010, 3, 1), QTime(12, 0))), 10);
    // 2001 has no 29 February: one year is reached only 6 hours into the birthday.
    EXPECT_EQ(age(born, QDateTime(QDate(2001, 3, 1), QTime(5, 59))), 0);
    EXPECT_EQ(age(born, QDateTime(QDate(2001, 3, 1), QTime(6, 1))), 1);
}

// Birthday lists include the former member, Max, which gives 5. Zoé, born 22 October 2012, is 13
// on 15 January 2026.
TEST_F(FollowUpTest, BirthdayListByMonthOrSignWithFormerMembers)
{
    const QDateTime now(QDate(2026, 1, 15), QTime(12, 0));
    EXPECT_EQ(remplitAnniversaires(fx.md(), Tous, Tous, now), 5); // the former member too
    EXPECT_EQ(remplitAnniversaires(fx.md(), "Octobre", Tous, now), 1);
    data::OpenedTable t(fx.md().table("Anniversaires"));
    EXPECT_EQ(t->asString("Nom"), "MARTIN Zoé");
    EXPECT_EQ(t->asString("Signe"), "Scorpion");
    EXPECT_EQ(t->asInt("Age"), 13);
    EXPECT_EQ(t->asString("Nom du mois"), "Octobre");
    EXPECT_EQ(t->asInt("Jour"), 22);
    // The four others share the fixture's 12 April birth date, which falls in Bélier. The table is
    // refreshed because it was opened before this refill.
    EXPECT_EQ(remplitAnniversaires(fx.md(), Tous, "Bélier", now), 4); // 12 April 1990
    t->refresh();
    EXPECT_EQ(t->recordCount(), 4);
}

// One parameterised case: the beneficiary, IBAN, amount and remittance text, with the payload
// expected in return.
struct PayloadCase {
    const char *name;
    const char *beneficiaire;
    const char *iban;
    double montant;
    const char *remise;
    const char *expected; // empty: no code
};

class EpcPayload : public ::testing::TestWithParam<PayloadCase> {};

// Every case uses the same BIC, so only the other fields vary.
TEST_P(EpcPayload, Builds)
{
    const PayloadCase &c = GetParam();
    const QByteArray payload =
        epcPayload(QStringLiteral("AGRIFRPP"), QString::fromUtf8(c.beneficiaire), QString::fromUtf8(c.iban),
                   data::Money::fromDouble(c.montant), QString::fromUtf8(c.remise));
    EXPECT_EQ(payload, QByteArray(c.expected));
}

// Payload lines: "BCD", version "002", charset "1", "SCT", BIC, name, IBAN with its spaces
// removed, and the amount in euros with two decimals. The purpose and reference lines stay empty,
// and the free remittance text comes last. A name is cut to 70 characters. An amount under a cent,
// a missing IBAN or wrong check digits give an empty payload.
INSTANTIATE_TEST_SUITE_P(
    Cases, EpcPayload,
    ::testing::Values(
        PayloadCase{"Accents", "Badminton Club Fictif de Sète", "FR76 3000 6000 0112 3456 7890 189", 40.5,
                    "Cotisation MARTIN Zoé 2025-2026",
                    "BCD\n002\n1\nSCT\nAGRIFRPP\nBadminton Club Fictif de Sète\nFR7630006000011234567890189\n"
                    "EUR40.50\n\n\nCotisation MARTIN Zoé 2025-2026"},
        PayloadCase{"LongName",
                    "Association sportive de badminton des quartiers nord et est de la ville fictive",
                    "FR7630006000011234567890189", 120, "R",
                    "BCD\n002\n1\nSCT\nAGRIFRPP\nAssociation sportive de badminton des quartiers nord et est "
                    "de la vill\n"
                    "FR7630006000011234567890189\nEUR120.00\n\n\nR"},
        PayloadCase{"UnderACent", "Club", "FR7630006000011234567890189", 0.004, "R", ""},
        PayloadCase{"NoIban", "Club", "", 40, "R", ""},
        PayloadCase{"BadCheckDigits", "Club", "FR7730006000011234567890189", 40, "R", ""}),
    [](const auto &info) { return std::string(info.param.name); });

// Lowercase letters and spaces in an IBAN are accepted. Errors name the cause: wrong check digits,
// a length other than 27 for FR, or a bad form. A BIC may have 8 or 11 characters; 4 characters
// are rejected.
TEST(BankDetails, IbanAndBicChecks)
{
    EXPECT_TRUE(data::ibanErreur(QString()).isEmpty());
    EXPECT_TRUE(data::ibanErreur("fr76 3000 6000 0112 3456 7890 189").isEmpty());
    EXPECT_TRUE(data::ibanErreur("DE89370400440532013000").isEmpty());
    EXPECT_TRUE(data::ibanErreur("FR7730006000011234567890189").contains("chiffres de contrôle"));
    EXPECT_TRUE(data::ibanErreur("FR76300060000112345678901").contains("27 caractères"));
    EXPECT_TRUE(data::ibanErreur("12345").contains("forme"));
    EXPECT_TRUE(data::bicErreur("AGRIFRPP").isEmpty());
    EXPECT_TRUE(data::bicErreur("AGRIFRPPXXX").isEmpty());
    EXPECT_FALSE(data::bicErreur("AGRI").isEmpty());
}

// The printed code reads back as the payload with the scanner of zbar-tools.
TEST(PaymentQr, DrawnCodeDecodesToThePayload)
{
    // The test is skipped, not failed, where the scanner is missing.
    const QString zbarimg = QStandardPaths::findExecutable(QStringLiteral("zbarimg"));
    if (zbarimg.isEmpty())
        GTEST_SKIP() << "zbarimg (zbar-tools) is not installed: the drawn code is not decoded";
    const QByteArray payload =
        epcPayload("AGRIFRPP", "Badminton Club Fictif de Sète", "FR7630006000011234567890189",
                   data::Money::fromDouble(40.5), "Cotisation MARTIN Zoé 2025-2026");
    const QImage image = qrImage(payload, 6);
    ASSERT_FALSE(image.isNull());
    QTemporaryDir dir;
    const QString file = dir.filePath("code.png");
    ASSERT_TRUE(image.save(file));
    QProcess scan;
    // "--raw" prints only the decoded data, "-q" silences the summary, and "-Sbinary" keeps the
    // bytes unconverted, so the UTF-8 accents can be compared byte for byte.
    scan.start(zbarimg, {"--raw", "-q", "-Sbinary", file});
    ASSERT_TRUE(scan.waitForFinished(20000));
    QByteArray read = scan.readAllStandardOutput();
    // zbarimg ends its output with a newline, which is dropped unless the payload itself ends with
    // one.
    if (read.endsWith('\n') && !payload.endsWith('\n'))
        read.chop(1);
    EXPECT_EQ(read, payload);
    // An empty payload gives a null image.
    EXPECT_TRUE(qrImage(QByteArray()).isNull());
}

} // namespace

namespace {

// Labels from the "Bureau" filter hold only committee members, in the list's
// order, and never a member who asked for no mail; earlier labels go.
TEST_F(FollowUpTest, LabelsFollowTheFilterAndSkipNoMail)
{
    // Ana carries a second address line. Nils asked for no mail, so he must never get a label.
    fx.addPlayer("BUREAU", "Ana", {{"Membre bureau", true}, {"Adresse1", "Bât. C"}});
    fx.addPlayer("BUREAU", "Nils", {{"Membre bureau", true}, {"Nepasenvoyer", true}});
    remplitTableListe(fx.md(), Liste::Joueurs);
    data::OpenedTable t(fx.md().table("TableListe"));
    // Six current members now, four from SetUp plus Ana and Nils. Nils is skipped, which leaves 5.
    EXPECT_EQ(remplitEtiquettes(fx.md(), *t), 5); // the current members but Nils
    t->setFilterPredicate(filtre(5));
    // Filter 5, the committee, keeps Ana, Nils and Zoé; without Nils that makes 2. The new fill
    // replaces the earlier labels instead of adding to them.
    EXPECT_EQ(remplitEtiquettes(fx.md(), *t), 2);
    data::OpenedTable labels(fx.md().table("Etiquettes"));
    // The labels table is refreshed, so it reads the last fill.
    labels->refresh();
    ASSERT_EQ(labels->recordCount(), 2);
    labels->first();
    EXPECT_EQ(labels->asString("Nom"), "BUREAU  Ana");
    // "Adresse1" fills the label's second line.
    EXPECT_EQ(labels->asString("Ligne2"), "Bât. C");
    EXPECT_EQ(labels->asString("Code"), "35000");
    labels->next();
    EXPECT_EQ(labels->asString("Nom"), "MARTIN  Zoé");
    t->clearFilter();
}

} // namespace
