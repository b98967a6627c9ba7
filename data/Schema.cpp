#include "data/Schema.h"

#include "data/Query.h"
#include "data/Session.h"
#include "data/Statement.h"
#include "data/StoreError.h"
#include "data/TableValues.h"
#include "data/tables/TableDefs.h"

#include <QFile>
#include <QSet>

#include <functional>
#include <vector>

namespace corvane::data {

namespace {

QByteArray seedText(const QString &table)
{
    QFile seed(QStringLiteral(":/seed/%1.csv").arg(table));
    if (!seed.exists())
        return {};
    if (!seed.open(QIODevice::ReadOnly))
        throw StoreError(StoreError::Kind::General,
                         QStringLiteral("Impossible de lire les données initiales de « %1 ».").arg(table));
    return seed.readAll();
}

// A seed text read: the stored field names of its first line, then the
// values of each record (blank lines skipped).
struct SeedRows {
    QStringList header;
    QList<QStringList> rows;
};

SeedRows parseSeed(const QByteArray &csv)
{
    SeedRows seed;
    QList<QByteArray> lines = csv.split('\n');
    if (lines.isEmpty())
        return seed;
    seed.header = QString::fromUtf8(lines.takeFirst()).trimmed().split(QLatin1Char(';'));
    for (const QByteArray &line : std::as_const(lines)) {
        const QString text = QString::fromUtf8(line).remove(QLatin1Char('\r'));
        if (!text.trimmed().isEmpty())
            seed.rows.append(text.split(QLatin1Char(';')));
    }
    return seed;
}

// Appends the seed records of `table` whose `field` no record holds yet,
// after the table's own records.
void addMissingSeedRecords(Session &session, const QString &table, const QString &field)
{
    const SeedRows seed = parseSeed(seedText(table));
    const qsizetype column = seed.header.indexOf(field);
    const TableDef def = session.definition(table);
    for (const QStringList &values : seed.rows) {
        if (column < 0 || column >= values.size() ||
            Query(session, table).where(field, values.at(column)).exists())
            continue;
        Record r(def);
        for (qsizetype c = 0; c < seed.header.size() && c < values.size(); ++c)
            r.setValue(seed.header.at(c), values.at(c));
        saveRecord(session, r);
    }
}

// Records that share the key `def` gives their table are told apart before
// the key is put on it: the later ones (in order of entry) take " (2)",
// " (3)", ... after `field`, so that nothing is lost.
void separateSharedKeys(Session &session, const TableDef &def, const QString &field)
{
    const int size = def.field(field).size;
    const auto keyOf = [&](const Record &r) {
        QStringList parts;
        for (const QString &k : def.key)
            parts.append(r.asString(k));
        return parts.join(QChar(0x1f));
    };
    QSet<QString> seen;
    for (Record &r : Query(session, def.name).records()) {
        if (!seen.contains(keyOf(r))) {
            seen.insert(keyOf(r));
            continue;
        }
        const QString base = r.asString(field);
        for (int n = 2; seen.contains(keyOf(r)); ++n) {
            const QString suffix = QStringLiteral(" (%1)").arg(n);
            r.setValue(field, (size > 0 ? base.left(size - int(suffix.size())) : base) + suffix);
        }
        seen.insert(keyOf(r));
        saveRecord(session, r);
    }
}

// Upgrade steps: entry i brings the data from version i + 1 to i + 2.
const std::vector<std::function<void(Session &)>> &upgradeSteps()
{
    const auto addLookupIndexes = [](Session &session) {
        for (const TableDef &def : allTableDefs())
            session.addLookupIndexes(def);
    };
    static const std::vector<std::function<void(Session &)>> steps{
        // 1 -> 2: the fields searched at each start get their index.
        addLookupIndexes,
        // 2 -> 3: the ledgers' entries are found by their number.
        addLookupIndexes,
        // 3 -> 4: the accounting categories the program writes itself exist
        // in every club, as in a new one.
        [](Session &session) {
            addMissingSeedRecords(session, QStringLiteral("Postes"), QStringLiteral("Poste"));
        },
        // 4 -> 5: the ledgers are added up by category.
        addLookupIndexes,
        // 5 -> 6: an item of the register is named by its six naming
        // fields and a supplier by its name; the loans and the data import
        // find them by these keys.
        [](Session &session) {
            for (const TableDef &def : allTableDefs()) {
                if (def.name != QLatin1String("Materiels") && def.name != QLatin1String("Fournisseurs"))
                    continue;
                if (session.tableExists(def.name) && !session.definition(def.name).keyed()) {
                    separateSharedKeys(session, def, QStringLiteral("Nom"));
                    session.addKey(def);
                }
            }
        },
        // 6 -> 7: the settings hold the club's IBAN and BIC.
        [](Session &session) {
            for (const TableDef &def : allTableDefs()) {
                if (def.name == QLatin1String("Parametr"))
                    session.addFields(def);
            }
        },
        // 7 -> 8: the members' files: the dates of the certificate and of the
        // health questionnaire, the rules per age category (the starting
        // rules of a new club) and the list's result table.
        [](Session &session) {
            for (const TableDef &def : allTableDefs()) {
                if (def.name == QLatin1String("Joueurs") || def.name == QLatin1String("TableListe"))
                    session.addFields(def);
                else if ((def.name == QLatin1String("ReglesDossier") ||
                          def.name == QLatin1String("Dossiers")) &&
                         !session.tableExists(def.name))
                    session.createTable(def);
            }
            addMissingSeedRecords(session, QStringLiteral("ReglesDossier"), QStringLiteral("Categorie"));
        },
    };
    return steps;
}

} // namespace

int loadSeed(Session &session, const QString &table, const QByteArray &csv)
{
    const TableDef def = session.definition(table);
    const SeedRows seed = parseSeed(csv);
    if (seed.header.isEmpty())
        return 0;
    QList<int> fields;
    QStringList cols;
    for (const QString &name : seed.header) {
        const int i = def.fieldIndex(name);
        if (i < 0)
            throw StoreError(
                StoreError::Kind::General,
                QStringLiteral("Données initiales de « %1 » : champ « %2 » inconnu.").arg(table, name));
        fields.append(i);
        cols.append(quoted(def.fields[i].name));
    }
    QStringList marks(fields.size() + 1, QStringLiteral("?"));
    Session::Transaction tx(session);
    Statement insert(session,
                     QStringLiteral("INSERT INTO %1(%2,\"_ordre\") VALUES(%3)")
                         .arg(quoted(def.name), cols.join(QLatin1Char(',')), marks.join(QLatin1Char(','))));
    int count = 0;
    for (const QStringList &values : seed.rows) {
        for (int c = 0; c < fields.size(); ++c)
            insert.bind(c + 1,
                        normaliseValue(def.fields[fields[c]], c < values.size() ? values[c] : QString()));
        insert.bindDouble(int(fields.size()) + 1, ++count);
        insert.exec();
    }
    session.touch(def.name);
    tx.commit();
    session.bumpVersion(def.name);
    return count;
}

void createSchema(Session &session)
{
    Session::Transaction tx(session);
    for (const TableDef &def : allTableDefs()) {
        session.createTable(def);
        const QByteArray seed = seedText(def.name);
        if (!seed.isEmpty())
            loadSeed(session, def.name, seed);
    }
    session.setSchemaVersion(CurrentSchemaVersion);
    tx.commit();
}

void upgradeSchema(Session &session)
{
    const int version = session.schemaVersion();
    if (version > CurrentSchemaVersion)
        throw StoreError(
            StoreError::Kind::NewerVersion,
            QStringLiteral("Ces données ont été enregistrées par une version plus récente de Corvane.\r"
                           "Installez cette version pour les ouvrir."));
    if (version == CurrentSchemaVersion)
        return;
    Session::Transaction tx(session);
    const auto &steps = upgradeSteps();
    for (int v = version; v < CurrentSchemaVersion; ++v) {
        if (v >= 1 && v - 1 < int(steps.size()))
            steps[v - 1](session);
    }
    session.setSchemaVersion(CurrentSchemaVersion);
    tx.commit();
}

} // namespace corvane::data
