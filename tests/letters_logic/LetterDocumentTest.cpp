/*
 * Tests the letter-writing flow from letter record to filled document. In the fixture tests, each
 * test appends one Courriers record and runs writeNewLetter. Answers stands in for the user,
 * collecting the questions, warnings and opened files. Templates are built as OpenDocument
 * packages with writePackage and read back part by part with readPackage, so placeholder filling
 * is checked on the raw XML of content.xml and styles.xml. The free tests cover file-name
 * completion and mailto links.
 */
#include "letters/LetterDocument.h"
#include "data/OpenedTable.h"
#include "data/Parametres.h"
#include "letters/Letters.h"
#include "letters/MailLink.h"
#include "letters/OdtPackage.h"
#include "tests/support/FreshData.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

using namespace corvane;
using letters::FillResult;

namespace {

// Namespace declarations and the office:version attribute. xml() splices them into each root
// element at the %1 marker, so the hand-written parts parse as ODF with prefixed names.
const char *const Ns =
    R"( xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0")"
    R"( xmlns:style="urn:oasis:names:tc:opendocument:xmlns:style:1.0")"
    R"( xmlns:text="urn:oasis:names:tc:opendocument:xmlns:text:1.0")"
    R"( xmlns:fo="urn:oasis:names:tc:opendocument:xmlns:xsl-fo-compatible:1.0" office:version="1.3")";

// Prepends the XML declaration, puts Ns in place of the %1 marker in body and encodes the result
// as UTF-8. Body is expected to hold that marker on its root element.
QByteArray xml(const QString &body)
{
    return (QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n") +
            body.arg(QString::fromLatin1(Ns)))
        .toUtf8();
}

// A template as a word processor leaves it: the club's name in the header,
// the season in the footer, a placeholder typed with other capitals and one
// cut by a change of style, in the text.
void writeTemplate(const QString &path)
{
    // The header and footer live in the master page of styles.xml, not in content.xml, so filling
    // must visit both parts. T1 is the bold text style that the span in content.xml refers to.
    const QString styles = QStringLiteral(
        "<office:document-styles%1><office:automatic-styles><style:page-layout style:name=\"pm1\"/>"
        "<style:style style:name=\"T1\" style:family=\"text\"><style:text-properties "
        "fo:font-weight=\"bold\"/>"
        "</style:style></office:automatic-styles><office:master-styles>"
        "<style:master-page style:name=\"Standard\" style:page-layout-name=\"pm1\">"
        "<style:header><text:p>En-tête &lt;nomclub&gt;</text:p></style:header>"
        "<style:footer><text:p>Saison &lt;saison&gt;</text:p></style:footer>"
        "</style:master-page></office:master-styles></office:document-styles>");
    // Placeholders are written as &lt;…&gt; entities because their brackets are text, not markup.
    // <prenom…president> is cut by a span and must still be found and replaced. <ville…> is cut by
    // a paragraph break and is expected to stay as typed.
    const QString content = QStringLiteral(
        "<office:document-content%1><office:body><office:text>"
        "<text:p>Pour &lt;Destinataire&gt;, le &lt;date&gt;</text:p>"
        "<text:p>Club : &lt;NomClub&gt;</text:p>"
        "<text:p>Président : <text:span text:style-name=\"T1\">&lt;prenom</text:span>president&gt; "
        "&lt;nompresident&gt;</text:p>"
        "<text:p>Inconnue : &lt;pasunevariable&gt; et &lt;ville</text:p><text:p>&gt; coupée par un "
        "paragraphe</text:p>"
        "</office:text></office:body></office:document-content>");
    // Minimal manifest naming the package root and the two XML parts. The mimetype entry is the
    // first one given to writePackage below.
    const QByteArray manifest =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<manifest:manifest "
        "xmlns:manifest=\"urn:oasis:names:tc:opendocument:xmlns:manifest:1.0\" manifest:version=\"1.3\">"
        "<manifest:file-entry manifest:full-path=\"/\" manifest:version=\"1.3\" "
        "manifest:media-type=\"application/vnd.oasis.opendocument.text\"/>"
        "<manifest:file-entry manifest:full-path=\"content.xml\" manifest:media-type=\"text/xml\"/>"
        "<manifest:file-entry manifest:full-path=\"styles.xml\" manifest:media-type=\"text/xml\"/>"
        "</manifest:manifest>";
    // An ASSERT in a void helper returns only from the helper. The calling test goes on unless it
    // checks for a fatal failure itself.
    ASSERT_TRUE(letters::writePackage({{QStringLiteral("mimetype"), letters::OdtTextMimeType},
                                       {QStringLiteral("META-INF/manifest.xml"), manifest},
                                       {QStringLiteral("styles.xml"), xml(styles)},
                                       {QStringLiteral("content.xml"), xml(content)}},
                                      path));
}

