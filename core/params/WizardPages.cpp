/*
 * Holds the first-run wizard's logic apart from its widgets. wizardFields lists the settings
 * fields each numbered page edits, with their kind. loadWizard turns the first settings record,
 * the opening-balance entries and the first five teams into texts. checkWizardPage checks those
 * texts page by page and names a control to focus. writeWizard checks every page again before it
 * writes anything, then writes the settings, any account renames, the opening balances and the
 * teams inside one session transaction. That transaction is committed only after all of these
 * steps have returned.
 */
#include "core/params/WizardPages.h"

#include "data/ModuleData.h"
#include "data/Money.h"
#include "data/OpenedTable.h"
#include "data/Session.h"
#include "data/StoreError.h"
#include "finances/Entry.h"
#include "finances/ReservedWords.h"

#include <QDate>

namespace corvane::core {

using data::OpenedTable;
using data::Table;

namespace {

// Each name becomes a Text field, in the order given.
std::vector<WizardField> textFields(const QStringList &names)
{
    std::vector<WizardField> out;
    for (const QString &n : names)
        out.push_back({n, WizardKind::Text});
    return out;
}

// Builds ten names: `who` itself, then `who` joined directly to each suffix. For example "Ligue"
// gives "Ligue", "LigueAdresse1" and so on up to "LigueResponsable2".
std::vector<WizardField> contactFields(const QString &who)
{
    QStringList names{who};
    for (const char *suffix : {"Adresse1", "Adresse2", "CodePostal", "Ville", "Tel", "Fax", "Mail",
                               "Responsable1", "Responsable2"})
        names << who + QString::fromLatin1(suffix);
    return textFields(names);
}

// Drops every U+00A0 that formatPlain puts into the text, so the edit shows plain characters only.
QString amountText(data::Money m)
{
    return m.formatPlain().remove(QChar(0x00A0));
}

// An edit left empty is a zero amount.
std::optional<data::Money> parseAmount(const QString &text)
{
    return data::Money::parse(text.trimmed());
}

// An empty or blank text counts as 0. Anything else must be a whole number from 0 to 100. For
// example "50" gives 50, while "101" or "5,5" give nullopt.
std::optional<int> parsePercent(const QString &text)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return 0;
    bool ok = false;
    const int v = t.toInt(&ok);
    if (!ok || v < 0 || v > 100)
        return std::nullopt;
    return v;
}

QString badAmountMessage(const QString &text)
{
    return QStringLiteral("Le montant « %1 » n'est pas valide.\rSaisissez un nombre, par exemple 12,50.")
        .arg(text.trimmed());
}

QString badPercentMessage(const QString &text)
{
    return QStringLiteral("Le pourcentage « %1 » n'est pas valide.\rSaisissez un nombre entier de 0 à 100.")
        .arg(text.trimmed());
}

// A failure between edit() and post() leaves no cursor editing.
class CancelOnFailure {
public:
    // Keeps a reference only, so the table must outlive the guard.
    explicit CancelOnFailure(Table &t)
        : t_(t)
    {}
    // Cancels only if the table is still editing when the scope ends. This happens, for example,
    // when an exception is thrown between append() or edit() and post().
    ~CancelOnFailure()
    {
        if (t_.isEditing())
            t_.cancel();
    }
    CancelOnFailure(const CancelOnFailure &) = delete;
    CancelOnFailure &operator=(const CancelOnFailure &) = delete;

private:
    Table &t_;
};

// Function-local static holding an empty std::function until setAccountRenamer fills it.
// renameAccounts tests it before calling.
AccountRenamer &renamer()
{
    static AccountRenamer r;
    return r;
}

// Finds the first entry of one ledger that has the opening-balance category and this exact account
// name.
std::optional<finances::Entry> openingEntry(data::ModuleData &md, finances::EntryKind kind,
                                            const QString &compte)
{
    return finances::firstEntry(finances::ledger(md, kind)
                                    .where(QStringLiteral("Poste"), finances::OpeningBalanceCategory)
                                    .where(QStringLiteral("Compte"), compte));
}

// The opening balance of one account: an entry of the ledger its sign
// belongs to, the mirror entry in the other ledger removed.
void writeOpeningBalance(data::ModuleData &md, const QString &compte, data::Money balance)
{
    using finances::EntryKind;
    // A zero or positive balance is a receipt. For example, -120 becomes an expense entry of 120,
    // and any opening receipt for the same account is then removed.
    const bool receipt = !balance.isNegative();
    const EntryKind kind = receipt ? EntryKind::Receipt : EntryKind::Expense;
    // An existing opening entry is updated in place, so writing twice leaves one entry rather than
    // two.
    if (auto kept = openingEntry(md, kind, compte)) {
        kept->amount = balance.abs();
        kept->compte = compte;
        finances::updateEntry(md, *kept);
    } else {
        finances::Entry e;
        e.kind = kind;
        e.date = QDate::currentDate();
        e.poste = finances::OpeningBalanceCategory;
        e.compte = compte;
        e.libelle = QStringLiteral("Reste en fin de saison précédente");
        e.amount = balance.abs();
        e.justificatif = true;
        e.rapprochement = finances::ReconciledMark;
        e.nomDuPayeur = QStringLiteral("Aucun");
        e.surBordereauBanque = true;
        finances::postEntry(md, e);
    }
    // Runs after the write above, so an account whose balance changed sign ends with one opening
    // entry, held in the ledger that matches the new sign.
    if (const auto mirror = openingEntry(md, receipt ? EntryKind::Expense : EntryKind::Receipt, compte))
        finances::removeEntry(md, *mirror);
}

// Teams with a blank name are skipped in both passes. A blank division adds no Divisions record.
void writeTeams(data::ModuleData &md, const std::array<WizardTeam, 5> &teams)
{
    {
        // This inner block ends the Equipes table and its guard before Divisions is opened.
        OpenedTable equipes(md.table(QStringLiteral("Equipes")));
        CancelOnFailure c(*equipes);
        for (const WizardTeam &team : teams) {
            const QString nom = team.nom.trimmed();
            if (nom.isEmpty())
                continue;
            // Matching is by trimmed name: a known team is edited, a new one is appended.
            if (equipes->locate(QStringLiteral("Nom"), {nom}))
                equipes->edit();
            else
                equipes->append();
            equipes->setValue(QStringLiteral("Nom"), nom);
            equipes->setValue(QStringLiteral("Entraineur"), team.entraineur.trimmed());
            equipes->setValue(QStringLiteral("Division"), team.division.trimmed());
            equipes->post();
        }
    }
    OpenedTable divisions(md.table(QStringLiteral("Divisions")));
    CancelOnFailure c(*divisions);
    for (const WizardTeam &team : teams) {
        const QString division = team.division.trimmed();
        if (team.nom.trimmed().isEmpty() || division.isEmpty())
            continue;
        if (divisions->locate(QStringLiteral("Nom"), {division}))
            continue; // already there: writing the same name changes nothing
        divisions->append();
        divisions->setValue(QStringLiteral("Nom"), division);
        divisions->post();
    }
}

} // namespace

