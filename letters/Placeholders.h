#pragma once

#include <QDate>
#include <QString>

#include <utility>
#include <vector>

namespace corvane::data {
struct Parametres;
class Table;
} // namespace corvane::data

namespace corvane::letters {

// The placeholders of a letter with their values, in the order they are
// looked for ("<nomclub>" → "AS Badminton").
using Placeholders = std::vector<std::pair<QString, QString>>;

// The three officers' names, from the members' titles.
struct Officers {
    QString nomPresident, prenomPresident;
    QString nomTresorier, prenomTresorier;
    QString nomSecretaire, prenomSecretaire;
};

// Walks every member (former members included) in table order: a member
// titled "Président", "Trésorier" or "Secrétaire" names that officer, a later
// one replacing an earlier one.
Officers findOfficers(data::Table &joueurs);

// The letter's own values: its recipient and subject, from a `Courriers`
// record (or any record with the same fields).
struct Recipient {
    QString destinataire, adresse1, adresse2, codePostal, ville, tel, port, fax, mail, objet;
};
Recipient recipientOf(const data::Table &courriers);

// Every placeholder a template may hold, valued from the settings, the
// officers, the letter and the day's date.
Placeholders placeholderValues(const data::Parametres &p, const Officers &officers, const Recipient &letter,
                               const QDate &today);

// Replaces the placeholders in the text of an OpenDocument XML part: the
// search ignores case and the word processor's text spans (a placeholder
// half in bold is still found, within one paragraph), each value is written
// XML-escaped, and a value is never searched again. `count` receives the
// number of replacements.
QString replacePlaceholders(const QString &xml, const Placeholders &values, int *count = nullptr);

} // namespace corvane::letters
