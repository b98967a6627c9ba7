// The correspondence windows driven as an officer would: a letter written
// from the blank template to a correspondent picked in the address book, the
// address book's own window, the mail window's link and the label sheets.
#include "data/AppFolders.h"
#include "data/OpenedTable.h"
#include "data/Parametres.h"
#include "letters/AddressWindows.h"
#include "letters/LetterDocument.h"
#include "letters/LetterWindows.h"
#include "letters/OdtPackage.h"
#include "letters/TEtiqAdressForm.h"
#include "letters/TMailForm.h"
#include "letters/TemplateWindows.h"
#include "outputs/report/PrintSink.h"
#include "tests/support/FreshData.h"
#include "tests/support/XlsxReader.h"
#include "ui/Desktop.h"
#include "ui/Dialogs.h"
#include "ui/Fields.h"
#include "ui/Messages.h"
#include "ui/Modal.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSettings>
#include <QSpinBox>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace corvane;
using namespace corvane::letters;
using Action = ui::ListWindow::Action;

namespace {

// Gives each letters test a fresh data set. Message boxes, modal dialogs, file dialogs and desktop
// openings are scripted or recorded instead of reaching the user.
class LettersWindows : public ::testing::Test {
protected:
    data::ModuleData &md() { return fx.md(); }
    // Requires a QLineEdit. A failed assertion returns from this helper only, so the test goes on.
    static void type(QWidget *w, const QString &text)
    {
        auto *edit = qobject_cast<QLineEdit *>(w);
        ASSERT_TRUE(edit);
        // Selecting first makes the typed text replace any current value.
        edit->selectAll();
        QTest::keyClicks(edit, text);
    }
    // Adds one address book entry with a fixed street, postal code and mail. Only the name and
    // town vary.
    void addAddress(const QString &name, const QString &town)
    {
        data::OpenedTable a(md().table(QStringLiteral("Adresses")));
        a->append();
        a->setValue(QStringLiteral("Destinataire"), name);
        a->setValue(QStringLiteral("Adresse 1"), QStringLiteral("2 rue du Stade"));
        a->setValue(QStringLiteral("Code postal"), QStringLiteral("35000"));
        a->setValue(QStringLiteral("Ville"), town);
        a->setValue(QStringLiteral("Mail"), QStringLiteral("sports@mairie.fr"));
        a->post();
    }

    test::FreshData fx;
    ui::ScriptedMessages messages;
    ui::ScriptedModals modals;
    ui::ScriptedDialogs dialogs;
    // Records each URL the windows ask the desktop to open; tests can make the opening fail.
    ui::RecordedDesktop desktop;
};

} // namespace

