#include "members/player/PlayerForm.h"

namespace corvane::members {

namespace {

ui::FormItem item(const char *field, const char *caption = nullptr)
{
    return {QString::fromUtf8(field), caption ? QString::fromUtf8(caption) : QString()};
}

} // namespace

ui::FormGroup playerIdentityGroup()
{
    return {QStringLiteral("Joueur"),
            2,
            {item("Nom"), item("Prenom", "Prénom"), item("Date de naissance"), item("Categorie", "Catégorie"),
             item("Sexe"), item("Situation"), item("Num license", "N° de licence"), item("Equipe"),
             item("Surclassement"), item("Titre"), item("Educateur", "Educateur ou dirigeant"),
             item("Num licence educateur", "N° licence éduc. ou dirigeant"), item("Dispo", "Disponibilité"),
             item("Num maillot"), item("Pied", "Main"), item("Foot loisirs", "Loisirs")}};
}

ui::FormGroup playerAddressGroup()
{
    ui::FormGroup g{QStringLiteral("Adresse"),
                    2,
                    {item("Adresse"), item("Adresse1", " "), item("Code postal"), item("Ville"),
                     item("Tel", "Téléphone"), item("Port", "Portable"), item("Fax", "Fax / tel. prof."),
                     item("Mail", "E-Mail"), item("Nepasenvoyer", "Ne pas envoyer"),
                     item("Nom prevenir 1", "Personnes à prévenir"), item("Tel prevenir 1", "Tel"),
                     item("Nom prevenir 2", " "), item("Tel prevenir 2", "Tel")}};
    g.items[9].newLine = true;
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
    for (int k = 1; k <= 5; ++k) {
        const QByteArray n = QByteArray::number(k);
        g.items.append({QStringLiteral("Accompte %1").arg(k), QStringLiteral("Acompte %1").arg(k)});
        g.items.append({QStringLiteral("Date accompte %1").arg(k), QStringLiteral("Date")});
        g.items.append({QStringLiteral("Compte %1").arg(k), QStringLiteral("Compte")});
        g.items.append({QStringLiteral("Paye acc%1").arg(k), QStringLiteral("payé")});
    }
    g.items.append(item("Restant du", "Montant restant dû"));
    return g;
}

ui::FormGroup playerEquipmentGroup()
{
    ui::FormGroup g{QStringLiteral("Equipements"), 2, {}};
    const struct {
        const char *caption, *flag, *size;
    } items[] = {{"Maillot", "Maillot", "Taille maillot"},
                 {"Survêtement", "Survetement", "Taille survetement"},
                 {"Chaussures", "Chaussures", "Taille chaussures"},
                 {"Chaussettes", "Chaussettes", "Taille chaussette"},
                 {"Short", "Short", "Taille short"},
                 {"Raquette", "Gants", "Taille gants"}};
    for (const auto &it : items) {
        g.items.append(item(it.flag, it.caption));
        g.items.append(item(it.size, "Taille"));
    }
    return g;
}

ui::FormGroup playerRefereeGroup()
{
    return {QStringLiteral("Arbitrage et classements"),
            2,
            {item("Arbitre"), item("ArbitreGrade", "Grade"), item("ArbitreDelegue", "Arbitre assistant"),
             item("ArbitreDelGrade", "Grade"), item("Classement S", "Simple"), item("Classement D", "Double"),
             item("Classement DM", "Mixte")}};
}

ui::FormGroup playerMoreGroup()
{
    return {QStringLiteral("Infos supplémentaires"),
            2,
            {item("Date entree", "Date d'entrée au club"), item("Date sortie", "Date de sortie"),
             item("Date modification", "Dernière modification:"), item("Certificat", "Certificat médical"),
             item("Autorisation parentale"), item("Autorisation publ Web", "Autorisation publication Web"),
             item("Distinction", "Signe distinctif"), item("Mutation", "Joueur muté"), item("Commentaires")}};
}

} // namespace corvane::members
