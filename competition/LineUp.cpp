/*
 * Holds the candidate rows of one convocation's line-up and keeps them in step with the fourteen
 * positions stored in the current convocation record. open sets the team and categories and then
 * fills the rows; fill selects the members and calls mark, which reads the positions back into
 * each row's convoked and present flags. place and remove change one position, mark the rows
 * again, then write presence and licences through storeInto and post, so the record is saved after
 * each change. togglePresence changes only the rows, until the next store.
 */
#include "competition/LineUp.h"

#include "competition/Names.h"
#include "data/Query.h"
#include "data/Session.h"
#include "data/Table.h"

#include <QRegularExpression>

namespace corvane::competition {

namespace {

// These build the field names of position k: J(3) is "J3", L(3) is "L3" and Pres(3) is "Pres3".
QString J(int k)
{
    return QStringLiteral("J%1").arg(k);
}
QString L(int k)
{
    return QStringLiteral("L%1").arg(k);
}
QString Pres(int k)
{
    return QStringLiteral("Pres%1").arg(k);
}

} // namespace

LineUp::LineUp(data::Session &session, data::Table &convocs)
    : session_(session)
    , convocs_(convocs)
{}

void LineUp::open(const QString &team, const QString &category)
{
    team_ = team;
    category_ = category;
    // Computed once at opening; fill with CategoryAndBelow reuses it.
    below_ = categoryBefore(session_, category);
    fill(Filling::Team);
}

void LineUp::fill(Filling filling)
{
    filling_ = filling;
    // The rows are rebuilt from scratch, so a presence toggled but not stored is lost on each
    // fill.
    rows_.clear();
    const QString Categorie = QStringLiteral("Categorie");
    for (const data::Record &m : data::Query(session_, Joueurs).records()) {
        if (m.asBool(QStringLiteral("Suspension")))
            continue;
        bool listed = false;
        switch (filling) {
        case Filling::Team:
            listed = m.asString(QStringLiteral("Equipe")) == team_;
            break;
        case Filling::Category:
            listed = m.asString(Categorie) == category_;
            break;
        case Filling::CategoryAndBelow:
            listed =
                m.asString(Categorie) == category_ || (!below_.isEmpty() && m.asString(Categorie) == below_);
            break;
        }
        if (listed)
            rows_.push_back(
                {false, false,
                 m.asString(QStringLiteral("Nom")) + QLatin1Char(' ') + m.asString(QStringLiteral("Prenom")),
                 m.asString(QStringLiteral("Num license"))});
    }
    mark();
}

QString LineUp::listText() const
{
    // The Team case breaks out of the switch to the team sentence that follows it.
    switch (filling_) {
    case Filling::Category:
        return QStringLiteral("Seuls les joueurs de la catégorie ") + category_ +
               QStringLiteral(" apparaissent dans cette liste");
    case Filling::CategoryAndBelow:
        return QStringLiteral("Seuls les joueurs des catégories ") + below_ + QStringLiteral(" et ") +
               category_ + QStringLiteral(" apparaissent dans cette liste");
    case Filling::Team:
        break;
    }
    return QStringLiteral("Seuls les joueurs de l'équipe ") + team_ +
           QStringLiteral(" apparaissent dans cette liste");
}

QString LineUp::positionName(int k) const
{
    return convocs_.asString(J(k));
}

void LineUp::mark()
{
    for (Row &r : rows_) {
        r.convoked = false;
        for (int k = 1; k <= Positions; ++k) {
            // Empty names never match, so an empty position marks no row.
            if (!r.name.isEmpty() && positionName(k) == r.name) {
                r.convoked = true;
                // Presence is only ever set here, never cleared, so a presence toggled in memory
                // survives a new mark.
                if (convocs_.asBool(Pres(k)))
                    r.present = true;
            }
        }
    }
}

bool LineUp::canPlace(int row) const
{
    // Rows out of range and rows already called are refused, so one member cannot hold two
    // positions.
    return row >= 0 && row < int(rows_.size()) && !rows_.at(std::size_t(row)).name.isEmpty() &&
           !rows_.at(std::size_t(row)).convoked;
}

bool LineUp::place(int row, int k)
{
    if (!canPlace(row) || k < 1 || k > Positions)
        return false;
    if (!convocs_.isEditing())
        convocs_.edit();
    // Overwriting Jk frees the previous occupant: after mark, its row no longer matches any
    // position and loses its convoked flag.
    convocs_.setValue(J(k), rows_.at(std::size_t(row)).name);
    convocs_.clear(L(k));
    convocs_.setValue(Pres(k), false);
    // mark must run before storeInto, because it makes the new row convoked; storeInto then writes
    // that row's licence into Lk instead of leaving it cleared.
    mark();
    storeInto();
    convocs_.post();
    return true;
}

bool LineUp::remove(int k)
{
    // An empty position returns false without putting the record in editing.
    if (k < 1 || k > Positions || positionName(k).isEmpty())
        return false;
    if (!convocs_.isEditing())
        convocs_.edit();
    convocs_.clear(J(k));
    convocs_.clear(L(k));
    convocs_.setValue(Pres(k), false);
    mark();
    storeInto();
    convocs_.post();
    return true;
}

void LineUp::togglePresence(int row)
{
    if (row < 0 || row >= int(rows_.size()) || rows_.at(std::size_t(row)).name.isEmpty())
        return;
    Row &r = rows_[std::size_t(row)];
    // Only the row changes; the record sees it at the next place, remove or store.
    r.present = !r.present;
}

void LineUp::store()
{
    if (!convocs_.isEditing())
        convocs_.edit();
    storeInto();
    convocs_.post();
}

void LineUp::storeInto()
{
    for (const Row &r : rows_) {
        for (int k = 1; k <= Positions; ++k) {
            // Only positions holding a listed row's name are written, so a position whose member
            // is outside the current filling keeps its stored presence and licence.
            if (r.name.isEmpty() || convocs_.asString(J(k)) != r.name)
                continue;
            convocs_.setValue(Pres(k), r.present);
            if (r.convoked)
                convocs_.setValue(L(k), r.licence);
            else
                convocs_.clear(L(k));
        }
    }
}

QStringList LineUp::convokedNames() const
{
    QStringList names;
    for (const Row &r : rows_)
        if (r.convoked)
            names.append(r.name);
    return names;
}

QString categoryBefore(data::Session &session, const QString &category)
{
    // The men's table is searched first, so a name present in both tables gets its previous men's
    // category.
    for (const QString &table : {QStringLiteral("CategorieH"), QStringLiteral("CategorieF")}) {
        QString previous;
        for (const data::Record &c : data::Query(session, table).records()) {
            const QString name = c.asString(QStringLiteral("Nom"));
            // The first category of a table has no previous one, so the search goes on to the next
            // table and ends empty. For example, with U13 then U15 in the men's table, "U15" gives
            // "U13".
            if (name == category && !previous.isEmpty())
                return previous;
            previous = name;
        }
    }
    return {};
}

QString lineUpFileBase(const QString &team, const QDate &match)
{
    const QString date =
        match.isValid() ? match.toString(QStringLiteral("dd-MM-yyyy")) : QStringLiteral("--");
    QString name = team.trimmed() + QLatin1Char('-') + date;
    // Backslash, slash, colon, star, question mark, double quote, angle brackets, bar and control
    // characters are each replaced by "_".
    static const QRegularExpression forbidden(QStringLiteral("[\\\\/:*?\"<>|\\x00-\\x1f]"));
    name.replace(forbidden, QStringLiteral("_"));
    return name;
}

} // namespace corvane::competition
