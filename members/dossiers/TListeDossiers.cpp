/*
 * A list window over the computed `Dossiers` table with three tabs: all files, incomplete ones and
 * ones to renew, filtered on the boolean columns. Opening the first tab rebuilds the table through
 * remplitDossiers, and markOf colours piece and state cells by their text. Editing or viewing
 * finds the member in `Joueurs` by name and birth date, opens his record, then recomputes and
 * returns to the same row. The Relancer button re-evaluates the selected member from `Joueurs` and
 * prints a letter listing his missing pieces. The letter carries a payment QR code only when the
 * fee is missing.
 */
#include "members/dossiers/TListeDossiers.h"

#include "data/AppFolders.h"
#include "data/ModuleData.h"
#include "data/OpenedTable.h"
#include "data/Parametres.h"
#include "members/dossiers/Dossier.h"
#include "members/dossiers/DossierLettre.h"
#include "members/followup/FollowUpReports.h"
#include "members/followup/PaymentQr.h"
#include "members/player/Photo.h"
#include "members/player/TEditJoueurs.h"
#include "members/playerlist/TVisuEditJoueur.h"
#include "outputs/lists/ListOutputs.h"
#include "outputs/report/PrintStep.h"
#include "ui/Attempt.h"
#include "ui/Icons.h"
#include "ui/Messages.h"

#include <QTabBar>
#include <QToolButton>

