#pragma once

#include "ui/ListWindow.h"

#include <QDateTime>

class QComboBox;

namespace corvane::data {
class ModuleData;
}

namespace corvane::members {

// "Anniversaires": every member, those who left included, with birth date,
// age, month and zodiac sign, filtered by month or by sign (choosing one
// puts the other back on "<Tous>"); printed and exported to a workbook. A
// click on a column title sorts on it, a second click the other way.
class TAnniversaireForm : public ui::ListWindow {
    Q_OBJECT
public:
    TAnniversaireForm(data::ModuleData &md, QWidget *parent = nullptr);

    // Builds the list of every member and shows the window modally; the
    // list is emptied when it closes.
    void Affiche();

    void choisitMois(const QString &mois);
    void choisitSigne(const QString &signe);
    QComboBox *moisBox() const { return mois_; }
    QComboBox *signeBox() const { return signe_; }
    // The moment ages are counted to (now, unless a test fixes it).
    void setMaintenant(const QDateTime &now) { now_ = now; }
    // Fills `Anniversaires` for the choices and gives the caption.
    void construit();

    // However the window closes, the work table is left empty.
    void done(int result) override;

private:
    QComboBox *mois_;
    QComboBox *signe_;
    QString filtreTexte_;
    QDateTime now_;
};

} // namespace corvane::members
