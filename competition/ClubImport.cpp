/*
 * Brings clubs from the federation's list into the club directory. loadFederationList replaces the
 * contents of ClubsTotaleTable with the rows of a semicolon-separated text file whose first line
 * names the fields. importDistricts offers the districts to pick from, and federationClubs turns
 * one district's rows into directory records through FromFederation and sorts them. importClubs
 * saves the chosen records, updating a club with the same key when the save reports a key
 * violation. importDoneText reports the resulting count.
 */
#include "competition/ClubImport.h"

#include "competition/Names.h"
#include "data/Session.h"
#include "data/StoreError.h"
#include "data/TableDef.h"

#include <QFile>
#include <QStringDecoder>

#include <algorithm>

namespace corvane::competition {

namespace {

const QString District = QStringLiteral("District");
const QString Nom = QStringLiteral("Nom");
const QString Affiliation = QStringLiteral("Affiliation");
// These fields form the tail of the sort key and are also the fields used to find the already
// stored club after a key violation.
const QStringList ClubKey = {Affiliation, QStringLiteral("Ligue"), District, Nom};

// Field of the club directory ← field of the federation's list.
const std::pair<const char *, const char *> FromFederation[] = {
    {"Affiliation", "Affiliation"},
    {"Ligue", "Ligue"},
    {"District", "District"},
    {"Nom", "Nom"},
    {"Sigle du club", "Couleur"},
    {"Adresse", "Ligne1"},
    {"Adresse2", "Ligne2"},
    {"Code postal", "Code postal"},
    {"Ville", "Ville"},
    {"President", "President"},
    {"PresAdr1", "CorresAdr1"},
    {"PresAdr2", "CorresAdr2"},
    {"PresCP", "CorresCP"},
    {"PresVille", "CorresVille"},
    {"PresTelDom", "Telephone"},
    {"PresTelBur", "CorresTelDom"},
    {"Couleur", "Couleur"},
    {"Correspondant", "Nom correspondant"},
    {"CorresAdr1", "CorresAdr1"},
    {"CorresAdr2", "CorresAdr2"},
    {"CorresCP", "CorresCP"},
    {"CorresVille", "CorresVille"},
    {"CorresTelDom", "CorresTelDom"},
    {"CorresTelBur", "CorresTelBur"},
    {"TerrainNom", "TerrainAdr1"},
    {"TerrainAdr1", "TerrainAdr2"},
    {"TerrainCP", "TerrainCP"},
    {"TerrainVille", "TerrainVille"},
    {"Tresorier", "Tresorier"},
    {"TresorAdr1", "TresorAdr1"},
    {"TresorAdr2", "TresorAdr2"},
    {"TresorCP", "TresorCP"},
    {"TresorVille", "TresorVille"},
    {"TresorTelDom", "TresorTelDom"},
    {"TresorTelBur", "TresorTelBur"},
    {"ClubTel", "Telephone"},
};

// Only fields of the Clubs definition are copied. A value that is blank after trimming is left
// unset rather than stored as an empty string.
data::Record trimmed(data::Session &session, const data::Record &club)
{
    data::Record r(session.definition(Clubs));
    for (const data::FieldDef &f : r.definition().fields) {
        const QString v = club.asString(f.name).trimmed();
        if (!v.isEmpty())
            r.setValue(f.name, v);
    }
    return r;
}

} // namespace

QStringList importDistricts(data::Session &session)
{
    // NoDistrict comes first, then the reference districts in query order, then the federation's
    // extra names sorted case-insensitively. Empty names and duplicates are skipped.
    QStringList d{NoDistrict};
    for (const data::Record &r : data::Query(session, QStringLiteral("Districts")).records())
        d.append(r.asString(Nom));
    // A district of the federation's list missing from the reference list is offered too.
    QStringList more;
    for (const data::Record &r : data::Query(session, ClubsTotaleTable).records()) {
        const QString name = r.asString(District);
        if (!name.isEmpty() && !d.contains(name) && !more.contains(name))
            more.append(name);
    }
    more.sort(Qt::CaseInsensitive);
    return d + more;
}

// Several directory fields can take the same source field; for example, "Sigle du club" and
// "Couleur" both read "Couleur".
std::vector<data::Record> federationClubs(data::Session &session, const QString &district, bool byName)
{
    std::vector<data::Record> clubs;
    for (const data::Record &t : data::Query(session, ClubsTotaleTable).where(District, district).records()) {
        data::Record c(session.definition(Clubs));
        for (const auto &[to, from] : FromFederation)
            c.setValue(QString::fromUtf8(to), t.value(QString::fromUtf8(from)));
        clubs.push_back(std::move(c));
    }
    // Keys compare as string lists in order, so with byName the case-folded name decides first and
    // the ClubKey fields break ties. The stable sort keeps query order for fully equal keys.
    const auto key = [byName](const data::Record &r) {
        QStringList k;
        if (byName)
            k.append(r.asString(Nom).toCaseFolded());
        for (const QString &f : ClubKey)
            k.append(r.asString(f));
        return k;
    };
    std::stable_sort(clubs.begin(), clubs.end(),
                     [&](const data::Record &a, const data::Record &b) { return key(a) < key(b); });
    return clubs;
}

QString importLine(const data::Record &club, bool byName)
{
    // byName puts the name before the affiliation, so the line starts with whatever the list is
    // sorted on.
    return byName ? club.asString(Nom) + QLatin1Char(' ') + club.asString(Affiliation)
                  : club.asString(Affiliation) + QLatin1Char(' ') + club.asString(Nom);
}

ImportCount importClubs(data::Session &session, const std::vector<data::Record> &clubs)
{
    ImportCount count;
    // All saves and updates share one transaction, committed once after the loop.
    data::Session::Transaction tx(session);
    for (const data::Record &club : clubs) {
        data::Record r = trimmed(session, club);
        try {
            // A successful save counts as added. Only a KeyViolation falls through to the update
            // path; any other exception leaves the function.
            data::saveRecord(session, r);
            ++count.added;
            continue;
        } catch (const data::KeyViolation &) {
        }
        data::Query existing(session, Clubs);
        for (const QString &f : ClubKey)
            existing.where(f, r.value(f));
        std::optional<data::Record> found = existing.first();
        if (!found)
            continue; // refused for another reason than this club's key: not counted
        // Each field of the trimmed record is copied onto the stored club before it is saved
        // again.
        for (const data::FieldDef &f : r.definition().fields)
            found->setValue(f.name, r.value(f.name));
        data::saveRecord(session, *found);
        ++count.updated;
    }
    tx.commit();
    return count;
}

QString importDoneText(const ImportCount &count)
{
    // Only a total of exactly 1 takes the singular; 0 uses the plural sentence.
    if (count.total() == 1)
        return QStringLiteral("1 club a été ajouté dans le logiciel");
    return QString::number(count.total()) + QStringLiteral(" clubs ont été ajoutés dans le logiciel");
}

ListLoad loadFederationList(data::Session &session, const QString &path)
{
    ListLoad result;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        result.error = QStringLiteral("Impossible d'ouvrir le fichier « %1 ».").arg(path);
        return result;
    }
    // The whole file is decoded as UTF-8 and decoded again as Latin-1 if any byte sequence is
    // invalid.
    const QByteArray bytes = file.readAll();
    QStringDecoder utf8(QStringDecoder::Utf8);
    QString text = utf8.decode(bytes);
    if (utf8.hasError())
        text = QString::fromLatin1(bytes);
    // Splitting on '\n' leaves any '\r' from CRLF endings, and the later trimmed() calls remove
    // it.
    QStringList lines = text.split(QLatin1Char('\n'));
    const data::TableDef &def = session.definition(ClubsTotaleTable);
    const QStringList header =
        lines.isEmpty() ? QStringList() : lines.takeFirst().trimmed().split(QLatin1Char(';'));
    std::vector<std::pair<int, QString>> columns; // column → field
    // Header names match fields case-insensitively. Unmatched columns are ignored, and if two
    // columns name one field, the later non-empty value wins.
    for (int c = 0; c < header.size(); ++c) {
        const QString name = header.at(c).trimmed();
        for (const data::FieldDef &f : def.fields)
            if (f.name.compare(name, Qt::CaseInsensitive) == 0)
                columns.emplace_back(c, f.name);
    }
    const auto has = [&](const QString &field) {
        return std::any_of(columns.begin(), columns.end(), [&](const auto &c) { return c.second == field; });
    };
    // This check runs before the transaction, so a file without Nom or District leaves the
    // previous list untouched.
    if (!has(Nom) || !has(District)) {
        result.error =
            QStringLiteral("Le fichier « %1 » n'est pas une liste de clubs : sa première ligne doit "
                           "nommer les champs, dont « Nom » et « District », séparés par des « ; ».")
                .arg(path);
        return result;
    }
    data::Session::Transaction tx(session);
    // Old rows are removed in the same transaction as the new inserts.
    for (const data::Record &old : data::Query(session, ClubsTotaleTable).records())
        data::removeRecord(session, old);
    for (const QString &line : lines) {
        if (line.trimmed().isEmpty())
            continue;
        const QStringList values = line.trimmed().split(QLatin1Char(';'));
        data::Record r(def);
        // A line with fewer values than the header leaves its missing fields unset. result.clubs
        // counts every non-blank line saved.
        for (const auto &[c, field] : columns)
            if (c < values.size() && !values.at(c).trimmed().isEmpty())
                r.setValue(field, values.at(c).trimmed());
        data::saveRecord(session, r);
        ++result.clubs;
    }
    tx.commit();
    return result;
}

} // namespace corvane::competition
