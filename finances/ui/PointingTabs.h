#pragma once

#include "finances/Reconciliation.h"
#include "outputs/report/Report.h"

#include <QObject>

#include <memory>
#include <optional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace corvane::ui {
class ListWindow;
class TabTools;
} // namespace corvane::ui

namespace corvane::finances {

// The ledger's third tab, " Pointage des écritures ": the entries of one
// account copied as work rows, ticked one by one (a click on the row, the
// space bar, Pointer, Dépointer) or a whole cheque slip at once, each tick
// written into the ledger entry too.
class PointingTab : public QObject {
    Q_OBJECT
public:
    // Adds the tab to the window.
    explicit PointingTab(ui::ListWindow &window);
    int tab() const;
    // Entering the tab: the first account, its rows, the slips offered.
    void enter();
    void counted(int count);

    // The controls, by their names in the program (tests drive them).
    QComboBox *compte() const { return compte_; }         // DBCompte
    QCheckBox *onlyUnpointed() const { return check_; }   // CheckPointer
    QComboBox *slips() const { return slips_; }           // ComboBordereau
    QPushButton *pointer() const { return pointer_; }     // BtnPointer
    QPushButton *depointer() const { return depointer_; } // BtnDepointer
    QPushButton *corriger() const { return corriger_; }   // BtnCorriger
    QPushButton *pointSlip() const { return pointSlip_; } // BtnPointageBordereau

private:
    void rebuild();
    void fillSlips();
    void mark(bool pointed);
    void toggle();
    void correct();
    void pointWholeSlip();

    ui::ListWindow &window_;
    ui::TabTools *tools_;
    QComboBox *compte_;
    QCheckBox *check_;
    QComboBox *slips_;
    QPushButton *pointer_, *depointer_, *corriger_, *pointSlip_;
};

// The ledger's fourth tab, " Etat de rapprochement bancaire ": the entries
// of one account not pointed up to a date, against the bank statement's
// balance, and the verdict; printed as TQRapproche.
class ReconciliationTab : public QObject {
    Q_OBJECT
public:
    explicit ReconciliationTab(ui::ListWindow &window);
    int tab() const;
    void enter();
    void counted(int count);
    // Imprimer on this tab: the statement computed last.
    void print();
    bool printable() const { return statement_.has_value(); }

    QComboBox *compte() const { return compte_; }       // DBCompteRapproch
    QLineEdit *date() const { return date_; }           // EditDate
    QLineEdit *solde() const { return solde_; }         // EditSolde
    QPushButton *calculer() const { return calculer_; } // BtnCalculer
    QLabel *label(const QString &name) const;           // SoldeTheoTXT, PhraseFinaleTXT, ...
    const std::optional<ReconciliationStatement> &statement() const { return statement_; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void inputsChanged();
    void compute();
    void clearResults();
    void writeDateTexts();
    void chooseDate();
    bool inputsGiven() const;

    ui::ListWindow &window_;
    ui::TabTools *tools_;
    QComboBox *compte_;
    QLineEdit *date_;
    QLineEdit *solde_;
    QPushButton *calculer_;
    QLabel *soldeReleve_, *listeNonRapproche_, *totalNonRapproche_, *phraseTheo_, *phraseReel_;
    QLabel *soldeTheo_, *soldeReel_, *soldeFinal_, *verdict_;
    std::optional<ReconciliationStatement> statement_;
};

// Shows or hides the ledger's own buttons (Ajouter, Supprimer, Modifier,
// Exporter, Chercher, Bilan) and Imprimer, as the tabs want them.
void showLedgerButtons(ui::ListWindow &w, bool shown, bool print);

// The printed statement over the work rows.
std::unique_ptr<core::report::Report> makeTQRapproche(data::Table &rows, const ReconciliationStatement &s,
                                                      const QString &dateText);

} // namespace corvane::finances
