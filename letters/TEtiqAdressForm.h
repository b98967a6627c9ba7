#pragma once

#include "outputs/labels/LabelSheet.h"

#include <QDialog>

class QCheckBox;
class QLabel;
class QSpinBox;

namespace corvane::data {
class ModuleData;
}

namespace corvane::letters {

// The label generator (TEtiqAdressForm): prints the labels its caller put in
// `Etiquettes` on a sheet of self-adhesive labels laid out by its settings,
// or saves them as PDF; the table is emptied when it closes.
class TEtiqAdressForm : public QDialog {
    Q_OBJECT
public:
    explicit TEtiqAdressForm(data::ModuleData &md, QWidget *parent = nullptr);
    int Affiche();

    core::labels::LabelSheet sheet() const;
    core::labels::LabelFonts fonts() const;
    // The labels of `Etiquettes`, in table order.
    std::vector<core::labels::LabelAddress> labels() const;

    // "Imprimer": the labels through the common print step.
    void imprimer();
    // "Enregistrer en PDF": the labels written to a PDF file the officer names.
    void enregistrerPdf();

    QSpinBox *across() const { return across_; }
    QSpinBox *down() const { return down_; }
    QSpinBox *count() const { return count_; }
    QCheckBox *fullPage() const { return full_; }
    QLabel *perPage() const { return perPage_; }

protected:
    void done(int result) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void sheetChanged();
    void chooseFont(int line);

    data::ModuleData &md_;
    QSpinBox *across_, *down_, *topBottom_, *leftRight_, *hSpacing_, *vSpacing_, *count_;
    QCheckBox *full_;
    QLabel *perPage_;
    QLabel *preview_[5];
};

} // namespace corvane::letters