// Only pages 1 to 4 have fields. Any other page gets the shared empty list. Each list is built
// once, on the first call.
const std::vector<WizardField> &wizardFields(int page)
{
    static const std::vector<WizardField> club =
        textFields({QStringLiteral("Proprietaire"), QStringLiteral("Adresse1"), QStringLiteral("Adresse2"),
                    QStringLiteral("Code postal"), QStringLiteral("Ville"), QStringLiteral("Tel"),
                    QStringLiteral("Port"), QStringLiteral("Fax"), QStringLiteral("Mail"),
                    QStringLiteral("Stade"), QStringLiteral("Departement"), QStringLiteral("Sigle club"),
                    QStringLiteral("Num agrement DDJS"), QStringLiteral("Num affiliation DDJS")});
    // The 10 Ligue fields followed by the 10 District fields, 20 in all.
    static const std::vector<WizardField> league = [] {
        auto v = contactFields(QStringLiteral("Ligue"));
        const auto d = contactFields(QStringLiteral("District"));
        v.insert(v.end(), d.begin(), d.end());
        return v;
    }();
    // Three fields per account, for accounts 1 to 5: 15 in all.
    static const std::vector<WizardField> accounts = [] {
        QStringList names;
        for (int k = 1; k <= 5; ++k)
            names << QStringLiteral("N° de compte%1").arg(k) << QStringLiteral("Compte %1").arg(k)
                  << QStringLiteral("Banque compte %1").arg(k);
        return textFields(names);
    }();
    // Sixteen price slots (1 to 8 and 21 to 28), then two more amounts, two percentages and
    // Reduction: 21 fields.
    static const std::vector<WizardField> fees = [] {
        std::vector<WizardField> v;
        for (int slot : {1, 2, 3, 4, 5, 6, 7, 8, 21, 22, 23, 24, 25, 26, 27, 28})
            v.push_back({QStringLiteral("Prix %1").arg(slot), WizardKind::Amount});
        v.push_back({QStringLiteral("Prix éducateurs"), WizardKind::Amount});
        v.push_back({QStringLiteral("Prix Foot Loisirs"), WizardKind::Amount});
        v.push_back({QStringLiteral("Pourcentage bureau"), WizardKind::Percent});
        v.push_back({QStringLiteral("Pourcentage etudiant"), WizardKind::Percent});
        v.push_back({QStringLiteral("Reduction"), WizardKind::Amount});
        return v;
    }();
    static const std::vector<WizardField> none;
    switch (page) {
    case 1:
        return club;
    case 2:
        return league;
    case 3:
        return accounts;
    case 4:
        return fees;
    default:
        return none;
    }
}