// Returns the named part decoded as UTF-8, or an empty string when the package cannot be read or
// lacks that part. A failed read therefore shows up as failing contains() checks.
QString partText(const QString &path, const QString &name)
{
    const auto parts = letters::readPackage(path);
    if (!parts)
        return {};
    for (const auto &p : *parts)
        if (p.name == name)
            return QString::fromUtf8(p.data);
    return {};
}

// Reads every token and reports whether the reader ended without an error.
bool wellFormed(const QString &text)
{
    QXmlStreamReader r(text);
    while (!r.atEnd())
        r.readNext();
    return !r.hasError();
}

// Stands in for the user. Every question, warning and error text is appended to shown in call
// order. confirm answers with yes, and each file passed to open is recorded and reported as
// opened. The lambdas capture this, so an Answers must outlive the Officer it returns.
struct Answers {
    QStringList shown;
    QStringList opened;
    bool yes = true;
    letters::Officer officer()
    {
        return {.confirm =
                    [this](const QString &q) {
                        shown << q;
                        return yes;
                    },
                .warning = [this](const QString &t) { shown << t; },
                .error = [this](const QString &t) { shown << t; },
                .open =
                    [this](const QString &p) {
                        opened << p;
                        return true;
                    }};
    }
};

// Sets the club name, season and town, and adds two members titled Président, ANCIEN first and
// MARTIN second. It also opens Courriers for the tests to append to, and TearDown closes it.
class NewLetter : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The ampersand checks escaping: once written into the XML it must read &amp;.
        p.proprietaire = QStringLiteral("Volants & Plumes");
        p.saison = QStringLiteral("2026-2027");
        p.ville = QStringLiteral("Rennes");
        fresh.addPlayer(QStringLiteral("ANCIEN"), QStringLiteral("Paul"),
                        {{"Titre", QStringLiteral("Président")}});
        fresh.addPlayer(QStringLiteral("MARTIN"), QStringLiteral("Léa"),
                        {{"Titre", QStringLiteral("Président")}});
        courriers = fresh.md().table(QStringLiteral("Courriers"));
        courriers->open();
    }
    void TearDown() override { courriers->close(); }

    // Appends and posts one Courriers record dated 2026-12-13. The recipient holds angle brackets
    // to check they are escaped, not read as a placeholder. An empty model selects the blank
    // template.
    void addLetter(const QString &file, const QString &model)
    {
        courriers->append();
        courriers->setValue(QStringLiteral("Date"), QDate(2026, 12, 13));
        courriers->setValue(QStringLiteral("Fichier"), file);
        courriers->setValue(QStringLiteral("Description"), QStringLiteral("Demande de créneaux"));
        courriers->setValue(QStringLiteral("Destinataire"), QStringLiteral("Mairie <annexe>"));
        courriers->setValue(QStringLiteral("Adresse 1"), QStringLiteral("1 place de la Mairie"));
        courriers->setValue(QStringLiteral("Code postal"), QStringLiteral("35000"));
        courriers->setValue(QStringLiteral("Ville"), QStringLiteral("RENNES"));
        courriers->setValue(QStringLiteral("Modele"), model);
        courriers->post();
    }
    // Counts the records in Adresses through a scoped OpenedTable.
    int addressCount()
    {
        data::OpenedTable a(fresh.md().table(QStringLiteral("Adresses")));
        return a->recordCount();
    }
    // Runs the whole new-letter flow on the current Courriers record with the captured answers.
    // The fixed date makes the filled date read 13/12/2026.
    letters::Written write(Answers &a)
    {
        return letters::writeNewLetter(fresh.md(), p, true, QDate(2026, 12, 13), templates.path(),
                                       a.officer());
    }

    test::FreshData fresh;
    data::Parametres p;
    data::Table *courriers = nullptr;
    // Separate temporary folders for templates and written letters. QTemporaryDir removes them
    // with the fixture.
    QTemporaryDir templates, out;
};

} // namespace

