/*
 * Adds an address-label button to the member list. The right letter decides the button: 'A'
 * disables it for good, and 'V' only changes its image. counted also disables the button on an
 * empty list. etiquettes fills the label table before it opens the label generator.
 */
#include "members/followup/TFicheListe.h"

#include "letters/TEtiqAdressForm.h"
#include "members/followup/FollowUp.h"
#include "ui/Attempt.h"
#include "ui/Icons.h"

namespace corvane::members {

TFicheListe::TFicheListe(data::ModuleData &md, QChar rights, QChar labelRights, QWidget *parent)
    : FollowUpWindow(md, followup::Liste::Joueurs, rights, parent)
    , labelsAllowed_(labelRights != QLatin1Char('A'))
{
    // Under the view-only right the button shows the view image and still
    // makes the labels: they change nothing in the club's data.
    const bool viewOnly = labelRights == QLatin1Char('V');
    labels_ =
        addToolButton(QStringLiteral("Etiq&uettes"), ui::icon(viewOnly ? ui::Icon::View : ui::Icon::Mail),
                      QStringLiteral("Générer des étiquettes"), Action::Quitter);
    connect(labels_, &QToolButton::clicked, this, &TFicheListe::etiquettes);
}

void TFicheListe::counted(int tab, int count)
{
    FollowUpWindow::counted(tab, count);
    if (labels_)
        labels_->setEnabled(labelsAllowed_ && count > 0);
}

void TFicheListe::etiquettes()
{
    data::Table *t = currentTable();
    // These checks repeat the button's conditions, because etiquettes can also be called without
    // the button.
    if (!labelsAllowed_ || !t || t->recordCount() == 0)
        return;
    // The generator opens only when attempt reports that filling the label table succeeded.
    if (ui::attempt(this, [&] { followup::remplitEtiquettes(modules(), *t); }))
        letters::TEtiqAdressForm(modules(), this).Affiche();
}

} // namespace corvane::members
