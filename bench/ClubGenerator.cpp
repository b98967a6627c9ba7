/*
 * Fills a newly created data folder with one made-up club: budget categories and activities,
 * opening balances, members with their fees and the receipts that pay them, internal transfers,
 * further receipts and expenses up to fixed totals, and the past seasons' summaries, all in one
 * transaction. Every value comes from one seeded engine read through Random, so the same build
 * writes the same club. Moving a step or adding a single draw changes every value after it. Writer
 * turns named field values into rows of one table. Ledger sits on a Writer for the receipts or the
 * expenses and keeps their key unique. ClubWriter runs the steps in order and shares the operation
 * counter and the category lists between them.
 */
#include "bench/ClubGenerator.h"

#include "data/DataFolder.h"
#include "data/Money.h"
#include "data/Session.h"
#include "data/Statement.h"
#include "data/Table.h"
#include "data/TableValues.h"
#include "finances/ReservedWords.h"

#include <QDate>
#include <QHash>
#include <QSet>

#include <algorithm>
#include <random>
#include <stdexcept>
#include <vector>

namespace corvane::bench {

using data::Money;
using data::Session;
using data::Statement;

namespace {

// ---------------------------------------------------------------- draws

// The standard distributions differ between standard libraries; the engine
// does not, so the draws are made from its raw output.
class Random {
public:
    // Seeded once. ClubWriter passes a fixed seed, so the whole sequence of draws, and with it the
    // club, repeats from one run to the next.
    explicit Random(quint64 seed)
        : engine_(seed)
    {}
    // A whole number from 0 to n - 1, taken as the remainder of the raw 64-bit output. n must be
    // positive, since a zero would divide by zero.
    int below(int n) { return int(engine_() % quint64(n)); }
    // Both ends are included: between(1, 180) calls below(180) and adds 1, giving 1 to 180.
    int between(int lo, int hi) { return lo + below(hi - lo + 1); }
    // The top 53 bits of the output, scaled by 2^-53, give a double in [0, 1). So chance(0) is
    // always false, chance(1) always true, and chance(0.3) true for about three draws in ten.
    bool chance(double p) { return double(engine_() >> 11) * 0x1.0p-53 < p; }
    QDate dateBetween(QDate from, QDate to)
    {
        // Either end may come out, and a range that is empty or reversed yields from. From 1
        // September to 31 October is 60 days, so below(61) picks one of 61 dates.
        return to <= from ? from : from.addDays(below(int(from.daysTo(to)) + 1));
    }
    // Each element has the same chance. N is the array's own size, taken at compile time. The
    // lists are UTF-8 byte strings, hence fromUtf8.
    template <size_t N> QString pick(const char *const (&list)[N])
    {
        return QString::fromUtf8(list[below(int(N))]);
    }
    // Whole cents; small amounts are the common ones.
    Money amount(int minEuros, int maxEuros)
    {
        // Four draws in five are capped at an eighth of the range above the minimum. For amount(5,
        // 2500) the cap is min(2500, 5 + 2495 / 8) = 316. Most amounts therefore fall between 5
        // and 316 euros, and only one in five may reach 2500.
        const int top = chance(0.8) ? std::min(maxEuros, minEuros + (maxEuros - minEuros) / 8) : maxEuros;
        // The cents are drawn as a whole number and each cent is 100 units, the same scale on
        // which euros() puts 10000 units to the euro.
        return Money::fromUnits(qint64(between(minEuros * 100, top * 100)) * 100);
    }
    // Each character is a decimal digit drawn on its own, so leading zeros are kept and the text
    // has exactly count characters.
    QString digits(int count)
    {
        QString s;
        for (int i = 0; i < count; ++i)
            s.append(QChar(u'0' + below(10)));
        return s;
    }

private:
    std::mt19937_64 engine_;
};

// Whole euros on the Money scale of 10000 units to the euro: euros(125) is 1 250 000 units.
Money euros(int amount)
{
    return Money::fromUnits(qint64(amount) * 10000);
}

Money percentOf(Money m, int percent)
{
    // The product comes first and integer division then drops any fraction of a unit. 25 percent
    // of 110 euros (1 100 000 units) is 275 000 units, 27.50 euros.
    return Money::fromUnits(m.units() * percent / 100);
}

// ---------------------------------------------------------------- word lists

const char *const kSurnames[] = {
    "MARTIN",    "BERNARD",   "THOMAS",     "PETIT",     "ROBERT",   "RICHARD",   "DURAND",    "DUBOIS",
    "MOREAU",    "LAURENT",   "SIMON",      "MICHEL",    "LEFEBVRE", "LEROY",     "ROUX",      "DAVID",
    "BERTRAND",  "MOREL",     "FOURNIER",   "GIRARD",    "BONNET",   "DUPONT",    "LAMBERT",   "FONTAINE",
    "ROUSSEAU",  "VINCENT",   "MULLER",     "LEFÈVRE",   "FAURE",    "ANDRÉ",     "MERCIER",   "BLANC",
    "GUÉRIN",    "BOYER",     "GARNIER",    "CHEVALIER", "FRANÇOIS", "LEGRAND",   "GAUTHIER",  "GARCIA",
    "PERRIN",    "ROBIN",     "CLÉMENT",    "MORIN",     "NICOLAS",  "HENRY",     "ROUSSEL",   "MATHIEU",
    "MASSON",    "MARCHAND",  "DUVAL",      "DENIS",     "DUMONT",   "LEMAIRE",   "NOËL",      "MEYER",
    "DUFOUR",    "MEUNIER",   "BRUN",       "BLANCHARD", "GIRAUD",   "JOLY",      "RIVIÈRE",   "LUCAS",
    "BRUNET",    "GAILLARD",  "BARBIER",    "ARNAUD",    "MARTINEZ", "GÉRARD",    "ROCHE",     "RENARD",
    "SCHMITT",   "ROY",       "LEROUX",     "COLIN",     "VIDAL",    "CARON",     "PICARD",    "ROGER",
    "FABRE",     "AUBERT",    "LEMOINE",    "RENAUD",    "DUMAS",    "LACROIX",   "OLIVIER",   "PHILIPPE",
    "BOURGEOIS", "PIERRE",    "BENOÎT",     "REY",       "LECLERC",  "ROLLAND",   "GUILLAUME", "LECOMTE",
    "HUBERT",    "BERGER",    "CARPENTIER", "DUPUIS",    "MOULIN",   "DESCHAMPS", "HUET",      "VASSEUR",
    "BOUCHER",   "FLEURY",    "ROYER",      "KLEIN",     "JACQUET",  "ADAM",      "POIRIER",   "MARTY",
    "AUBRY",     "GUYOT",     "CARRÉ",      "CHARLES",   "RENAULT",  "MÉNARD",    "MAILLARD",  "BARON",
    "BERTIN",    "BAILLY",    "HERVÉ",      "LE GALL",   "COLLET",   "LÉGER",     "BOUVIER",   "JULIEN",
    "PRÉVOST",   "MILLET",    "PERROT",     "LE ROUX",   "COUSIN",   "GERMAIN",   "BRETON",    "BESSON",
    "LANGLOIS",  "LE GOFF",   "PELLETIER",  "LÉVÊQUE",   "PERRIER",  "LEBLANC",   "BARRÉ",     "LEBRUN",
    "HAMON",     "BOULANGER", "JACOB",      "MONNIER",   "MICHAUD",  "GUICHARD",  "GILLET",    "ÉTIENNE",
    "TESSIER",   "CHAUVIN",   "DA SILVA",   "BOUCHET",   "LEMAÎTRE", "MARÉCHAL",  "HUMBERT",   "REYNAUD",
    "ANTOINE",   "PERRET",    "BARTHÉLEMY", "CORDIER",   "PICHON",   "LEJEUNE",   "GILBERT",   "DELAUNAY",
    "PASQUIER",  "CARLIER",   "LAPORTE",    "D'ALMEIDA", "LE BIHAN", "NGUYEN",    "TRAORÉ",    "BENALI",
};

// Men's first names, drawn for male members, for payers and contacts named as fathers or partners,
// and for the members refunded by travel sheets.
const char *const kMen[] = {
    "Jean",     "Pierre",  "Michel",    "André",     "Philippe",   "Alain",         "Bernard",  "Jacques",
    "Patrick",  "Daniel",  "Christian", "Nicolas",   "Christophe", "Éric",          "Frédéric", "Laurent",
    "Stéphane", "David",   "Julien",    "Sébastien", "Thomas",     "Alexandre",     "Maxime",   "Antoine",
    "Kévin",    "Romain",  "Guillaume", "Mathieu",   "Lucas",      "Hugo",          "Théo",     "Nathan",
    "Louis",    "Enzo",    "Gabriel",   "Raphaël",   "Arthur",     "Jules",         "Léo",      "Adam",
    "Noah",     "Timéo",   "Maël",      "Sacha",     "Baptiste",   "Clément",       "Quentin",  "Florian",
    "Jérôme",   "Olivier", "François",  "Gérard",    "Yves",       "Marc",          "Franck",   "Cédric",
    "Vincent",  "Benoît",  "Emmanuel",  "Mathis",    "Jean-Luc",   "Jean-François", "Gaëtan",   "Loïc",
};

// Women's first names, drawn for female members and for the mothers, partners and child payers
// that come out as women.
const char *const kWomen[] = {
    "Marie",    "Nathalie", "Isabelle",  "Sylvie",    "Catherine",    "Françoise",   "Monique",  "Christine",
    "Sandrine", "Valérie",  "Véronique", "Stéphanie", "Céline",       "Julie",       "Aurélie",  "Émilie",
    "Camille",  "Laura",    "Sarah",     "Manon",     "Chloé",        "Léa",         "Emma",     "Jade",
    "Louise",   "Alice",    "Lina",      "Zoé",       "Inès",         "Juliette",    "Anaïs",    "Clara",
    "Mathilde", "Pauline",  "Marine",    "Élodie",    "Audrey",       "Mélanie",     "Caroline", "Hélène",
    "Brigitte", "Martine",  "Nicole",    "Annie",     "Jacqueline",   "Danielle",    "Agnès",    "Laetitia",
    "Virginie", "Karine",   "Delphine",  "Sophie",    "Charlotte",    "Lucie",       "Margaux",  "Océane",
    "Lola",     "Ambre",    "Rose",      "Anna",      "Marie-Claire", "Anne-Sophie", "Maëlys",   "Gwenaëlle",
};

// A town and its postcode are kept together, so a member's town and code always come from the same
// entry.
struct Town {
    const char *name;
    const char *postcode;
};

// The club's town first: it is where most members live.
const Town kTowns[] = {
    {"Rezé", "44400"},
    {"Nantes", "44000"},
    {"Nantes", "44100"},
    {"Nantes", "44300"},
    {"Saint-Herblain", "44800"},
    {"Saint-Sébastien-sur-Loire", "44230"},
    {"Vertou", "44120"},
    {"Orvault", "44700"},
    {"Bouguenais", "44340"},
    {"Carquefou", "44470"},
    {"La Chapelle-sur-Erdre", "44240"},
    {"Sainte-Luce-sur-Loire", "44980"},
    {"Couëron", "44220"},
    {"Basse-Goulaine", "44115"},
    {"Les Sorinières", "44840"},
    {"Bouaye", "44830"},
    {"Thouaré-sur-Loire", "44470"},
    {"Haute-Goulaine", "44115"},
    {"Indre", "44610"},
    {"La Montagne", "44620"},
    {"Saint-Jean-de-Boiseau", "44640"},
    {"Le Pellerin", "44640"},
    {"Sautron", "44880"},
    {"Treillières", "44119"},
    {"Pont-Saint-Martin", "44860"},
    {"Saint-Aignan-Grandlieu", "44860"},
    {"Brains", "44830"},
    {"Mauves-sur-Loire", "44470"},
    {"Clisson", "44190"},
    {"Ancenis-Saint-Géréon", "44150"},
};

// Plain "rue" is listed three times, so it comes up in three draws out of ten; each other kind
// comes up in one.
const char *const kStreetKinds[] = {"rue",     "rue",       "rue",   "avenue", "allée",
                                    "impasse", "boulevard", "place", "chemin", "route"};
const char *const kStreetNames[] = {
    "des Lilas",    "des Tilleuls",    "Jean Jaurès",      "Victor Hugo",          "de la Garenne",
    "du Moulin",    "de l'Église",     "des Acacias",      "du Général de Gaulle", "Pasteur",
    "de la Loire",  "des Vignes",      "Aristide Briand",  "de la Gare",           "des Mimosas",
    "Jules Verne",  "de Bretagne",     "des Écoles",       "Émile Zola",           "du Port",
    "de la Mairie", "des Hirondelles", "Anatole France",   "de la Sèvre",          "des Peupliers",
    "du Château",   "Gambetta",        "de la République", "des Chênes",           "Saint-Exupéry",
};
// Drawn as the address's second line for about one member in ten.
const char *const kAddressSecondLines[] = {
    "Résidence Les Pins, bât. B", "Appartement 12",         "Lieu-dit La Hardière",   "Résidence du Parc",
    "Escalier C, 3e étage",       "Chez M. et Mme LEGRAND", "Les Jardins de l'Erdre", "Bâtiment A",
};
// Used both for members' places of birth and for the away towns named on travel sheets.
const char *const kBirthPlaces[] = {
    "Nantes", "Rezé",   "Saint-Nazaire", "Angers",  "Rennes",   "Cholet", "La Roche-sur-Yon", "Paris",
    "Lyon",   "Vannes", "Brest",         "Le Mans", "Bordeaux", "Tours",  "Lorient",          "Laval",
};
const char *const kMailDomains[] = {"orange.fr", "free.fr",    "gmail.com",  "laposte.net",
                                    "sfr.fr",    "wanadoo.fr", "hotmail.fr", "yahoo.fr"};
// A remark from this list goes on about 15 members in 100.
const char *const kComments[] = {
    "Certificat à renouveler en juin",   "Paiement en plusieurs fois accordé",
    "Blessure au genou en octobre",      "Souhaite jouer en interclubs",
    "Créneau du mardi uniquement",       "Vient avec son frère",
    "Attestation de paiement demandée",  "Ancien joueur du club, revenu cette saison",
    "Allergie signalée par les parents", "Covoiturage avec la famille LEGRAND",
};
// Adult team names. Members in the younger categories draw from kYouthTeams instead.
const char *const kTeams[] = {"Equipe 1", "Equipe 2", "Equipe 3", "Equipe 4", "Equipe 5", "Equipe 6"};
const char *const kYouthTeams[] = {"Jeunes 1", "Jeunes 2", "Jeunes 3"};
const char *const kUpgrades[] = {"Simple", "Double", "Exceptionnel"};
// M and L are listed twice each, so they come up twice as often as the other sizes.
const char *const kAdultSizes[] = {"XS", "S", "M", "M", "L", "L", "XL", "XXL", "3XL"};
const char *const kChildSizes[] = {"6 ans", "8 ans", "10 ans", "12 ans", "14 ans"};
const char *const kAdultShoes[] = {"37", "38", "39", "40", "41", "42", "43", "44", "45", "46"};
const char *const kChildShoes[] = {"28", "30", "32", "33", "34", "35", "36"};
const char *const kGrips[] = {"G4", "G5"};
const char *const kPositions[] = {"Simple", "Double", "Mixte", "Double et mixte", "Simple et double"};
const char *const kUnavailable[] = {"Blessé", "Malade", "Indisponible", "Absent", "Week-end uniquement"};
const char *const kSigns[] = {"Capitaine", "Capitaine adjoint", "Espoir", "Sélection départementale",
                              "Sélection régionale"};
// A bank is named on every cheque and on some transfers and cash payments.
const char *const kBanks[] = {
    "Crédit Agricole",  "Crédit Mutuel",    "BNP Paribas", "Société Générale", "CIC", "La Banque Postale",
    "Caisse d'Epargne", "Banque Populaire", "LCL",         "Boursorama"};
const char *const kGrades[] = {"Arbitre stagiaire", "Arbitre de ligue accrédité", "Arbitre de ligue certifié",
                               "Arbitre fédéral accrédité", "Juge de ligne"};
const char *const kUmpireComments[] = {"Formation suivie à Angers", "Disponible le dimanche",
                                       "Examen prévu en mars", "Arbitre des tournois jeunes"};
const char *const kNationalities[] = {"Belge",     "Portugaise",  "Marocaine", "Vietnamienne",
                                      "Espagnole", "Britannique", "Allemande", "Indonésienne"};
const char *const kRelations[] = {"mère", "père", "conjoint", "conjointe", "sœur", "frère"};
const char *const kDepartments[] = {"Maine-et-Loire", "Vendée",  "Ille-et-Vilaine", "Morbihan",
                                    "Sarthe",         "Mayenne", "Finistère",       "Gironde"};
const char *const kClubSigns[] = {"BCA", "ASBR", "USJA", "BCV", "LBC", "CBB", "ABCR", "RBC"};
// Titles for the fourth board member onwards; the first three get fixed titles in writeMembers.
const char *const kBoardTitles[] = {
    "Vice-président",     "Trésorier adjoint",      "Secrétaire adjoint",  "Membre",
    "Responsable jeunes", "Responsable interclubs", "Responsable matériel"};

// The three accounts that each get an opening balance. The names match the three constants below,
// which the entries use when they pick an account by role.
const char *const kAccounts[] = {"Compte courant", "Livret A", "Caisse"};
const QString kCurrentAccount = QStringLiteral("Compte courant");
const QString kSavingsAccount = QStringLiteral("Livret A");
const QString kCashAccount = QStringLiteral("Caisse");

// Receipt category bases. Each is combined with each qualifier of kCategoryQualifiers until
// kCategories names exist.
const char *const kReceiptBases[] = {
    "Subvention municipale",
    "Subvention départementale",
    "Subvention régionale",
    "Aide Agence du sport",
    "Partenariat",
    "Buvette",
    "Inscriptions tournoi",
    "Vente de volants",
    "Vente de textiles",
    "Dons",
    "Loto",
    "Stage",
    "Remboursement ligue",
    "Intérêts Livret",
    "Location de matériel",
    "Mécénat",
    "Participation parents",
    "Vide-grenier",
    "Tombola",
    "Repas du club",
};
// Expense category bases. Categories built from "Déplacements" are the only ones whose expenses
// may become travel sheets.
const char *const kExpenseBases[] = {
    "Achat volants",     "Location gymnase",      "Engagement interclubs",
    "Frais d'arbitrage", "Licences fédérales",    "Déplacements",
    "Hébergement",       "Achat cordage",         "Achat raquettes",
    "Textiles",          "Récompenses",           "Assurance",
    "Frais bancaires",   "Formation entraîneurs", "Salaire entraîneur",
    "Charges sociales",  "Fournitures de bureau", "Communication",
    "Achats buvette",    "Petit matériel",
};
// The empty qualifier comes first, so the bare bases are the first categories made. Later passes
// add the qualified names only while kCategories has not been reached.
const char *const kCategoryQualifiers[] = {"", " - Jeunes", " - Adultes", " - Loisirs", " - Compétition"};

// Payers of the receipts that a person does not pay, three in ten.
const char *const kOrganisations[] = {
    "Mairie de Rezé",       "Conseil départemental", "Région Pays de la Loire", "Ligue des Pays de la Loire",
    "Comité départemental", "Intersport Rezé",       "Crédit Mutuel",           "Boulangerie du Port",
    "Garage de la Loire"};
// Payees, named on about one expense in ten.
const char *const kSuppliers[] = {"Decathlon Pro",
                                  "Lardesports",
                                  "Badminton Store",
                                  "Ville de Rezé",
                                  "Fédération",
                                  "Ligue des Pays de la Loire",
                                  "SNCF",
                                  "Hôtel Ibis",
                                  "Metro",
                                  "Imprimerie Leduc",
                                  "MAIF",
                                  "Crédit Mutuel",
                                  "URSSAF"};
// Wording patterns: %1 takes the category and %2 the operation number.
const char *const kWordings[] = {"%1 n° %2", "%1 - facture %2", "%1 (réf. %2)", "Règlement %1 - pièce %2"};
const char *const kEntryNotes[] = {"Voir avec le trésorier", "Pièce envoyée par courriel",
                                   "Réglé en deux fois", "Reçu fiscal à établir",
                                   "Double de la facture au classeur"};
// Activities that entries may be tied to; writeActivities also writes one budget line for each.
const char *const kActivities[] = {"Tournoi", "Stage jeunes",       "Interclubs",
                                   "Loisirs", "École de badminton", "Soirée du club"};

// ---------------------------------------------------------------- writing

// Appends records to one table through a prepared statement. Each value goes
// through the store's own conversion, so the file holds exactly what the
// program would have written (text cut to its size, empty as null).
class Writer {
public:
    // Reads the table's definition from the session and prepares one INSERT covering every field
    // plus "_ordre". It also sizes the pending record to the field count, with every value null to
    // start.
    Writer(Session &session, const QString &table)
        : session_(session)
        , def_(session.definition(table))
        , insert_(session, insertSql(def_))
        , values_(def_.fields.size())
    {
        // Maps each field name to its position in def_.fields, and so to bind slot i + 1 of the
        // statement.
        for (int i = 0; i < def_.fields.size(); ++i)
            index_.insert(def_.fields[i].name, i);
        // Numbering continues from the highest "_ordre" already stored, or from 0 for an empty
        // table. Rows a Writer adds therefore come after those already there, including rows
        // written by an earlier Writer on the same table.
        Statement last(
            session, QStringLiteral("SELECT ifnull(max(\"_ordre\"),0) FROM %1").arg(data::quoted(def_.name)));
        if (last.step())
            ordre_ = last.columnDouble(0);
    }

