/*
 * Edits a one-column reference table as a list of lines: it loads the first column of each record,
 * splits and checks the edited text, and writes it back in one transaction. saveList first tries
 * changeInPlace, which touches only changed lines. When that hits a duplicate key, it rereads the
 * table and falls back to replaceAll, which empties the table and appends every line. A failure
 * comes back as a ListProblem with the index of the line being written, or -1.
 */
#include "members/ListeReference.h"

#include "data/OpenedTable.h"
#include "data/Session.h"
#include "data/StoreError.h"
#include "data/Table.h"
#include "ui/ListEditor.h"
#include "ui/Posting.h"

#include <algorithm>
#include <vector>

#include <QHash>

namespace corvane::members {

namespace {

// Window titles by component name, built once on first use as a function-local static.
const QHash<QString, QString> &titles()
{
    static const QHash<QString, QString> t{
        {QStringLiteral("NomBanque"), QStringLiteral("Modification de la liste des banques")},
        {QStringLiteral("Divisions"), QStringLiteral("Modification de la liste des divisions")},
        {QStringLiteral("Districts"), QStringLiteral("Modification de la liste des comités")},
        {QStringLiteral("Ligues"), QStringLiteral("Modification de la liste des ligues")},
        {QStringLiteral("ClassementsNom"), QStringLiteral("Modification de la liste des classements")},
        {QStringLiteral("Disponibilites"), QStringLiteral("Modification de la liste des disponibilités")},
        {QStringLiteral("Titres"), QStringLiteral("Modification de la liste des titres")},
        {QStringLiteral("Nationalites"), QStringLiteral("Modification de la liste des nationalités")},
        {QStringLiteral("Grades"), QStringLiteral("Modification de la liste des grades d'arbitre")},
        {QStringLiteral("Surclassements"), QStringLiteral("Modification de la liste des surclassements")},
        {QStringLiteral("Distinctions"), QStringLiteral("Modification de la liste des signes distinctifs")},
        {QStringLiteral("MatCategories"),
         QStringLiteral("Modification de la liste des catégories matériels")},
        {QStringLiteral("MatTypes"), QStringLiteral("Modification de la liste des types de matériels")},
        {QStringLiteral("MatMarques"), QStringLiteral("Modification de la liste des marques")},
        {QStringLiteral("MatCouleurs"), QStringLiteral("Modification de la liste des couleurs")},
        {QStringLiteral("MatTailles"), QStringLiteral("Modification de la liste des tailles")},
    };
    return t;
}

QString stripTrailing(const QString &s)
{
    int n = int(s.size());
    while (n > 0 && s.at(n - 1).isSpace())
        --n;
    return s.left(n);
}

} // namespace

QString listTitle(const data::Table &table)
{
    // The table's component name is tried before its definition's; a name in neither lookup gets
    // the generic title.
    for (const QString &name : {table.componentName(), table.definition().component}) {
        const auto it = titles().constFind(name);
        if (it != titles().constEnd())
            return it.value();
    }
    return QStringLiteral("Modification de la liste");
}

QStringList loadList(data::Table &table)
{
    data::OpenedTable t(&table);
    QStringList lines;
    const int n = t->recordCount();
    lines.reserve(n);
    for (int row = 0; row < n; ++row)
        lines.append(t->valueAt(row, 0).toString());
    return lines;
}

int listFieldSize(const data::Table &table)
{
    const auto &fields = table.definition().fields;
    // The first field's size bounds each line; 0, also for a table without fields, makes checkList
    // skip the length test.
    return fields.isEmpty() ? 0 : fields.first().size;
}

QStringList splitLines(const QString &text)
{
    // A, line break, B with two trailing spaces, line break gives A and B; A followed by two line
    // breaks gives A and an empty line, which checkList refuses. Only one trailing empty line is
    // dropped, so indexes match the editor's lines.
    if (text.isEmpty())
        return {};
    QString t = text;
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    QStringList lines = t.split(QLatin1Char('\n'));
    if (lines.last().isEmpty())
        lines.removeLast();
    for (QString &line : lines)
        line = stripTrailing(line);
    return lines;
}

ListProblem checkList(const QStringList &lines, int size)
{
    // Every line is checked for emptiness before any length, so an empty line is reported even
    // when a too long line comes earlier.
    for (int i = 0; i < lines.size(); ++i) {
        if (lines.at(i).trimmed().isEmpty())
            return {ListProblem::Kind::EmptyLine, i,
                    QStringLiteral("Vous ne pouvez pas mettre d'éléments vides")};
    }
    if (size > 0) {
        for (int i = 0; i < lines.size(); ++i) {
            if (lines.at(i).size() > size)
                return {ListProblem::Kind::TooLong, i,
                        QStringLiteral("La longueur maximum d'un éléments ne peut dépasser ") +
                            QString::number(size)};
        }
    }
    return {};
}

namespace {

// The cursor reads the records again after a rolled-back attempt.
void reread(data::Table &t)
{
    if (t.isEditing())
        t.cancel();
    t.refresh();
}

// Writes only the lines that changed, on the records in their places: a kept
// line is not touched at all. `line` follows the line being written.
void changeInPlace(data::Table &t, const QStringList &before, const QStringList &lines, int &line)
{
    std::vector<data::Table::Bookmark> places;
    // Bookmarks are taken before any write, since removals and appends would shift the record
    // numbers this loop reads by.
    for (int row = 1; row <= before.size(); ++row) {
        t.setRecNo(row);
        places.push_back(t.bookmark());
    }
    data::Session::Transaction tx(*t.session());
    // Before A, B, C and lines A, X: B is rewritten as X, C is removed and nothing is appended.
    // Lines B, A over A, B in a keyed list throw at the first write.
    const int kept = int(std::min(before.size(), lines.size()));
    for (line = 0; line < kept; ++line) {
        if (before.at(line) == lines.at(line))
            continue;
        t.gotoBookmark(places.at(std::size_t(line)));
        t.edit();
        t.setValue(0, lines.at(line));
        t.post();
    }
    for (line = kept; line < before.size(); ++line) {
        t.gotoBookmark(places.at(std::size_t(line)));
        t.remove();
    }
    for (line = kept; line < lines.size(); ++line) {
        t.append();
        t.setValue(0, lines.at(line));
        t.post();
    }
    // Commit is reached only when every write passed; a throw leaves the transaction uncommitted.
    tx.commit();
}

// The whole list written again in the order of the lines: lines swapped in a
// keyed list cannot be changed one by one without a passing duplicate.
void replaceAll(data::Table &t, const QStringList &lines, int &line)
{
    data::Session::Transaction tx(*t.session());
    t.emptyTable();
    for (line = 0; line < lines.size(); ++line) {
        t.append();
        t.setValue(0, lines.at(line));
        t.post();
    }
    tx.commit();
}

} // namespace

ListProblem saveList(data::Table &table, const QStringList &lines)
{
    ListProblem problem = checkList(lines, listFieldSize(table));
    if (!problem.ok())
        return problem;
    // One column only: another column would be lost by a rewrite.
    ui::requireListEditorTable(table);
    data::OpenedTable t(&table);
    // A pending edit is dropped so loadList and the bookmarks see the stored records.
    if (t->isEditing())
        t->cancel();
    const QStringList before = loadList(*t);
    int line = -1;
    try {
        // All or nothing: a refused line must not leave half a list.
        try {
            changeInPlace(*t, before, lines, line);
        } catch (const data::KeyViolation &) {
            reread(*t);
            // A key violation here means the lines themselves repeat a key, and it reaches the
            // outer handler as Duplicate.
            replaceAll(*t, lines, line);
        }
        line = -1;
    } catch (const data::KeyViolation &) {
        // line still holds the index the throwing write was on, so the editor can select that
        // line.
        problem = {ListProblem::Kind::Duplicate, line, ui::duplicateKeyMessage(*t)};
    } catch (const data::StoreError &e) {
        problem = {ListProblem::Kind::StoreFailure, line, e.message()};
    } catch (const data::Aborted &) {
        // A window's rule on the table refused a line; it said why.
        problem = {ListProblem::Kind::StoreFailure, line, QString()};
    }
    if (!problem.ok())
        reread(*t); // the rollback restored the records
    // The cursor ends on the first record whatever the outcome.
    t->first();
    return problem;
}

} // namespace corvane::members
