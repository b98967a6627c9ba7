/*
 * Builds the text of a payment reminder letter for one member row. corps and titre choose the body
 * and the heading by the kind of letter. lettreRelance reads the name, address, fee and instalment
 * fields from the current record and formats the remaining due once, using it both in the body and
 * in `reste`. It then adds the parameters' town, signatory and season. Lines are separated by
 * carriage returns throughout.
 */
#include "members/followup/Reminder.h"

#include "data/Parametres.h"
#include "data/Table.h"

#include <QLocale>

namespace corvane::members::followup {

namespace {

QString corps(Relance sorte, const QString &c, const QString &r)
{
    // The civility opens the letter and is followed by three line breaks; it is used again in each
    // closing formula.
    const QString intro = c + QStringLiteral(",\r\r\r");
    switch (sorte) {
    // Each case splices `r`, the remaining due as lettreRelance formatted it, into a sentence of
    // the body, and ends with the civility inside the closing formula.
    case Relance::Relancer:
        return intro +
               QStringLiteral(
                   "A ce jour et sauf erreur de notre part, votre cotisation n'est pas encore règlée\r") +
               QStringLiteral("Le montant restant dû est de ") + r + QStringLiteral(".\r\r") +
               QStringLiteral(
                   "Nous vous serions reconnaissant de nous faire parvenir votre paiement par retour de "
                   "courrier.\r\r\r") +
               QStringLiteral("Dans cette attente, nous vous prions d'agréer, ") + c +
               QStringLiteral(", l'expression de nos sentiments distingués.");
    case Relance::Avertir:
        return intro +
               QStringLiteral("Le règlement de votre votre cotisation ne nous est toujours pas parvenu.\r") +
               QStringLiteral("Le montant restant dû est de ") + r + QStringLiteral(".\r\r") +
               QStringLiteral("Peut-être avez-vous effectué ce paiement très récemment ?\r") +
               QStringLiteral("Dans ce cas, nous allons le recevoir et ce rappel devient sans objet.\r\r") +
               QStringLiteral("Mais peut-être s'agit-il d'un oubli ?\r") +
               QStringLiteral("Alors adressez-nous votre règlement dans les plus bref délai.\r\r") +
               QStringLiteral(
                   "Toutefois, si vous rencontrez momentanément de sérieuses difficultés financières, "
                   "prenez d'urgence contact avec nous.\r\r\r") +
               QStringLiteral("Nous vous prions d'agréer, ") + c +
               QStringLiteral(", l'expression de nos sentiments distingués.");
    case Relance::MettreEnDemeure:
        return intro +
               QStringLiteral(
                   "Malgré nos courriers de rappel relatifs à votre retard de paiement, nous n'avons "
                   "toujours pas reçu votre réglement") +
               QStringLiteral(" et le montant restant dû est de ") + r + QStringLiteral(".\r\r") +
               QStringLiteral(
                   "Sans réponse de votre part dans les 8 jours, nous nous verrons dans l'obligation de "
                   "considérer ce courrier comme") +
               QStringLiteral(
                   " une mise en demeure et de transmettre le dossier à un service contentieux.\r\r") +
               QStringLiteral(
                   "Par ailleurs, nous vous suspendons de toute compétition jusqu'au règlement complet "
                   "de vos impayés.\r\r\r") +
               QStringLiteral("Restant à votre disposition, nous vous prions d'agréer, ") + c +
               QStringLiteral(", l'expression de nos sentiments distingués.");
    }
    // Reached only by a value outside the three enumerators, which gets an empty body.
    return {};
}

QString titre(Relance sorte)
{
    switch (sorte) {
    case Relance::Relancer:
        return QStringLiteral("LETTRE DE RELANCE");
    case Relance::Avertir:
        return QStringLiteral("LETTRE D'AVERTISSEMENT");
    case Relance::MettreEnDemeure:
        // MettreEnDemeure breaks out to the final return, which also covers any value outside the
        // enumeration.
        break;
    }
    return QStringLiteral("MISE EN DEMEURE");
}

} // namespace

LettreRelance lettreRelance(const data::Table &m, Relance sorte, const data::Parametres &p,
                            const QDate &today)
{
    // Only the exact text "Femme" gives "Madame"; any other value, empty included, gives
    // "Monsieur".
    const QString civilite = m.asString(QStringLiteral("Sexe")) == QLatin1String("Femme")
                                 ? QStringLiteral("Madame")
                                 : QStringLiteral("Monsieur");
    LettreRelance l;
    l.titre = titre(sorte);
    // Formatted once, so the body and the `reste` field show the same text.
    l.reste = m.asMoney(QStringLiteral("Restant du")).format();
    l.corps = corps(sorte, civilite, l.reste);
    const QString nom = m.asString(QStringLiteral("Nom")), prenom = m.asString(QStringLiteral("Prenom"));
    // The block holds the civility, the surname, two spaces and the first name, then a blank line,
    // the two address lines, and finally the postal code and the town separated by two spaces.
    l.destinataire = civilite + QLatin1Char(' ') + nom + QStringLiteral("  ") + prenom +
                     QStringLiteral("\r\r") + m.asString(QStringLiteral("Adresse")) + QLatin1Char('\r') +
                     m.asString(QStringLiteral("Adresse1")) + QLatin1Char('\r') +
                     m.asString(QStringLiteral("Code postal")) + QStringLiteral("  ") +
                     m.asString(QStringLiteral("Ville"));
    l.categorie = QStringLiteral("Catégorie:") + m.asString(QStringLiteral("Categorie"));
    // The month name follows the language of the default QLocale.
    l.lieuDate = p.ville + QStringLiteral(", le ") + QLocale().toString(today, QStringLiteral("d MMMM yyyy"));
    // A fee equal to the remaining due means nothing has been deducted yet, which is when this
    // line is added.
    if (m.asMoney(QStringLiteral("Cotisation")) == m.asMoney(QStringLiteral("Restant du")))
        l.versements.append(QStringLiteral("Aucun versement à ce jour"));
    // Instalments 1 to 5 are listed in order, each only when its paid flag is set, as "date:
    // amount".
    for (int k = 1; k <= 5; ++k) {
        if (!m.asBool(QStringLiteral("Paye acc%1").arg(k)))
            continue;
        l.versements.append(m.displayText(QStringLiteral("Date accompte %1").arg(k)) + QStringLiteral(": ") +
                            m.asMoney(QStringLiteral("Accompte %1").arg(k)).format());
    }
    l.signataire = p.signataire;
    // TFicheImpaye uses this text as the remittance text of the QR code printed with the letter.
    l.remise = QStringLiteral("Cotisation ") + nom + QLatin1Char(' ') + prenom + QLatin1Char(' ') + p.saison;
    return l;
}

} // namespace corvane::members::followup
