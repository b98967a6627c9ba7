#pragma once

#include "ui/RecordWindow.h"

#include <QHash>

#include <array>

class QLabel;
class QTabWidget;
class QAbstractButton;

namespace corvane::data {
class ModuleData;
}
namespace corvane::ui {
class FieldComboBox;
class FieldPicture;
} // namespace corvane::ui

namespace corvane::core {

class DossierRulesPage;

// "Paramètrage de Corvane": the settings record, tab by tab, bound to its
// fields. Saving checks the accounts and carries renamed ones into the
// ledgers and members in the same transaction; leaving checks them again.
//   core::TParamForm w(md, this); w.Affiche();
class TParamForm : public ui::RecordWindow {
    Q_OBJECT
public:
    explicit TParamForm(data::ModuleData &md, QWidget *parent = nullptr);

    void Affiche();

    QTabWidget *tabs() const { return tabs_; }
    int comptesTab() const { return comptesTab_; }
    // The control bound to a settings field, and the window's own buttons
    // by name ("EffacerTel", "VilleClub", "MailLigue", "ChargerLogo" …).
    QWidget *control(const QString &field) const { return controls_.value(field); }
    QAbstractButton *button(const QString &name) const;
    QLabel *saisonLabel() const { return saison_; }
    DossierRulesPage *rulesPage() const { return rules_; }

protected:
    void prepare() override;
    void quit() override;
    void reject() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *buildClub();
    QWidget *buildLigue();
    QWidget *buildImpression();
    QWidget *buildComptes();
    QWidget *buildCotisations();
    QWidget *buildLicences();
    QWidget *buildDossiers();
    void rulesChanged();

    QWidget *lineEdit(const QString &field);
    QWidget *withEraser(const QString &field, const QString &name, const QString &hint);
    QWidget *withTownFinder(const QString &codeField, const QString &villeField, const QString &name);
    QAbstractButton *namedButton(QAbstractButton *b, const QString &name);
    void chooseTown(const QString &codeField, const QString &villeField);
    void loadLogo();
    // The accounts' rule; false when it failed (the officer was told).
    bool accountsAccepted();
    // The IBAN's check digits and the BIC's form, before the settings are saved.
    bool bankAccepted();

    data::ModuleData &md_;
    QTabWidget *tabs_;
    int comptesTab_ = 0;
    QLabel *saison_ = nullptr;
    ui::FieldPicture *logo_ = nullptr;
    DossierRulesPage *rules_ = nullptr;
    QHash<QString, QWidget *> controls_;
    QList<ui::FieldComboBox *> lists_;
    std::array<QString, 6> accountsBeforeEdit_;
};

} // namespace corvane::core
