/*
 * Builds the club windows: the editable record (TEditClub), its read-only sheet (TVisuEditClub)
 * and the list (TListeClubs) with its import button. Both record windows take their address groups
 * from blocks(), the league pair from leagueGroup() and the four teams from teamsGroup(), so a
 * field added there shows in both. The editor puts each block on its own tab and adds a
 * town-lookup button beside each postal code, a mail button where the block names a mail field,
 * and an erase button beside each phone. The list's add and modify open a TEditClub, view opens
 * the sheet, and "Récupérer" runs the import form and then returns to the club that was current
 * before.
 */
#include "competition/ClubWindows.h"

#include "competition/Names.h"
#include "competition/PhoneField.h"
#include "competition/Reports.h"
#include "competition/TRecupClubForm.h"
#include "data/ModuleData.h"
#include "data/Parametres.h"
#include "exchange/ChoisirVille.h"
#include "outputs/report/PrintStep.h"
#include "ui/Attempt.h"
#include "ui/Icons.h"

#include <QTabWidget>
#include <QVBoxLayout>

namespace corvane::competition {

namespace {

// Help contexts: listHelp goes to the list description, recordHelp to both record windows, so the
// editor and the sheet open the same help page.
const int listHelp = 22;
const int recordHelp = 221;

// A plain field row: the field name and caption converted from UTF-8, every other FormItem member
// left at its default.
ui::FormItem text(const char *field, const char *caption)
{
    return {.field = QString::fromUtf8(field), .caption = QString::fromUtf8(caption)};
}

// Same as text() but with phoneField as the widget maker; TEditClub treats any item that has a
// maker as a phone and gives it an erase button.
ui::FormItem phone(const char *field, const char *caption)
{
    return {.field = QString::fromUtf8(field), .caption = QString::fromUtf8(caption), .make = phoneField};
}

// One address block: its fields, and where its postal code, town, mail and
// phones are.
struct Block {
    QString title;
    QList<ui::FormItem> items;
    // cp and ville name the postal-code and town fields handed to the town-lookup button; mail and
    // mailHint stay empty for the club block, which then gets no mail button.
    QString cp, ville, mail, mailHint;
};

// Five blocks in tab order: club, president, secretary, treasurer and main ground. The club block
// lists a MailClub field but leaves mail empty, so only the other four get a mail button.
QList<Block> blocks()
{
    return {
        {QStringLiteral("Club"),
         {text("Sigle du club", "Sigle"), text("Nom", "Nom du club"), text("Adresse", "Adresse"),
          text("Adresse2", "Adresse2"), text("Code postal", "Code postal"), text("Ville", "Ville"),
          text("Affiliation", "N° affiliation"), text("Couleur", "Couleur"), phone("ClubTel", "Téléphone"),
          phone("ClubFax", "Fax"), text("MailClub", "Mail")},
         QStringLiteral("Code postal"),
         QStringLiteral("Ville"),
         {},
         {}},
        {QStringLiteral("Président"),
         {text("President", "Président"), text("PresAdr1", "Adresse"), text("PresAdr2", "Adresse2"),
          text("PresCP", "Code postal"), text("PresVille", "Ville"), text("PresMail", "Mail"),
          phone("PresTelDom", "Téléphone domicile"), phone("PresTelBur", "Portable")},
         QStringLiteral("PresCP"),
         QStringLiteral("PresVille"),
         QStringLiteral("PresMail"),
         QStringLiteral("Envoyer un e-mail au président")},
        {QStringLiteral("Secrétaire"),
         {text("Correspondant", "Secrétaire"), text("CorresAdr1", "Adresse"), text("CorresAdr2", "Adresse2"),
          text("CorresCP", "Code postal"), text("CorresVille", "Ville"), text("CorresMail", "Mail"),
          phone("CorresTelDom", "Téléphone domicile"), phone("CorresTelBur", "Portable")},
         QStringLiteral("CorresCP"),
         QStringLiteral("CorresVille"),
         QStringLiteral("CorresMail"),
         QStringLiteral("Envoyer un e-mail au secrétaire")},
        {QStringLiteral("Trésorier"),
         {text("Tresorier", "Trésorier"), text("TresorAdr1", "Adresse"), text("TresorAdr2", "Adresse2"),
          text("TresorCP", "Code postal"), text("TresorVille", "Ville"), text("TresorMail", "Mail"),
          phone("TresorTelDom", "Téléphone domicile"), phone("TresorTelBur", "Portable")},
         QStringLiteral("TresorCP"),
         QStringLiteral("TresorVille"),
         QStringLiteral("TresorMail"),
         QStringLiteral("Envoyer un e-mail au trésorier")},
        {QStringLiteral("Terrain principal"),
         {text("TerrainNom", "Nom du stade"), text("TerrainAdr1", "Adresse"), text("TerrainAdr2", "Adresse2"),
          text("TerrainCP", "Code postal"), text("TerrainVille", "Ville"), phone("TerrainTel", "Téléphone"),
          text("TerrainMail", "Mail")},
         QStringLiteral("TerrainCP"),
         QStringLiteral("TerrainVille"),
         QStringLiteral("TerrainMail"),
         QStringLiteral("Envoyer un e-mail à la salle")}};
}

// Two columns with the league and the district, each chosen from its reference table (Ligues,
// Districts), with one empty leading entry ahead of the table's values.
ui::FormGroup leagueGroup()
{
    return {{},
            2,
            {{.field = QStringLiteral("Ligue"),
              .caption = QStringLiteral("Ligue"),
              .reference = QStringLiteral("Ligues"),
              .leading = {QString()}},
             {.field = QStringLiteral("District"),
              .caption = QStringLiteral("District"),
              .reference = QStringLiteral("Districts"),
              .leading = {QString()}}}};
}

// Three columns, one row per team: for n = 1 to 4 the team code, its manager and its phone, 12
// items in all; for n = 2 the fields are "Equipe 2", "Responsable E2" and "Tel E2".
ui::FormGroup teamsGroup()
{
    ui::FormGroup g{QStringLiteral("Equipes du club"), 3, {}};
    for (int n = 1; n <= 4; ++n) {
        const QString s = QString::number(n);
        g.items.append(
            {.field = QStringLiteral("Equipe ") + s, .caption = QStringLiteral("Sigle équipe ") + s});
        g.items.append({.field = QStringLiteral("Responsable E") + s,
                        .caption = QStringLiteral("Responsable d'équipe")});
        g.items.append({.field = QStringLiteral("Tel E") + s,
                        .caption = QStringLiteral("Téléphone"),
                        .make = phoneField});
    }
    return g;
}

} // namespace

// ---------------------------------------------------------------- TEditClub

TEditClub::TEditClub(data::ModuleData &md, QWidget *parent)
    : RecordWindow(md, Clubs, parent)
{
    setWindowTitle(QStringLiteral("Fiche de club"));
    setHelpContext(recordHelp);
    setNewHint(QStringLiteral("Nouveau club"));
    tabs_ = new QTabWidget(body());
    tabs_->setObjectName(QStringLiteral("Onglets"));
    // Returns a maker, not a widget: the form calls each beside callback later with the parent it
    // chooses, so field and hint are captured by value to outlive the loop below.
    const auto eraser = [this](const QString &field, const QString &hint) {
        return
            [this, field, hint](QWidget *parent) { return clearButton(this, table(), field, hint, parent); };
    };
    // The block is copied so the lambdas can capture it by value; a reference to the loop variable
    // would dangle once the iteration ends.
    for (Block b : blocks()) {
        ui::FormGroup g{{}, 1, b.items};
        // g.item() finds the item by field name; the town button receives both the postal-code and
        // the town field names of this block.
        g.item(b.cp).beside = [this, &md, b](QWidget *parent) {
            return new exchange::ChoixVilleButton(md, table(), b.cp, b.ville, parent);
        };
        if (!b.mail.isEmpty())
            g.item(b.mail).beside = [this, b](QWidget *parent) {
                return mailButton(table(), b.mail, b.mailHint, parent);
            };
        // The items that have a maker are the phones from phone(); ClubFax alone gets the fax
        // hint, every other phone the phone hint.
        for (ui::FormItem &i : g.items) {
            if (!i.make)
                continue;
            i.beside =
                eraser(i.field, i.field == QLatin1String("ClubFax") ? QStringLiteral("Effacer Fax")
                                                                    : QStringLiteral("Effacer Téléphone"));
        }
        // Each block goes on its own tab page; the stretch keeps the form at the top of the page.
        auto *page = new QWidget(tabs_);
        auto *layout = new QVBoxLayout(page);
        layout->addWidget(form().group(g, page));
        layout->addStretch(1);
        tabs_->addTab(page, b.title);
    }
    // The tab panel comes first, then the league group and the team group beneath it.
    addPanel(tabs_);
    addGroup(leagueGroup());
    ui::FormGroup teams = teamsGroup();
    // The team group is not a block, so the loop above never reached its phones; they get their
    // erase buttons here, with their own hint.
    for (int n = 1; n <= 4; ++n) {
        const QString field = QStringLiteral("Tel E%1").arg(n);
        teams.item(field).beside = eraser(field, QStringLiteral("Effacer N° Téléphone"));
    }
    addGroup(teams);
}

void TEditClub::newRecord()
{
    // The first tab is shown before the new record starts, because the field focused below, "Sigle
    // du club", sits on that tab; widget() may find nothing, hence the test.
    tabs_->setCurrentIndex(0);
    RecordWindow::newRecord();
    if (QWidget *w = form().widget(QStringLiteral("Sigle du club")))
        w->setFocus();
}

// ---------------------------------------------------------------- TVisuEditClub

TVisuEditClub::TVisuEditClub(const data::Table &clubs, QWidget *parent)
    : SheetWindow(clubs, parent)
{
    setWindowTitle(QStringLiteral("Fiche de club"));
    setHelpContext(recordHelp);
    // Five blocks in a grid three wide: block k goes to row k / 3, column k % 3, so blocks 0 to 2
    // fill row 0 and blocks 3 and 4 take row 1, columns 0 and 1.
    const QList<Block> all = blocks();
    for (int k = 0; k < all.size(); ++k)
        addGroup({all.at(k).title, 1, all.at(k).items}, k / 3, k % 3);
    // The league group fills the free cell of row 1, column 2.
    addGroup(leagueGroup(), 1, 2);
    // The teams go on row 2, one row high and three columns wide, under all the blocks.
    addGroup(teamsGroup(), 2, 0, 1, 3);
}

// ---------------------------------------------------------------- TListeClubs

ui::ListDescription clubListDescription()
{
    ui::ListDescription desc{.title = QStringLiteral("Liste des clubs"), .helpContext = listHelp};
    // Column helper: field name and title converted from UTF-8, with the width passed through as
    // given.
    const auto col = [](const char *field, const char *title, int width) {
        return data::ListColumn{QString::fromUtf8(field), QString::fromUtf8(title), width};
    };
    // A single tab over the Clubs table; the columns appear in the order listed here.
    desc.tabs = {
        {.table = Clubs,
         .singular = QStringLiteral("club"),
         .plural = QStringLiteral("clubs"),
         .columns = {col("Sigle du club", "Sigle", 8), col("Nom", "Nom", 25),
                     col("Code postal", "Code postal", 7), col("Ville", "Ville", 18),
                     col("Couleur", "Couleur", 12), col("ClubTel", "Téléphone", 14),
                     col("ClubFax", "Fax", 14), col("President", "Président", 20),
                     col("PresTelDom", "Tél. président", 14), col("Correspondant", "Secrétaire", 20),
                     col("CorresTelBur", "Port. secrétaire", 14), col("Tresorier", "Trésorier", 20),
                     col("TresorTelBur", "Port. trésorier", 14), col("Adresse", "Adresse", 25),
                     col("Affiliation", "N° affiliation", 10), col("Adresse2", "Adresse2", 20)},
         .deletion = {
             .confirmation =
                 [](data::Table &) { return QStringLiteral("Etes-vous sûr de vouloir supprimer ce club ?"); },
             .progress = [](data::Table &) { return QStringLiteral("Suppression du club en cours ..."); },
             .done = [](data::Table &) { return QStringLiteral("Suppression du club effectuée"); },
             .thenFirst = true}}};
    desc.hints = {.remove = QStringLiteral("Supprimer le club sélectionné"),
                  .modify = QStringLiteral("Modifier le club sélectionné"),
                  .view = QStringLiteral("Voir la fiche du club sélectionné"),
                  .add = QStringLiteral("Ajouter un club"),
                  .print = QStringLiteral("Imprimer la liste"),
                  .first = QStringLiteral("Aller au premier club"),
                  .prior = QStringLiteral("Aller au club précédent"),
                  .next = QStringLiteral("Aller au club suivant"),
                  .last = QStringLiteral("Aller au dernier club")};
    // Add and modify each build a fresh TEditClub on the stack; the second argument of editRecord
    // is true only for add.
    desc.add = [](ui::ListWindow &w) {
        TEditClub record(w.modules(), &w);
        w.editRecord(record, true);
    };
    desc.modify = [](ui::ListWindow &w) {
        TEditClub record(w.modules(), &w);
        w.editRecord(record, false);
    };
    // View opens the read-only sheet on the list's current table and waits until it is closed.
    desc.view = [](ui::ListWindow &w) { TVisuEditClub(*w.currentTable(), &w).showModal(); };
    desc.print = [](ui::ListWindow &w) {
        auto report = makeTQclubs(*w.currentTable());
        core::report::printReport(*report, data::parametres(), &w);
    };
    return desc;
}

TListeClubs::TListeClubs(data::ModuleData &md, QChar rights, QWidget *parent)
    : ListWindow(md, clubListDescription(), rights, parent)
{
    // The import button gets the object name Recuperer and runs RecupererClick when clicked.
    recuperer_ = addToolButton(QStringLiteral("&Récupérer"), ui::icon(ui::Icon::Import),
                               QStringLiteral("Récupérer un club dans la base complète"), Action::Quitter);
    recuperer_->setObjectName(QStringLiteral("Recuperer"));
    connect(recuperer_, &QToolButton::clicked, this, &TListeClubs::RecupererClick);
}

// Whatever the tab or the count, the import button follows only the view-only right.
void TListeClubs::counted(int tab, int count)
{
    Q_UNUSED(tab);
    Q_UNUSED(count);
    recuperer_->setEnabled(!viewOnly());
}

// The view-only test is repeated here because this method is public and can be called without the
// button.
void TListeClubs::RecupererClick()
{
    if (viewOnly())
        return;
    // The current club is bookmarked before the import so that returnTo brings the list back to it
    // afterwards.
    const data::Table::Bookmark back = currentTable()->bookmark();
    {
        // The busy cursor covers only this block; the status message stays up while TRecupClubForm
        // is built and is cleared before the form is shown.
        ui::BusyCursor busy;
        statusLine()->showMessage(QStringLiteral("Chargement des clubs en cours..."));
    }
    TRecupClubForm form(modules(), this);
    statusLine()->clearMessage();
    form.Affiche();
    returnTo(back);
}

} // namespace corvane::competition
