#pragma once

#include "data/ReglesDossier.h"

#include <QWidget>

class QTableWidget;

namespace corvane::core {

// The rules of the members' files, one line per age category: which pieces
// are asked for, how many seasons a certificate covers and when the health
// questionnaire is asked. Every cell is reached with Tab; a tick toggles
// with the space bar.
class DossierRulesPage : public QWidget {
    Q_OBJECT
public:
    explicit DossierRulesPage(QWidget *parent = nullptr);

    // Shows `regles` (the categories in their order) without telling changed().
    void setRules(const QList<data::RegleDossier> &regles);
    QList<data::RegleDossier> rules() const;
    QTableWidget *grid() const { return grid_; }

    // The column of each setting, after the category's name.
    enum Column {
        Categorie,
        Certificat,
        Validite,
        Questionnaire,
        Autorisation,
        Cotisation,
        Licence,
        Photo,
        Count
    };

signals:
    void changed();

private:
    void tick(int row, int column, bool on);
    bool ticked(int row, int column) const;

    QTableWidget *grid_;
    bool filling_ = false;
};

} // namespace corvane::core