// Placeholder names match whatever their capitals: <NomClub> fills like <nomclub>. The header and
// footer in styles.xml are filled too. The output is checked as XML text and, when soffice is
// installed, by converting it to PDF and reading the text back.
TEST_F(NewLetter, PlaceholdersReplacedInHeaderFooterAndTextAndTheDocumentStaysValid)
{
    const QString model = templates.filePath(QStringLiteral("Demande.odt"));
    writeTemplate(model);
    const QString target = out.filePath(QStringLiteral("Mairie.odt"));
    addLetter(target, model);
    Answers a;
    // Opened means the letter was written and passed to the open callback. The one shown message
    // is the question about adding the missing recipient.
    ASSERT_EQ(write(a), letters::Written::Opened);
    EXPECT_EQ(a.opened, QStringList{target});
    // The recipient was missing from the address book: asked, and added with his address.
    ASSERT_EQ(a.shown.size(), 1);
    EXPECT_EQ(addressCount(), 1);

    const QString content = partText(target, QStringLiteral("content.xml"));
    const QString styles = partText(target, QStringLiteral("styles.xml"));
    EXPECT_TRUE(wellFormed(content));
    EXPECT_TRUE(wellFormed(styles));
    EXPECT_TRUE(styles.contains(QStringLiteral("En-tête Volants &amp; Plumes")));
    EXPECT_TRUE(styles.contains(QStringLiteral("Saison 2026-2027")));
    // &lt;annexe&gt; shows that the recipient's own brackets come out escaped. The date renders as
    // day/month/year.
    EXPECT_TRUE(content.contains(QStringLiteral("Pour Mairie &lt;annexe&gt;, le 13/12/2026")));
    EXPECT_TRUE(content.contains(QStringLiteral("Club : Volants &amp; Plumes")));
    // The later of two members titled "Président" signs; the span stays, holding the value.
    EXPECT_TRUE(content.contains(QStringLiteral("<text:span text:style-name=\"T1\">Léa</text:span> MARTIN")));
    // Not a placeholder, or cut by a paragraph: left as typed.
    EXPECT_TRUE(content.contains(QStringLiteral("&lt;pasunevariable&gt; et &lt;ville</text:p>")));
    // The mimetype of the written package is still the text-document type.
    EXPECT_EQ(letters::packageMimeType(target), letters::OdtTextMimeType);

    // A real word processor reads it, when one is installed.
    const QString office = QStandardPaths::findExecutable(QStringLiteral("soffice"));
    // Without soffice the test reports as skipped rather than passed.
    if (office.isEmpty())
        GTEST_SKIP() << "no word processor installed: the conversion is not tried";
    QProcess convert;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // HOME points into the output folder, so soffice keeps its user profile there for the run.
    env.insert(QStringLiteral("HOME"), out.path());
    convert.setProcessEnvironment(env);
    convert.start(office, {QStringLiteral("--headless"), QStringLiteral("--convert-to"),
                           QStringLiteral("pdf"), QStringLiteral("--outdir"), out.path(), target});
    // 180000 ms is three minutes for the conversion. A timeout fails the test.
    ASSERT_TRUE(convert.waitForFinished(180000));
    // soffice names the PDF after the source file, with the extension changed to .pdf.
    const QString pdf = out.filePath(QStringLiteral("Mairie.pdf"));
    ASSERT_TRUE(QFile::exists(pdf)) << convert.readAllStandardError().toStdString();
    const QString toText = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    // Without pdftotext the existence of the PDF is the last check, and the test passes.
    if (toText.isEmpty())
        return;
    QProcess text;
    // The "-" argument sends the extracted text to standard output, which is read just below.
    text.start(toText, {pdf, QStringLiteral("-")});
    ASSERT_TRUE(text.waitForFinished(60000));
    const QString printed = QString::fromUtf8(text.readAllStandardOutput());
    // In printed text the ampersand appears unescaped. This confirms the header was rendered, not
    // only stored.
    EXPECT_TRUE(printed.contains(QStringLiteral("En-tête Volants & Plumes"))) << printed.toStdString();
    EXPECT_TRUE(printed.contains(QStringLiteral("Président : Léa MARTIN"))) << printed.toStdString();
}