TEST_F(LettersWindows, ANewLetterToAPickedCorrespondentIsWrittenFromTheBlankTemplateAndOpened)
{
    // The ampersand in the owner name is checked below to come out escaped in the document XML.
    data::parametres().proprietaire = QStringLiteral("Volants & Plumes");
    addAddress(QStringLiteral("Mairie de Rennes"), QStringLiteral("RENNES"));
    TListeCourriers list(md(), QLatin1Char('T'));
    list.show();
    list.setCurrentTab(2); // "Municipalité"
    modals.push([&](QDialog &d) {
        auto &w = dynamic_cast<TEditCourrier &>(d);
        // Remplacer starts checked in a new letter.
        EXPECT_TRUE(w.remplacer()->isChecked());
        // The theme comes from the list tab that was current.
        EXPECT_EQ(w.table()->asString("Theme"), QStringLiteral("Municipalité"));
        // A new letter is dated today.
        EXPECT_EQ(w.table()->asDate("Date"), QDate::currentDate());
        EXPECT_FALSE(w.ecrireButton()->isEnabled()) << "the details are saved first";
        type(w.form().widget("Description"), "Demande de creneaux");
        type(w.form().widget("Fichier"), "Mairie");
        // The recipient from the address book: a double click picks him.
        modals.push([](QDialog &p) { dynamic_cast<TListeAdresses &>(p).openRecord(); });
        // choisirDestinataire copies the picked entry's town and mail into the letter.
        EXPECT_TRUE(w.choisirDestinataire());
        EXPECT_EQ(w.table()->asString("Ville"), QStringLiteral("RENNES"));
        EXPECT_EQ(w.table()->asString("Mail"), QStringLiteral("sports@mairie.fr"));
        // Saving the details is what enables Écrire.
        EXPECT_TRUE(w.post());
        EXPECT_TRUE(w.ecrireButton()->isEnabled());
        w.ecrireButton()->click();
    });
    list.button(Action::Ajouter)->click();
    EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join('|').toStdString();

    const QString target = QDir(data::appFolders().courriers()).filePath("Mairie.odt");
    ASSERT_EQ(desktop.opened().size(), 1u);
    EXPECT_EQ(desktop.opened()[0].toLocalFile(), target);
    // The blank template is created in the templates folder when a letter needs it.
    EXPECT_TRUE(QFile::exists(QDir(data::appFolders().modeles()).filePath(BlankTemplateName)));
    // Joins the package parts as UTF-8 text so the owner, recipient and subject can be searched in
    // one string.
    const auto parts = readPackage(target);
    ASSERT_TRUE(parts.has_value());
    QString all;
    for (const auto &p : *parts)
        all += QString::fromUtf8(p.data);
    EXPECT_TRUE(all.contains("Volants &amp; Plumes"));
    EXPECT_TRUE(all.contains("Mairie de Rennes"));
    EXPECT_TRUE(all.contains("Objet : Demande de creneaux"));
    // The counter of the current tab now counts the new letter.
    EXPECT_EQ(list.countLabel(list.currentTab())->text(), QStringLiteral("1 courrier"));
    EXPECT_EQ(list.currentTable()->asString("Fichier"), target);

    // Ecrire on the existing letter opens its document again.
    modals.push([](QDialog &d) { dynamic_cast<TEditCourrier &>(d).ecrireButton()->click(); });
    list.button(Action::Modifier)->click();
    // Opening the letter again asks the desktop a second time.
    ASSERT_EQ(desktop.opened().size(), 2u);

    // Deleted with its document when the officer says so.
    messages.answer(ui::Button::Yes);
    messages.answer(ui::Button::Yes);
    list.button(Action::Supprimer)->click();
    // The document file is removed together with the record.
    EXPECT_FALSE(QFile::exists(target));
    EXPECT_EQ(list.countLabel(list.currentTab())->text(), QStringLiteral("0 courrier"));
    list.quitButton()->click();
}

TEST_F(LettersWindows, RecipientMissingAnsweredNoKeepsTheWindowAndTheRecordUntilLeft)
{
    TListeCourriers list(md(), QLatin1Char('T'));
    list.show();
    modals.push([&](QDialog &d) {
        auto &w = dynamic_cast<TEditCourrier &>(d);
        type(w.form().widget("Description"), "Relance");
        // The dot in the directory name does not stop .odt being added to the file name, as the
        // check below shows.
        type(w.form().widget("Fichier"), "/tmp/dossier.v2/Relance");
        // The recipient is typed rather than picked from the address book.
        type(w.form().widget("Destinataire"), "Comite departemental");
        ASSERT_TRUE(w.post());
        // Answers the question ecrire asks; No makes ecrire return false and keeps the window
        // open.
        messages.answer(ui::Button::No);
        EXPECT_FALSE(w.ecrire());
        EXPECT_TRUE(w.isVisible());
        // The .odt extension is already added to Fichier even though nothing was written.
        EXPECT_EQ(w.table()->asString("Fichier"), QStringLiteral("/tmp/dossier.v2/Relance.odt"));
        // The record exists at this point; it goes only when the window is left.
        EXPECT_EQ(list.currentTable()->recordCount(), 1);
        w.quitButton()->click();
    });
    list.button(Action::Ajouter)->click();
    // No document was written or opened.
    EXPECT_TRUE(desktop.opened().empty());
    EXPECT_FALSE(QFile::exists("/tmp/dossier.v2/Relance.odt"));
    // Left without its document, the new letter goes again.
    EXPECT_EQ(list.countLabel(0)->text(), QStringLiteral("0 courrier"));
    list.quitButton()->click();
}

