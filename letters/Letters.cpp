/*
 * Writes and opens the document of the current `Courriers` record. For a new letter,
 * writeNewLetter refuses a file that already exists and makes sure the recipient is in `Adresses`,
 * adding him after confirmation. It then takes the letter's template, or the blank one, fills it
 * through writeLetter with the values letterValues gathers, and passes the result to openLetter.
 * Every question, message and the opening of the document go through the Officer callbacks, so
 * this code builds no window of its own.
 */
#include "letters/Letters.h"

#include "data/ModuleData.h"
#include "data/OpenedTable.h"
#include "data/Parametres.h"
#include "data/Session.h"
#include "letters/LetterDocument.h"

#include <QDir>
#include <QFileInfo>

namespace corvane::letters {

namespace {

const QString Destinataire = QStringLiteral("Destinataire");

// A recipient missing from the address book joins it with everything the
// letter knows of him.
void addRecipient(data::ModuleData &md, const data::Table &courrier)
{
    // The new address is appended and posted inside a session transaction that is committed only
    // after the post.
    data::Session::Transaction tx(md.session());
    data::OpenedTable adresses(md.table(QStringLiteral("Adresses")));
    adresses->append();
    // These ten fields have the same names in `Courriers` and `Adresses`, so each one is copied by
    // its name.
    for (const char *field : {"Destinataire", "Adresse 1", "Adresse 2", "Adresse 3", "Code postal", "Ville",
                              "Tel", "Port", "Fax", "Mail"})
        adresses->setValue(QString::fromUtf8(field), courrier.value(QString::fromUtf8(field)));
    adresses->post();
    tx.commit();
}

// The filter is turned off for the search, so a recipient the filter hides still counts as
// present. The filter and the current record are put back before returning, so a window showing
// `Adresses` keeps its place.
bool inAddressBook(data::ModuleData &md, const QString &name)
{
    data::OpenedTable adresses(md.table(QStringLiteral("Adresses")));
    const auto back = adresses->bookmark();
    const bool filtered = adresses->filtered();
    adresses->setFiltered(false);
    const bool found = adresses->locate(Destinataire, {name});
    adresses->setFiltered(filtered);
    adresses->gotoBookmark(back);
    return found;
}

} // namespace

// The static list is built on the first call, and every later call returns the same object.
const QStringList &themes()
{
    static const QStringList list = {QStringLiteral("Fédération - ligue - district - clubs"),
                                     QStringLiteral("Municipalité"),
                                     QStringLiteral("Finances - trésorerie"),
                                     QStringLiteral("Matériels - fournisseurs"),
                                     QStringLiteral("Assurances"),
                                     QStringLiteral("Communications - sponsors - manifestations"),
                                     QStringLiteral("Réunions - réglements - statuts"),
                                     QStringLiteral("Employés - personnels"),
                                     QStringLiteral("Contentieux - litiges"),
                                     QStringLiteral("Divers")};
    return list;
}

Written openLetter(const QString &path, const Officer &officer)
{
    // A missing document ends as Stopped after its message. A document that no program opens ends
    // as NotOpened.
    if (!QFileInfo::exists(path)) {
        // The "\r" pieces break the message box text into lines.
        officer.error(QStringLiteral("Le fichier ") + path + QStringLiteral(" est introuvable,") +
                      QStringLiteral("\r") + QStringLiteral("impossible donc de le modifier."));
        return Written::Stopped;
    }
    if (!officer.open(path)) {
        officer.error(QStringLiteral("Aucun programme n'a pu ouvrir le fichier ") + path +
                      QStringLiteral("."));
        return Written::NotOpened;
    }
    return Written::Opened;
}

Placeholders letterValues(data::ModuleData &md, const data::Parametres &p, const QDate &today)
{
    Officers officers;
    {
        // `Joueurs` stays open with its controls disabled only for the search of the officers. The
        // block closes both before the values are built.
        data::OpenedTable joueurs(md.table(QStringLiteral("Joueurs")));
        data::ControlsDisabled quiet(*joueurs);
        officers = findOfficers(*joueurs);
    }
    // The recipient's values are read from the current `Courriers` record.
    return placeholderValues(p, officers, recipientOf(*md.table(QStringLiteral("Courriers"))), today);
}

Written writeNewLetter(data::ModuleData &md, const data::Parametres &p, bool replace, const QDate &today,
                       const QString &templatesFolder, const Officer &officer)
{
    data::Table &courrier = *md.table(QStringLiteral("Courriers"));
    const QString target = courrier.asString(QStringLiteral("Fichier"));
    // An existing file is never overwritten. The officer has to give another name or edit the
    // existing letter.
    if (QFileInfo::exists(target)) {
        officer.error(QStringLiteral("Le fichier ") + target + QStringLiteral(" existe déjà,") +
                      QStringLiteral("\r") + QStringLiteral("veuillez donner un autre nom pour le fichier") +
                      QStringLiteral("\r") + QStringLiteral(" ou modifier le courrier déjà existant."));
        return Written::Stopped;
    }
    // If the officer declines to add the recipient, writing stops before any file is touched.
    if (!inAddressBook(md, courrier.asString(Destinataire))) {
        if (!officer.confirm(
                QStringLiteral("Ce destinataire n'existe pas dans votre répertoire.\r\rVoulez l'ajouter ?")))
            return Written::Stopped;
        addRecipient(md, courrier);
    }

    QString model = courrier.asString(QStringLiteral("Modele"));
    // A letter with no template uses the blank template from templatesFolder, which is written
    // first if it is missing. If that write fails, its error is shown and nothing else is written.
    if (model.isEmpty()) {
        model = QDir(templatesFolder).filePath(BlankTemplateName);
        QString error;
        if (!QFileInfo::exists(model) && !writeBlankTemplate(model, &error)) {
            officer.error(error);
            return Written::Stopped;
        }
    }
    // The target's folder is created first, so a file name may point into a folder that does not
    // exist yet.
    QDir().mkpath(QFileInfo(target).absolutePath());
    const FillResult r = writeLetter(model, target, letterValues(md, p, today), replace);
    // Only Failed stops here. OtherFormat and NotReplaced warn, and the plain copy is still
    // opened. Filled and Copied go on without a message.
    switch (r.outcome) {
    case FillResult::Outcome::Failed:
        officer.error(r.reason);
        return Written::Stopped;
    case FillResult::Outcome::OtherFormat:
        officer.warning(
            QStringLiteral("Le modèle ") + model +
            QStringLiteral(" n'est pas un document texte OpenDocument (.odt) :\ril a été copié tel "
                           "quel, sans remplacer les variables."));
        break;
    case FillResult::Outcome::NotReplaced:
        officer.warning(r.reason + QStringLiteral("\rLes variables du modèle n'ont pas été remplacées : le "
                                                  "courrier est une simple copie du modèle."));
        break;
    case FillResult::Outcome::Filled:
    case FillResult::Outcome::Copied:
        break;
    }
    return openLetter(target, officer);
}

} // namespace corvane::letters
