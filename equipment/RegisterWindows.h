#pragma once

#include "ui/ListWindow.h"
#include "ui/RecordWindow.h"
#include "ui/SheetWindow.h"

#include <QUrl>

class QLabel;

namespace corvane::equipment {

// The record window of an item of the register (TEditMateriel): its
// characteristics chosen from the equipment lists, its stocks and its
// photo, read from the equipment photo folder by its designation. The
// quantity on loan is the loans' to say: it is shown, not typed.
class TEditMateriel : public ui::RecordWindow {
    Q_OBJECT
public:
    explicit TEditMateriel(data::ModuleData &md, QWidget *parent = nullptr);

    QLabel *photo() const { return photo_; }
    QLabel *photoHint() const { return hint_; }
    QLabel *photoFileName() const { return hintName_; }
    // "Imprimer": the record sheet with the photo shown.
    void print();

protected:
    void prepare() override;
    void currentRecordChanged() override { loadPhoto(); }
    void tableStateChanged(data::Table::State state) override;

private:
    void loadPhoto();

    QLabel *photo_;
    QLabel *hint_;
    QLabel *hintName_;
    QImage image_;
};

// The read-only sheet of an item (TVisuEditMateriel).
class TVisuEditMateriel : public ui::SheetWindow {
    Q_OBJECT
public:
    explicit TVisuEditMateriel(const data::Table &materiels, QWidget *parent = nullptr);
};

// The register (TListeMateriels).
class TListeMateriels : public ui::ListWindow {
    Q_OBJECT
public:
    TListeMateriels(data::ModuleData &md, QChar rights, QWidget *parent = nullptr);
    void Affiche() { showModal(); }
};

// The record window of a supplier (TEditFournisseur): his address with the
// postal-code finder, his telephones each with its erase button, his e-mail
// with a button that writes to him, and his terms.
class TEditFournisseur : public ui::RecordWindow {
    Q_OBJECT
public:
    explicit TEditFournisseur(data::ModuleData &md, QWidget *parent = nullptr);
    // The e-mail button: a new message to the supplier; false when he has no address.
    bool writeMail();

protected:
    void prepare() override;
};

// The read-only sheet of a supplier (TVisuEditFournisseur).
class TVisuEditFournisseur : public ui::SheetWindow {
    Q_OBJECT
public:
    explicit TVisuEditFournisseur(const data::Table &fournisseurs, QWidget *parent = nullptr);
};

// The suppliers (TListeFournisseurs).
class TListeFournisseurs : public ui::ListWindow {
    Q_OBJECT
public:
    TListeFournisseurs(data::ModuleData &md, QChar rights, QWidget *parent = nullptr);
    void Affiche() { showModal(); }
};

ui::ListDescription materielListDescription();
ui::ListDescription fournisseurListDescription();

// The mail address a supplier's e-mail button opens.
QUrl mailUrl(const QString &address);

} // namespace corvane::equipment