TEST_F(LettersWindows, ATemplateIsCreatedFromTheBlankOneAndPickedForALetter)
{
    TListeModeles list(md(), QLatin1Char('T'));
    list.show();
    list.setCurrentTab(0); // "Tous": the new template takes "Divers"
    modals.push([&](QDialog &d) {
        auto &w = dynamic_cast<TEditmodele &>(d);
        type(w.form().widget("Description"), "Demande de subvention");
        // creer makes the template file from the blank one and opens it on the desktop.
        EXPECT_TRUE(w.creer());
        w.quitButton()->click();
    });
    list.button(Action::Ajouter)->click();
    const QString path = QDir(data::appFolders().modeles()).filePath("Demande de subvention.odt");
    EXPECT_EQ(packageMimeType(path), OdtTextMimeType);
    ASSERT_EQ(desktop.opened().size(), 1u);
    EXPECT_EQ(desktop.opened()[0].toLocalFile(), path);
    // The new template takes the Divers theme because the Tous tab was current.
    EXPECT_EQ(list.currentTable()->asString("Theme"), QStringLiteral("Divers"));
    list.quitButton()->click();

    // A letter record is appended directly and edited by a standalone TEditCourrier, without any
    // list window.
    data::OpenedTable courriers(md().table("Courriers"));
    courriers->append();
    courriers->setValue("Theme", QStringLiteral("Divers"));
    TEditCourrier letter(md());
    modals.push([](QDialog &p) { dynamic_cast<TListeModeles &>(p).openRecord(); });
    EXPECT_TRUE(letter.choisirModele());
    // Picking a template copies its path into Modele and its description into the letter.
    EXPECT_EQ(courriers->asString("Modele"), path);
    EXPECT_EQ(courriers->asString("Description"), QStringLiteral("Demande de subvention"));
    // Cancelling discards the appended letter.
    courriers->cancel();
}

TEST_F(LettersWindows, TheAddressBookKeepsACorrespondentWritesToHimAndExportsTheList)
{
    TListeAdresses list(md(), QLatin1Char('T'));
    list.show();
    modals.push([&](QDialog &d) {
        auto &w = dynamic_cast<TEditAdresse &>(d);
        type(w.form().widget("Destinataire"), "Ligue de Bretagne");
        type(w.form().widget("Ville"), "Rennes");
        type(w.form().widget("Mail"), "contact@ligue.bzh");
        type(w.form().widget("Commentaires"), "a;b");
        // Semicolons are removed as they are typed, so a;b becomes ab.
        EXPECT_EQ(qobject_cast<QLineEdit *>(w.form().widget("Commentaires"))->text(), QStringLiteral("ab"));
        EXPECT_TRUE(w.post());
        // Opens a mailto link to the entry's address with an empty subject and body.
        EXPECT_TRUE(w.writeMail());
        w.quitButton()->click();
    });
    list.button(Action::Ajouter)->click();
    ASSERT_EQ(desktop.opened().size(), 1u);
    EXPECT_EQ(desktop.opened()[0].toString(), QStringLiteral("mailto:contact@ligue.bzh?subject=&body="));
    EXPECT_EQ(list.countLabel(0)->text(), QStringLiteral("1 adresse"));

    list.button(Action::Exporter)->click();
    const test::XlsxBook book =
        test::readXlsx(QDir(data::appFolders().fichiersExcel()).filePath("Adresses.xlsx"));
    const test::XlsxSheet &s = book.sheet("Adresses");
    EXPECT_EQ(s.text("A1"), QStringLiteral("Destinataire"));
    // Column K is the eleventh column, Commentaires.
    EXPECT_EQ(s.text("K1"), QStringLiteral("Commentaires"));
    EXPECT_EQ(s.text("A2"), QStringLiteral("Ligue de Bretagne"));
    list.quitButton()->click();

    // Reopening the data proves the entry was saved, not just held in the window.
    fx.reopen();
    data::OpenedTable a(fx.md().table("Adresses"));
    EXPECT_EQ(a->asString("Mail"), QStringLiteral("contact@ligue.bzh"));
}

