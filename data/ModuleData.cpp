/*
 * Builds one table object for each table definition, and a lookup that reaches each of them by
 * table name or component name in any case. Two more tables, Depuis and Vers, start with no table
 * name; a caller points them at a source and a destination before asking for a bulk copy between
 * them. A second, fixed map gives, for a component name, the message and the handler name reported
 * when a new record cannot be posted.
 */
#include "data/ModuleData.h"

#include "data/Session.h"
#include "data/StoreError.h"
#include "data/tables/TableDefs.h"

#include <array>
#include <vector>

namespace corvane::data {

namespace {

// One handler name and one message are shared by every component in the list.
struct PostErrorBinding {
    const char *handler;
    const char *message;
    std::vector<const char *> components;
};

// Built once on first use as a function-local static; the array is fixed at six entries.
const std::array<PostErrorBinding, 6> &postErrorBindings()
{
    static const std::array<PostErrorBinding, 6> bindings{{
        {"CodepostauxPostError",
         "Impossible de valider ce nouvel\renregistrement, car il existe déjà  !",
         {"Codepostaux", "Divisions", "Equipes", "Bureau", "Locaux", "Cles", "Droits", "Profil", "Courriers",
          "Modeles", "Adresses", "Convocs", "Distinctions", "NomBanque", "CategorieF", "CategorieH",
          "MatTailles"}},
        {"JoueursPostError",
         "Impossible de valider ce nouveau\rjoueur, car il existe déjà  !",
         {"Joueurs", "SimuJoueurs"}},
        {"RecettesPostError",
         "Impossible de valider cette nouvelle\rrecette, car elle existe déjà  !",
         {"Recettes", "Rapproche"}},
        {"DepensesPostError",
         "Impossible de valider cette nouvelle\rdépense, car elle existe déjà  !",
         {"Depenses"}},
        {"ClubsPostError", "Impossible de valider ce nouveau\rclub, car il existe déjà  !", {"Clubs"}},
        {"DettesPostError",
         "Impossible de valider cette nouvelle\rdette, car elle existe déjà  !",
         {"Dettes"}},
    }};
    return bindings;
}

// Scans the bindings in order and returns the first one whose list contains the component,
// compared case-insensitively; returns nullptr when none matches.
const PostErrorBinding *bindingOf(const QString &component)
{
    for (const PostErrorBinding &b : postErrorBindings()) {
        for (const char *c : b.components) {
            if (component.compare(QLatin1String(c), Qt::CaseInsensitive) == 0)
                return &b;
        }
    }
    return nullptr;
}

} // namespace

// Creates the private Parametres only on the first call; later calls keep the existing object.
void ModuleData::keepOwnSettings()
{
    if (!own_)
        own_ = std::make_unique<Parametres>();
}

ModuleData::ModuleData(Session &session, QObject *parent)
    : QObject(parent)
    , session_(session)
{
    setObjectName(QStringLiteral("ModuleData"));
    for (const TableDef &def : allTableDefs()) {
        auto *t = new Table(&session_, def.name, def.component, this);
        tables_.append(t);
        // Keys are stored lowercased, so find matches the table name or the component name
        // whatever its case.
        byName_.insert(def.component.toLower(), t);
        byName_.insert(def.name.toLower(), t);
    }
    // Depuis and Vers start with no table name, and tranferts refuses to run until both have been
    // given one.
    depuis_ = new Table(&session_, {}, QStringLiteral("Depuis"), this);
    vers_ = new Table(&session_, {}, QStringLiteral("Vers"), this);
    byName_.insert(QStringLiteral("depuis"), depuis_);
    byName_.insert(QStringLiteral("vers"), vers_);
}

Table *ModuleData::find(const QString &name) const
{
    // A null result is the normal answer here for an unknown name; table() turns it into a
    // ProgrammingError.
    return byName_.value(name.toLower(), nullptr);
}

Table *ModuleData::table(const QString &name) const
{
    Table *t = find(name);
    if (!t)
        throw ProgrammingError(QStringLiteral("Le module de données n'a pas de table « %1 ».").arg(name));
    return t;
}

BulkCopyResult ModuleData::tranferts(BulkMode mode, const QString &problemsTable)
{
    // Both ends are checked before any copy starts, so bulkCopy never receives an empty table
    // name.
    if (depuis_->tableName().isEmpty() || vers_->tableName().isEmpty())
        throw ProgrammingError(
            QStringLiteral("Copie de table : la table source ou destination n'est pas désignée."));
    return bulkCopy(session_, depuis_->tableName(), vers_->tableName(), mode, problemsTable);
}

QString ModuleData::postErrorMessage(const QString &componentName)
{
    const PostErrorBinding *b = bindingOf(componentName);
    // Messages hold accented text and are decoded as UTF-8, while handler names are read as
    // Latin-1; an unknown component gives an empty string in both methods.
    return b ? QString::fromUtf8(b->message) : QString();
}

QString ModuleData::postErrorHandler(const QString &componentName)
{
    const PostErrorBinding *b = bindingOf(componentName);
    return b ? QString::fromLatin1(b->handler) : QString();
}

void ModuleData::closeAll()
{
    for (Table *t : std::as_const(tables_))
        t->close();
    // Depuis and Vers are not in tables_, so they are closed separately after the loop.
    depuis_->close();
    vers_->close();
}

} // namespace corvane::data
