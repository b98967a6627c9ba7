/*
 * Describes the member record form. describeFields builds, once, a table of per-field settings
 * such as captions, fixed choices, read-only flags and reference lists. playerItem reads that
 * table, and the group functions lay the fields out in display order. A field with no entry still
 * gets an item holding just its name, so a group can name fields that describeFields leaves out.
 */
#include "members/player/PlayerForm.h"

#include <QHash>

namespace corvane::members {

namespace {

// "|Aucun": an empty entry, then "Aucun".
QStringList entries(const char *list)
{
    // An empty text gives one empty entry, not an empty list: "" becomes [""], while "Homme|Femme"
    // becomes ["Homme", "Femme"].
    return QString::fromUtf8(list).split(QLatin1Char('|'));
}

QHash<QString, ui::FormItem> describeFields()
{
    QHash<QString, ui::FormItem> all;
    // operator[] either creates the entry or returns the existing one. A second call for the same
    // field therefore keeps that field's other settings and replaces only the field and the
    // caption; a null caption leaves the caption empty.
    const auto add = [&all](const char *field, const char *caption = nullptr) -> ui::FormItem & {
        ui::FormItem &i = all[QString::fromUtf8(field)];
        i.field = QString::fromUtf8(field);
        i.caption = caption ? QString::fromUtf8(caption) : QString();
        return i;
    };
    // `reference` names a list, and `leading` is split into entries: a null pointer gives none, ""
    // gives one empty entry, and "|Aucun" gives an empty entry and then "Aucun".
    const auto fed = [&add](const char *field, const char *caption, const char *reference,
                            const char *leading) -> ui::FormItem & {
        ui::FormItem &i = add(field, caption);
        i.reference = QString::fromUtf8(reference);
        i.leading = leading ? entries(leading) : QStringList();
        return i;
    };

    // Identity, with the lists the officer cannot type into.
    add("Prenom", "Prénom");
    // The assignment applies to the stored entry, because add returns a reference into the table.
    add("Categorie", "Catégorie").readOnly = true; // set by the category rule
    add("Sexe").items = entries("Homme|Femme");
    add("Situation").items = entries("ACTIF|INACTIF");
    add("Num license", "N° de licence");
    add("Educateur", "Educateur ou dirigeant");
    add("Num licence educateur", "N° licence éduc. ou dirigeant");
    add("Num maillot", "Num maillot");
    add("Pied", "Main").items = entries("Droitier|Gaucher|Indifférent");
    add("Foot loisirs", "Loisirs");
    add("Type activite").items = entries("COMPETITION|LOISIRS");
    add("Date modification", "Dernière modification:").readOnly = true;
    fed("Surclassement", nullptr, "Surclassements", "|Aucun");
    fed("Titre", nullptr, "Titres", "|Président|Trésorier");
    fed("Dispo", "Disponibilité", "Disponibilites", "|Disponible");
    fed("Poste joue", nullptr, "Positions", "|Polyvalent");
    // The teams and the rankings are read as they are: the list editor serves neither.
    fed("Equipe", nullptr, "Equipes", "xxxxxxxx").listEditor = false;
    // One entry is made for each ranking kind, all on the ClassementsNom list and with no leading
    // entries.
    for (const auto &[field, caption] :
         {std::pair{"Classement S", "Simple"}, std::pair{"Classement D", "Double"},
          std::pair{"Classement DM", "Mixte"}})
        fed(field, caption, "ClassementsNom", nullptr).listEditor = false;

    // Address: the town comes from the postal-code search, never typed.
    add("Adresse1", " ");
    add("Code postal").readOnly = true;
    add("Ville").readOnly = true;
    add("Tel", "Téléphone");
    add("Port", "Portable");
    add("Fax", "Fax / tel. prof.");
    add("Mail", "E-Mail");
    add("Nepasenvoyer", "Ne pas envoyer");

    // Further details, equipment, refereeing, sanctions, transfer.
    add("Date entree", "Date d'entrée au club");
    add("Date sortie", "Date de sortie");
    add("Avoir", "Avoir en cours").readOnly = true; // kept by the ledger
    add("Dette", "Dette en cours").readOnly = true;
    add("Certificat", "Certificat médical");
    add("Date certificat", "Date du certificat médical");
    add("Date questionnaire", "Date du questionnaire de santé");
    add("Autorisation publ Web", "Autorisation publication Web");
    add("Mercredi", "Entrainement du Mercredi");
    add("Lieu naissance", "Lieu de naissance");
    fed("Distinction", "Signe distinctif", "Distinctions", "");
    fed("Nationalite", "Pays / Nationalité", "Nationalites", "|Française");
    add("Survetement", "Survêtement");
    // The six size fields share the caption "Taille" and the MatTailles list, and each has one
    // empty leading entry.
    for (const char *size : {"Taille maillot", "Taille survetement", "Taille chaussures", "Taille chaussette",
                             "Taille short", "Taille gants"})
        fed(size, "Taille", "MatTailles", "");
    add("ArbitreDelegue", "Arbitre assistant");
    for (const char *prefix : {"Arbitre", "ArbitreDel"}) {
        // The loop yields ArbitreGrade, ArbitreStatus and ArbitreComment, then the same three for
        // ArbitreDel. Each concatenated temporary lives until add has copied it.
        const QByteArray p(prefix);
        fed((p + "Grade").constData(), "Grade", "Grades", "");
        add((p + "Status").constData(), "Statut").items = entries("|Actif|Inactif");
        add((p + "Comment").constData(), "Commentaire");
    }
    add("Suspension", "Suspendu jusqu'au");
    // The counts move only by their arrows.
    add("Nb matchs", "Nb de match  de suspension").readOnly = true;
    add("Nb jaunes").readOnly = true;
    add("Nb rouges").readOnly = true;
    add("Mutation", "Joueur muté");
    add("Departement origine", "Département origine");
    add("Sigle club origine", "Sigle du club origine origine");
    return all;
}

ui::FormItem item(const char *field, const char *caption = nullptr)
{
    // Starts from the shared description and overrides only the caption, and only when one is
    // given.
    ui::FormItem i = playerItem(QString::fromUtf8(field));
    if (caption)
        i.caption = QString::fromUtf8(caption);
    return i;
}

ui::FormGroup group(const char *title, std::initializer_list<const char *> fields)
{
    // The item list starts empty and receives the fields in the order they are named.
    ui::FormGroup g{QString::fromUtf8(title), 2, {}};
    for (const char *f : fields)
        g.items.append(item(f));
    return g;
}

} // namespace

ui::FormItem playerItem(const QString &field)
{
    // Built on first use and kept for the life of the program; C++ guarantees that this first
    // initialisation runs once, even across threads.
    static const QHash<QString, ui::FormItem> all = describeFields();
    // Fields with no entry, such as "Nom" or "Date de naissance", get an item holding only their
    // name.
    return all.value(field, ui::FormItem{field});
}

ui::FormGroup playerIdentityGroup()
{
    return group("Joueur", {"Nom", "Prenom", "Date de naissance", "Sexe", "Categorie", "Situation",
                            "Num license", "Equipe", "Surclassement", "Dispo", "Num maillot", "Pied",
                            "Educateur", "Num licence educateur", "Titre", "Foot loisirs"});
}

ui::FormGroup playerAddressGroup()
{
    ui::FormGroup g = group("Adresse", {"Adresse", "Adresse1", "Code postal", "Ville", "Tel", "Port", "Fax",
                                        "Mail", "Nepasenvoyer"});
    // The emergency contacts go through item so they can take new captions: "Tel" for both
    // numbers, and a single space for the second name.
    g.items << item("Nom prevenir 1", "Personnes à prévenir") << item("Tel prevenir 1", "Tel")
            << item("Nom prevenir 2", " ") << item("Tel prevenir 2", "Tel");
    // The flag is set on the first contact only, which heads the four appended items.
    g.item(QStringLiteral("Nom prevenir 1")).newLine = true;
    return g;
}

ui::FormGroup playerFeeGroup()
{
    ui::FormGroup g{QStringLiteral("Cotisation"),
                    2,
                    {item("Cotisation", "Montant cotisation"), item("Compte"),
                     item("Reduction", "Réduction famille"), item("Demi tarif", "Demi saison"),
                     item("Membre bureau", "Membre du bureau"), item("Etudiant"), item("Date de paiement"),
                     item("Paye", "Cotisation payée"), item("Nom du payeur"),
                     item("Banque", "Banque du payeur")}};
    // Four items are added for each instalment, 20 in all. They are built directly rather than
    // through playerItem, so each carries only a field and a caption.
    for (int k = 1; k <= 5; ++k) {
        g.items.append({QStringLiteral("Accompte %1").arg(k), QStringLiteral("Acompte %1").arg(k)});
        g.items.append({QStringLiteral("Date accompte %1").arg(k), QStringLiteral("Date")});
        g.items.append({QStringLiteral("Compte %1").arg(k), QStringLiteral("Compte")});
        g.items.append({QStringLiteral("Paye acc%1").arg(k), QStringLiteral("payé")});
    }
    // The remaining due comes last, after the five instalments.
    g.items.append(item("Restant du", "Montant restant dû"));
    return g;
}

ui::FormGroup playerEquipmentGroup()
{
    // The items alternate an equipment field and its size. Among them, only the size fields and
    // "Survetement" have entries in describeFields.
    return group("Equipements", {"Maillot", "Taille maillot", "Survetement", "Taille survetement",
                                 "Chaussures", "Taille chaussures", "Chaussettes", "Taille chaussette",
                                 "Short", "Taille short", "Gants", "Taille gants"});
}

ui::FormGroup playerRefereeGroup()
{
    return group("Arbitrage et classements", {"Arbitre", "ArbitreGrade", "ArbitreDelegue", "ArbitreDelGrade",
                                              "Classement S", "Classement D", "Classement DM"});
}

ui::FormGroup playerMoreGroup()
{
    // "Autorisation parentale" and "Commentaires" have no entry, so they get bare items holding
    // just their names.
    return group("Infos supplémentaires",
                 {"Date entree", "Date sortie", "Date modification", "Certificat", "Date certificat",
                  "Date questionnaire", "Autorisation parentale", "Autorisation publ Web", "Distinction",
                  "Mutation", "Commentaires"});
}

} // namespace corvane::members