TEST_F(LettersWindows, TheMailLinkNamesTheTickedMembersWithTheChosenSeparator)
{
    // Of the four players, the second has no mail and the third is marked INACTIF; the first and
    // fourth share a team.
    fx.addPlayer("ALBERT", "Léa", {{"Mail", "lea@club.fr"}, {"Equipe", "Equipe 1"}});
    fx.addPlayer("BRUN", "Paul", {});
    fx.addPlayer("CAMUS", "Zoé", {{"Mail", "zoe@club.fr"}, {"Situation", "INACTIF"}});
    fx.addPlayer("DUVAL", "Marc", {{"Mail", "marc@club.fr"}, {"Equipe", "Equipe 1"}});
    // Removing the stored separator makes the default, a semicolon, apply.
    QSettings().remove("SeparateurMail");
    {
        TMailForm w(md());
        // The player without a mail is left out.
        ASSERT_EQ(w.members()->count(), 3) << "every member with an address, former ones too";
        EXPECT_EQ(w.members()->item(1)->text(), QStringLiteral("CAMUS Zoé"));
        // With nothing ticked, sending refuses and says why.
        EXPECT_FALSE(w.envoyer());
        EXPECT_EQ(messages.texts().last(),
                  QStringLiteral("Vous devez sélectionner des destinataires pour votre message !"));
        w.toutSelectionner();
        EXPECT_EQ(w.recipients()->toPlainText(), QStringLiteral("lea@club.fr;zoe@club.fr;marc@club.fr"));
        // setCurrentIndex does not emit activated, so the signal is emitted by hand as a user
        // choice would.
        w.separatorChoice()->setCurrentIndex(1);
        emit w.separatorChoice()->activated(1);
        EXPECT_EQ(w.recipients()->toPlainText(), QStringLiteral("lea@club.fr,zoe@club.fr,marc@club.fr"));
        // The link percent-encodes the ampersand, hash, spaces and the UTF-8 bytes of the accented
        // letter.
        w.subject()->setText("R&D #2");
        w.message()->setPlainText("Réunion jeudi");
        EXPECT_TRUE(w.envoyer());
        ASSERT_EQ(desktop.opened().size(), 1u);
        EXPECT_EQ(QString::fromUtf8(desktop.opened()[0].toEncoded()),
                  QStringLiteral("mailto:lea@club.fr,zoe@club.fr,marc@club.fr?subject=R%26D%20%232&body=R%C3%"
                                 "A9union%20jeudi"));
        // Unticking a member removes its address from the recipients at once.
        w.members()->item(0)->setCheckState(Qt::Unchecked);
        EXPECT_EQ(w.recipients()->toPlainText(), QStringLiteral("zoe@club.fr,marc@club.fr"));
        // A team at once.
        w.toutDeselectionner();
        EXPECT_TRUE(w.recipients()->toPlainText().isEmpty());
        ASSERT_EQ(w.teamChoice()->count(), 2);
        // Ticks every member of that team: the first and fourth players.
        w.cocherEquipe(w.teamChoice()->itemText(1));
        EXPECT_EQ(w.recipients()->toPlainText(), QStringLiteral("lea@club.fr,marc@club.fr"));
        w.reject();
    }
    TMailForm again(md());
    // The comma chosen above is stored and read back by a new form.
    EXPECT_EQ(again.separator(), QStringLiteral(",")) << "kept for the next run";
}

