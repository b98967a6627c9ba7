/*
 * Builds the reminder letter for an incomplete file by taking the general reminder letter for the
 * member and replacing its title and body. The greeting is Madame for Sexe "Femme" and Monsieur
 * otherwise. The body names the season from the parameters and lists each missing piece on its own
 * line, with lines separated by carriage returns.
 */
#include "members/dossiers/DossierLettre.h"

#include "data/Parametres.h"
#include "data/Table.h"

namespace corvane::members::dossiers {

followup::LettreRelance lettreDossier(const data::Table &m, const QList<Piece> &manquantes,
                                      const data::Parametres &p, const QDate &today)
{
    followup::LettreRelance l = followup::lettreRelance(m, followup::Relance::Relancer, p, today);
    const QString civilite = m.asString(QStringLiteral("Sexe")) == QLatin1String("Femme")
                                 ? QStringLiteral("Madame")
                                 : QStringLiteral("Monsieur");
    l.titre = QStringLiteral("DOSSIER D'INSCRIPTION INCOMPLET");
    QString pieces;
    for (Piece piece : manquantes) {
        pieces += QStringLiteral("   - ") + ligneLettre(piece);
        if (piece == Piece::Cotisation)
            pieces += QStringLiteral(" (reste dû : ") + l.reste + QLatin1Char(')');
        pieces += QLatin1Char('\r');
    }
    l.corps =
        civilite + QStringLiteral(",\r\r\r") + QStringLiteral("Pour la saison ") + p.saison +
        QStringLiteral(", votre dossier d'inscription au club n'est pas encore complet.\r") +
        QStringLiteral("Il nous manque :\r") + pieces + QLatin1Char('\r') +
        QStringLiteral("Nous vous remercions de nous les remettre au plus vite : tant que votre dossier "
                       "n'est pas complet, vous ne pouvez pas participer aux entraînements ni aux "
                       "compétitions.\r\r\r") +
        QStringLiteral("Dans cette attente, nous vous prions d'agréer, ") + civilite +
        QStringLiteral(", l'expression de nos sentiments distingués.");
    // A fee paid in one go has no instalment to list.
    if (l.versements.isEmpty() && m.asBool(QStringLiteral("Paye"))) {
        // An empty payment date drops the " le …" part from the payment line.
        const QString date = m.displayText(QStringLiteral("Date de paiement"));
        l.versements.append(QStringLiteral("Cotisation réglée") +
                            (date.isEmpty() ? QString() : QStringLiteral(" le ") + date) +
                            QStringLiteral(" : ") + m.asMoney(QStringLiteral("Cotisation")).format());
    }
    return l;
}

} // namespace corvane::members::dossiers
