#pragma once

#include "members/federation/LicenceFile.h"

#include <QDate>
#include <QList>
#include <QSet>
#include <QString>

#include <functional>
#include <optional>

namespace corvane::data {
class ModuleData;
class Session;
struct Parametres;
} // namespace corvane::data

namespace corvane::members::federation {

// How a licensee of the federation's file becomes a member. No widget here.

// The file's values in the club's forms.
QString sexeDuFichier(const QString &sexe);          // "H" → "Homme", anything else "Femme"
QString nationaliteDuFichier(const QString &pays);   // "France" or empty → "Française", else "Etrangère"
QString surclassementDuFichier(const QString &code); // "1S" → "Simple", "2S" → "Double", else "Aucun"
// 5 digits "75001" → "75 001", 4 digits "1000" → "01 000"; anything else as given.
QString codePostalDuFichier(const QString &code);
// Spaces, dots and dashes removed ("+33" read as "0"); under 9 characters
// nothing, 9 characters take a leading "0", over 10 keep the first 10; then
// five pairs joined by "-": "01-23-45-67-89".
QString telephoneDuFichier(const QString &numero);
// "dd-mm-yyyy" or "dd/mm/yyyy"; nothing for any other text or an impossible date.
std::optional<QDate> dateDuFichier(const QString &date);

// What an import does with one licensee.
struct Decision {
    enum class Kind { Ajout, Remplacement, DejaPresent, Refus };
    Kind kind = Kind::Ajout;
    QString raison; // why it is refused
};

// Looks at the licensee against the stored members (`known`, when given,
// holds their names "nom\x1fprenom" so that a name absent from it is not looked
// up): a line read wrongly, a missing required value or an unreadable
// date refuse it; a member of the same name is skipped unless `remplacer`,
// and even then one who has paid something or has a debt or a credit is
// never replaced.
Decision decide(data::Session &session, const Licencie &l, bool remplacer,
                const QSet<QString> *known = nullptr);

struct ImportCounts {
    int ajouts = 0;
    int remplacements = 0;
    int dejaPresents = 0;
    int refus = 0;
};

// What importing `licencies` would do, without writing anything.
ImportCounts planImport(data::ModuleData &md, const QList<Licencie> &licencies, bool remplacer);

struct Refus {
    int line = 0;
    QString nom; // "nom  prenom" as listed
    QString raison;
};

struct ImportResult {
    ImportCounts counts;
    QList<Refus> refus;
    int recuperes() const { return counts.ajouts + counts.remplacements; }
};

// Imports the licensees in one transaction: each becomes a new `Joueurs`
// record with the club's defaults, its category and fee (`Restant du` the
// whole fee); a licensee refused (by decide() or by the table when posting)
// leaves nothing and the next one follows. `today` is the entry date and the
// birth date of a licensee without one. `progress` is told of each licensee
// before it is imported.
ImportResult importLicencies(data::ModuleData &md, const QList<Licencie> &licencies, bool remplacer,
                             const data::Parametres &p, const QDate &today,
                             const std::function<void(int index, const Licencie &)> &progress = {});

// The question before writing: what will be added, replaced, left and refused.
QString planQuestion(const ImportCounts &c);
// The closing message: done, then the refused lines with their reasons.
QString resultText(const ImportResult &r);

// The status line once done: "1 joueur a été récupéré …", "N joueurs ont été récupérés …".
QString recupereText(int n);

} // namespace corvane::members::federation
