#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

#include <vector>

namespace corvane::data {
class Session;
class Table;
} // namespace corvane::data

namespace corvane::competition {

// The line-up of one convocation (TEditConvocIndiv) without its window: the
// members that may be called, fourteen positions held in the convocation's
// J1 … J14, who was present at the last training (Pres1 … Pres14) and the
// licences of those called (L1 … L14). Works on the current record of the
// convocations' cursor; every change is posted at once.
class LineUp {
public:
    static constexpr int Positions = 14;

    struct Row {
        bool convoked = false;
        bool present = false;
        QString name; // "Nom Prenom", as stored in Jk
        QString licence;
    };
    enum class Filling { Team, Category, CategoryAndBelow };

    LineUp(data::Session &session, data::Table &convocs);

    // Opening: the convocation's team and category, the category below it
    // (the one before it in its table; empty for the first), then the rows
    // of the team.
    void open(const QString &team, const QString &category);
    QString team() const { return team_; }
    QString category() const { return category_; }
    QString categoryBelow() const { return below_; }

    // The rows of the team, the category, or the category and the one below;
    // suspended members are never listed. Marks the rows afterwards.
    void fill(Filling filling);
    Filling filling() const { return filling_; }
    // What the rows show ("Seuls les joueurs de l'équipe U15 apparaissent
    // dans cette liste").
    QString listText() const;
    const std::vector<Row> &rows() const { return rows_; }

    // The name on position k (1 … 14).
    QString positionName(int k) const;

    // A row can be placed when it holds a member who is not yet called.
    bool canPlace(int row) const;
    // Places the member of `row` on position k: a member already there
    // becomes free again, the position takes the new member's name and
    // licence. False (nothing changes) when the row cannot be placed.
    bool place(int row, int k);
    // Empties position k; false when it was empty.
    bool remove(int k);
    // Marks or unmarks a row as present at the last training; stored with
    // the next change or store().
    void togglePresence(int row);
    // Writes presence and licence of every called member of the rows
    // (MAJdonnees).
    void store();

    // Column 0 of the rows from the positions, column 1 from the stored
    // presence (MiseAjourLigne).
    void mark();
    // The names of the called rows, in row order.
    QStringList convokedNames() const;

private:
    void storeInto();

    data::Session &session_;
    data::Table &convocs_;
    QString team_, category_, below_;
    Filling filling_ = Filling::Team;
    std::vector<Row> rows_;
};

// Where each position stands in the formation, as the workbook lays it:
// the sheet row (1-based) and column (0-based: F = 5, I = 8, L = 11) of its
// number; the name is right of the number, the licence under the name.
struct FormationPlace {
    int position;
    int row;
    int column;
};
inline constexpr FormationPlace Formation[LineUp::Positions] = {
    {1, 4, 8},    {2, 9, 5},  {4, 9, 8},  {3, 9, 11},   {5, 12, 8},  {8, 15, 5},  {6, 15, 8},
    {10, 15, 11}, {7, 18, 5}, {9, 18, 8}, {11, 18, 11}, {12, 24, 5}, {13, 27, 5}, {14, 30, 5}};

// The category just before `category` in the men's table, else in the
// women's; empty when it is the first of its table or unknown.
QString categoryBefore(data::Session &session, const QString &category);

// The line-up workbook's name without extension: the team, "-", the day,
// month and four-digit year of the match joined by "-" ("U15-05-10-2024");
// three hyphens without a date. Characters a file name cannot hold become
// "_".
QString lineUpFileBase(const QString &team, const QDate &match);

} // namespace corvane::competition
