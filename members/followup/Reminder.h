#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

namespace corvane::data {
class Table;
struct Parametres;
} // namespace corvane::data

namespace corvane::members::followup {

// The three letters the unpaid list prints for one member. No widget here.
enum class Relance { Relancer, Avertir, MettreEnDemeure };

struct LettreRelance {
    QString titre;          // "LETTRE DE RELANCE", …
    QString corps;          // the letter's text, lines separated by "\r"
    QString destinataire;   // civility, name, address block
    QString categorie;      // "Catégorie:" + the member's category
    QString lieuDate;       // the club's town, ", le " and the date
    QStringList versements; // "Aucun versement à ce jour", or one line per paid instalment
    QString signataire;
    QString reste;  // the remaining due, as shown
    QString remise; // the transfer's reference: "Cotisation " + name + " " + season
};

// The letter for the current record of `membre` (a `TableListe` or `Joueurs` cursor).
LettreRelance lettreRelance(const data::Table &membre, Relance sorte, const data::Parametres &p,
                            const QDate &today);

} // namespace corvane::members::followup