namespace corvane::members {

using namespace dossiers;

namespace {

const QString Dossiers = QStringLiteral("Dossiers");
const QString Joueurs = QStringLiteral("Joueurs");
// Nom, Prenom and birth date together identify a member in both Dossiers and Joueurs.
const QString Cle = QStringLiteral("Nom;Prenom;Date de naissance");

// Green for a piece given, red for a missing one, orange for one to give
// again next season; paper gets lighter shades.
ui::CellStyle markOf(const data::Table &t, int row, const QString &field, bool printed)
{
    // Built once from titrePiece, so the styled columns follow the piece titles.
    static const QStringList pieces = [] {
        QStringList out;
        for (int k = 0; k < NombrePieces; ++k)
            out.append(titrePiece(Piece(k)));
        return out;
    }();
    ui::CellStyle style;
    const bool etat = field == QLatin1String("Etat");
    // Columns other than Etat and the piece titles keep a default style.
    if (!etat && !pieces.contains(field))
        return style;
    const QString text = t.valueAt(row, t.definition().fieldIndex(field)).toString();
    if (etat) {
        // The Etat column is bold red for anything but "Complet", and green otherwise.
        style.bold = text != QLatin1String("Complet");
        style.foreground = style.bold ? QColor(170, 0, 0) : QColor(0, 110, 0);
    } else if (text == texteEtat(Etat::Present)) {
        style.background = printed ? QColor(215, 240, 215) : QColor(170, 225, 170);
    } else if (text == texteEtat(Etat::Manquant)) {
        style.background = printed ? QColor(245, 205, 205) : QColor(240, 150, 150);
    } else if (text == texteEtat(Etat::ARenouveler)) {
        style.background = printed ? QColor(250, 228, 190) : QColor(250, 200, 120);
    }
    return style;
}

// On paper the marks are narrower, so that what is missing reads whole.
data::ColumnSet dossierColumns(bool printed = false)
{
    data::ColumnSet set{{QStringLiteral("Nom"), {}, printed ? 13 : 16},
                        {QStringLiteral("Prenom"), QStringLiteral("Prénom"), printed ? 11 : 14},
                        {QStringLiteral("Categorie"), QStringLiteral("Catégorie"), printed ? 10 : 12},
                        {QStringLiteral("Num license"), QStringLiteral("N° licence"), 10}};
    for (int k = 0; k < NombrePieces; ++k)
        set.append({titrePiece(Piece(k)), {}, printed ? 10 : 12});
    set.append({QStringLiteral("Etat"), QStringLiteral("État du dossier"), printed ? 62 : 40});
    return set;
}

Regles reglesDuClub(data::ModuleData &md)
{
    const QString photos = data::appFolders().photos();
    // The photo folder is read once and captured; a member has a photo when fichiersPhoto finds at
    // least one file for his name.
    return Regles(md, md.parametres().anneeSaison, [photos](const QString &nom, const QString &prenom) {
        return !fichiersPhoto(photos, nom, prenom).isEmpty();
    });
}

ui::ListDescription dossierDescription()
{
    ui::ListDescription desc{.title = QStringLiteral("Dossiers des licenciés"), .helpContext = 38};
    // Makes a row filter that tests one boolean column of Dossiers.
    const auto flag = [](const char *field) -> data::Table::Predicate {
        const QString f = QString::fromUtf8(field);
        return [f](const data::RecordView &r) { return r.asBool(f); };
    };
    const struct {
        const char *title;
        data::Table::Predicate filter;
    } tabs[] = {{"Tous", {}}, {"Incomplets", flag("Incomplet")}, {"À renouveler", flag("A renouveler")}};
    for (const auto &t : tabs) {
        ui::ListTab tab{.title = QString::fromUtf8(t.title),
                        .table = Dossiers,
                        .filter = t.filter,
                        .singular = QStringLiteral("dossier"),
                        .plural = QStringLiteral("dossiers"),
                        .columns = dossierColumns(),
                        .printColumns = dossierColumns(true),
                        .search = {{QStringLiteral("Nom"), QStringLiteral("Nom")},
                                   {QStringLiteral("N° licence"), QStringLiteral("Num license")}}};
        tab.result.styles.byValue = markOf;
        tab.printSetup.orientation = ui::PrintSetup::Orientation::Landscape;
        desc.tabs.append(tab);
    }
    // Computed once for the three tabs, which share the table.
    desc.tabs[0].result.compute = [](ui::ListWindow &w) {
        remplitDossiers(w.modules(), reglesDuClub(w.modules()));
    };
    desc.noDelete = true;
    desc.hints = {.modify = QStringLiteral("Compléter la fiche du joueur sélectionné"),
                  .view = QStringLiteral("Voir la fiche du joueur sélectionné"),
                  .print = QStringLiteral("Imprimer la liste des dossiers"),
                  .search = QStringLiteral("Chercher un joueur"),
                  .exportList = QStringLiteral("Exporter les dossiers vers Excel")};
    // Modify and view share ouvreFiche, which picks the viewer or the editor from the window's
    // view-only state.
    desc.modify = [](ui::ListWindow &w) { static_cast<TListeDossiers &>(w).ouvreFiche(); };
    desc.view = desc.modify;
    desc.print = core::printTab(QStringLiteral("Dossiers des licenciés"), [](ui::ListWindow &w) {
        return w.tabBar()->tabText(w.currentTab()) + QStringLiteral("  -  Saison ") +
               w.modules().parametres().saison;
    });
    // The tab as it shows, each tab to a workbook of its own.
    desc.exportList = [](ui::ListWindow &w) {
        static const QStringList names{QStringLiteral("Dossiers.xlsx"),
                                       QStringLiteral("Dossiers incomplets.xlsx"),
                                       QStringLiteral("Dossiers à renouveler.xlsx")};
        // names.value falls back to the first file name for any tab index beyond the three.
        core::exportTab(names.value(w.currentTab(), names.first()))(w);
    };
    return desc;
}

// Places `Joueurs` on the member of the selected row, its filter off;
// false when he is no longer there.
bool placeMember(data::Table &joueurs, const data::Table &dossiers)
{
    // The filter is turned off so that a member hidden by the player list's filter can still be
    // found; callers put their saved filter state back.
    joueurs.setFiltered(false);
    return joueurs.locate(Cle,
                          {dossiers.value(QStringLiteral("Nom")), dossiers.value(QStringLiteral("Prenom")),
                           dossiers.value(QStringLiteral("Date de naissance"))});
}

} // namespace

TListeDossiers::TListeDossiers(data::ModuleData &md, QChar rights, QWidget *parent)
    : ListWindow(md, dossierDescription(), rights, parent)
{
    relancer_ = addToolButton(QStringLiteral("&Relancer"), ui::icon(ui::Icon::Mail),
                              QStringLiteral("Imprimer la lettre de relance des pièces manquantes du joueur "
                                             "sélectionné"),
                              Action::Imprimer);
    connect(relancer_, &QToolButton::clicked, this, [this] { relancer(); });
}

void TListeDossiers::Affiche()
{
    showModal();
}

void TListeDossiers::counted(int tab, int count)
{
    Q_UNUSED(tab);
    // The letter button is enabled only while the current tab shows at least one row.
    relancer_->setEnabled(count > 0);
}

void TListeDossiers::ouvreFiche()
{
    data::Table &dossiers = *currentTable();
    if (dossiers.recordCount() == 0)
        return;
    // The key is saved first because recompute() rebuilds Dossiers and loses the current row; it
    // is used to return to the same member afterwards.
    const QVariantList key{dossiers.value(QStringLiteral("Nom")), dossiers.value(QStringLiteral("Prenom")),
                           dossiers.value(QStringLiteral("Date de naissance"))};
    data::ModuleData &md = modules();
    {
        // The player list beneath keeps its filter; the towns serve the record's town picker.
        data::OpenedTable joueurs(md.table(Joueurs));
        data::OpenedTable towns(md.table(QStringLiteral("Codepostal")));
        const bool filtered = joueurs->filtered();
        // When the member has left Joueurs, the filter is restored and the list recomputed so the
        // stale row goes away.
        if (!placeMember(*joueurs, dossiers)) {
            joueurs->setFiltered(filtered);
            ui::Messages::warningYes(QStringLiteral("Ce joueur n'est plus dans le fichier des joueurs."),
                                     this);
            recompute();
            return;
        }
        // The viewer is given the placed Joueurs record; otherwise TEditJoueurs is opened while
        // Joueurs stands on this member.
        if (viewOnly()) {
            TVisuEditJoueur(*joueurs, this).Affiche();
        } else {
            TEditJoueurs record(md, this);
            record.Affiche();
        }
        joueurs->setFiltered(filtered);
    }
    // The inner block has ended both OpenedTable objects before the list is rebuilt from the
    // edited data.
    recompute();
    currentTable()->locate(Cle, key);
}

void TListeDossiers::relancer()
{
    data::Table &dossiers = *currentTable();
    if (dossiers.recordCount() == 0)
        return;
    data::ModuleData &md = modules();
    ui::attempt(this, [&] {
        // The file is re-evaluated from the live Joueurs record, not read from the Dossiers row,
        // so changes made since the last computation count.
        data::OpenedTable joueurs(md.table(Joueurs));
        const bool filtered = joueurs->filtered();
        // With the saved filter state and bookmark, the complete-file and printing paths put
        // Joueurs back where it stood.
        const data::Table::Bookmark back = joueurs->bookmark();
        if (!placeMember(*joueurs, dossiers)) {
            joueurs->setFiltered(filtered);
            ui::Messages::warningYes(QStringLiteral("Ce joueur n'est plus dans le fichier des joueurs."),
                                     this);
            return;
        }
        const Regles regles = reglesDuClub(md);
        const QString nom = joueurs->asString(QStringLiteral("Nom")),
                      prenom = joueurs->asString(QStringLiteral("Prenom"));
        const Membre membre = membreDe(*joueurs, regles.photo(nom, prenom));
        const Dossier dossier = evalue(regles.regle(membre.sexe, membre.naissance), membre, regles.annee());
        if (dossier.complet()) {
            joueurs->setFiltered(filtered);
            joueurs->gotoBookmark(back);
            ui::Messages::informationYes(
                QStringLiteral("Le dossier de %1 %2 est complet : il n'y a rien à lui réclamer.")
                    .arg(nom, prenom),
                this);
            return;
        }
        const data::Parametres &p = md.parametres();
        // The letter is built before Joueurs is moved back, since lettreDossier reads the member's
        // fields from the current record.
        const followup::LettreRelance lettre =
            lettreDossier(*joueurs, dossier.manquantes(), p, QDate::currentDate());
        // The payment code only when the fee is among the missing pieces.
        const QImage code = dossier.etat(Piece::Cotisation) == Etat::Manquant
                                ? followup::qrImage(followup::epcPayload(p.bic, p.proprietaire, p.iban,
                                                                         membre.restantDu, lettre.remise))
                                : QImage();
        joueurs->setFiltered(filtered);
        joueurs->gotoBookmark(back);
        // Printing starts only after Joueurs is restored, with the letter and code already
        // computed.
        auto report = followup::makeTQRelance(lettre, code, p);
        core::report::printReport(*report, p, this);
    });
}

} // namespace corvane::members