TEST_F(LettersWindows, FourteenLabelsPrintOnOneSheetAndGoToPdf)
{
    {
        data::OpenedTable labels(md().table("Etiquettes"));
        // Fifteen labels: one more than a full sheet of 14.
        for (int i = 1; i <= 15; ++i) {
            labels->append();
            labels->setValue("Nom", QStringLiteral("MEMBRE  Numéro %1").arg(i));
            labels->setValue("Ligne1", QStringLiteral("%1 rue Haute").arg(i));
            labels->setValue("Code", "35000");
            labels->setValue("Ville", "RENNES");
            labels->post();
        }
    }
    // Preview off and one copy let a single print click give exactly one recorded job.
    data::parametres().previsualisation = false;
    data::parametres().nombre = 1;
    core::report::RecordedPrints prints;
    TEtiqAdressForm w(md());
    EXPECT_EQ(w.perPage()->text(), QStringLiteral("(14 étiquettes)"));
    EXPECT_TRUE(w.fullPage()->isChecked());
    // Moving down to 5 drops the sheet to 10 labels and unchecks fullPage.
    w.down()->setValue(5);
    EXPECT_EQ(w.perPage()->text(), QStringLiteral("(10 étiquettes)"));
    EXPECT_FALSE(w.fullPage()->isChecked());
    // Rechecking fullPage sets the count to that sheet's 10.
    w.fullPage()->setChecked(true);
    EXPECT_EQ(w.count()->value(), 10);
    w.down()->setValue(7);

    w.imprimer();
    ASSERT_EQ(prints.jobs(), 1);
    const auto &doc = prints.documents()[0];
    // With down at 7, the first page holds 14 labels and the fifteenth label goes onto a second
    // page.
    ASSERT_EQ(doc.pageCount(), 2);
    EXPECT_EQ(doc.pages[0].texts().filter("MEMBRE").size(), 14);
    EXPECT_EQ(doc.pages[1].text("Nom"), QStringLiteral("MEMBRE  Numéro 15"));

    const QString pdf = QDir(fx.dir()).filePath("Planche.pdf");
    // Supplies the path the save dialog returns.
    dialogs.answer(pdf);
    w.enregistrerPdf();
    EXPECT_TRUE(QFile::exists(pdf));
    // The confirmation message names the saved file.
    EXPECT_TRUE(messages.texts().last().contains(pdf));

    w.reject();
    data::OpenedTable labels(md().table("Etiquettes"));
    // Closing the generator empties the labels table.
    EXPECT_TRUE(labels->isEmpty()) << "emptied when the generator closes";
}

TEST_F(LettersWindows, ALetterWrittenButNotOpenedIsKeptWithItsDocument)
{
    desktop.succeed = false; // no word processor on this desktop
    addAddress(QStringLiteral("Ligue"), QStringLiteral("RENNES"));
    TListeCourriers list(md(), QLatin1Char('T'));
    list.show();
    modals.push([&](QDialog &d) {
        auto &w = dynamic_cast<TEditCourrier &>(d);
        type(w.form().widget("Description"), "Bilan");
        type(w.form().widget("Fichier"), "Bilan");
        type(w.form().widget("Destinataire"), "Ligue");
        ASSERT_TRUE(w.post());
        // ecrire fails because the desktop could not open the document, and says so.
        EXPECT_FALSE(w.ecrire());
        EXPECT_TRUE(messages.texts().last().startsWith(QStringLiteral("Aucun programme n'a pu ouvrir")));
        w.quitButton()->click();
    });
    list.button(Action::Ajouter)->click();
    // The document was written before the opening failed, so it exists and the letter record
    // stays.
    EXPECT_TRUE(QFile::exists(QDir(data::appFolders().courriers()).filePath("Bilan.odt")));
    EXPECT_EQ(list.countLabel(0)->text(), QStringLiteral("1 courrier"))
        << "its document exists: the letter stays";
    list.quitButton()->click();
}