    void set(const QString &field, const QVariant &value)
    {
        const int i = fieldIndex(field);
        // The value is converted by the store's rules for that field before it is kept. value()
        // therefore returns what will be written, not what was given. An unknown field name
        // throws.
        values_[i] = data::normaliseValue(def_.fields[i], value);
    }
    void set(const QString &field, Money amount) { set(field, amount.toDouble()); }
    // Reads back the normalised value. Ledger builds its key from it, so text cut to size or
    // otherwise converted compares the way it is stored.
    QVariant value(const QString &field) const { return values_[fieldIndex(field)]; }

    // Writes the record and starts an empty one. A required field left empty
    // is a fault of the generator, not of the data.
    void write()
    {
        const int n = int(def_.fields.size());
        for (int i = 0; i < n; ++i) {
            // Checked while binding: a required field left null throws before exec(), with the
            // fields before it already bound and the pending values kept.
            if (def_.fields[i].required && values_[i].isNull())
                throw std::logic_error(
                    QStringLiteral("%1: %2 left empty").arg(def_.name, def_.fields[i].name).toStdString());
            // Statement positions start at 1, so field i goes to slot i + 1.
            insert_.bind(i + 1, values_[i]);
        }
        // The order column takes the last slot, n + 1, and each record gets one more than the
        // previous: three rows into an empty table get 1, 2 and 3.
        insert_.bindDouble(n + 1, ++ordre_);
        insert_.exec();
        // Every field goes back to null. A field that a caller skips for the next record is then
        // written empty instead of carrying the previous record's value.
        std::fill(values_.begin(), values_.end(), QVariant());
        // Marks the table as changed in the session once the row is in.
        session_.touch(def_.name);
    }

private:
    // Columns and placeholders are built in the same loop, so both lists match in count and order,
    // with "_ordre" last in each.
    static QString insertSql(const data::TableDef &def)
    {
        QStringList cols, marks;
        for (const data::FieldDef &f : def.fields) {
            cols.append(data::quoted(f.name));
            marks.append(QStringLiteral("?"));
        }
        cols.append(QStringLiteral("\"_ordre\""));
        marks.append(QStringLiteral("?"));
        return QStringLiteral("INSERT INTO %1(%2) VALUES(%3)")
            .arg(data::quoted(def.name), cols.join(QLatin1Char(',')), marks.join(QLatin1Char(',')));
    }
    // An unknown name throws std::logic_error naming the table and the field, like the
    // required-field check in write().
    int fieldIndex(const QString &field) const
    {
        const auto it = index_.constFind(field);
        if (it == index_.constEnd())
            throw std::logic_error(QStringLiteral("%1: no field %2").arg(def_.name, field).toStdString());
        return *it;
    }

