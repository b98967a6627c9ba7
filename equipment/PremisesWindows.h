#pragma once

#include "ui/MasterDetailWindow.h"
#include "ui/RecordWindow.h"
#include "ui/SheetWindow.h"

namespace corvane::equipment {

// The record window of a premises (TEditLocaux). A new reference given to a
// premises is given to its keys in the same transaction.
class TEditLocaux : public ui::RecordWindow {
    Q_OBJECT
public:
    explicit TEditLocaux(data::ModuleData &md, QWidget *parent = nullptr);

protected:
    void prepare() override;
    void newRecord() override;

private:
    data::ModuleData &md_;
    QString localBeforeEdit_;
};

// The record window of a handing-over of keys (TEditCle), on the keys of
// the current premises.
class TEditCle : public ui::RecordWindow {
    Q_OBJECT
public:
    explicit TEditCle(data::ModuleData &md, QWidget *parent = nullptr);
    // "Imprimer": the key sheet of the record shown.
    void print();

protected:
    void prepare() override;
    void newRecord() override;
};

class TVisuEditLocal : public ui::SheetWindow {
    Q_OBJECT
public:
    explicit TVisuEditLocal(const data::Table &locaux, QWidget *parent = nullptr);
};

class TVisuEditCle : public ui::SheetWindow {
    Q_OBJECT
public:
    explicit TVisuEditCle(const data::Table &cles, QWidget *parent = nullptr);
};

// The premises above and the keys of the current one below (TListeLocaux).
// After every change of either list the keys handed over are checked
// against the premises' total, which the user may have corrected.
class TListeLocaux : public ui::MasterDetailWindow {
    Q_OBJECT
public:
    TListeLocaux(data::ModuleData &md, QChar rights, QWidget *parent = nullptr);
    void Affiche() { showModal(); }
    // RecompteLesCles: asks to correct the total when more keys are handed
    // over than it says.
    void RecompteLesCles();

protected:
    void addRecord() override;
    void modifyRecord() override;
    void deleteRecord() override;
};

ui::ListDescription localListDescription();

} // namespace corvane::equipment
