/*
 * Serves the travel expense sheets: an edit window for one sheet, a read-only view of it, the list
 * window with its grid, print and export columns, and the two printed reports. The edit window
 * recomputes the mileage total and the global amount as inputs are typed, and a BeforePost hook
 * recomputes them again, so the stored totals always match the stored inputs. updateBooking
 * decides the booking button's caption and whether it is enabled from the "En compta" flag and
 * canBookTravel. It runs after typing, after combo and date picks, on table state and record
 * changes, and after each booking attempt. AjouterComptaClick first posts pending edits, then
 * books or unbooks the stored record by its rowid.
 */
#include "finances/ui/TravelWindows.h"

#include "data/ModuleData.h"
#include "data/Parametres.h"
#include "data/StoreError.h"
#include "finances/Debts.h"
#include "finances/Ledger.h"
#include "finances/Travel.h"
#include "outputs/report/PrintStep.h"
#include "outputs/report/StandardFrame.h"
#include "outputs/report/TableReport.h"
#include "outputs/workbook/ExportTable.h"
#include "outputs/workbook/WorkbookExport.h"
#include "ui/Attempt.h"
#include "ui/Fields.h"
#include "ui/Messages.h"

#include <QLabel>
#include <QPushButton>
#include <QTabBar>

namespace corvane::finances {

namespace {

// The table name shared by the edit window and the list tab.
const QString Deplacements = QStringLiteral("Deplacements");
const QString Caption = QStringLiteral("Fiche de frais de déplacement");
const QString Title = QStringLiteral("Liste des frais de déplacements");
const QString EnCompta = QStringLiteral("En compta");
// The five typed inputs: typing in any of them triggers recompute, and the new-record hook sets
// each to 0.
const QStringList Inputs = {QStringLiteral("Kilometres"), QStringLiteral("Prix unitaire"),
                            QStringLiteral("Autres frais 1"), QStringLiteral("Autres frais 2"),
                            QStringLiteral("Autres frais 3")};
const int listHelpContext = 495;
const int sheetHelpContext = 496;

QWidget *makeChoice(data::Table *table, const QString &field, QWidget *parent)
{
    return new ui::FieldComboBox(table, field, parent);
}

// The captions carry accented letters, hence the UTF-8 conversion.
ui::FormItem item(const char *field, const char *caption)
{
    return {.field = QString::fromUtf8(field), .caption = QString::fromUtf8(caption)};
}

// Free text that feeds the export files.
ui::FormItem textItem(const char *field, const char *caption)
{
    ui::FormItem i = item(field, caption);
    i.filter = ui::InputFilter::NoSemicolon;
    return i;
}

// Both the edit window and the read-only view take their layout from here, so a field added here
// appears in both.
QList<ui::FormGroup> sheetGroups()
{
    ui::FormItem objet = textItem("Objet", "Objet du déplacement");
    objet.span = 2;
    objet.newLine = true;
    ui::FormItem nom = item("Nom", "Nom");
    nom.make = makeChoice;
    ui::FormItem prixTotal = item("Prix total", "Montant");
    // Prix total and Montant global are computed by recomputeTravel, so they are shown but not
    // typed.
    prixTotal.readOnly = true;
    ui::FormItem total = item("Montant global", "Montant total");
    total.readOnly = true;
    total.newLine = true;
    ui::FormItem compte = item("Compte", "Compte");
    compte.make = makeChoice;
    ui::FormItem poste = item("Poste", "Poste d'affectation");
    poste.make = makeChoice;
    ui::FormItem activite = item("Activite", "Activité");
    // Activite takes its choices from Activites with an empty first entry, so a sheet may have no
    // activity.
    activite.reference = QStringLiteral("Activites");
    activite.leading = {QString()};
    activite.listEditor = false;
    ui::FormItem details = textItem("Details", "Détails éventuels");
    details.span = 2;
    return {
        {{}, 2, {item("Date", "Date"), nom, objet}},
        {QStringLiteral("Frais kilométriques"),
         3,
         {item("Kilometres", "Nb de kilomètres"), item("Prix unitaire", "Prix/kilomètre"), prixTotal}},
        {QStringLiteral("Autres frais (parking, péage, essence,...)"),
         3,
         {item("Autres frais 1", "Montant 1"), item("Autres frais 2", "Montant 2"),
          item("Autres frais 3", "Montant 3"), total}},
        {{}, 1, {textItem("Commentaires", "Commentaires"), details}},
        {QStringLiteral("Règlement"),
         2,
         {item("Regle", "Versée à l'interressé"), item("Date reglement", "Date du réglement"), compte, poste,
          activite, textItem("Numero piece", "N° de pièce"), textItem("Num cheque", "N° de chèque")}}};
}

} // namespace

TEditDeplacement::TEditDeplacement(data::ModuleData &md, QWidget *parent)
    : RecordWindow(md, Deplacements, parent)
    , md_(md)
{
    setWindowTitle(Caption);
    setHelpContext(sheetHelpContext);
    setNewHint(QStringLiteral("Nouvelle fiche de frais"));
    for (const ui::FormGroup &g : sheetGroups())
        addGroup(g);
    // textEdited fires only on user typing, not when recomputeTravel writes the totals, so the
    // recompute cannot retrigger itself.
    for (const QString &f : Inputs) {
        auto *edit = form().get<ui::FieldLineEdit>(f);
        connect(edit, &QLineEdit::textEdited, this, [this] { recompute(); });
    }
    // The button follows what is typed in the fields it needs.
    for (const char *f : {"Nom", "Compte", "Poste"})
        connect(form().get<QComboBox>(QString::fromLatin1(f)), &QComboBox::activated, this,
                [this] { updateBooking(); });
    connect(form().get<QLineEdit>(QStringLiteral("Objet")), &QLineEdit::textEdited, this,
            [this] { updateBooking(); });
    for (const char *f : {"Date", "Date reglement"})
        connect(form().get<ui::FieldDateEdit>(QString::fromLatin1(f)), &ui::FieldDateEdit::pickerClosed, this,
                [this] { updateBooking(); });

    // The caption starts as the unbooked one; updateBooking switches it once a record is shown.
    ajouterCompta_ = new QPushButton(bookingCaption(false), this);
    ajouterCompta_->setObjectName(QStringLiteral("AjouterCompta"));
    // Without autoDefault, pressing Enter in a field does not press this button.
    ajouterCompta_->setAutoDefault(false);
    connect(ajouterCompta_, &QPushButton::clicked, this, [this] { AjouterComptaClick(); });
    addPanel(ajouterCompta_);

    imprimer_ = makeToolButton(QStringLiteral("&Imprimer"), ui::icon(ui::Icon::Print),
                               QStringLiteral("Imprimer la fiche"));
    imprimer_->setObjectName(QStringLiteral("Imprimer"));
    // The print button goes just before the quit button in the tool bar.
    insertToolButton(imprimer_, quitButton());
    connect(imprimer_, &QToolButton::clicked, this, [this] {
        // Pending edits are posted first so the sheet printed is the one on screen; if the post
        // fails nothing is printed.
        if (table()->isEditing() && !post())
            return;
        auto report = makeTQEditDeplacement(*table());
        core::report::printReport(*report, settings(), this);
    });
}

void TEditDeplacement::prepare()
{
    form()
        .get<ui::FieldComboBox>(QStringLiteral("Nom"))
        ->setItems(QStringList{QString()} + debtorChoices(md_));
    form().get<ui::FieldComboBox>(QStringLiteral("Compte"))->setItems(accountChoices(settings()));
    form()
        .get<ui::FieldComboBox>(QStringLiteral("Poste"))
        ->setItems(categoryChoices(md_, EntryKind::Expense));
    // A new sheet starts with every input at 0, both totals at 0.0 and both flags unset, so the
    // totals and the booking state are defined before any typing.
    placeHook(data::Table::Event::NewRecord, [](data::Table &t) {
        for (const QString &f : Inputs)
            t.setValue(f, 0);
        t.setValue(QStringLiteral("Prix total"), 0.0);
        t.setValue(QStringLiteral("Montant global"), 0.0);
        t.setValue(QStringLiteral("Regle"), false);
        t.setValue(EnCompta, false);
    });
    // The totals stored are always those of the inputs stored.
    placeHook(data::Table::Event::BeforePost, [](data::Table &t) { recomputeTravel(t); });
}

void TEditDeplacement::newRecord()
{
    RecordWindow::newRecord();
    // After the base class has started the new record, the cursor is put in the date's text field.
    if (auto *date = form().get<ui::FieldDateEdit>(QStringLiteral("Date")))
        date->lineEdit()->setFocus();
}

void TEditDeplacement::recompute()
{
    data::Table *t = table();
    // The totals are written only while the record is being edited; outside editing only the
    // button state is refreshed.
    if (t && t->isEditing())
        recomputeTravel(*t);
    updateBooking();
}

void TEditDeplacement::updateBooking()
{
    data::Table *t = table();
    // booked needs an active, non-empty table whose current record has En compta set; with no
    // table or no record the button reads as unbooked.
    const bool booked = t && t->isActive() && !t->isEmpty() && t->asBool(EnCompta);
    ajouterCompta_->setText(bookingCaption(booked));
    // A booked sheet can always be unbooked; an unbooked one only when canBookTravel accepts the
    // record, so a new sheet with, say, no account yet keeps the button disabled.
    ajouterCompta_->setEnabled(t && (booked ? !t->isEmpty() : canBookTravel(*t)));
    // Printing needs a current record.
    imprimer_->setEnabled(t && t->isActive() && !t->isEmpty());
}

void TEditDeplacement::AjouterComptaClick()
{
    data::Table *t = table();
    // The record is posted before booking so the ledger sees the stored values; if the post is
    // refused nothing is booked.
    if (t->isEditing() && !post())
        return;
    // The flag and rowid are read after the post, so they describe the stored record.
    const bool booked = t->asBool(EnCompta);
    const qint64 rowid = t->bookmark().rowid;
    ui::attempt(this, [&] {
        ui::BusyCursor busy;
        if (booked) {
            showStatus(QStringLiteral("Retrait de l'écriture en comptabilité ..."));
            // unbookTravel reports a refusal as text; an empty string means the entry was taken
            // out, anything else is thrown as Refused for ui::attempt to show.
            const QString refusal = unbookTravel(md_, rowid);
            if (!refusal.isEmpty())
                throw ui::Refused(refusal);
            return;
        }
        showStatus(QStringLiteral("Ajout de l'écriture de frais de déplacement en comptabilité ..."));
        try {
            bookTravel(md_, rowid);
        } catch (const data::KeyViolation &) {
            throw ui::Refused(data::ModuleData::postErrorMessage(ledgerTable(EntryKind::Expense)));
        }
    });
    // Called whatever the outcome, because a booking or unbooking may have changed En compta.
    updateBooking();
}

TVisuEditDeplacement::TVisuEditDeplacement(const data::Table &sheet, QWidget *parent)
    : SheetWindow(sheet, parent)
{
    setWindowTitle(Caption);
    setHelpContext(sheetHelpContext);
    const QList<ui::FormGroup> groups = sheetGroups();
    // The same groups as the edit window, each added with its index k.
    for (int k = 0; k < groups.size(); ++k)
        addGroup(groups.at(k), k, 0);
}

namespace {

data::ColumnSet gridColumns()
{
    data::ColumnSet out;
    for (const char *f :
         {"Date", "Nom", "Objet", "Numero piece", "Kilometres", "Prix unitaire", "Prix total",
          "Autres frais 1", "Autres frais 2", "Autres frais 3", "Montant global", "Regle", "Date reglement",
          "En compta", "Commentaires", "Compte", "Poste", "Activite", "Num cheque"})
        out.append({QString::fromLatin1(f)});
    // Index 2 is Objet and 14 is Commentaires; both widen to 30 characters, so inserting a column
    // before them shifts these indexes.
    out[2].chars = 30;
    out[14].chars = 30;
    return out;
}

data::ColumnSet printColumns()
{
    const Qt::Alignment right = Qt::AlignRight | Qt::AlignVCenter;
    // Each column is field, title, width in characters and alignment; amounts and counts are
    // right-aligned.
    return {{QStringLiteral("Date"), {}, 10},
            {QStringLiteral("Nom"), {}, 24},
            {QStringLiteral("Objet"), QStringLiteral("Objet du déplacement"), 34},
            {QStringLiteral("Kilometres"), QStringLiteral("Nb kim"), 7, right},
            {QStringLiteral("Prix unitaire"), QStringLiteral("PU/km"), 8, right},
            {QStringLiteral("Prix total"), QStringLiteral("Total"), 10, right},
            {QStringLiteral("Autres frais 1"), QStringLiteral("Autres 1"), 9, right},
            {QStringLiteral("Autres frais 2"), QStringLiteral("Autres 2"), 9, right},
            {QStringLiteral("Autres frais 3"), QStringLiteral("Autres 3"), 9, right},
            {QStringLiteral("Montant global"), QStringLiteral("Montant global"), 12, right},
            {QStringLiteral("Compte"), {}, 14},
            {QStringLiteral("Regle"), QStringLiteral("Réglée"), 6}};
}

data::ColumnSet exportColumns()
{
    const Qt::Alignment right = Qt::AlignRight | Qt::AlignVCenter;
    const Qt::Alignment centred = Qt::AlignHCenter | Qt::AlignVCenter;
    // An Excel-style number format with sections for positive, negative, zero and text values.
    const QString euros = QStringLiteral("#######,00 €;#######,00 €;0,00 €;");
    auto money = [&](const char *field, const char *title) {
        return data::ListColumn{.field = QString::fromLatin1(field),
                                .title = QString::fromUtf8(title),
                                .chars = 9,
                                .alignment = right,
                                .numberFormat = euros};
    };
    // Text columns export with asText set, so even Kilometres is written as text.
    auto text = [](const char *field, const char *title, int chars) {
        return data::ListColumn{.field = QString::fromLatin1(field),
                                .title = QString::fromUtf8(title),
                                .chars = chars,
                                .asText = true};
    };
    return {{.field = QStringLiteral("Date"), .chars = 8},
            text("Nom", "Nom", 30),
            text("Objet", "Objet du déplacement", 50),
            text("Numero piece", "N° de pièce", 10),
            text("Kilometres", "Km", 10),
            money("Prix unitaire", "PU"),
            money("Prix total", "Montant kilom."),
            money("Autres frais 1", "Autres frais 1"),
            money("Autres frais 2", "Autres frais 2"),
            money("Autres frais 3", "Autres frais 3"),
            money("Montant global", "Montant TOTAL"),
            {.field = QStringLiteral("Regle"),
             .title = QStringLiteral("Versée"),
             .chars = 6,
             .alignment = centred},
            {.field = EnCompta, .title = QStringLiteral("En compta"), .chars = 6, .alignment = centred},
            text("Commentaires", "Commentaires", 60),
            text("Compte", "Compte", 25),
            text("Poste", "Poste", 25),
            text("Activite", "Activité", 25),
            text("Num cheque", "N° de chèque", 25)};
}

void openSheet(ui::ListWindow &w, bool asNew)
{
    // Each add or modify builds a fresh edit window on the stack, parented to the list, and
    // editRecord opens it on a new or the current record.
    TEditDeplacement record(w.modules(), &w);
    w.editRecord(record, asNew);
}

} // namespace

ui::ListDescription travelListDescription()
{
    const QString word = QStringLiteral("fiche de frais");
    ui::ListDescription desc{.title = Title, .helpContext = listHelpContext};
    desc.tabs = {
        {.title = QStringLiteral("Frais déplacement"),
         .table = Deplacements,
         .singular = word,
         .plural = word,
         .columns = gridColumns(),
         .printColumns = printColumns(),
         .exportColumns = exportColumns(),
         .deletion = {
             .confirmation =
                 [](data::Table &) {
                     // The deletion texts do not depend on the record.
                     return QStringLiteral("Etes-vous sûr de vouloir supprimer cette fiche de frais ?");
                 },
             .progress =
                 [](data::Table &) {
                     return QStringLiteral("Suppression de la fiche de frais en cours ...");
                 },
             .done =
                 [](data::Table &) { return QStringLiteral("Suppression de la fiche de frais effectuée"); },
             .thenFirst = true}}};
    desc.noSearch = true;
    desc.add = [](ui::ListWindow &w) { openSheet(w, true); };
    desc.modify = [](ui::ListWindow &w) { openSheet(w, false); };
    desc.view = [](ui::ListWindow &w) { TVisuEditDeplacement(*w.currentTable(), &w).showModal(); };
    desc.print = [](ui::ListWindow &w) {
        data::Table &t = *w.currentTable();
        // The report walks the table, so the current record is saved first and restored after
        // printing.
        const data::Table::Bookmark back = t.bookmark();
        auto report = makeTQdeplacements(t);
        core::report::printReport(*report, w.modules().parametres(), &w);
        t.gotoBookmark(back);
    };
    desc.exportList = [](ui::ListWindow &w) {
        QString done;
        // Exports table 0 with its export columns into one sheet at font size 8; on success the
        // done text is shown on the status line for WorkbookExport::DoneTextDuration.
        if (core::workbook::exportTables({{w.table(0),
                                           w.exportColumns(0),
                                           QStringLiteral("Frais déplacement"),
                                           {.fontSize = 8, .widthMargin = 0}}},
                                         QStringLiteral("Frais de déplacements.xlsx"), Title, &w, &done))
            w.statusLine()->showMessage(done, core::workbook::WorkbookExport::DoneTextDuration);
    };
    desc.hints.remove = QStringLiteral("Supprimer");
    desc.hints.modify = QStringLiteral("Modifier");
    desc.hints.view = QStringLiteral("Voir la fiche de frais sélectionnée");
    desc.hints.add = QStringLiteral("Ajouter");
    desc.hints.print = QStringLiteral("Imprimer la liste");
    desc.hints.exportList = QStringLiteral("Exporter la liste vers Excel");
    return desc;
}

TListeDeplacements::TListeDeplacements(data::ModuleData &md, QChar rights, QWidget *parent)
    : ListWindow(md, travelListDescription(), rights, parent)
{
    navigator()->setHint(ui::NavButton::First, QStringLiteral("Aller à la première fiche"));
    navigator()->setHint(ui::NavButton::Prior, QStringLiteral("Aller à la fiche précédente"));
    navigator()->setHint(ui::NavButton::Next, QStringLiteral("Aller à la fiche suivante"));
    navigator()->setHint(ui::NavButton::Last, QStringLiteral("Aller à  la dernière fiche"));
}

void TListeDeplacements::Affiche()
{
    showModal();
}

std::unique_ptr<core::report::Report> makeTQdeplacements(data::Table &sheets)
{
    // Same columns as printColumns, printed in landscape with the narrow page setup.
    auto report = core::report::makeTableReport(sheets, printColumns(), Title);
    report->pageSetup() = core::report::PageSetup::landscape().narrow();
    return report;
}

std::unique_ptr<core::report::Report> makeTQEditDeplacement(data::Table &sheet)
{
    using namespace core::report;
    auto report = std::make_unique<Report>(Caption, PageSetup::portrait());
    // All positions below are in band units from the band's left edge; half splits the page into
    // the costs and payment columns.
    const double w = report->bandWidth();
    const double half = w / 2;
    auto shown = [&sheet](const char *field) { return sheet.displayText(QString::fromLatin1(field)); };
    auto yesNo = [&sheet](const QString &field) {
        return sheet.asBool(field) ? QStringLiteral("Oui") : QStringLiteral("Non");
    };
    Band &b = report->titleBand(250);
    b.printDate(QRectF(0, 0, half, 5), QStringLiteral("Edition du "), TextStyle().italic().size(8))
        .named(EditionLabel);
    b.label(saisonText(data::parametres()), QRectF(half, 0, half, 5),
            TextStyle().size(9).align(Qt::AlignRight))
        .named(SaisonLabel);
    b.label(Caption, QRectF(0, 8, w, 10), TextStyle().size(16).bold().align(Qt::AlignHCenter))
        .named(TitreLabel);
    const TextStyle label = TextStyle().size(10);
    const TextStyle value = TextStyle().size(10).bold();
    // A box 16 high frames the date, name, global amount and paid flag in two rows, at y 24 and
    // 31.
    b.rectangle(QRectF(0, 22, w, 16), 0.3);
    b.label(shown("Date"), QRectF(3, 24, 30, 6), value);
    b.label(shown("Nom"), QRectF(36, 24, w - 100, 6), value);
    b.label(QStringLiteral("Montant global:"), QRectF(w - 62, 24, 30, 6), label);
    b.label(shown("Montant global"), QRectF(w - 32, 24, 29, 6), TextStyle(value).align(Qt::AlignRight));
    b.label(QStringLiteral("Remboursée à l'interressé:"), QRectF(3, 31, 50, 6), label);
    b.label(yesNo(QStringLiteral("Regle")), QRectF(53, 31, 20, 6), value);
    b.label(QStringLiteral("Objet du déplacement:"), QRectF(0, 42, 45, 6), label);
    b.label(shown("Objet"), QRectF(45, 42, w - 45, 6), value);

    // Left: the costs; right: the payment.
    double y = 52;
    // The payment's captions are longer than the costs'.
    auto line = [&](double x, const QString &caption, const QString &text) {
        // The caption width depends on the column: 45 on the left, 62 on the right, and the value
        // takes what remains of the half less 5. With w = 190, half = 95, a right line at x = 99
        // has its value at 161, 28 wide.
        const double captionWidth = x < half ? 45 : 62;
        b.label(caption, QRectF(x, y, captionWidth, 6), label);
        b.label(text, QRectF(x + captionWidth, y, half - captionWidth - 5, 6), value);
        y += 7;
    };
    b.label(QStringLiteral("Frais kilomètriques:"), QRectF(0, y, half, 6), value);
    y += 7;
    line(4, QStringLiteral("Nb kilomètres:"), shown("Kilometres"));
    line(4, QStringLiteral("Prix/km:"), shown("Prix unitaire"));
    line(4, QStringLiteral("Prix total:"), shown("Prix total"));
    b.label(QStringLiteral("Autres frais (parking, péage, essence,...):"), QRectF(0, y, half, 6), value);
    y += 7;
    line(4, QStringLiteral("Autre 1:"), shown("Autres frais 1"));
    line(4, QStringLiteral("Autre 2:"), shown("Autres frais 2"));
    line(4, QStringLiteral("Autre 3:"), shown("Autres frais 3"));
    line(0, QStringLiteral("Commentaires:"), shown("Commentaires"));
    const double bottom = y;
    // The payment column restarts at y = 52 and ends at 108 after its heading and seven lines.
    y = 52;
    b.label(QStringLiteral("Règlement:"), QRectF(half, y, half, 6), value);
    y += 7;
    line(half + 4, QStringLiteral("Date:"), shown("Date reglement"));
    line(half + 4, QStringLiteral("N° de pièce:"), shown("Numero piece"));
    line(half + 4, QStringLiteral("N° de chèque:"), shown("Num cheque"));
    line(half + 4, QStringLiteral("Compte:"), shown("Compte"));
    line(half + 4, QStringLiteral("Poste d'affectation:"), shown("Poste"));
    line(half + 4, QStringLiteral("Activités:"), shown("Activite"));
    line(half + 4, QStringLiteral("Ecriture passée en comptabilité:"), yesNo(EnCompta));
    // The details start below the longer column: max(108, 115) + 6 gives 121, with a wrapped box
    // 60 high under their heading.
    y = std::max(y, bottom) + 6;
    b.label(QStringLiteral("Détails éventuels"), QRectF(0, y, w, 6), value);
    b.label(shown("Details"), QRectF(0, y + 7, w, 60), label).wrapped();
    return report;
}

} // namespace corvane::finances
