/*
 * Shows the birthday list as a modal list window over the work table `Anniversaires`. The
 * description fixes one read-only tab together with its print and export actions. The constructor
 * adds a month box and a sign box to the top band. Each choice puts the other box back on its
 * first entry and calls construit, which refills the table from both boxes' texts and renames the
 * window. When the window closes, done empties the table.
 */
#include "members/followup/TAnniversaireForm.h"

#include "data/ModuleData.h"
#include "data/Parametres.h"
#include "data/Session.h"
#include "members/followup/Birthdays.h"
#include "members/followup/FollowUpReports.h"
#include "outputs/lists/ListOutputs.h"
#include "outputs/report/PrintStep.h"
#include "ui/Attempt.h"
#include "ui/Messages.h"

#include <QComboBox>
#include <QLabel>

namespace corvane::members {

using namespace followup;

namespace {

const QString Anniversaires = QStringLiteral("Anniversaires");

ui::ListDescription birthdayDescription()
{
    ui::ListDescription desc{.title = QStringLiteral("Anniversaires"), .helpContext = 58};
    auto c = [](const char *field, const char *title, int chars) {
        return data::ListColumn{
            .field = QString::fromUtf8(field), .title = QString::fromUtf8(title), .chars = chars};
    };
    desc.tabs = {{.table = Anniversaires,
                  .singular = QStringLiteral("joueur"),
                  .plural = QStringLiteral("joueurs"),
                  .columns = {c("Nom", "Nom", 34), c("Date", "Date naissance", 12), c("Age", "Age", 5),
                              c("Nom du mois", "Mois", 11), c("Signe", "Signe", 11), c("Jour", "Jour", 5),
                              c("Mois", "Mois", 5), c("Annee", "Année", 6)}}};
    desc.noDelete = true;
    desc.noSearch = true;
    desc.hints.print = QStringLiteral("Imprimer la liste des anniversaires");
    desc.hints.exportList = QStringLiteral("Exporter la liste vers Excel");
    // Prints the table as it is shown; an empty table only raises the message.
    desc.print = [](ui::ListWindow &w) {
        data::Table &t = *w.currentTable();
        if (t.recordCount() == 0) {
            ui::Messages::error(QStringLiteral("La liste est vide, donc inutile de vouloir l'imprimer ..."),
                                &w);
            return;
        }
        ui::attempt(&w, [&] {
            // The report is built on the table itself, so the cursor is saved here and put back
            // after printing.
            const data::Table::Bookmark back = t.bookmark();
            auto report = makeTQanniversaire(t, w.windowTitle());
            core::report::printReport(*report, data::parametres(), &w);
            t.gotoBookmark(back);
        });
    };
    desc.exportList =
        core::exportTab(QStringLiteral("Anniversaires.xlsx"), QStringLiteral("Liste des anniversaires"));
    return desc;
}

// Index 0 is always Tous, so putting a box back on index 0 removes its filter.
QComboBox *choice(const QString &text, const QStringList &items, QHBoxLayout *band, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    auto *box = new QComboBox(parent);
    box->addItem(Tous);
    box->addItems(items);
    // The buddy makes the ampersand shortcut in the label give focus to the box.
    label->setBuddy(box);
    band->addWidget(label);
    band->addWidget(box);
    band->addSpacing(16);
    return box;
}

} // namespace

TAnniversaireForm::TAnniversaireForm(data::ModuleData &md, QWidget *parent)
    : ListWindow(md, birthdayDescription(), QLatin1Char('T'), parent)
    , filtreTexte_(Tous)
{
    mois_ = choice(QStringLiteral("Choisissez le &mois"), nomsDesMois(), topBand(), this);
    signe_ = choice(QStringLiteral("Choisissez le si&gne"), signes(), topBand(), this);
    topBand()->addStretch(1);
    // activated fires only on a user's choice, so the setCurrentIndex calls in choisitMois and
    // choisitSigne do not loop back here.
    connect(mois_, &QComboBox::activated, this, [this] { choisitMois(mois_->currentText()); });
    connect(signe_, &QComboBox::activated, this, [this] { choisitSigne(signe_->currentText()); });
    // Both boxes must exist before this call, since construit reads their texts.
    construit();
}

void TAnniversaireForm::Affiche()
{
    showModal();
}

void TAnniversaireForm::choisitMois(const QString &mois)
{
    // Setting the text lets code and tests drive the choice the way a user would.
    mois_->setCurrentText(mois);
    // Month and sign never filter together: the other box goes back to Tous.
    signe_->setCurrentIndex(0);
    filtreTexte_ = mois;
    construit();
}

void TAnniversaireForm::choisitSigne(const QString &signe)
{
    signe_->setCurrentText(signe);
    mois_->setCurrentIndex(0);
    filtreTexte_ = signe;
    construit();
}

void TAnniversaireForm::construit()
{
    ui::attempt(this, [&] {
        ui::BusyCursor busy;
        remplitAnniversaires(modules(), mois_->currentText(), signe_->currentText(),
                             now_.isValid() ? now_ : QDateTime::currentDateTime());
        data::Table *t = currentTable();
        if (t && t->isActive()) {
            // After the refill, the table is refreshed and the cursor is put on the first row.
            t->refresh();
            t->first();
        }
    });
    // The caption and the count are updated even when the refill failed inside attempt.
    setWindowTitle(QStringLiteral("Anniversaires pour : ") + filtreTexte_);
    recount();
}

void TAnniversaireForm::done(int result)
{
    ListWindow::done(result);
    // The work table is left empty.
    ui::attempt(nullptr, [&] { modules().session().emptyTable(Anniversaires); });
}

} // namespace corvane::members