// With an empty model, writeNewLetter creates BlankTemplateName in the templates folder and fills
// it with the club name, town, date and postal address.
TEST_F(NewLetter, BlankTemplateMadeWhenMissingAndFilled)
{
    const QString target = out.filePath(QStringLiteral("Vierge.odt"));
    addLetter(target, QString());
    Answers a;
    ASSERT_EQ(write(a), letters::Written::Opened);
    EXPECT_TRUE(QFile::exists(templates.filePath(letters::BlankTemplateName)));
    const QString styles = partText(target, QStringLiteral("styles.xml"));
    const QString content = partText(target, QStringLiteral("content.xml"));
    EXPECT_TRUE(styles.contains(QStringLiteral(">Volants &amp; Plumes<")));
    EXPECT_TRUE(content.contains(QStringLiteral("Rennes, le 13/12/2026")));
    EXPECT_TRUE(content.contains(QStringLiteral("35000 RENNES")));
    // Fails only when the content holds both an escaped bracket and the start of an unfilled
    // <Destinataire.
    EXPECT_FALSE(content.contains(QStringLiteral("&lt;")) && content.contains(QStringLiteral("&lt;Dest")));
    EXPECT_TRUE(wellFormed(content) && wellFormed(styles));
}

// Answering no to adding the recipient stops before any file is written. The letter record stays,
// and Adresses stays empty.
TEST_F(NewLetter, RecipientMissingAnsweredNoKeepsTheRecordAndWritesNothing)
{
    const QString target = out.filePath(QStringLiteral("Refus.odt"));
    addLetter(target, QString());
    Answers a;
    a.yes = false;
    EXPECT_EQ(write(a), letters::Written::Stopped);
    // The question uses \r as its line break; two in a row leave a blank line.
    EXPECT_EQ(a.shown, QStringList{QStringLiteral(
                           "Ce destinataire n'existe pas dans votre répertoire.\r\rVoulez l'ajouter ?")});
    EXPECT_FALSE(QFile::exists(target));
    EXPECT_TRUE(a.opened.isEmpty());
    EXPECT_EQ(courriers->recordCount(), 1);
    EXPECT_EQ(addressCount(), 0);
    // Asked again at the next try.
    EXPECT_EQ(write(a), letters::Written::Stopped);
    EXPECT_EQ(a.shown.size(), 2);
}

// An existing target is never overwritten. The one message names the path, and the file's bytes
// are compared afterwards.
TEST_F(NewLetter, ExistingTargetRefusedAndLeftAlone)
{
    const QString target = out.filePath(QStringLiteral("Existe.odt"));
    QFile f(target);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("autre document");
    f.close();
    addLetter(target, QString());
    Answers a;
    EXPECT_EQ(write(a), letters::Written::Stopped);
    ASSERT_EQ(a.shown.size(), 1);
    EXPECT_EQ(a.shown[0],
              QStringLiteral("Le fichier ") + target +
                  QStringLiteral(" existe déjà,\rveuillez donner un autre nom pour le fichier\r ou "
                                 "modifier le courrier déjà existant."));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("autre document"));
}