    Session &session_;
    data::TableDef def_;
    Statement insert_;
    std::vector<QVariant> values_;
    QHash<QString, int> index_;
    // Kept as a double because the column is read with columnDouble and bound with bindDouble.
    double ordre_ = 0;
};

// One ledger entry; the amount goes in the column of the ledger's kind.
struct Entry {
    QDate date;
    QString poste;
    QString libelle;
    QString compte;
    Money amount;
    // The operation number from ClubWriter::nextNum. Both ledgers share one sequence.
    int num = 0;
    // The slip number set by settle, or a travel sheet's number.
    QString piece;
    // Empty, or finances::ReconciledMark once pointed.
    QString rapprochement;
    QString divers;
    QString payeur;
    QString activite;
    QString banque;
    QString cheque;
    bool bordereau = false;
    // Defaults to true, so only entries that draw otherwise lack a supporting document.
    bool justificatif = true;
};

// Writes entries to one of the two ledger tables. receipts picks the genre and which amount column
// carries the figure; the other column gets an empty Money.
class Ledger {
public:
    Ledger(Session &session, const QString &table, bool receipts)
        : writer_(session, table)
        , receipts_(receipts)
    {}

    // Returns the date written: no two entries of a ledger share date,
    // category, wording and account, so an entry that would repeat one (two
    // namesakes paying the same day) moves to the next day.
    QDate write(Entry e)
    {
        QString key;
        // Tries the entry's date, then each following day, until date, category, wording and
        // account form a key not yet used in this ledger. The four fields are set again on each
        // pass because set() is what normalises them.
        for (;;) {
            writer_.set(QStringLiteral("Date"), e.date);
            writer_.set(QStringLiteral("Poste"), e.poste);
            writer_.set(QStringLiteral("Libelle"), e.libelle);
            writer_.set(QStringLiteral("Compte"), e.compte);
            // The stored values are joined with line breaks, the date as ISO text, so two
            // different field values cannot run together into the same key.
            key = writer_.value(QStringLiteral("Date")).toDate().toString(Qt::ISODate) + QLatin1Char('\n') +
                  writer_.value(QStringLiteral("Poste")).toString() + QLatin1Char('\n') +
                  writer_.value(QStringLiteral("Libelle")).toString() + QLatin1Char('\n') +
                  writer_.value(QStringLiteral("Compte")).toString();
            if (!keys_.contains(key))
                break;
            // Each clash costs one day; the loop ends at the first free key.
            e.date = e.date.addDays(1);
        }
        // A key is recorded only once a free one is found, so keys_ holds exactly the keys of the
        // entries written.
        keys_.insert(key);
        writer_.set(QStringLiteral("Genre"), receipts_ ? finances::ReceiptGenre : finances::ExpenseGenre);
        // Only one amount column carries the figure; the other gets an empty Money.
        writer_.set(QStringLiteral("Montant recette"), receipts_ ? e.amount : Money());
        writer_.set(QStringLiteral("Montant depense"), receipts_ ? Money() : e.amount);
        writer_.set(QStringLiteral("Num"), e.num);
        writer_.set(QStringLiteral("Piece"), e.piece);
        writer_.set(QStringLiteral("Rapprochement"), e.rapprochement);
        writer_.set(QStringLiteral("Divers"), e.divers);
        writer_.set(QStringLiteral("Nom du payeur"), e.payeur);
        writer_.set(QStringLiteral("Sur bordereau banque"), e.bordereau);
        writer_.set(QStringLiteral("Justificatif"), e.justificatif);
        writer_.set(QStringLiteral("Activite"), e.activite);
        writer_.set(QStringLiteral("Banque"), e.banque);
        writer_.set(QStringLiteral("Num cheque"), e.cheque);
        // write() then clears every field, so each entry sets every column it needs again.
        writer_.write();
        ++count_;
        // The date after any shifts, which may differ from the e.date passed in.
        return e.date;
    }
    int count() const { return count_; }

private:
    Writer writer_;
    bool receipts_;
    QSet<QString> keys_;
    int count_ = 0;
};

// ---------------------------------------------------------------- the club

const QDate kSeasonStart(kSeasonYear - 1, 7, 1);
// The season runs from 1 July of kSeasonYear - 1 to 30 June of kSeasonYear. kToday sits two weeks
// before its end, and the random entry dates stop at kToday.
const QDate kSeasonEnd(kSeasonYear, 6, 30);
// The last day the generated club has lived through.
const QDate kToday(kSeasonYear, 6, 15);

// Fees of the eight age categories of either sex, youngest first, and the
// other fee rules of the club's settings.
constexpr int kCategoryFees[] = {70, 80, 90, 100, 105, 110, 125, 120};
// The fee of a leisure member, whatever the age category.
constexpr int kLeisureFee = 90;
// Replaces the whole fee of a coaching member, after every discount.
constexpr int kCoachFee = 40;
// Whole euros off the fee. kBoardPercent and kStudentPercent are percentages of what is left at
// their step.
constexpr int kFamilyReduction = 15;
constexpr int kBoardPercent = 25;
constexpr int kStudentPercent = 20;

// One row of an age-category table: the last age it covers and the name written to the member's
// record.
struct AgeCategory {
    int ageEnd;
    QString name;
};

// Reads a category table in its stored order and requires at least eight rows, since the fee array
// and the adult slots 6 and 7 count on that many. The tables must already hold their rows when
// generation starts.
std::vector<AgeCategory> ageCategories(Session &session, const QString &table)
{
    std::vector<AgeCategory> out;
    Statement st(session, QStringLiteral("SELECT \"Age Fin\", \"Nom\" FROM %1 ORDER BY \"_ordre\", rowid")
                              .arg(data::quoted(table)));
    while (st.step())
        out.push_back({int(st.columnInt(0)), st.columnText(1)});
    if (out.size() < 8)
        throw std::logic_error("the age categories are not seeded");
    return out;
}

// The prefix followed by four dash-separated pairs of digits, each pair drawn with digits(2).
// phone(rnd, "06") gives text of the form 06-xx-xx-xx-xx, 14 characters.
QString phone(Random &rnd, const QString &prefix)
{
    QString s = prefix;
    for (int i = 0; i < 4; ++i)
        s += QLatin1Char('-') + rnd.digits(2);
    return s;
}

QString mailPart(const QString &text)
{
    QString out;
    // Keeps only the lowercase ASCII letters, digits and hyphens of the folded text. Spaces,
    // apostrophes and anything else are dropped, so a name with a space or an apostrophe comes out
    // joined up.
    for (QChar c : data::foldForSort(text)) {
        if ((c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9') || c == u'-')
            out.append(c);
    }
    return out;
}

// The payer's default name: the family name and the first name, a first name
// of more than 8 characters cut to 7 and a full stop.
QString payerName(const QString &nom, const QString &prenom)
{
    // "Marie-Claire", 12 characters, becomes "Marie-C.", and "Gwenaëlle", 9, becomes "Gwenaël.".
    // "Caroline", exactly 8, is kept whole.
    return nom + QLatin1Char(' ') + (prenom.size() > 8 ? prenom.left(7) + QLatin1Char('.') : prenom);
}

// Slips are made up weekly: a receipt goes on the slip of its week, cheques
// and cash on slips of their own numbering.
QString slipNumber(QDate date, bool cash)
{
    // Weeks are counted from the season start, days 0 to 6 being week 1. 1 September is 62 days
    // after 1 July, and 62 / 7 = 8, so week 9: slip "9", or "1009" for cash.
    const int week = int(kSeasonStart.daysTo(date) / 7) + 1;
    return QString::number(cash ? 1000 + week : week);
}

// How a payment is made. It decides the account, the bank and cheque fields, the slip and how
// likely pointing is.
enum class Means { Cheque, Transfer, Cash };

// Drives the generation. Every step shares rnd_, the two ledgers, the operation counter num_ and
// the category lists that writeCategories fills.
class ClubWriter {
public:
    // The fixed seed makes every run produce the same club.
    ClubWriter(Session &session)
        : session_(session)
        , rnd_(20250630)
        , recettes_(session, QStringLiteral("Recettes"), true)
        , depenses_(session, QStringLiteral("Depenses"), false)
    {}

    void run()
    {
        // Order matters twice over. writeCategories fills the category lists that writeOtherEntry
        // draws from. writeOtherEntries only tops the ledgers up to kReceipts and kExpenses after
        // the opening balances, member payments and transfers have been counted. Moving any step
        // also shifts every later draw.
        writeCategories();
        writeActivities();
        writeOpeningBalances();
        writeMembers();
        writeTransfers();
        writeOtherEntries();
        writeSeasons();
        // The UPDATE has no WHERE clause, so every row of "Numoper" gets num_, the last operation
        // number given out.
        Statement counter(session_, QStringLiteral("UPDATE \"Numoper\" SET \"Num operation\"=?"));
        counter.bindInt(1, num_).exec();
        session_.touch(QStringLiteral("Numoper"));
    }

private:
    // Pre-increment: the first number is 1 and num_ always holds the last one used. Both ledgers
    // draw from this one counter, so a receipt and an expense never share a number within a run.
    int nextNum() { return ++num_; }

    // ------------------------------------------------ categories

    void writeCategories()
    {
        // Postes rows hold the budget categories with their yearly and monthly forecasts.
        Writer postes(session_, QStringLiteral("Postes"));
        struct Cat {
            QString name;
            bool r, d;
        };
        // The two fixed categories come first: the fee category for receipts only, the internal
        // transfer category for both ledgers. They are written but kept out of the lists that
        // random entries draw from.
        std::vector<Cat> cats{{finances::FeeCategory, true, false},
                              {finances::InternalTransferCategory, true, true}};
        // For each qualifier, all the receipt bases and then all the expense bases, stopping once
        // kCategories names exist. The five qualifiers and 20 + 20 bases allow at most 2 + 5 × 40
        // = 202 categories, however large kCategories is.
        for (const char *q : kCategoryQualifiers) {
            for (size_t i = 0; i < std::size(kReceiptBases) && int(cats.size()) < kCategories; ++i) {
                // Courses bring fees in and cost the coach: both ledgers use them.
                const QString base = QString::fromUtf8(kReceiptBases[i]);
                // "Stage" and its qualified forms are the only receipt categories also open to
                // expenses.
                cats.push_back({base + QString::fromUtf8(q), true, base == QLatin1String("Stage")});
            }
            for (size_t i = 0; i < std::size(kExpenseBases) && int(cats.size()) < kCategories; ++i)
                cats.push_back({QString::fromUtf8(kExpenseBases[i]) + QString::fromUtf8(q), false, true});
        }
        int number = 0;
        for (const Cat &c : cats) {
            // Forecasts are multiples of 50 euros from 100 to 10 000, drawn only for a side the
            // category uses; an unused side gets zero and spends no draw.
            const Money forecastR = c.r ? euros(rnd_.between(2, 200) * 50) : Money();
            const Money forecastD = c.d ? euros(rnd_.between(2, 200) * 50) : Money();
            postes.set(QStringLiteral("Poste"), c.name);
            postes.set(QStringLiteral("TypeR"), c.r);
            postes.set(QStringLiteral("TypeD"), c.d);
            postes.set(QStringLiteral("Montant Prevu R"), forecastR);
            postes.set(QStringLiteral("Montant prevu D"), forecastD);
            postes.set(QStringLiteral("AlerteR"), false);
            postes.set(QStringLiteral("AlerteD"), false);
            postes.set(QStringLiteral("Num"), ++number);
            // Twelve monthly columns each: PrevR1 to PrevR12 and PrevD1 to PrevD12.
            spread(postes, QStringLiteral("PrevR%1"), forecastR);
            spread(postes, QStringLiteral("PrevD%1"), forecastD);
            // Receipts less expenses, negative for an expense-only category.
            postes.set(QStringLiteral("Prevglobale"), forecastR - forecastD);
            postes.write();
            // The fixed categories stop here, so random entries never use them.
            if (c.name == finances::FeeCategory || c.name == finances::InternalTransferCategory)
                continue;
            if (c.r)
                receiptCategories_.append(c.name);
            if (c.d)
                expenseCategories_.append(c.name);
        }
    }

    // Monthly forecasts in whole cents adding up to the season's forecast.
    static void spread(Writer &w, const QString &pattern, Money total)
    {
        // Any fraction of a cent in the total is dropped before the split.
        const qint64 cents = total.units() / 100;
        qint64 given = 0;
        for (int m = 1; m <= 12; ++m) {
            // Months 1 to 11 get the cents divided by 12, and month 12 the rest. 2450 euros is 245
            // 000 cents: eleven months of 20 416 and a twelfth of 20 424, which add back to 245
            // 000.
            const qint64 part = m < 12 ? cents / 12 : cents - given;
            given += part;
            w.set(pattern.arg(m), Money::fromUnits(part * 100));
        }
    }

    void writeActivities()
    {
        Writer activites(session_, QStringLiteral("Activites"));
        for (const char *name : kActivities) {
            // Receipts and expenses are each a whole hundred from 500 to 8000 euros. The two
            // declarators are initialised in order, r first, so the draw order is fixed.
            const Money r = euros(rnd_.between(5, 80) * 100), d = euros(rnd_.between(5, 80) * 100);
            activites.set(QStringLiteral("Activite"), QString::fromUtf8(name));
            activites.set(QStringLiteral("Montant Prevu R"), r);
            activites.set(QStringLiteral("Montant prevu D"), d);
            activites.set(QStringLiteral("Prevglobale"), r - d);
            activites.set(QStringLiteral("Commentaires"),
                          QStringLiteral("Budget voté en assemblée générale"));
            activites.write();
        }
    }

    // ------------------------------------------------ ledger entries

    void writeOpeningBalances()
    {
        // One opening receipt per account, dated the season's first day, already pointed and on a
        // slip. Cash starts with 50 to 400 euros, the bank accounts with 2000 to 15 000.
        for (const char *account : kAccounts) {
            Entry e;
            e.date = kSeasonStart;
            e.poste = finances::OpeningBalanceCategory;
            e.libelle = QStringLiteral("Reste en fin de saison précédente");
            e.compte = QString::fromUtf8(account);
            e.amount = e.compte == kCashAccount ? rnd_.amount(50, 400) : rnd_.amount(2000, 15000);
            e.num = nextNum();
            e.rapprochement = finances::ReconciledMark;
            e.payeur = QStringLiteral("Aucun");
            e.bordereau = true;
            recettes_.write(e);
        }
    }

    // A receipt paid by cheque or cash goes on the deposit slip of its week
    // once that week is over; entries on the bank account are mostly pointed.
    void settle(Entry &e, Means means, bool receipt)
    {
        // Transfers never get a slip. A receipt by cheque received 10 days before kToday gets one
        // with chance 0.9, and pointing is not tried because it is under 46 days old.
        if (receipt && means != Means::Transfer && e.date.daysTo(kToday) > 7 && rnd_.chance(0.9)) {
            e.piece = slipNumber(e.date, means == Means::Cash);
            e.bordereau = true;
        }
        // Pointing is drawn only for entries more than 45 days before kToday: half of the cash
        // ones, four in five of the others.
        const bool old = e.date.daysTo(kToday) > 45;
        if (old && rnd_.chance(means == Means::Cash ? 0.5 : 0.8))
            e.rapprochement = finances::ReconciledMark;
    }

    void writeTransfers()
    {
        // Savings twice a month, and the cash taken to the bank now and then.
        for (int i = 0; i < 60; ++i) {
            // Day 3 after the season start, then every 6 days, so the 60th transfer falls on day
            // 357.
            const QDate date = kSeasonStart.addDays(3 + i * 6);
            // Two transfers in three move current-account money to savings. Every third one (i =
            // 2, 5, 8 and so on) takes cash to the current account.
            const bool toSavings = i % 3 != 2;
            const QString from = toSavings ? kCurrentAccount : kCashAccount;
            const QString to = toSavings ? kSavingsAccount : kCurrentAccount;
            const QString reason =
                toSavings ? QStringLiteral("épargne") : QStringLiteral("dépôt des espèces");
            // Savings moves are whole hundreds from 200 to 2000 euros; cash deposits use
            // amount(100, 900).
            const Money amount = toSavings ? euros(rnd_.between(2, 20) * 100) : rnd_.amount(100, 900);
            Entry r;
            r.date = date;
            r.poste = finances::InternalTransferCategory;
            r.libelle = QStringLiteral("Virement de ") + from + QStringLiteral(" - ") + reason;
            r.compte = to;
            r.amount = amount;
            r.num = nextNum();
            r.payeur = QStringLiteral("Virement interne");
            settle(r, Means::Transfer, true);
            recettes_.write(r);
            // The expense side copies the receipt's date, category and amount, then gets its own
            // wording, account, number and settle draw. Payer and pointing are cleared first
            // because only the receipt names a payer, and the receipt's settle may have set the
            // pointing.
            Entry d = r;
            d.libelle = QStringLiteral("Virement vers ") + to + QStringLiteral(" - ") + reason;
            d.compte = from;
            d.num = nextNum();
            d.payeur.clear();
            d.rapprochement.clear();
            settle(d, Means::Transfer, false);
            depenses_.write(d);
        }
    }

    void writeOtherEntries()
    {
        // Each pass adds one entry until the ledger reaches its total. A ledger already at or
        // above kReceipts or kExpenses gets no more.
        while (recettes_.count() < kReceipts)
            writeOtherEntry(true);
        while (depenses_.count() < kExpenses)
            writeOtherEntry(false);
    }

    void writeOtherEntry(bool receipt)
    {
        Entry e;
        // Any day from the season start to kToday, both included.
        e.date = rnd_.dateBetween(kSeasonStart, kToday);
        // Draws only from the lists writeCategories filled, which must not be empty for below() to
        // work.
        e.poste = receipt ? receiptCategories_[rnd_.below(int(receiptCategories_.size()))]
                          : expenseCategories_[rnd_.below(int(expenseCategories_.size()))];
        e.num = nextNum();
        // The operation number in the wording keeps the ledger's key unique.
        e.libelle = rnd_.pick(kWordings).arg(e.poste).arg(e.num);
        const int r = rnd_.below(100);
        // Half the entries are cheques, three in ten transfers and two in ten cash.
        const Means means = r < 50 ? Means::Cheque : (r < 80 ? Means::Transfer : Means::Cash);
        // Cash always goes to the cash account. Other entries go to the current account 93 times
        // in 100 and to savings otherwise.
        e.compte =
            means == Means::Cash ? kCashAccount : (rnd_.chance(0.93) ? kCurrentAccount : kSavingsAccount);
        e.amount = receipt ? rnd_.amount(5, 2500) : rnd_.amount(2, 3000);
        // Cheques carry a seven-digit number and a bank; other means name a bank one time in five.
        if (means == Means::Cheque) {
            e.cheque = rnd_.digits(7);
            e.banque = rnd_.pick(kBanks);
        } else if (rnd_.chance(0.2)) {
            e.banque = rnd_.pick(kBanks);
        }
        if (receipt) {
            if (rnd_.chance(0.3)) {
                e.payeur = rnd_.pick(kOrganisations);
            } else {
                // The surname is drawn in a statement of its own, so it comes before the first
                // name in the draw order whatever order the compiler gives the call's arguments.
                const QString nom = rnd_.pick(kSurnames);
                e.payeur = payerName(nom, rnd_.pick(kMen));
            }
        } else if (rnd_.chance(0.1)) {
            e.payeur = rnd_.pick(kSuppliers); // expenses name a payee only now and then
        }
        if (rnd_.chance(0.15))
            e.activite = rnd_.pick(kActivities);
        if (rnd_.chance(0.1))
            e.divers = rnd_.pick(kEntryNotes);
        // Eight entries in a hundred lack a supporting document.
        e.justificatif = rnd_.chance(0.92);
        // Only expenses in categories made from "Déplacements" can become travel sheets, three in
        // five of them. The draws above are made first, so every entry spends them.
        if (!receipt && e.poste.startsWith(QStringLiteral("Déplacements")) && rnd_.chance(0.6))
            travelSheet(e);
        settle(e, means, receipt);
        (receipt ? recettes_ : depenses_).write(e);
    }

    // An expense written by a travel-expense sheet: the member refunded, the
    // sheet's number and its purpose.
    void travelSheet(Entry &e)
    {
        // The sheet's wording names the member instead of the operation number. Two sheets for the
        // same name, category, date and account therefore clash, and Ledger::write moves the later
        // one to the next free day.
        const QString nom = rnd_.pick(kSurnames);
        const QString name = nom + QLatin1Char(' ') + rnd_.pick(kMen);
        e.libelle = QStringLiteral("Remboursement frais de déplacement de ") + name;
        e.payeur = name;
        // Sheet numbers run from 1 to 400 and may repeat.
        e.piece = QString::number(rnd_.between(1, 400));
        e.divers = QStringLiteral("Interclubs à ") + rnd_.pick(kBirthPlaces);
        // The bank drawn for the entry is dropped; a sheet names none.
        e.banque.clear();
        e.activite = QStringLiteral("Interclubs");
        e.justificatif = true;
    }

    // ------------------------------------------------ members

    void writeMembers()
    {
        // Joueurs gets one record per member. Every member field is set on j and written together
        // at the end of each pass.
        Writer j(session_, QStringLiteral("Joueurs"));
        const std::vector<AgeCategory> men = ageCategories(session_, QStringLiteral("CategorieH"));
        const std::vector<AgeCategory> women = ageCategories(session_, QStringLiteral("CategorieF"));
        // keys keeps each (family name, first name, birth date) triple unique, and licences keeps
        // licence numbers unique within the run.
        QSet<QString> keys, licences;
        // Counts board members across the whole run, so the first three get the fixed titles in
        // order.
        int boardSeats = 0;

        // Each member is drawn in full and written before the next.
        for (int m = 0; m < kMembers; ++m) {
            const bool homme = rnd_.chance(0.6);
            QString nom, prenom;
            QDate naissance;
            // Draws name, first name and age again until the triple is new; the sex stays as drawn
            // above.
            for (;;) {
                nom = rnd_.pick(kSurnames);
                prenom = homme ? rnd_.pick(kMen) : rnd_.pick(kWomen);
                // 35 members in 100 are aged 5 to 18, 55 are aged 19 to 55 and 10 are aged 56 to
                // 85.
                const int band = rnd_.below(100);
                const int age = band < 35 ? rnd_.between(5, 18)
                                          : (band < 90 ? rnd_.between(19, 55) : rnd_.between(56, 85));
                naissance =
                    rnd_.dateBetween(QDate(kSeasonYear - age, 1, 1), QDate(kSeasonYear - age, 12, 31));
                const QString key =
                    nom + QLatin1Char('\n') + prenom + QLatin1Char('\n') + naissance.toString(Qt::ISODate);
                if (!keys.contains(key)) {
                    keys.insert(key);
                    break;
                }
            }
            // The age category: the first whose last age reaches the age
            // counted in the year the season ends.
            const int age = kSeasonYear - naissance.year();
            const std::vector<AgeCategory> &table = homme ? men : women;
            size_t slot = 0;
            // Scans for the first category whose "Age Fin" reaches the age. The birth year is
            // kSeasonYear - age, so this age is the one drawn above.
            while (slot < table.size() && table[slot].ageEnd < age)
                ++slot;
            // An age beyond every category falls back to slot 0.
            if (slot == table.size())
                slot = 0;
            // Only the last two of the eight slots count as adult. The flag drives the teams, kit
            // sizes, contacts, payer and discounts below.
            const bool adult = slot == 6 || slot == 7;
            const bool actif = rnd_.chance(0.86);
            const bool loisir = adult && rnd_.chance(0.15);
            const QString categorie = loisir ? QStringLiteral("Loisirs") : table[slot].name;

            j.set(QStringLiteral("Nom"), nom);
            j.set(QStringLiteral("Prenom"), prenom);
            j.set(QStringLiteral("Date de naissance"), naissance);
            // An inactive member always has a licence number, an active one 97 times in 100.
            if (!actif || rnd_.chance(0.97)) {
                QString licence;
                do
                    licence = QStringLiteral("0") + rnd_.digits(7);
                while (licences.contains(licence));
                licences.insert(licence);
                j.set(QStringLiteral("Num license"), licence);
            }
            // Leisure members are never in a team. A member outside one gets the literal
            // "xxxxxxxx".
            const bool inTeam = !loisir && rnd_.chance(adult ? 0.4 : 0.3);
            j.set(QStringLiteral("Equipe"),
                  inTeam ? (adult ? rnd_.pick(kTeams) : rnd_.pick(kYouthTeams)) : QStringLiteral("xxxxxxxx"));

            // Years of membership run from 0 up to age - 4 or 25, whichever is smaller, so a
            // member aged 5 can only have 0 or 1.
            const int yearsIn = rnd_.between(0, std::min(age - 4, 25));
            // Joins within 60 days of 1 September, yearsIn years before the season's first year.
            // With yearsIn 0 that is between 1 September and 30 October of kSeasonYear - 1.
            const QDate entree = QDate(kSeasonYear - 1 - yearsIn, 9, 1).addDays(rnd_.below(60));
            j.set(QStringLiteral("Date entree"), entree);
            // The modification date is never earlier than the joining date.
            j.set(QStringLiteral("Date modification"),
                  std::max(entree, rnd_.dateBetween(QDate(kSeasonYear - 1, 9, 1), kToday)));
            // An inactive member leaves between 60 days after joining and kToday.
            if (!actif)
                j.set(QStringLiteral("Date sortie"), rnd_.dateBetween(entree.addDays(60), kToday));

            // Fee: the category's, then the discounts in the order the
            // record window applies them.
            const bool reduction = rnd_.chance(0.1);
            // Board seats go only to active adults, the student rate only to ages 18 to 25, and
            // the coach fee only to adults outside leisure.
            const bool bureau = actif && adult && rnd_.chance(0.04);
            const bool etudiant = age >= 18 && age <= 25 && rnd_.chance(0.3);
            const bool demi = rnd_.chance(0.04);
            const bool educateur = adult && !loisir && rnd_.chance(0.03);
            // Slot 6 is 125 euros. With the family reduction and a board seat it becomes 125 - 15
            // = 110, then 25 percent off gives 82.50, and half rate would make it 41.25. The coach
            // fee overrides all of these.
            Money fee = euros(loisir ? kLeisureFee : kCategoryFees[slot]);
            if (reduction)
                fee -= euros(kFamilyReduction);
            if (bureau)
                fee -= percentOf(fee, kBoardPercent);
            if (etudiant)
                fee -= percentOf(fee, kStudentPercent);
            if (demi)
                fee = Money::fromUnits(fee.units() / 2);
            if (educateur)
                fee = euros(kCoachFee);
            // Rounded last, after the percentages and the halving, which can leave fractions of a
            // cent.
            fee = fee.roundedToCents();

            // Adults pay in their own name. A child's payer is the member's surname with a
            // parent's first name, a man's or a woman's with equal chance.
            const QString payeur =
                adult ? payerName(nom, prenom)
                      : payerName(nom, rnd_.chance(0.5) ? rnd_.pick(kMen) : rnd_.pick(kWomen));
            const int r = rnd_.below(100);
            const Means means = r < 55 ? Means::Cheque : (r < 80 ? Means::Transfer : Means::Cash);
            const QString compte = means == Means::Cash ? kCashAccount : kCurrentAccount;
            // Cheque payers always have a bank and the others three times in ten. The || stops
            // first, so no draw is made for cheques.
            const QString banque = means == Means::Cheque || rnd_.chance(0.3) ? rnd_.pick(kBanks) : QString();
            // The receipts go into the ledger at once, so each member's operation numbers follow
            // those of the member before.
            writePayments(j, nom, prenom, categorie, fee, actif, means, compte, payeur, banque);

            j.set(QStringLiteral("Dette"), false);
            j.set(QStringLiteral("Avoir"), false);
            j.set(QStringLiteral("Membre bureau"), bureau);
            j.set(QStringLiteral("Jeune"), !adult);
            j.set(QStringLiteral("Sexe"), homme ? QStringLiteral("Homme") : QStringLiteral("Femme"));
            j.set(QStringLiteral("Situation"), actif ? QStringLiteral("ACTIF") : QStringLiteral("INACTIF"));
            j.set(QStringLiteral("Categorie"), categorie);

            // The first town is taken outright four times in ten and can also come up in the
            // uniform draw over all 30 towns, so it gets 0.4 + 0.6 / 30 = 0.42 of the members.
            const Town &town = rnd_.chance(0.4) ? kTowns[0] : kTowns[rnd_.below(int(std::size(kTowns)))];
            // One draw per statement: the order in which arguments are
            // evaluated is the compiler's choice.
            const int streetNumber = rnd_.between(1, 180);
            const QString streetKind = rnd_.pick(kStreetKinds);
            const QString streetName = rnd_.pick(kStreetNames);
            j.set(QStringLiteral("Adresse"),
                  QStringLiteral("%1 %2 %3").arg(streetNumber).arg(streetKind, streetName));
            if (rnd_.chance(0.1))
                j.set(QStringLiteral("Adresse1"), rnd_.pick(kAddressSecondLines));
            j.set(QStringLiteral("Ville"), QString::fromUtf8(town.name));
            j.set(QStringLiteral("Code postal"), QString::fromUtf8(town.postcode));
            if (rnd_.chance(0.55))
                j.set(QStringLiteral("Tel"),
                      phone(rnd_, rnd_.chance(0.7) ? QStringLiteral("02") : QStringLiteral("09")));
            if (rnd_.chance(0.05))
                j.set(QStringLiteral("Fax"), phone(rnd_, QStringLiteral("02")));
            // Mobile numbers go only to members aged 11 or more, 85 in 100 of them.
            if (age >= 11 && rnd_.chance(0.85))
                j.set(QStringLiteral("Port"),
                      phone(rnd_, rnd_.chance(0.6) ? QStringLiteral("06") : QStringLiteral("07")));
            // First name, dot, family name, each passed through mailPart, at one of the listed
            // domains.
            if (rnd_.chance(0.85))
                j.set(
                    QStringLiteral("Mail"),
                    QStringLiteral("%1.%2@%3").arg(mailPart(prenom), mailPart(nom), rnd_.pick(kMailDomains)));
            if (bureau) {
                static const char *const firstTitles[] = {"Président", "Trésorier", "Secrétaire"};
                // The first three board members get the three fixed titles in that order; any
                // later one draws from kBoardTitles.
                j.set(QStringLiteral("Titre"),
                      boardSeats < 3 ? QString::fromUtf8(firstTitles[boardSeats]) : rnd_.pick(kBoardTitles));
                ++boardSeats;
            }
            if (rnd_.chance(0.15))
                j.set(QStringLiteral("Commentaires"), rnd_.pick(kComments));
            j.set(QStringLiteral("Demi tarif"), demi);
            j.set(QStringLiteral("Reduction"), reduction);
            j.set(QStringLiteral("Nepasenvoyer"), rnd_.chance(0.05));
            // Only young members aged 9 or more can get a value from kUpgrades, 8 in 100 of them;
            // every other member gets "Aucun".
            j.set(QStringLiteral("Surclassement"),
                  !adult && age >= 9 && rnd_.chance(0.08) ? rnd_.pick(kUpgrades) : QStringLiteral("Aucun"));
            j.set(QStringLiteral("Certificat"), rnd_.chance(actif ? 0.9 : 0.5));
            j.set(QStringLiteral("Nom du payeur"), payeur);

            // Kit, umpire, contacts and rankings are set by helpers on the same pending record.
            writeKit(j, adult, inTeam);

            j.set(QStringLiteral("Autorisation parentale"), adult || rnd_.chance(0.85));
            j.set(QStringLiteral("Autorisation publ Web"), rnd_.chance(0.8));
            j.set(QStringLiteral("Mercredi"), !adult && rnd_.chance(0.4));
            j.set(QStringLiteral("Educateur"), educateur);
            if (educateur)
                j.set(QStringLiteral("Num licence educateur"), QStringLiteral("0") + rnd_.digits(7));
            j.set(QStringLiteral("Poste joue"),
                  rnd_.chance(0.5) ? QStringLiteral("Polyvalent") : rnd_.pick(kPositions));
            const int hand = rnd_.below(100);
            j.set(QStringLiteral("Pied"),
                  hand < 80 ? QStringLiteral("Droitier")
                            : (hand < 92 ? QStringLiteral("Gaucher") : QStringLiteral("Indifférent")));
            j.set(QStringLiteral("Dispo"),
                  rnd_.chance(0.9) ? QStringLiteral("Disponible") : rnd_.pick(kUnavailable));
            if (inTeam)
                j.set(QStringLiteral("Num maillot"), rnd_.between(1, 99));
            j.set(QStringLiteral("Etudiant"), etudiant);
            if (rnd_.chance(0.06))
                j.set(QStringLiteral("Distinction"), inTeam ? rnd_.pick(kSigns) : QStringLiteral("Espoir"));
            j.set(QStringLiteral("Banque"), banque);
            j.set(QStringLiteral("Coupon sport"), !adult && rnd_.chance(0.06));

            writeUmpire(j, age);

            j.set(QStringLiteral("Compte"), compte);
            writeContacts(j, nom, adult);
            if (rnd_.chance(0.75))
                j.set(QStringLiteral("Lieu naissance"), rnd_.pick(kBirthPlaces));
            j.set(QStringLiteral("Foot loisirs"), loisir);
            j.set(QStringLiteral("Loisirs2"), false);
            j.set(QStringLiteral("Loisirs3"), false);
            // One member in 200 is suspended, with a date between kToday and the season's end and
            // 1 to 3 matches; every other member gets 0 matches.
            const bool suspended = rnd_.chance(0.005);
            j.set(QStringLiteral("Suspension"), suspended);
            if (suspended)
                j.set(QStringLiteral("Date suspension"), rnd_.dateBetween(kToday, kSeasonEnd));
            j.set(QStringLiteral("Nb matchs"), suspended ? rnd_.between(1, 3) : 0);
            j.set(QStringLiteral("Nb jaunes"), rnd_.chance(0.02) ? rnd_.between(1, 2) : 0);
            j.set(QStringLiteral("Nb rouges"), rnd_.chance(0.003) ? 1 : 0);
            j.set(QStringLiteral("Nationalite"),
                  rnd_.chance(0.95) ? QStringLiteral("Française") : rnd_.pick(kNationalities));
            writeRankings(j, loisir);
            const bool transferred = rnd_.chance(0.04);
            j.set(QStringLiteral("Mutation"), transferred);
            if (transferred) {
                j.set(QStringLiteral("Departement origine"), rnd_.pick(kDepartments));
                j.set(QStringLiteral("Sigle club origine"), rnd_.pick(kClubSigns));
            }
            j.set(QStringLiteral("Corpo"), false);
            j.set(QStringLiteral("Type activite"),
                  loisir ? QStringLiteral("LOISIRS") : QStringLiteral("COMPETITION"));
            j.write();
        }
    }

    // The whole fee at once, or two to five instalments, or nothing yet. Each
    // payment made has its receipt in the ledger under the number kept in
    // the member's record.
    void writePayments(Writer &j, const QString &nom, const QString &prenom, const QString &categorie,
                       Money fee, bool actif, Means means, const QString &compte, const QString &payeur,
                       const QString &banque)
    {
        j.set(QStringLiteral("Cotisation"), fee);
        // Inactive members take the value 100, which falls in the last branch, so they have paid
        // nothing. For active members the three branches take 62, 26 and 12 in 100.
        const int plan = actif ? rnd_.below(100) : 100;
        // Drawn for every member, even one who pays nothing, so the draw sequence does not depend
        // on the plan.
        const QDate first = rnd_.dateBetween(QDate(kSeasonYear - 1, 9, 1), QDate(kSeasonYear - 1, 10, 31));
        // Builds, settles and writes one fee receipt and returns the entry, so the caller can copy
        // its operation number and slip into the member's record.
        auto receipt = [&](QDate date, const QString &label, Money amount) {
            Entry e;
            e.date = date;
            e.poste = finances::FeeCategory;
            e.libelle = label;
            e.compte = compte;
            e.amount = amount;
            e.num = nextNum();
            e.payeur = payeur;
            e.banque = banque;
            e.activite = QStringLiteral("Licence ") + categorie;
            settle(e, means, true);
            recettes_.write(e);
            return e;
        };
        const QString who = nom + QLatin1Char(' ') + prenom;

        if (plan < 62) {
            j.set(QStringLiteral("Date de paiement"), first);
            j.set(QStringLiteral("Paye"), true);
            j.set(QStringLiteral("Restant du"), Money());
            // A zero fee leaves the member paid with no receipt and no fee number.
            if (fee.units() > 0) {
                const Entry e = receipt(first, QStringLiteral("Cotisation de ") + who, fee);
                j.set(QStringLiteral("Num cotisation"), e.num);
                // Only cheque slips go into the record; cash slips, numbered from 1000, stay on
                // the receipt alone.
                if (!e.piece.isEmpty() && means == Means::Cheque)
                    j.set(QStringLiteral("Num bordereau"), e.piece.toInt());
            }
        } else if (plan < 88) {
            const int r = rnd_.below(100);
            // Two instalments for 50 members in 100, three for 40, four for 7 and five for 3.
            const int count = r < 50 ? 2 : (r < 90 ? 3 : (r < 97 ? 4 : 5));
            const qint64 cents = fee.units() / 100;
            // 82.50 euros is 8250 cents. In three parts, 8250 / 3 = 2750, cut to whole euros 2700,
            // so 27 and 27 euros and a last part of 8250 - 5400 = 2850 cents, 28.50 euros.
            const qint64 part = cents / count / 100 * 100; // whole euros, the last one takes the rest
            Money paid;
            bool paying = true;
            QDate date = first, lastPaid;
            for (int k = 1; k <= count; ++k) {
                const Money amount = Money::fromUnits((k < count ? part : cents - part * (count - 1)) * 100);
                j.set(QStringLiteral("Date accompte %1").arg(k), date);
                j.set(QStringLiteral("Accompte %1").arg(k), amount);
                j.set(QStringLiteral("Compte %1").arg(k), compte);
                // After one unpaid instalment, none of the later ones is paid. The first is paid
                // if it falls by kToday, each later one with chance 0.8. The && stops before
                // chance() for the first and after a miss, so no draw is spent there.
                paying = paying && date <= kToday && (k == 1 || rnd_.chance(0.8));
                j.set(QStringLiteral("Paye acc%1").arg(k), paying);
                if (paying) {
                    const Entry e =
                        receipt(date, QStringLiteral("Acompte %1 cotisation de %2").arg(k).arg(who), amount);
                    j.set(QStringLiteral("Num Accompte %1").arg(k), e.num);
                    paid += amount;
                    lastPaid = date;
                }
                date = date.addDays(30);
            }
            // The flags of the unused slots, up to five, are cleared.
            for (int k = count + 1; k <= 5; ++k)
                j.set(QStringLiteral("Paye acc%1").arg(k), false);
            // Paid in full only when every instalment went through; the payment date is then the
            // last instalment's.
            const bool settled = paid == fee;
            j.set(QStringLiteral("Paye"), settled);
            if (settled)
                j.set(QStringLiteral("Date de paiement"), lastPaid);
            j.set(QStringLiteral("Restant du"), fee - paid);
            // Returns here because the loop at the end would clear the Paye acc flags just set.
            return;
        } else {
            j.set(QStringLiteral("Paye"), false);
            j.set(QStringLiteral("Restant du"), fee);
        }
        // Full payment and no payment both end here, with every instalment flag false.
        for (int k = 1; k <= 5; ++k)
            j.set(QStringLiteral("Paye acc%1").arg(k), false);
    }

    void writeKit(Writer &j, bool adult, bool inTeam)
    {
        // The size argument is evaluated before the call. Every item therefore spends a size draw
        // and a chance draw whether or not it is given, and the number of draws per member stays
        // fixed.
        auto item = [&](const QString &flag, const QString &size, double p, const QString &value) {
            const bool given = rnd_.chance(p);
            j.set(flag, given);
            if (given)
                j.set(size, value);
        };
        item(QStringLiteral("Survetement"), QStringLiteral("Taille survetement"), 0.2,
             adult ? rnd_.pick(kAdultSizes) : rnd_.pick(kChildSizes));
        item(QStringLiteral("Short"), QStringLiteral("Taille short"), 0.3,
             adult ? rnd_.pick(kAdultSizes) : rnd_.pick(kChildSizes));
        item(QStringLiteral("Chaussettes"), QStringLiteral("Taille chaussette"), 0.25,
             adult ? rnd_.pick(kAdultShoes) : rnd_.pick(kChildShoes));
        item(QStringLiteral("Chaussures"), QStringLiteral("Taille chaussures"), 0.1,
             adult ? rnd_.pick(kAdultShoes) : rnd_.pick(kChildShoes));
        item(QStringLiteral("Maillot"), QStringLiteral("Taille maillot"), inTeam ? 0.9 : 0.2,
             adult ? rnd_.pick(kAdultSizes) : rnd_.pick(kChildSizes));
        item(QStringLiteral("Gants"), QStringLiteral("Taille gants"), 0.15, rnd_.pick(kGrips));
    }

    void writeUmpire(Writer &j, int age)
    {
        auto block = [&](const QString &flag, const QString &grade, const QString &comment,
                         const QString &status, double p) {
            // Members under 16 are never umpires and spend no draw here, since && stops before
            // chance().
            const bool on = age >= 16 && rnd_.chance(p);
            j.set(flag, on);
            if (!on)
                return;
            j.set(grade, rnd_.pick(kGrades));
            if (rnd_.chance(0.3))
                j.set(comment, rnd_.pick(kUmpireComments));
            j.set(status, rnd_.chance(0.8) ? QStringLiteral("Actif") : QStringLiteral("Inactif"));
        };
        block(QStringLiteral("Arbitre"), QStringLiteral("ArbitreGrade"), QStringLiteral("ArbitreComment"),
              QStringLiteral("ArbitreStatus"), 0.04);
        block(QStringLiteral("ArbitreDelegue"), QStringLiteral("ArbitreDelGrade"),
              QStringLiteral("ArbitreDelComment"), QStringLiteral("ArbitreDelStatus"), 0.02);
        j.set(QStringLiteral("Arbitre Table"), false);
    }

    void writeContacts(Writer &j, const QString &nom, bool adult)
    {
        // A child's parents, an adult's partner now and then.
        const int count = adult ? (rnd_.chance(0.4) ? 1 : 0) : (rnd_.chance(0.5) ? 2 : 1);
        // A child's first contact is the mother and a second one the father. An adult's single
        // contact is a partner of either sex with equal chance.
        for (int k = 1; k <= count; ++k) {
            const bool mother = adult ? rnd_.chance(0.5) : k == 1;
            const QString relation = adult
                                         ? (mother ? QStringLiteral("conjointe") : QStringLiteral("conjoint"))
                                         : (mother ? QStringLiteral("mère") : QStringLiteral("père"));
            // The contact shares the member's surname, with a first name of the matching sex and
            // the relation in brackets.
            j.set(QStringLiteral("Nom prevenir %1").arg(k),
                  QStringLiteral("%1 %2 (%3)")
                      .arg(nom, mother ? rnd_.pick(kWomen) : rnd_.pick(kMen), relation));
            j.set(QStringLiteral("Tel prevenir %1").arg(k), phone(rnd_, QStringLiteral("06")));
        }
    }

    void writeRankings(Writer &j, bool loisir)
    {
        static const char *const kTop[] = {"N1", "N2", "N3", "R4", "R5", "R6"};
        static const char *const kMiddle[] = {"D7", "D8", "D9"};
        static const char *const kLow[] = {"P10", "P11", "P12"};
        for (const QString &field : {QStringLiteral("Classement S"), QStringLiteral("Classement D"),
                                     QStringLiteral("Classement DM")}) {
            // Each of the three rankings is drawn on its own: 40 in 100 stay "NC", 32 come from
            // kLow, 20 from kMiddle and 8 from kTop.
            const int r = rnd_.below(100);
            QString ranking = QStringLiteral("NC");
            // Leisure members are always "NC", though r is still drawn.
            if (!loisir && r >= 40)
                ranking = r < 72 ? rnd_.pick(kLow) : (r < 92 ? rnd_.pick(kMiddle) : rnd_.pick(kTop));
            j.set(field, ranking);
        }
    }

    // ------------------------------------------------ seasons

    void writeSeasons()
    {
        Writer ex(session_, QStringLiteral("EXERCICE"));
        // Each closed season adds -10 to 25 to this count, so the player numbers drift from one
        // season to the next.
        int players = 180;
        // kClosedSeasons closed seasons, oldest first, then the open one, kSeasonYear. The season
        // of a year runs from 1 July of the year before to 30 June.
        for (int year = kSeasonYear - kClosedSeasons; year <= kSeasonYear; ++year) {
            ex.set(QStringLiteral("Annee"), year);
            ex.set(QStringLiteral("Debut"), QDate(year - 1, 7, 1));
            ex.set(QStringLiteral("Fin"), QDate(year, 6, 30));
            ex.set(QStringLiteral("Saison"), QStringLiteral("%1-%2").arg(year - 1).arg(year));
            // The open season spends no draws, and its nine figures are written as zero.
            if (year == kSeasonYear) {
                // The open season: its figures are set when it is closed.
                ex.set(QStringLiteral("Etat"), QStringLiteral("En cours"));
                for (const char *field :
                     {"Nombre de joueurs", "Nb Jeunes", "Nb Adultes", "Nombre ecriture recette",
                      "Nombre ecriture depense", "Montant recettes", "Montant depenses", "Total subventions",
                      "Bilan total"})
                    ex.set(QString::fromUtf8(field), 0);
                ex.write();
                continue;
            }
            players += rnd_.between(-10, 25);
            // Young members are 30 to 42 percent of the players, cut to a whole number.
            const int young = players * rnd_.between(30, 42) / 100;
            const Money youngFees = euros(young * rnd_.between(80, 95));
            const Money adultFees = euros((players - young) * rnd_.between(100, 120));
            const Money grants = rnd_.amount(4000, 9000);
            const Money receipts = youngFees + adultFees + grants + rnd_.amount(15000, 30000);
            const Money surplus = rnd_.amount(0, 6000);
            const Money overrun = rnd_.amount(0, 5000);
            // Expenses are built so that the balance comes out as surplus less overrun. With 2000
            // euros of surplus and 500 of overrun, the season ends 1500 euros up.
            const Money expenses = receipts - surplus + overrun;
            const Money balance = receipts - expenses;
            ex.set(QStringLiteral("Etat"), QStringLiteral("Clos"));
            ex.set(QStringLiteral("Nombre de joueurs"), players);
            ex.set(QStringLiteral("Nombre ecriture recette"), rnd_.between(700, 1100));
            ex.set(QStringLiteral("Nombre ecriture depense"), rnd_.between(500, 900));
            ex.set(QStringLiteral("Montant recettes"), receipts);
            ex.set(QStringLiteral("Montant depenses"), expenses);
            ex.set(QStringLiteral("Total subventions"), grants);
            // Closed between 1 July after the season and 74 days later.
            ex.set(QStringLiteral("Date de cloture"), QDate(year, 7, 1).addDays(rnd_.below(75)));
            ex.set(QStringLiteral("Bilan total"), balance);
            ex.set(QStringLiteral("Nb Adultes"), players - young);
            ex.set(QStringLiteral("Nb Jeunes"), young);
            ex.set(QStringLiteral("Total cotisations"), youngFees + adultFees);
            ex.set(QStringLiteral("Cotisations jeunes"), youngFees);
            ex.set(QStringLiteral("Cotisations adultes"), adultFees);
            const Money cash = rnd_.amount(50, 400);
            const Money savings = rnd_.amount(3000, 12000);
            // The three account balances add up to the season's balance plus 8000 euros: savings
            // and cash are drawn, and the current account takes the rest.
            ex.set(QStringLiteral("Bilan compte 1"), balance + euros(8000) - savings - cash);
            ex.set(QStringLiteral("Bilan compte 2"), savings);
            ex.set(QStringLiteral("Bilan compte 3"), cash);
            ex.set(QStringLiteral("Bilan compte 4"), Money());
            ex.set(QStringLiteral("Bilan compte 5"), Money());
            ex.write();
        }
    }

    Session &session_;
    Random rnd_;
    Ledger recettes_;
    Ledger depenses_;
    QStringList receiptCategories_;
    QStringList expenseCategories_;
    int num_ = 0;
};

} // namespace

void generateLargeClub(const QString &dir)
{
    data::OpenedData opened = data::openDataFolder(dir);
    // A folder that already held data is refused: opened.created must be true, or std::logic_error
    // is thrown.
    if (!opened.created)
        throw std::logic_error("generateLargeClub needs a new data folder");
    Session &session = *opened.session;
    // The whole club goes in one transaction. An exception from any step, such as a Writer's
    // logic_error, leaves commit() unreached.
    Session::Transaction tx(session);
    ClubWriter(session).run();
    tx.commit();
}

} // namespace corvane::bench
