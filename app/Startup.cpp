/*
 * Holds the start-up steps the program runs before its main window is usable. A start first picks
 * the data folder with chooseDataFolder, has a named folder that does not exist confirmed with
 * dataFolderAccepted, then opens it with openDataForStartUp; reportStartFailure shows why an
 * opening failed. Once the main window is up, its start sequence calls checkAfterAbnormalExit,
 * then seedFirstRun, storeVersion and lateSeasonReminder, in that order, on the same ModuleData.
 * Every table is reached by name through ModuleData, and the settings and tell-tale tables are
 * written by more than one of these steps.
 */
#include "app/Startup.h"

#include "app/TellTale.h"
#include "data/AppFolders.h"
#include "data/DataFolder.h"
#include "data/ModuleData.h"
#include "data/OpenedTable.h"
#include "data/Parametres.h"
#include "data/Session.h"
#include "data/Statement.h"
#include "data/StoreError.h"
#include "data/Table.h"
#include "data/tables/TableDefs.h"
#include "ui/Messages.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>

namespace corvane::app {

using data::OpenedTable;
using ui::Messages;

int determineAnneeCourante(QDate today, const std::function<bool()> &askNextSeason)
{
    // Months after June belong to the season ending next year: 15 September 2024 gives 2025, while
    // 10 March 2024 gives 2024.
    int year = today.month() > 6 ? today.year() + 1 : today.year();
    // The question is asked only in May or June, and only when a function was given; with an empty
    // function the year stays today's year.
    if ((today.month() == 5 || today.month() == 6) && askNextSeason && askNextSeason())
        year = today.year() + 1;
    return year;
}

DataFolderChoice chooseDataFolder(const QStringList &arguments, const QString &environment,
                                  const QString &home)
{
    QString named;
    // Only the first "--donnees" counts. When it is the last argument, or the value after it is
    // empty, the environment's value is used instead.
    const int i = arguments.indexOf(QStringLiteral("--donnees"));
    if (i >= 0 && i + 1 < arguments.size())
        named = arguments.at(i + 1);
    if (named.isEmpty())
        named = environment;
    // A relative name is made absolute against the current directory: "club" started from /home/x
    // gives /home/x/club.
    if (!named.isEmpty())
        return {QDir(named).absolutePath(), true};
    return {QDir(home).absoluteFilePath(QStringLiteral("Corvane")), false};
}

bool dataFolderAccepted(const DataFolderChoice &choice)
{
    // The default folder is always accepted, and so is a named folder that already exists; only a
    // named folder that is missing brings the question.
    if (!choice.named || QFileInfo::exists(choice.folder))
        return true;
    // The default button is No, so pressing Enter declines and nothing is created.
    return Messages::confirm(
        QStringLiteral("Le dossier « %1 » n'existe pas. Créer un nouveau club dans ce dossier ?")
            .arg(QDir::toNativeSeparators(choice.folder)),
        nullptr, ui::Button::No);
}

data::OpenedData openDataForStartUp(const QString &folder)
{
    data::OpenedData opened = data::openDataFolder(folder);
    // The data module describes its tables from the program's definitions.
    data::allTableDefs();
    // Reading ahead only: a table that cannot be read is reported by the
    // step that needs it, as it would be without this.
    for (const char *name : {"Mouchard", "Parametr", "EXERCICE", "CategorieH", "CategorieF", "Droits"}) {
        try {
            // Any StoreError here is dropped on purpose; an error thrown by openDataFolder above
            // is not caught and reaches the caller.
            data::Table::readAhead(*opened.session, QString::fromLatin1(name));
        } catch (const data::StoreError &) {
        }
    }
    return opened;
}

void reportStartFailure(const QString &reason)
{
    Messages::error(reason);
}

bool checkAfterAbnormalExit(data::ModuleData &md, const QString &profile,
                            const std::function<void(const QString &)> &status)
{
    const QString module = abnormalExitModule(md);
    if (module.isEmpty())
        return true;
    Messages::warningYes(
        QStringLiteral("Une sortie anormale s'est produite lors de la session\rprécédente dans le "
                       "module ") +
        module + QStringLiteral("\rUne vérification de l'intégrité des tables va être effectuée"));
    if (status)
        status(QStringLiteral("Vérification des tables en cours ..."));
    // Only a name comes back when the previous run ended abnormally; an empty name means no check
    // is needed.
    const QList<data::Table *> tables = md.tables();
    auto damaged = [](const QString &name) {
        Messages::error(QStringLiteral("La table ") + name +
                        QStringLiteral(" est endommagée.\rImpossible de continuer à travailler.\rVeuillez "
                                       "consultez le manuel utilisateur."));
        return false;
    };
    // Tables are walked from last to first. A table that was already active stays open, and one
    // opened only for the check is closed again.
    for (auto it = tables.crbegin(); it != tables.crend(); ++it) {
        data::Table *t = *it;
        try {
            const bool wasOpen = t->isActive();
            t->open();
            if (!wasOpen)
                t->close();
        } catch (const std::exception &) {
            return damaged(t->componentName());
        }
    }
    // Opening reads every record; the data file's own check covers the
    // indexes too.
    try {
        // SQLite answers "ok" in the first row when it finds no problem; a missing row or any
        // other text counts as damage to the data file itself.
        data::Statement check(md.session(), QStringLiteral("PRAGMA quick_check"));
        if (!check.step() || check.columnText(0) != QLatin1String("ok"))
            return damaged(QFileInfo(md.session().path()).fileName());
    } catch (const data::StoreError &) {
        return damaged(QFileInfo(md.session().path()).fileName());
    }
    Messages::informationYes(
        QStringLiteral("Aucune table n'a été endommagé à la suite de cette sortie anormale\rVous "
                       "pouvez donc continuer à travailler normalement"));
    // The last tell-tale record gets the abnormal exit and the profile; when the table is empty
    // nothing is written.
    OpenedTable mouchard(md.table(QStringLiteral("Mouchard")));
    mouchard->last();
    if (!mouchard->isEmpty()) {
        mouchard->edit();
        mouchard->setValue(QStringLiteral("Type sortie"), QStringLiteral("ANORMALE"));
        mouchard->setValue(QStringLiteral("Profil"), profile);
        mouchard->post();
    }
    return true;
}

void seedFirstRun(data::ModuleData &md, QDate today, const std::function<bool()> &askNextSeason)
{
    // Nothing is committed before tx.commit() at the end, so the records of both tables are
    // committed together.
    data::Session::Transaction tx(md.session());
    OpenedTable param(md.table(QStringLiteral("Param")));
    // The year is asked once, when either table is new.
    int year = 0;
    // The year is worked out on first use and kept, so askNextSeason is called at most once, even
    // when both tables are empty.
    auto seasonYear = [&] {
        if (year == 0)
            year = determineAnneeCourante(today, askNextSeason);
        return year;
    };
    if (param->isEmpty()) {
        // The other first-run values are the defaults of the table's fields.
        param->append();
        param->setValue(QStringLiteral("Annee courante"), seasonYear());
        param->setValue(QStringLiteral("Version logiciel"), data::VersionText);
        param->post();
        OpenedTable mouchard(md.table(QStringLiteral("Mouchard")));
        mouchard->last();
        // An empty tell-tale table gets its first record; otherwise its last record is overwritten
        // with the start of service.
        if (mouchard->isEmpty())
            mouchard->append();
        else
            mouchard->edit();
        const QTime now = QTime::currentTime();
        mouchard->setValue(QStringLiteral("Jour"), today);
        mouchard->setValue(QStringLiteral("Heure entree"), now);
        mouchard->setValue(QStringLiteral("Heure sortie"), now);
        mouchard->setValue(QStringLiteral("Type sortie"), QStringLiteral("Normale"));
        mouchard->setValue(QStringLiteral("Module"), QStringLiteral("Mise en service"));
        mouchard->setValue(QStringLiteral("Profil"), QStringLiteral("Mise en service"));
        mouchard->post();
    }
    OpenedTable exercice(md.table(QStringLiteral("Exercice")));
    if (exercice->isEmpty()) {
        // A settings record without a season: the season follows the
        // settings' year when it has one.
        int y = int(param->asInt(QStringLiteral("Annee courante")));
        // A settings record that already existed may hold no year (zero or less); the date-based
        // year is used then.
        if (y <= 0)
            y = seasonYear();
        exercice->append();
        exercice->setValue(QStringLiteral("Annee"), y);
        exercice->setValue(QStringLiteral("Saison"), QStringLiteral("%1-%2").arg(y - 1).arg(y));
        exercice->setValue(QStringLiteral("Debut"), QDate(y - 1, 7, 1));
        exercice->setValue(QStringLiteral("Fin"), QDate(y, 6, 30));
        for (const char *f : {"Nombre de joueurs", "Nb Jeunes", "Nb Adultes", "Nombre ecriture recette",
                              "Nombre ecriture depense", "Montant recettes", "Montant depenses",
                              "Total subventions", "Bilan total"})
            exercice->setValue(QString::fromLatin1(f), 0);
        exercice->setValue(QStringLiteral("Etat"), QStringLiteral("En cours"));
        exercice->post();
    }
    tx.commit();
}

void storeVersion(data::ModuleData &md)
{
    OpenedTable param(md.table(QStringLiteral("Param")));
    // With no settings record there is nothing to update and nothing is written.
    param->first();
    // Nothing is written when the version is already stored: every write
    // waits for the disk, and this runs at each start.
    if (param->isEmpty() || param->asString(QStringLiteral("Version logiciel")) == data::VersionText)
        return;
    param->edit();
    param->setValue(QStringLiteral("Version logiciel"), data::VersionText);
    param->post();
}

QString lateSeasonReminder(const data::Parametres &p, QDate today)
{
    // With no valid end date there is no reminder. On the end day itself there is none either: 30
    // June gives nothing, 1 July gives the reminder.
    if (!p.finSaison.isValid() || today <= p.finSaison)
        return {};
    return QStringLiteral("Vous devez penser à clore la saison ") + p.saison +
           QStringLiteral(" dès que possible  ...");
}

} // namespace corvane::app
