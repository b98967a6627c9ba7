/*
 * Builds the definitions of the member tables and hands them out in a fixed order through
 * memberTableDefs. The member record is laid out once, in memberFields, and used twice: for
 * `Joueurs` with its entry rules, and for `TableListe` without them. The rest are small builders
 * for the season sheet, the age categories, the one-field reference lists, the fee simulation, the
 * file rules and the computed file list. `Joueurs` and `SimuJoueurs` share one key, kMemberKey,
 * and byName gives every by-field index the same name order behind its leading field.
 */
#include "data/tables/TableDefs.h"

namespace corvane::data {

namespace {

// The field lists read as tables: one field and its entry rules per line.
// clang-format off

const QString kPhoneMask = QStringLiteral("!00-00-00-00-00;1;_");
// Used for the birth date, the five instalment dates and the payment date, and only when entry
// rules apply.
const QString kDateMask = QStringLiteral("!99/99/0000;1;_");

// The member record. `Joueurs` carries the entry rules (required fields,
// masks, defaults); its working copy `TableListe` has the same fields without
// them, and keeps the two umpire grades in 20 characters.
void memberFields(TableBuilder &b, bool workingCopy)
{
    // Each lambda captures the builder by reference and acts on the field added just before it, so
    // it must be called right after that field. In the working copy they do nothing, so one
    // sequence of calls gives both tables the same fields, with the rules on `Joueurs` only.
    const bool rules = !workingCopy;
    auto required = [&] {
        if (rules)
            b.required();
    };
    auto mask = [&](const QString &m) {
        if (rules)
            b.mask(m);
    };
    auto byDefault = [&](const QVariant &v) {
        if (rules)
            b.defaultValue(v);
    };

    b.text(QStringLiteral("Nom"), 40);
    // Only surname, first name, birth date, entry date, fee, sex, situation, category, address,
    // town and postal code are made required; every other field may stay empty.
    required();
    b.text(QStringLiteral("Prenom"), 40).label(QStringLiteral("Prénom"));
    required();
    b.date(QStringLiteral("Date de naissance"));
    required();
    mask(kDateMask);
    b.text(QStringLiteral("Num license"), 15);
    b.text(QStringLiteral("Equipe"), 15);
    b.date(QStringLiteral("Date entree")).label(QStringLiteral("Date d'entrée"));
    required();
    b.date(QStringLiteral("Date modification"));
    b.date(QStringLiteral("Date sortie"));
    // For k from 1 to 5 this adds "Date accompte 1" to "Date accompte 5". The stored name keeps
    // its own spelling and the label reads "acompte".
    for (int k = 1; k <= 5; ++k) {
        b.date(QStringLiteral("Date accompte %1").arg(k)).label(QStringLiteral("Date acompte %1").arg(k));
        mask(kDateMask);
    }
    b.date(QStringLiteral("Date de paiement"));
    mask(kDateMask);
    // "Paye" is the flag for the whole fee; the five "Paye acc" flags follow it, numbered like the
    // five instalment dates above.
    b.boolean(QStringLiteral("Paye")).label(QStringLiteral("Payée"));
    for (int k = 1; k <= 5; ++k)
        b.boolean(QStringLiteral("Paye acc%1").arg(k));
    b.boolean(QStringLiteral("Dette"))
        .boolean(QStringLiteral("Avoir"))
        .boolean(QStringLiteral("Membre bureau"))
        .boolean(QStringLiteral("Jeune"));
    // Five instalment amounts, and after the fee and its balance come the five instalment numbers
    // ("Num Accompte 1" to "Num Accompte 5"), all numbered 1 to 5 like the dates and flags.
    for (int k = 1; k <= 5; ++k)
        b.money(QStringLiteral("Accompte %1").arg(k)).label(QStringLiteral("Acompte %1").arg(k));
    b.money(QStringLiteral("Cotisation"));
    required();
    b.money(QStringLiteral("Restant du")).label(QStringLiteral("Restant dû"));
    for (int k = 1; k <= 5; ++k)
        b.int32(QStringLiteral("Num Accompte %1").arg(k));
    b.int32(QStringLiteral("Num cotisation"));
    // The required() calls in this block each follow their own field, so adding a field between a
    // field and its required() would move the rule onto the new field.
    b.text(QStringLiteral("Sexe"), 5);
    required();
    b.text(QStringLiteral("Situation"), 10);
    required();
    b.text(QStringLiteral("Categorie"), 25);
    required();
    b.text(QStringLiteral("Adresse"), 35).noSemicolon();
    required();
    b.text(QStringLiteral("Adresse1"), 35).noSemicolon();
    b.text(QStringLiteral("Ville"), 35);
    required();
    b.text(QStringLiteral("Code postal"), 10);
    required();
    // The ten-blank default of `Tel` is not kept: trailing blanks are not
    // stored, so it is the same as an empty number.
    b.text(QStringLiteral("Tel"), 20);
    // All three phone fields take the same mask, even though "Port" is stored in 15 characters and
    // the other two in 20.
    mask(kPhoneMask);
    b.text(QStringLiteral("Fax"), 20);
    mask(kPhoneMask);
    b.text(QStringLiteral("Port"), 15);
    mask(kPhoneMask);
    // Several fields are shown under another label than their stored name ("Gants" as "Raquette",
    // "Pied" as "Main", "Nepasenvoyer" as "envoi"). Only the label differs; the stored name stays
    // as written.
    b.text(QStringLiteral("Mail"), 80)
        .noSemicolon()
        .text(QStringLiteral("Titre"), 30)
        .lookup() // the signatory of the attestations is found by title
        .text(QStringLiteral("Commentaires"), 100)
        .noSemicolon()
        .boolean(QStringLiteral("Demi tarif"))
        .boolean(QStringLiteral("Reduction"))
        .boolean(QStringLiteral("Nepasenvoyer")).label(QStringLiteral("envoi"))
        .int32(QStringLiteral("Num bordereau")).label(QStringLiteral("N° bord."))
        .text(QStringLiteral("Surclassement"), 15)
        .boolean(QStringLiteral("Certificat"))
        .text(QStringLiteral("Nom du payeur"), 50).noSemicolon()
        .boolean(QStringLiteral("Survetement"))
        .text(QStringLiteral("Taille survetement"), 15)
        .boolean(QStringLiteral("Short"))
        .text(QStringLiteral("Taille short"), 15)
        .boolean(QStringLiteral("Chaussettes"))
        .text(QStringLiteral("Taille chaussette"), 15)
        .boolean(QStringLiteral("Chaussures"))
        .text(QStringLiteral("Taille chaussures"), 15)
        .boolean(QStringLiteral("Maillot"))
        .text(QStringLiteral("Taille maillot"), 15)
        .boolean(QStringLiteral("Gants")).label(QStringLiteral("Raquette"))
        .text(QStringLiteral("Taille gants"), 15).label(QStringLiteral("Taille raquette"))
        .boolean(QStringLiteral("Autorisation parentale"))
        .boolean(QStringLiteral("Autorisation publ Web"))
        .boolean(QStringLiteral("Mercredi"))
        .boolean(QStringLiteral("Educateur"))
        .text(QStringLiteral("Num licence educateur"), 15)
        .text(QStringLiteral("Poste joue"), 20)
        .text(QStringLiteral("Pied"), 15).label(QStringLiteral("Main"))
        .text(QStringLiteral("Dispo"), 20).label(QStringLiteral("Disponibilité"))
        .int32(QStringLiteral("Num maillot")).label(QStringLiteral("N° maillot"))
        .boolean(QStringLiteral("Etudiant"))
        .text(QStringLiteral("Distinction"), 30)
        .text(QStringLiteral("Banque"), 30)
        .text(QStringLiteral("Sous categorie"), 15)
        .boolean(QStringLiteral("Coupon sport"));

    // Only the main and delegate umpire grades shrink to 20 in the working copy.
    // "ArbitreTableGrade" keeps 30 in both tables.
    const int gradeSize = workingCopy ? 20 : 30;
    b.boolean(QStringLiteral("Arbitre"))
        .text(QStringLiteral("ArbitreGrade"), gradeSize)
        .text(QStringLiteral("ArbitreComment"), 80).noSemicolon()
        .text(QStringLiteral("ArbitreStatus"), 10)
        .boolean(QStringLiteral("ArbitreDelegue"))
        .text(QStringLiteral("ArbitreDelGrade"), gradeSize)
        .text(QStringLiteral("ArbitreDelComment"), 80).noSemicolon()
        .text(QStringLiteral("ArbitreDelStatus"), 10)
        .boolean(QStringLiteral("Arbitre Table"))
        .text(QStringLiteral("ArbitreTableGrade"), 30)
        .text(QStringLiteral("ArbitreTableComment"), 80)
        .text(QStringLiteral("ArbitreTableStatus"), 10);

    // One general account followed by "Compte 1" to "Compte 5", each 30 characters.
    b.text(QStringLiteral("Compte"), 30);
    for (int k = 1; k <= 5; ++k)
        b.text(QStringLiteral("Compte %1").arg(k), 30);
    // Two contact names, then their two phones, "Tel prevenir 1" and "Tel prevenir 2", masked only
    // when rules apply.
    b.text(QStringLiteral("Nom prevenir 1"), 60).noSemicolon().text(QStringLiteral("Nom prevenir 2"), 60).noSemicolon();
    for (int k = 1; k <= 2; ++k) {
        b.text(QStringLiteral("Tel prevenir %1").arg(k), 20);
        mask(kPhoneMask);
    }
    b.text(QStringLiteral("Lieu naissance"), 35)
        .noSemicolon()
        .boolean(QStringLiteral("Foot loisirs"))
        .boolean(QStringLiteral("Loisirs2"))
        .boolean(QStringLiteral("Loisirs3"))
        .boolean(QStringLiteral("Suspension"))
        .date(QStringLiteral("Date suspension"))
        .int32(QStringLiteral("Nb matchs"))
        .int32(QStringLiteral("Nb jaunes"))
        .int32(QStringLiteral("Nb rouges"))
        .text(QStringLiteral("Nationalite"), 50);
    // The nationality default is set only on `Joueurs`; `TableListe` gets no default.
    byDefault(QStringLiteral("Française"));
    b.text(QStringLiteral("Numero secu"), 15)
        .text(QStringLiteral("Nom medecin"), 50)
        .text(QStringLiteral("Tel medecin"), 15)
        .int32(QStringLiteral("Poids"))
        .real(QStringLiteral("Taille"));
    // The three rankings S, D and DM default to "NC" on `Joueurs`; "Classement 4" right after them
    // gets no default.
    for (const QString &ranking :
         {QStringLiteral("Classement S"), QStringLiteral("Classement D"), QStringLiteral("Classement DM")}) {
        b.text(ranking, 15);
        byDefault(QStringLiteral("NC"));
    }
    b.text(QStringLiteral("Classement 4"), 15)
        .boolean(QStringLiteral("Mutation"))
        .boolean(QStringLiteral("Corpo"))
        .text(QStringLiteral("Departement origine"), 50).noSemicolon()
        .text(QStringLiteral("Sigle club origine"), 15).noSemicolon()
        .text(QStringLiteral("Type activite"), 15).label(QStringLiteral("Type activité"));
    // Five free text fields "Z1" to "Z5" of 35 characters, then two each of free booleans, reals
    // and integers.
    for (int k = 1; k <= 5; ++k)
        b.text(QStringLiteral("Z%1").arg(k), 35);
    b.boolean(QStringLiteral("Logique1"))
        .boolean(QStringLiteral("Logique2"))
        .real(QStringLiteral("Numero1"))
        .real(QStringLiteral("Numero2"))
        .int32(QStringLiteral("Entier1"))
        .int32(QStringLiteral("Entier2"));
    // The member's file: when the medical certificate and the season's
    // health questionnaire were given (added after the fields above).
    b.date(QStringLiteral("Date certificat")).label(QStringLiteral("Date du certificat médical"))
        .date(QStringLiteral("Date questionnaire")).label(QStringLiteral("Date du questionnaire de santé"));
}

// Builds the field list of an index led by one field, for example byName("Equipe") gives Equipe,
// Nom, Prenom. Records that tie on the leading field are then in name order.
QStringList byName(const QString &first)
{
    return {first, QStringLiteral("Nom"), QStringLiteral("Prenom")};
}

// A member is the same member when surname, first name and birth date match;
// homonyms born on different days stay apart. Key order is the name order.
const QStringList kMemberKey = {QStringLiteral("Nom"), QStringLiteral("Prenom"),
                                QStringLiteral("Date de naissance")};

// The member key, plus indexes by category and by team. The builder is returned as is and
// converted to a TableDef on return.
TableDef joueurs()
{
    TableBuilder b(QStringLiteral("Joueurs"));
    memberFields(b, false);
    b.key(kMemberKey)
        .index(QStringLiteral("ParCategorie"), byName(QStringLiteral("Categorie")))
        .index(QStringLiteral("ParEquipe"), byName(QStringLiteral("Equipe")));
    return b;
}

// The working copy has no key, so the same member may appear more than once. It has six indexes,
// each by one field and then by name, among them birth date, licence, position and distinction,
// which `Joueurs` does not index.
TableDef tableListe()
{
    TableBuilder b(QStringLiteral("TableListe"));
    memberFields(b, true);
    b.index(QStringLiteral("ParNaissance"), byName(QStringLiteral("Date de naissance")))
        .index(QStringLiteral("ParCategorie"), byName(QStringLiteral("Categorie")))
        .index(QStringLiteral("ParEquipe"), byName(QStringLiteral("Equipe")))
        .index(QStringLiteral("Parlicence"), byName(QStringLiteral("Num license")))
        .index(QStringLiteral("Parposte"), byName(QStringLiteral("Poste joue")))
        .index(QStringLiteral("Pardistinction"), byName(QStringLiteral("Distinction")))
        .notUserData();
    return b;
}

// One-record season sheet with no key: counts, dates and a binary summary. The junior entry count
// comes before the junior tournament date, and the adult count after it.
TableDef ficheSaison()
{
    return TableBuilder(QStringLiteral("FicheSaison"))
        .int32(QStringLiteral("Nombre d'équipe"))
        .int32(QStringLiteral("Nb participants"))
        .date(QStringLiteral("Date assemblée générale"))
        .date(QStringLiteral("Date tournoi Adultes"))
        .int32(QStringLiteral("Nb inscrits tour. Jeunes"))
        .date(QStringLiteral("Date tournoi Jeunes"))
        .int32(QStringLiteral("Nb inscrits tour. Adultes"))
        .binary(QStringLiteral("Résumé"));
}

// The age categories are read youngest first; keying them on the age limit
// keeps that order and refuses a second category ending at the same age,
// which could never be reached.
TableDef categories(const QString &name)
{
    // Built twice with this same layout, as `CategorieF` and `CategorieH`.
    return TableBuilder(name)
        .int32(QStringLiteral("Age Fin"))
        .text(QStringLiteral("Nom"), 25)
        .text(QStringLiteral("Chaine"), 25)
        .boolean(QStringLiteral("Logique"))
        .real(QStringLiteral("Nombre"))
        .key({QStringLiteral("Age Fin")});
}

// A list of a single text field with no key, so repeated entries are not refused by it. The
// component defaults to empty and is passed only for `Classements`.
TableDef referenceList(const QString &name, const QString &field, int size, const QString &component = {})
{
    return TableBuilder(name, component).text(field, size);
}

// A subset of the member fields plus the former category and the former fee ("Ancien categorie",
// "Ancienne cotis"), without entry rules.
TableDef simuJoueurs()
{
    return TableBuilder(QStringLiteral("SimuJoueurs"))
        .text(QStringLiteral("Nom"), 40)
        .text(QStringLiteral("Prenom"), 40)
        .date(QStringLiteral("Date de naissance"))
        .text(QStringLiteral("Equipe"), 15)
        .boolean(QStringLiteral("Membre bureau"))
        .boolean(QStringLiteral("Jeune"))
        .money(QStringLiteral("Cotisation"))
        .text(QStringLiteral("Sexe"), 5)
        .text(QStringLiteral("Categorie"), 25).label(QStringLiteral("Catégorie"))
        .boolean(QStringLiteral("Demi tarif"))
        .boolean(QStringLiteral("Reduction"))
        .boolean(QStringLiteral("Educateur"))
        .boolean(QStringLiteral("Etudiant"))
        .text(QStringLiteral("Distinction"), 30)
        .text(QStringLiteral("Sous categorie"), 15)
        .boolean(QStringLiteral("Coupon sport"))
        .text(QStringLiteral("Ancien categorie"), 15).label(QStringLiteral("Ancienne catégorie"))
        .text(QStringLiteral("Poste joue"), 20)
        .money(QStringLiteral("Ancienne cotis"))
        .boolean(QStringLiteral("Foot loisirs"))
        .boolean(QStringLiteral("Loisirs2"))
        .boolean(QStringLiteral("Loisirs3"))
        .text(QStringLiteral("Type activite"), 15)
        // One copy per member, so the members' own key.
        .key(kMemberKey);
}

// What a member's file must hold, per age category (a category of either
// table by its name). "Questionnaire" is "Jamais", "Entre deux certificats"
// or "Chaque saison".
TableDef reglesDossier()
{
    // Keyed on the category name alone, so there is one rule per name. A women's and a men's
    // category with the same name share that one rule.
    return TableBuilder(QStringLiteral("ReglesDossier"))
        .text(QStringLiteral("Categorie"), 25).label(QStringLiteral("Catégorie"))
        .boolean(QStringLiteral("Certificat")).label(QStringLiteral("Certificat médical"))
        .int32(QStringLiteral("Validite certificat")).label(QStringLiteral("Validité (saisons)"))
        .text(QStringLiteral("Questionnaire"), 25).label(QStringLiteral("Questionnaire de santé"))
        .boolean(QStringLiteral("Autorisation parentale"))
        .boolean(QStringLiteral("Cotisation")).label(QStringLiteral("Cotisation réglée"))
        .boolean(QStringLiteral("Licence")).label(QStringLiteral("N° de licence"))
        .boolean(QStringLiteral("Photo"))
        .key({QStringLiteral("Categorie")});
}

// The members' files as the "Dossiers" list shows them, computed from
// `Joueurs` and the rules each time the list opens; one text per piece.
TableDef dossiers()
{
    // One 20-character text per piece, a 120-character summary, and two flags for incomplete and
    // to-renew files. It has no key.
    TableBuilder b(QStringLiteral("Dossiers"));
    b.text(QStringLiteral("Nom"), 40)
        .text(QStringLiteral("Prenom"), 40).label(QStringLiteral("Prénom"))
        .date(QStringLiteral("Date de naissance"))
        .text(QStringLiteral("Categorie"), 25).label(QStringLiteral("Catégorie"))
        .text(QStringLiteral("Num license"), 15).label(QStringLiteral("N° licence"))
        .text(QStringLiteral("Certificat"), 20).label(QStringLiteral("Certificat"))
        .text(QStringLiteral("Questionnaire"), 20)
        .text(QStringLiteral("Autorisation"), 20).label(QStringLiteral("Autorisation"))
        .text(QStringLiteral("Cotisation"), 20)
        .text(QStringLiteral("Licence"), 20)
        .text(QStringLiteral("Photo"), 20)
        .text(QStringLiteral("Etat"), 120).label(QStringLiteral("État du dossier"))
        .boolean(QStringLiteral("Incomplet"))
        .boolean(QStringLiteral("A renouveler")).label(QStringLiteral("À renouveler"))
        .notUserData();
    return b;
}

// clang-format on

} // namespace

// The order of pushes is the order of the returned vector: the member tables first, then the
// categories, the reference lists, the derived tables, the simulation and the file tables.
std::vector<TableDef> memberTableDefs()
{
    std::vector<TableDef> defs;
    defs.push_back(joueurs());
    defs.push_back(tableListe());
    defs.push_back(ficheSaison());
    defs.push_back(categories(QStringLiteral("CategorieF")));
    defs.push_back(categories(QStringLiteral("CategorieH")));
    // `Classements` alone names its field "Classement" rather than "Nom" and passes a component of
    // its own.
    defs.push_back(referenceList(QStringLiteral("Classements"), QStringLiteral("Classement"), 15,
                                 QStringLiteral("ClassementsNom")));
    defs.push_back(referenceList(QStringLiteral("Surclassements"), QStringLiteral("Nom"), 15));
    defs.push_back(referenceList(QStringLiteral("Ligues"), QStringLiteral("Nom"), 50));
    defs.push_back(referenceList(QStringLiteral("Districts"), QStringLiteral("Nom"), 50));
    defs.push_back(referenceList(QStringLiteral("Positions"), QStringLiteral("Nom"), 20));
    defs.push_back(referenceList(QStringLiteral("Disponibilites"), QStringLiteral("Nom"), 20));
    defs.push_back(referenceList(QStringLiteral("Titres"), QStringLiteral("Nom"), 30));
    defs.push_back(referenceList(QStringLiteral("Nationalites"), QStringLiteral("Nom"), 50));
    // All eight lists above share the same one-field layout and differ only in name and size, from
    // 15 to 50 characters.
    defs.push_back(referenceList(QStringLiteral("Grades"), QStringLiteral("Nom"), 30));
    // Rebuilt from the members' distinct signs, so each sign appears once.
    defs.push_back(TableBuilder(QStringLiteral("Distinctions"))
                       .text(QStringLiteral("Signe"), 30)
                       .key({QStringLiteral("Signe")}));
    // One line per committee member and title: several members may share a
    // title such as "Membre", and one member may hold a title only once.
    defs.push_back(TableBuilder(QStringLiteral("Bureau"))
                       .text(QStringLiteral("Titre"), 25)
                       .text(QStringLiteral("Nom"), 80)
                       .text(QStringLiteral("Commentaires"), 100)
                       .key({QStringLiteral("Titre"), QStringLiteral("Nom")}));
    // No key: one line per person, with the date also split into day, month and year, and the age,
    // month name and sign beside it.
    defs.push_back(TableBuilder(QStringLiteral("Anniversaires"))
                       .text(QStringLiteral("Nom"), 80)
                       .date(QStringLiteral("Date"))
                       .int32(QStringLiteral("Age"))
                       .text(QStringLiteral("Nom du mois"), 10)
                       .text(QStringLiteral("Signe"), 10)
                       .int32(QStringLiteral("Jour"))
                       .int32(QStringLiteral("Mois"))
                       .int32(QStringLiteral("Annee")));
    defs.push_back(simuJoueurs());
    defs.push_back(reglesDossier());
    // The computed file list comes last, after `Joueurs` and `ReglesDossier`, from which the
    // comment above says it is computed.
    defs.push_back(dossiers());
    return defs;
}

} // namespace corvane::data
