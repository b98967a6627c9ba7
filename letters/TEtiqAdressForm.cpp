/*
 * Dialog that lays the address labels held in the Etiquettes table out on a sheet of labels, then
 * prints them or writes them to a PDF file. The constructor seeds the spin boxes from a default
 * LabelSheet and five font previews from LabelFonts::defaults(). sheet(), fonts() and labels()
 * read the widgets and the table again on each print or save, so the current values are always
 * used. The count spin box and the "Page complète" box are kept in step by sheetChanged() and the
 * toggled handler, and done() empties the label table whatever way the dialog closes.
 */
#include "letters/TEtiqAdressForm.h"

#include "data/AppFolders.h"
#include "data/ModuleData.h"
#include "data/OpenedTable.h"
#include "outputs/report/PagePainter.h"
#include "ui/Dialogs.h"
#include "ui/Help.h"
#include "ui/Messages.h"
#include "ui/Modal.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QEvent>
#include <QFontDialog>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QVBoxLayout>

namespace corvane::letters {

namespace {

// Help key given both to the window through setHelpKey and to showHelp from the Aide button.
const int help = 98;
// Table the caller fills with labels: labels() reads it and done() empties it.
const QString Etiquettes = QStringLiteral("Etiquettes");

// The range is set before the value, so QSpinBox clamps a default outside [min, max] into the
// range.
QSpinBox *spin(int min, int max, int value, const QString &name, QWidget *parent)
{
    auto *s = new QSpinBox(parent);
    s->setRange(min, max);
    s->setValue(value);
    s->setObjectName(name);
    return s;
}

} // namespace

TEtiqAdressForm::TEtiqAdressForm(data::ModuleData &md, QWidget *parent)
    : QDialog(parent)
    , md_(md)
{
    setWindowTitle(QStringLiteral("Générateur d'étiquettes 'Adresse'"));
    ui::setHelpKey(this, help);
    // A default-built sheet supplies every starting value; the int() casts below drop any
    // fractional part of its margins and spacings.
    const core::labels::LabelSheet defaults;
    auto *layout = new QVBoxLayout(this);

    auto *sheetBox = new QGroupBox(QStringLiteral("Paramètres de base pour AVERY L7163"), this);
    auto *form = new QFormLayout(sheetBox);
    across_ = spin(2, 3, defaults.across, QStringLiteral("Largeur"), sheetBox);
    down_ = spin(5, 7, defaults.down, QStringLiteral("Hauteur"), sheetBox);
    topBottom_ = spin(5, 20, int(defaults.topBottom), QStringLiteral("MargeHautBas"), sheetBox);
    leftRight_ = spin(5, 20, int(defaults.leftRight), QStringLiteral("MargeGaucheDroite"), sheetBox);
    hSpacing_ = spin(0, 5, int(defaults.hSpacing), QStringLiteral("EspaceHorizontal"), sheetBox);
    vSpacing_ = spin(0, 5, int(defaults.vSpacing), QStringLiteral("EspaceVertical"), sheetBox);
    // Starts at a full page, which matches the "Page complète" box checked below; sheetChanged()
    // at the end of the constructor confirms it.
    count_ = spin(1, 650, defaults.perPage(), QStringLiteral("NombreEtiquettes"), sheetBox);
    form->addRow(QStringLiteral("Etiquettes en &largeur :"), across_);
    form->addRow(QStringLiteral("Etiquettes en &hauteur :"), down_);
    form->addRow(QStringLiteral("Marges hau&t et bas (mm) :"), topBottom_);
    form->addRow(QStringLiteral("Marges &gauche et droite (mm) :"), leftRight_);
    form->addRow(QStringLiteral("Espacement hori&zontal (mm) :"), hSpacing_);
    form->addRow(QStringLiteral("Espacement &vertical (mm) :"), vSpacing_);
    form->addRow(QStringLiteral("&Nombre d'étiquettes :"), count_);
    perPage_ = new QLabel(sheetBox);
    full_ = new QCheckBox(QStringLiteral("Page &complète"), sheetBox);
    full_->setChecked(true);
    form->addRow(perPage_, full_);
    layout->addWidget(sheetBox);

    auto *fontsBox = new QGroupBox(QStringLiteral("Polices des lignes de l'étiquette"), this);
    auto *grid = new QGridLayout(fontsBox);
    const core::labels::LabelFonts f = core::labels::LabelFonts::defaults();
    // Index k ties together a default font, a caption and a sample text, and preview_[k] is read
    // back by fonts() in this same order (nom, ligne1, ligne2, code, ville).
    const QFont fontOf[5] = {f.nom, f.ligne1, f.ligne2, f.code, f.ville};
    const char *const captions[5] = {"Nom", "Adresse 1", "Adresse 2", "Code postal", "Ville"};
    const char *const samples[5] = {"DUPONT  Jean", "12 rue des Lilas", "Résidence du Parc", "35000",
                                    "RENNES"};
    for (int k = 0; k < 5; ++k) {
        preview_[k] = new QLabel(QString::fromUtf8(samples[k]), fontsBox);
        preview_[k]->setFont(fontOf[k]);
        preview_[k]->setObjectName(QStringLiteral("Apercu%1").arg(k + 1));
        preview_[k]->setToolTip(QStringLiteral("Double cliquez pour changer la police"));
        // The dialog watches each preview, so a double click on it reaches eventFilter() and opens
        // the font dialog for that line.
        preview_[k]->installEventFilter(this);
        auto *b = new QPushButton(QStringLiteral("Police..."), fontsBox);
        b->setObjectName(QStringLiteral("Police%1").arg(k + 1));
        b->setAutoDefault(false); // Enter prints; it opens no font dialog
        // k is captured by value, so each button opens the font dialog for its own line.
        connect(b, &QPushButton::clicked, this, [this, k] { chooseFont(k); });
        grid->addWidget(new QLabel(QString::fromUtf8(captions[k]), fontsBox), k, 0);
        grid->addWidget(preview_[k], k, 1);
        grid->addWidget(b, k, 2);
    }
    grid->setColumnStretch(1, 1);
    layout->addWidget(fontsBox);

    auto *buttons = new QDialogButtonBox(this);
    auto *print = buttons->addButton(QStringLiteral("&Imprimer"), QDialogButtonBox::ActionRole);
    print->setObjectName(QStringLiteral("Imprimer"));
    print->setDefault(true);
    auto *pdf = buttons->addButton(QStringLiteral("Enregistrer en &PDF"), QDialogButtonBox::ActionRole);
    pdf->setObjectName(QStringLiteral("PDF"));
    auto *aide = buttons->addButton(QStringLiteral("&Aide"), QDialogButtonBox::HelpRole);
    auto *quit = buttons->addButton(QStringLiteral("&Quitter"), QDialogButtonBox::RejectRole);
    quit->setObjectName(QStringLiteral("Quitter"));
    connect(print, &QPushButton::clicked, this, &TEtiqAdressForm::imprimer);
    connect(pdf, &QPushButton::clicked, this, &TEtiqAdressForm::enregistrerPdf);
    connect(aide, &QPushButton::clicked, this, [this] { ui::showHelp(help, this); });
    connect(quit, &QPushButton::clicked, this, &QDialog::reject);
    layout->addWidget(buttons);

    // Only these three change the per-page count or whether the count fills a page; margins and
    // spacings have no effect on either.
    for (QSpinBox *s : {count_, across_, down_})
        connect(s, &QSpinBox::valueChanged, this, &TEtiqAdressForm::sheetChanged);
    // Checking the box sets the count to across × down, e.g. 3 × 7 = 21. That fires
    // sheetChanged(), which sets the box again under a blocker, so there is no loop. Unchecking
    // leaves the count as it is.
    connect(full_, &QCheckBox::toggled, this, [this](bool on) {
        if (on)
            count_->setValue(across_->value() * down_->value());
    });
    // Fills the per-page label, which is empty until this first call.
    sheetChanged();
}

int TEtiqAdressForm::Affiche()
{
    return ui::runModal(*this);
}

void TEtiqAdressForm::sheetChanged()
{
    const int perPage = across_->value() * down_->value();
    perPage_->setText(QStringLiteral("(%1 étiquettes)").arg(perPage));
    // The blocker keeps setChecked from firing toggled, which would reset the count to a full
    // page. With 3 × 7 and a count of 10, the box is unchecked and the count stays at 10.
    const QSignalBlocker quiet(full_);
    full_->setChecked(count_->value() == perPage);
}

core::labels::LabelSheet TEtiqAdressForm::sheet() const
{
    core::labels::LabelSheet s;
    s.across = across_->value();
    s.down = down_->value();
    s.topBottom = topBottom_->value();
    s.leftRight = leftRight_->value();
    s.hSpacing = hSpacing_->value();
    s.vSpacing = vSpacing_->value();
    return s;
}

core::labels::LabelFonts TEtiqAdressForm::fonts() const
{
    // Braces fill LabelFonts in declaration order, which must match the order the previews were
    // built in.
    return {preview_[0]->font(), preview_[1]->font(), preview_[2]->font(), preview_[3]->font(),
            preview_[4]->font()};
}

std::vector<core::labels::LabelAddress> TEtiqAdressForm::labels() const
{
    std::vector<core::labels::LabelAddress> v;
    data::OpenedTable t(md_.table(Etiquettes));
    // The table is walked from first to eof with ControlsDisabled held for the whole walk.
    data::ControlsDisabled quiet(*t);
    for (t->first(); !t->eof(); t->next())
        v.push_back({t->asString(QStringLiteral("Nom")), t->asString(QStringLiteral("Ligne1")),
                     t->asString(QStringLiteral("Ligne2")), t->asString(QStringLiteral("Code")),
                     t->asString(QStringLiteral("Ville"))});
    // The walk leaves the cursor at eof, so this puts it back on the first record.
    t->first();
    return v;
}

void TEtiqAdressForm::imprimer()
{
    const auto addresses = labels();
    // With an empty table, a message is shown and the print step is never reached.
    if (addresses.empty()) {
        ui::Messages::information(QStringLiteral("Il n'y a aucune étiquette à imprimer."), this);
        return;
    }
    core::labels::printLabels(core::labels::layoutLabels(addresses, sheet(), fonts()), data::parametres(),
                              this);
}

void TEtiqAdressForm::enregistrerPdf()
{
    const auto addresses = labels();
    if (addresses.empty()) {
        ui::Messages::information(QStringLiteral("Il n'y a aucune étiquette à enregistrer."), this);
        return;
    }
    // The export folder is created if missing so it can serve as the save dialog's starting
    // folder.
    const QString folder = data::appFolders().exports();
    QDir().mkpath(folder);
    QString path = ui::Dialogs::saveFile(QStringLiteral("Enregistrer les étiquettes en PDF"),
                                         QDir(folder).filePath(QStringLiteral("Etiquettes.pdf")),
                                         QStringLiteral("Documents PDF (*.pdf)"), this);
    // An empty path means the file chooser was cancelled.
    if (path.isEmpty())
        return;
    // ".pdf" is added only when missing in any case: "etiquettes.PDF" is kept and "etiquettes"
    // becomes "etiquettes.pdf".
    if (!path.endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive))
        path += QStringLiteral(".pdf");
    QString error;
    // On failure writePdf fills error, which is shown as it is, and no success message follows.
    if (!core::report::writePdf(core::labels::layoutLabels(addresses, sheet(), fonts()), path, &error)) {
        ui::Messages::error(error, this);
        return;
    }
    ui::Messages::information(QStringLiteral("Les étiquettes ont été enregistrées dans le fichier\r") +
                                  QDir::toNativeSeparators(path),
                              this);
}

void TEtiqAdressForm::chooseFont(int line)
{
    // The dialog opens on the line's current font; only an accepted choice replaces it.
    QFontDialog dialog(preview_[line]->font(), this);
    dialog.setWindowTitle(QStringLiteral("Police"));
    if (ui::runModal(dialog) == QDialog::Accepted)
        preview_[line]->setFont(dialog.selectedFont());
}

bool TEtiqAdressForm::eventFilter(QObject *watched, QEvent *event)
{
    // Only a double click on one of the five previews is consumed by returning true; every other
    // event goes on to the base filter.
    if (event->type() == QEvent::MouseButtonDblClick) {
        for (int k = 0; k < 5; ++k)
            if (watched == preview_[k]) {
                chooseFont(k);
                return true;
            }
    }
    return QDialog::eventFilter(watched, event);
}

// However it closes, the label table is emptied: its labels were made for this printing.
void TEtiqAdressForm::done(int result)
{
    // accept(), reject() and closing all pass through done(), so the table is emptied before the
    // base class closes the dialog.
    md_.table(Etiquettes)->emptyTable();
    QDialog::done(result);
}

} // namespace corvane::letters
