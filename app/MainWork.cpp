/*
 * The menu work that needs no window of its own: backup reminders judged from the tables'
 * modification times, renaming accounts across every table that names one, and rebuilding the
 * Distinctions, TableListe and Etiquettes tables from Joueurs. Each writer runs in a
 * Session::Transaction committed at its end. Tables are opened through OpenedTable and looped over
 * under ControlsDisabled. The rebuilt tables are emptied before they are refilled, so each call
 * replaces their whole content. The message builders use \r as their line break.
 */
#include "app/MainWork.h"

#include "data/AppFolders.h"
#include "data/ModuleData.h"
#include "data/OpenedTable.h"
#include "data/Session.h"

#include <QDir>
#include <QLocale>

namespace corvane::app {

using data::ControlsDisabled;
using data::OpenedTable;

namespace {

// The newest valid modification time among the tables. It stays invalid when none of them has one.
QDateTime latestChange(data::Session &s, std::initializer_list<const char *> tables)
{
    QDateTime latest;
    for (const char *t : tables) {
        const QDateTime m = s.modifiedAt(QString::fromLatin1(t));
        if (m.isValid() && (!latest.isValid() || m > latest))
            latest = m;
    }
    return latest;
}

} // namespace

bool backupReminderDue(data::ModuleData &md, int delayDays)
{
    data::Session &s = md.session();
    // The modification time of Datexpor stands for the last backup.
    const QDateTime backup = s.modifiedAt(QStringLiteral("Datexpor"));
    const QDateTime change = latestChange(s, {"Joueurs", "Recettes", "Depenses", "Courriers"});
    // Either time invalid means no reminder. With a delay of 30, a backup on day 0 and a change on
    // day 35: day 30 < day 35 gives true.
    return backup.isValid() && change.isValid() && backup.addDays(delayDays) < change;
}

QString backupReminderText(int delayDays)
{
    return QStringLiteral(
               "Vous n'avez pas effectué de sauvegarde depuis plus de %1 jours,\rVoulez-vous procéder à la "
               "sauvegarde de vos données actuelles ?")
        .arg(delayDays);
}

// Unlike the reminder, a missing backup counts as due once anything has changed. Dettes is checked
// here and Courriers is not.
bool closingNeedsBackup(data::ModuleData &md)
{
    data::Session &s = md.session();
    const QDateTime backup = s.modifiedAt(QStringLiteral("Datexpor"));
    const QDateTime change = latestChange(s, {"Recettes", "Joueurs", "Depenses", "Dettes"});
    return change.isValid() && (!backup.isValid() || change > backup);
}

void propagateAccountNames(data::ModuleData &md, const AccountNames &before, const AccountNames &after)
{
    bool changed = false;
    // Slot 0 is unused; only accounts 1 to 5 are compared.
    for (int k = 1; k <= 5; ++k)
        changed = changed || before[k] != after[k];
    // Nothing to rename, so no table is opened and no transaction is begun.
    if (!changed)
        return;
    // Each stored name is renamed once, by the first account it was the old
    // name of: renamed again by a later account, two accounts whose names
    // were swapped would end up merged under one name.
    auto renamed = [&](const QString &name) {
        // With before A, B and after B, A: a stored "A" becomes "B" through account 1, and a
        // stored "B" becomes "A" through account 2, each only once.
        for (int k = 1; k <= 5; ++k) {
            if (before[k] != after[k] && name == before[k])
                return after[k];
        }
        return name;
    };
    const QString compte = QStringLiteral("Compte");
    // Members and the follow-up list name accounts in "Compte" and in "Compte 1" to "Compte 5".
    QStringList memberAccounts{compte};
    for (int k = 1; k <= 5; ++k)
        memberAccounts << QStringLiteral("Compte %1").arg(k);
    // Every record that names an account: the ledgers and slips, the
    // reconciliation and travel sheets, and the members, whose payments are
    // booked to the account they name.
    const std::pair<const char *, QStringList> holders[] = {
        {"Recettes", {compte}},      {"Depenses", {compte}},         {"Compta", {compte}},
        {"BBanque", {compte}},       {"BBanqueNum", {compte}},       {"BEspeces", {compte}},
        {"BEspecesNum", {compte}},   {"Rapprochement", {compte}},    {"Deplacements", {compte}},
        {"Joueurs", memberAccounts}, {"TableListe", memberAccounts},
    };
    data::Session::Transaction tx(md.session());
    for (const auto &[name, fields] : holders) {
        OpenedTable t(md.table(QString::fromLatin1(name)));
        ControlsDisabled quiet(*t);
        // The account is part of some keys: a renamed record may move in the
        // table's order, so the records are visited from a list made first.
        std::vector<data::Table::Bookmark> marks;
        // Bookmarks are taken in a first pass, because editing a key field could move a record
        // past the cursor or back before it.
        for (t->first(); !t->eof(); t->next())
            marks.push_back(t->bookmark());
        for (const auto &mark : marks) {
            t->gotoBookmark(mark);
            std::vector<std::pair<QString, QString>> changes;
            for (const QString &field : fields) {
                const QString now = t->asString(field);
                const QString next = renamed(now);
                // Only fields that really change are collected, so untouched records are never put
                // into edit.
                if (next != now)
                    changes.emplace_back(field, next);
            }
            if (changes.empty())
                continue;
            t->edit();
            for (const auto &[field, value] : changes)
                t->setValue(field, value);
            t->post();
        }
        // Leaves each table on its first record.
        t->first();
    }
    tx.commit();
}

void rebuildDistinctions(data::ModuleData &md)
{
    // Read before the transaction begins. Empty distinctions are skipped, and each one is kept
    // once, in order of first appearance.
    QStringList signs;
    {
        OpenedTable joueurs(md.table(QStringLiteral("Joueurs")));
        ControlsDisabled quiet(*joueurs);
        for (joueurs->first(); !joueurs->eof(); joueurs->next()) {
            const QString d = joueurs->asString(QStringLiteral("Distinction"));
            if (!d.isEmpty() && !signs.contains(d))
                signs << d;
        }
    }
    data::Session::Transaction tx(md.session());
    data::Table *distinctions = md.table(QStringLiteral("Distinctions"));
    // Emptied before it is opened, then refilled from `signs`.
    distinctions->emptyTable();
    {
        OpenedTable t(distinctions);
        ControlsDisabled quiet(*t);
        for (const QString &s : std::as_const(signs)) {
            t->append();
            t->setValue(QStringLiteral("Signe"), s);
            t->post();
        }
    }
    tx.commit();
}

void fillTableListe(data::ModuleData &md, const std::function<bool(const data::RecordView &)> &condition)
{
    data::Session::Transaction tx(md.session());
    data::Table *liste = md.table(QStringLiteral("TableListe"));
    liste->emptyTable();
    OpenedTable out(liste);
    OpenedTable joueurs(md.table(QStringLiteral("Joueurs")));
    ControlsDisabled quietOut(*out);
    ControlsDisabled quietIn(*joueurs);
    const data::TableDef &from = joueurs->definition();
    const data::TableDef &to = out->definition();
    // Fields copied by name, in the members' order.
    std::vector<std::pair<int, int>> pairs;
    // Pairs of field indexes (in Joueurs, in TableListe) for the fields both tables name alike.
    // Fields only TableListe has stay unset.
    for (int i = 0; i < to.fields.size(); ++i) {
        const int j = from.fieldIndex(to.fields[i].name);
        if (j >= 0)
            pairs.emplace_back(j, i);
    }
    const int situation = joueurs->fieldIndex(QStringLiteral("Situation"));
    // The Situation test reads by row index without moving the cursor. setRecNo counts from 1,
    // hence row + 1.
    for (int row = 0; row < joueurs->recordCount(); ++row) {
        // Only the exact text "ACTIF" passes.
        if (joueurs->valueAt(row, situation).toString() != QLatin1String("ACTIF"))
            continue;
        joueurs->setRecNo(row + 1);
        if (condition) {
            // A snapshot of every field in the member's record, handed to the condition.
            std::vector<QVariant> values;
            values.reserve(from.fields.size());
            for (int f = 0; f < from.fields.size(); ++f)
                values.push_back(joueurs->value(f));
            if (!condition(data::RecordView(*joueurs, values)))
                continue;
        }
        out->append();
        for (const auto &[j, i] : pairs)
            out->setValue(i, joueurs->value(j));
        out->post();
    }
    joueurs->first();
    tx.commit();
}

void ajouteJoueursInEtiquette(data::ModuleData &md)
{
    data::Session::Transaction tx(md.session());
    data::Table *etiquettes = md.table(QStringLiteral("Etiquettes"));
    etiquettes->emptyTable();
    OpenedTable out(etiquettes);
    OpenedTable joueurs(md.table(QStringLiteral("Joueurs")));
    ControlsDisabled quietOut(*out);
    ControlsDisabled quietIn(*joueurs);
    for (joueurs->first(); !joueurs->eof(); joueurs->next()) {
        // Members flagged Nepasenvoyer get no label.
        if (joueurs->asBool(QStringLiteral("Nepasenvoyer")))
            continue;
        out->append();
        // The name and first name are joined with two spaces.
        out->setValue(QStringLiteral("Nom"), joueurs->asString(QStringLiteral("Nom")) + QStringLiteral("  ") +
                                                 joueurs->asString(QStringLiteral("Prenom")));
        out->setValue(QStringLiteral("Ligne1"), joueurs->value(QStringLiteral("Adresse")));
        out->setValue(QStringLiteral("Ligne2"), joueurs->value(QStringLiteral("Adresse1")));
        out->setValue(QStringLiteral("Code"), joueurs->value(QStringLiteral("Code postal")));
        out->setValue(QStringLiteral("Ville"), joueurs->value(QStringLiteral("Ville")));
        out->post();
    }
    joueurs->first();
    out->first();
    tx.commit();
}

QString workingFoldersMessage(const data::AppFolders &f)
{
    // The paths as they are: file names on this system are case-sensitive, so
    // a path shown in capitals would name a folder that does not exist.
    auto path = [](const QString &p) { return QDir::toNativeSeparators(p); };
    // The folders are shown with the system's separators.
    return QStringLiteral("Les répertoires de Corvane 3 sont:\r\rApplication: ") + path(f.root()) +
           QStringLiteral("\rProfils: ") + path(f.profils()) + QStringLiteral("\rPhotos: ") +
           path(f.photos()) + QStringLiteral("\rSauvegarde: ") + path(f.sauvegarde()) +
           QStringLiteral("\rImport: ") + path(f.imports()) + QStringLiteral("\rExport: ") +
           path(f.exports()) + QStringLiteral("\rExport vers Excel: ") + path(f.fichiersExcel()) +
           QStringLiteral("\rCourriers: ") + path(f.courriers()) + QStringLiteral("\rModèles: ") +
           path(f.modeles());
}

QString dateTimeMessage(const QDateTime &now)
{
    const QLocale fr(QLocale::French, QLocale::France);
    // The hour is not padded and the minutes have two digits: 9:05 gives "9 heures et 05 minutes".
    return QStringLiteral("Nous sommes le ") + fr.toString(now.date(), QStringLiteral("dddd d MMMM yyyy")) +
           QStringLiteral(" \ret il est ") + QString::number(now.time().hour()) +
           QStringLiteral(" heures et ") + fr.toString(now.time(), QStringLiteral("mm")) +
           QStringLiteral(" minutes");
}

} // namespace corvane::app
