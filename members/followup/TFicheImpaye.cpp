/*
 * Adds three letter buttons to the unpaid list. Each button prints a reminder letter of its kind
 * for the selected row, together with a payment QR code for the remaining due. counted keeps the
 * buttons enabled only while the list has rows.
 */
#include "members/followup/TFicheImpaye.h"

#include "data/Parametres.h"
#include "members/followup/FollowUpReports.h"
#include "members/followup/PaymentQr.h"
#include "outputs/report/PrintStep.h"
#include "ui/Attempt.h"

namespace corvane::members {

using namespace followup;

TFicheImpaye::TFicheImpaye(data::ModuleData &md, QChar rights, QWidget *parent)
    : FollowUpWindow(md, Liste::Impayes, rights, parent)
{
    const struct {
        Relance sorte;
        const char *text;
        const char *hint;
    } letters[] = {
        {Relance::Relancer, "&Relancer", "Imprimer une lettre de relance pour le joueur sélectionné"},
        {Relance::Avertir, "A&vertir", "Imprimer une lettre d'avertissement pour le joueur sélectionné"},
        {Relance::MettreEnDemeure, "Mettre en &demeure",
         "Imprimer une mise en demeure pour le joueur sélectionné"}};
    for (const auto &l : letters) {
        QToolButton *b = addToolButton(QString::fromUtf8(l.text), ui::icon(ui::Icon::Mail),
                                       QString::fromUtf8(l.hint), Action::Quitter);
        const Relance sorte = l.sorte;
        // `sorte` is copied into the lambda; `l` is only a reference to the loop element.
        connect(b, &QToolButton::clicked, this, [this, sorte] { imprimeLettre(sorte); });
        // The array is indexed by the enumerator's value, 0 to 2, and letterButton reads it the
        // same way.
        letters_[int(sorte)] = b;
    }
}

void TFicheImpaye::counted(int tab, int count)
{
    FollowUpWindow::counted(tab, count);
    // A letter needs a member: none is printed from an empty list.
    for (QToolButton *b : letters_) {
        // Slots that hold no button are skipped.
        if (b)
            b->setEnabled(count > 0);
    }
}

void TFicheImpaye::imprimeLettre(Relance sorte)
{
    data::Table &t = *currentTable();
    // An empty list prints nothing and shows no message.
    if (t.recordCount() == 0)
        return;
    ui::attempt(this, [&] {
        const data::Parametres &p = data::parametres();
        const LettreRelance lettre = lettreRelance(t, sorte, p, QDate::currentDate());
        // The QR amount is read from the same field as the letter's remaining due. When the
        // payload is refused, a null image goes to the report.
        const QImage code = qrImage(epcPayload(p.bic, p.proprietaire, p.iban,
                                               t.asMoney(QStringLiteral("Restant du")), lettre.remise));
        auto report = makeTQRelance(lettre, code, p);
        core::report::printReport(*report, p, this);
    });
}

} // namespace corvane::members
