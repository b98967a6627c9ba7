#pragma once

#include "ui/ListWindow.h"
#include "ui/RecordWindow.h"
#include "ui/SheetWindow.h"

class QTabWidget;

namespace corvane::competition {

// "Fiche de club" (TEditClub): five tabs of addresses, the league and the
// district, and four teams of the club with their managers.
class TEditClub : public ui::RecordWindow {
    Q_OBJECT
public:
    explicit TEditClub(data::ModuleData &md, QWidget *parent = nullptr);
    QTabWidget *tabs() const { return tabs_; }

protected:
    void newRecord() override;

private:
    QTabWidget *tabs_;
};

// "Fiche de club" under the view-only right (TVisuEditClub).
class TVisuEditClub : public ui::SheetWindow {
    Q_OBJECT
public:
    explicit TVisuEditClub(const data::Table &clubs, QWidget *parent = nullptr);
};

// "Liste des clubs" (TListeClubs), with the import from the federation's list.
class TListeClubs : public ui::ListWindow {
    Q_OBJECT
public:
    TListeClubs(data::ModuleData &md, QChar rights, QWidget *parent = nullptr);
    void Affiche() { showModal(); }
    // "Récupérer": the club import, then the list read again.
    void RecupererClick();

protected:
    void counted(int tab, int count) override;

private:
    QToolButton *recuperer_;
};

ui::ListDescription clubListDescription();

} // namespace corvane::competition