// Row k pairs the text of "Compte k+1" with cash[k]. For example, row 0 is account 1.
AccountRows WizardValues::accounts() const
{
    AccountRows rows;
    for (int k = 0; k < 5; ++k)
        rows[k] = {text(QStringLiteral("Compte %1").arg(k + 1)), cash[k]};
    return rows;
}

WizardValues loadWizard(data::ModuleData &md)
{
    WizardValues v;
    {
        OpenedTable param(md.table(QStringLiteral("Param")));
        param->first();
        // When there is no settings record, every text stays empty, every cash flag false and the
        // logo empty.
        const bool none = param->eof();
        for (int page = 1; page <= 4; ++page) {
            for (const WizardField &f : wizardFields(page)) {
                QString text;
                if (!none) {
                    switch (f.kind) {
                    case WizardKind::Text:
                        text = param->asString(f.field);
                        break;
                    case WizardKind::Amount:
                        text = amountText(param->asMoney(f.field));
                        break;
                    case WizardKind::Percent:
                        text = QString::number(param->asInt(f.field));
                        break;
                    }
                }
                v.texts.insert(f.field, text);
            }
        }
        for (int k = 0; k < 5; ++k) {
            v.cash[k] = !none && param->asBool(QStringLiteral("Typecompte%1").arg(k + 1));
            v.loadedAccounts[k] = v.text(QStringLiteral("Compte %1").arg(k + 1));
        }
        if (!none)
            v.logo = param->asBytes(QStringLiteral("Logo"));
    }

    // Every account shows "0" until a matching opening entry is found.
    v.balances.fill(QStringLiteral("0"));
    // Receipts are read before expenses, so if one account has both, the negated expense is the
    // one kept.
    for (const auto kind : {finances::EntryKind::Receipt, finances::EntryKind::Expense}) {
        const auto openings = finances::entries(
            finances::ledger(md, kind).where(QStringLiteral("Poste"), finances::OpeningBalanceCategory));
        for (const finances::Entry &e : openings) {
            for (int k = 0; k < 5; ++k) {
                // An empty account name matches nothing, so an unnamed slot never picks up an
                // entry that has no account.
                if (e.compte.isEmpty() || e.compte != v.loadedAccounts[k])
                    continue;
                v.balances[k] = amountText(kind == finances::EntryKind::Receipt ? e.amount : -e.amount);
            }
        }
    }

    OpenedTable equipes(md.table(QStringLiteral("Equipes")));
    data::ControlsDisabled quiet(*equipes);
    equipes->first();
    // Reads at most five records. With fewer teams, the remaining slots stay empty. The cursor is
    // put back on the first record afterwards.
    for (int k = 0; k < 5 && !equipes->eof(); ++k, equipes->next())
        v.teams[k] = {equipes->asString(QStringLiteral("Nom")), equipes->asString(QStringLiteral("Division")),
                      equipes->asString(QStringLiteral("Entraineur"))};
    equipes->first();
    return v;
}

WizardProblem checkWizardPage(int page, const WizardValues &v)
{
    // Page 3 first applies the accounts rule, then requires every balance to be readable. The
    // first failure wins.
    if (page == 3) {
        const AccountProblem p = checkWizardAccounts(v.accounts(), v.balances);
        if (!p.ok()) {
            QString focus;
            // Name problems point at the account's name field, too many cash accounts point at its
            // cash flag, and every other kind points at its balance.
            switch (p.kind) {
            case AccountProblem::Kind::CashWithoutName:
            case AccountProblem::Kind::SameName:
                focus = QStringLiteral("Compte %1").arg(p.account);
                break;
            case AccountProblem::Kind::TooManyCash:
                focus = QStringLiteral("cash:%1").arg(p.account);
                break;
            default:
                focus = QStringLiteral("balance:%1").arg(p.account);
                break;
            }
            return {p.message, focus};
        }
        for (int k = 0; k < 5; ++k) {
            if (!parseAmount(v.balances[k]))
                return {badAmountMessage(v.balances[k]), QStringLiteral("balance:%1").arg(k + 1)};
        }
    }
    // Fields are checked in list order. Only the first unreadable amount or percentage is
    // reported.
    for (const WizardField &f : wizardFields(page)) {
        const QString text = v.text(f.field);
        if (f.kind == WizardKind::Amount && !parseAmount(text))
            return {badAmountMessage(text), f.field};
        if (f.kind == WizardKind::Percent && !parsePercent(text))
            return {badPercentMessage(text), f.field};
    }
    return {};
}