// Two templates that cannot be filled. One is not an OpenDocument package (OtherFormat). The other
// is a package holding only its mimetype, with no content.xml (NotReplaced). Each is copied byte
// for byte, and the full flow still opens the letter after a warning.
TEST_F(NewLetter, TemplatesThatCannotBeFilledAreCopiedWithAWarning)
{
    const struct {
        const char *name;
        QByteArray bytes;
        FillResult::Outcome outcome;
    } cases[] = {{"Ancien.doc", "un document d'un autre format", FillResult::Outcome::OtherFormat},
                 {"Abime.odt", QByteArray(), FillResult::Outcome::NotReplaced}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const QString model = templates.filePath(QString::fromUtf8(c.name));
        // Empty bytes in the case table select the package branch instead of a plain file.
        if (c.bytes.isEmpty()) {
            // An OpenDocument package without its text.
            ASSERT_TRUE(
                letters::writePackage({{QStringLiteral("mimetype"), letters::OdtTextMimeType}}, model));
        } else {
            QFile f(model);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(c.bytes);
        }
        const QString target = out.filePath(QStringLiteral("Copie-") + QString::fromUtf8(c.name));
        // writeLetter with an empty variable map reports how the template was handled, with no
        // user interaction.
        EXPECT_EQ(letters::writeLetter(model, target, {}, true).outcome, c.outcome);
        QFile a(model), b(target);
        ASSERT_TRUE(a.open(QIODevice::ReadOnly) && b.open(QIODevice::ReadOnly));
        EXPECT_EQ(a.readAll(), b.readAll());

        // Removes the record left by the previous case, so writeNewLetter works on this case's
        // letter alone.
        courriers->first();
        while (!courriers->isEmpty())
            courriers->remove();
        const QString letter = out.filePath(QStringLiteral("Lettre-") + QString::fromUtf8(c.name));
        addLetter(letter, model);
        Answers answers;
        EXPECT_EQ(write(answers), letters::Written::Opened); // still opened, after the warning
        ASSERT_FALSE(answers.shown.isEmpty());
        // Each accepted wording belongs to one of the two outcomes. Only the last message is
        // checked, because the address-book question can come before it.
        EXPECT_TRUE(answers.shown.last().contains(QStringLiteral("sans remplacer les variables")) ||
                    answers.shown.last().contains(QStringLiteral("n'ont pas été remplacées")))
            << answers.shown.last().toStdString();
    }
}

// A bare name or a relative path is placed under the letters folder, and an absolute path is kept.
// .odt is added only when the final name part has no extension, so the dot in the v2.0 folder does
// not count.
TEST(LetterFileName, CompletedFromTheFileNamePartOnly)
{
    const QString folder = QStringLiteral("/club/Courriers");
    const struct {
        const char *typed, *expected;
    } cases[] = {{"Mairie", "/club/Courriers/Mairie.odt"},
                 {"Mairie.doc", "/club/Courriers/Mairie.doc"},
                 {"/home/club/lettres/Mairie", "/home/club/lettres/Mairie.odt"},
                 {"/home/club/v2.0/Mairie", "/home/club/v2.0/Mairie.odt"},
                 {"/home/club/lettres/Mairie.odt", "/home/club/lettres/Mairie.odt"},
                 {"2026/Mairie", "/club/Courriers/2026/Mairie.odt"}};
    for (const auto &c : cases)
        EXPECT_EQ(letters::completeFileName(QString::fromUtf8(c.typed), folder),
                  QString::fromUtf8(c.expected))
            << c.typed;
}

// recipientsText joins the addresses with the given separator. mailLink leaves @ and the separator
// as they are but percent-encodes é as UTF-8 %C3%A9. In the subject and body it encodes &, #, ?
// and spaces, and a newline becomes %0D%0A.
TEST(MailLink, RecipientsAndSubjectEncoded)
{
    const QStringList three = {QStringLiteral("lea@club.fr"), QStringLiteral("paul.durand@exemple.org"),
                               QStringLiteral("zoé@club.fr")};
    const struct {
        const char *separator, *recipients;
    } cases[] = {{";", "lea@club.fr;paul.durand@exemple.org;zoé@club.fr"},
                 {",", "lea@club.fr,paul.durand@exemple.org,zoé@club.fr"}};
    for (const auto &c : cases) {
        const QString to = letters::recipientsText(three, QString::fromLatin1(c.separator));
        EXPECT_EQ(to, QString::fromUtf8(c.recipients));
        EXPECT_EQ(
            letters::mailLink(to, QStringLiteral("R&D #2"), QStringLiteral("Bonjour à tous\nà jeudi ?")),
            QStringLiteral("mailto:lea@club.fr") + QString::fromLatin1(c.separator) +
                QStringLiteral("paul.durand@exemple.org") + QString::fromLatin1(c.separator) +
                QStringLiteral(
                    "zo%C3%A9@club.fr?subject=R%26D%20%232&body=Bonjour%20%C3%A0%20tous%0D%0A%C3%A0"
                    "%20jeudi%20%3F"));
    }
    // An attachment path goes at the end of the body on its own line, encoded like the rest of the
    // text.
    EXPECT_TRUE(letters::mailLink(QStringLiteral("a@b.fr"), {}, QStringLiteral("Texte"),
                                  {QStringLiteral("/tmp/a b.pdf")})
                    .endsWith(QStringLiteral("&body=Texte%0D%0A%2Ftmp%2Fa%20b.pdf")));
}