void setAccountRenamer(AccountRenamer r)
{
    renamer() = std::move(r);
}

// Slot 0 stays empty, so indexes 1 to 5 match the field numbers.
std::array<QString, 6> storedAccountNames(const data::Table &param)
{
    std::array<QString, 6> names;
    for (int k = 1; k <= 5; ++k)
        names[k] = param.asString(QStringLiteral("Compte %1").arg(k)).trimmed();
    return names;
}

void renameAccounts(data::ModuleData &md, const std::array<QString, 6> &before,
                    const std::array<QString, 6> &after)
{
    // A slot that was empty before has its target reset to empty, so naming a new account is not a
    // rename. A name that was cleared still counts as renamed, to an empty name. For example,
    // before[2] "Caisse" and after[2] "Caisse club" makes renamed true.
    std::array<QString, 6> to = after;
    bool renamed = false;
    for (int k = 1; k <= 5; ++k) {
        if (before[k].isEmpty())
            to[k] = before[k];
        renamed = renamed || before[k] != to[k];
    }
    // With no renamer installed, names change on the settings only.
    if (renamed && renamer())
        renamer()(md, before, to);
}

void writeWizard(data::ModuleData &md, const WizardValues &v, bool endFirstRun)
{
    // Every page is checked again, so that a value that cannot be read stops
    // the writing before anything is written.
    for (int page = 1; page <= 5; ++page) {
        const WizardProblem p = checkWizardPage(page, v);
        if (!p.ok())
            throw data::StoreError(data::StoreError::Kind::General, p.message);
    }
    // Accounts are written from this result, not from the typed rows.
    const AccountRows written = accountsAsWritten(v.accounts());

    data::Session::Transaction transaction(md.session());
    {
        OpenedTable param(md.table(QStringLiteral("Param")));
        CancelOnFailure cancel(*param);
        param->first();
        // With no settings record yet, one is appended; otherwise the first one is edited.
        if (param->eof())
            param->append();
        else
            param->edit();
        if (endFirstRun)
            param->setValue(QStringLiteral("Premiere fois"), false);
        for (int page = 1; page <= 4; ++page) {
            for (const WizardField &f : wizardFields(page)) {
                const QString text = v.text(f.field).trimmed();
                switch (f.kind) {
                case WizardKind::Text:
                    param->setValue(f.field, text.isEmpty() ? QVariant() : QVariant(text));
                    break;
                case WizardKind::Amount:
                    // This dereference and the one below rely on the checks above having passed
                    // for every page.
                    param->setValue(f.field, parseAmount(text)->toDouble());
                    break;
                case WizardKind::Percent:
                    param->setValue(f.field, *parsePercent(text));
                    break;
                }
            }
        }
        // These writes replace the "Compte k" texts already set in the page-3 loop above.
        for (int k = 0; k < 5; ++k) {
            param->setValue(QStringLiteral("Compte %1").arg(k + 1),
                            written[k].name.trimmed().isEmpty() ? QVariant()
                                                                : QVariant(written[k].name.trimmed()));
            param->setValue(QStringLiteral("Typecompte%1").arg(k + 1), written[k].cash);
        }
        param->setValue(QStringLiteral("Logo"), v.logo.isEmpty() ? QVariant() : QVariant(v.logo));
        param->post();
    }

    // Entries of a renamed account follow it, the opening balance included.
    std::array<QString, 6> before, after;
    // Slot 0 of both arrays stays empty, to match renameAccounts' 1-to-5 indexing.
    for (int k = 0; k < 5; ++k) {
        before[k + 1] = v.loadedAccounts[k].trimmed();
        after[k + 1] = written[k].name.trimmed();
    }
    renameAccounts(md, before, after);

    // Opening entries are looked up by the written name, so this runs after renameAccounts. An
    // unnamed account gets no opening entry.
    for (int k = 0; k < 5; ++k) {
        const QString compte = written[k].name.trimmed();
        if (!compte.isEmpty())
            writeOpeningBalance(md, compte, *parseAmount(v.balances[k]));
    }
    writeTeams(md, v.teams);
    transaction.commit();
}

} // namespace corvane::core
