/*
 * Makes the OpenDocument files behind letters. writeBlankTemplate assembles a whole package from
 * inline XML parts. writeLetter reads a template package, swaps placeholders in content.xml and
 * styles.xml for the given values, turns a template's MIME type into a text's and writes the
 * result. Whenever it cannot, or is not asked to, it falls back to a byte copy and reports which
 * case happened in FillResult. Reading and writing the package go through readPackage,
 * writePackage and packageMimeType. completeFileName turns the name an officer typed into a full
 * path.
 */
#include "letters/LetterDocument.h"

#include "letters/OdtPackage.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace corvane::letters {

namespace {

// The two parts that hold placeholders. styles.xml is included because the page header and footer
// live in its master page.
const QString ContentPart = QStringLiteral("content.xml");
const QString StylesPart = QStringLiteral("styles.xml");

// Lists the root and the three XML parts that writeBlankTemplate writes.
const char *const Manifest = R"(<?xml version="1.0" encoding="UTF-8"?>
<manifest:manifest xmlns:manifest="urn:oasis:names:tc:opendocument:xmlns:manifest:1.0" manifest:version="1.3">
 <manifest:file-entry manifest:full-path="/" manifest:version="1.3" manifest:media-type="application/vnd.oasis.opendocument.text"/>
 <manifest:file-entry manifest:full-path="content.xml" manifest:media-type="text/xml"/>
 <manifest:file-entry manifest:full-path="styles.xml" manifest:media-type="text/xml"/>
 <manifest:file-entry manifest:full-path="meta.xml" manifest:media-type="text/xml"/>
</manifest:manifest>
)";

// Spliced into each part's root element through its %1, so every part declares the same namespaces
// and office version.
const char *const Namespaces = R"( xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0")"
                               R"( xmlns:style="urn:oasis:names:tc:opendocument:xmlns:style:1.0")"
                               R"( xmlns:text="urn:oasis:names:tc:opendocument:xmlns:text:1.0")"
                               R"( xmlns:fo="urn:oasis:names:tc:opendocument:xmlns:xsl-fo-compatible:1.0")"
                               R"( xmlns:meta="urn:oasis:names:tc:opendocument:xmlns:meta:1.0")"
                               R"( xmlns:dc="http://purl.org/dc/elements/1.1/" office:version="1.3")";

// Document metadata: generator and title.
const char *const Meta = R"(<office:document-meta%1><office:meta>
<meta:generator>Corvane 3.07</meta:generator><dc:title>Courrier vierge</dc:title>
</office:meta></office:document-meta>
)";

// The letterhead (club's name and address) in the header, the club's
// registration in the footer, on A4 with 2 cm margins.
const char *const Styles = R"(<office:document-styles%1>
<office:font-face-decls><style:font-face style:name="Liberation Sans" svg:font-family="'Liberation Sans'" xmlns:svg="urn:oasis:names:tc:opendocument:xmlns:svg-compatible:1.0"/></office:font-face-decls>
<office:styles>
 <style:default-style style:family="paragraph"><style:text-properties style:font-name="Liberation Sans" fo:font-size="11pt" fo:language="fr" fo:country="FR"/></style:default-style>
 <style:style style:name="Standard" style:family="paragraph"><style:paragraph-properties fo:margin-bottom="0.1cm"/></style:style>
 <style:style style:name="EnTeteClub" style:family="paragraph"><style:text-properties fo:font-size="16pt" fo:font-weight="bold"/></style:style>
 <style:style style:name="EnTete" style:family="paragraph"><style:text-properties fo:font-size="9pt"/></style:style>
 <style:style style:name="PiedDePage" style:family="paragraph"><style:paragraph-properties fo:text-align="center" fo:border-top="0.5pt solid #000000" fo:padding-top="0.1cm"/><style:text-properties fo:font-size="8pt"/></style:style>
 <style:style style:name="Destinataire" style:family="paragraph"><style:paragraph-properties fo:margin-left="9.5cm"/></style:style>
 <style:style style:name="Lieu" style:family="paragraph"><style:paragraph-properties fo:text-align="end" fo:margin-top="1cm" fo:margin-bottom="0.8cm"/></style:style>
 <style:style style:name="Objet" style:family="paragraph"><style:paragraph-properties fo:margin-bottom="0.8cm"/><style:text-properties fo:font-weight="bold"/></style:style>
 <style:style style:name="Corps" style:family="paragraph"><style:paragraph-properties fo:text-align="justify" fo:margin-bottom="0.4cm"/></style:style>
 <style:style style:name="Signature" style:family="paragraph"><style:paragraph-properties fo:margin-left="9.5cm" fo:margin-top="1cm"/></style:style>
</office:styles>
<office:automatic-styles>
 <style:page-layout style:name="A4"><style:page-layout-properties fo:page-width="21cm" fo:page-height="29.7cm" fo:margin-top="1.2cm" fo:margin-bottom="1.2cm" fo:margin-left="2cm" fo:margin-right="2cm"/>
  <style:header-style><style:header-footer-properties fo:min-height="0cm" fo:margin-bottom="0.8cm"/></style:header-style>
  <style:footer-style><style:header-footer-properties fo:min-height="0cm" fo:margin-top="0.5cm"/></style:footer-style>
 </style:page-layout>
</office:automatic-styles>
<office:master-styles>
 <style:master-page style:name="Standard" style:page-layout-name="A4">
  <style:header>
   <text:p text:style-name="EnTeteClub">&lt;nomclub&gt;</text:p>
   <text:p text:style-name="EnTete">&lt;adresse1&gt; &lt;adresse2&gt;</text:p>
   <text:p text:style-name="EnTete">&lt;codepostal&gt; &lt;ville&gt;</text:p>
   <text:p text:style-name="EnTete">Tél. : &lt;telephone&gt; - Courriel : &lt;mail&gt;</text:p>
  </style:header>
  <style:footer>
   <text:p text:style-name="PiedDePage">&lt;nomclub&gt; - Ligue : &lt;ligue&gt; - Affiliation n° &lt;NumAffil&gt; - Agrément n° &lt;NumagrementDDJS&gt;</text:p>
  </style:footer>
 </style:master-page>
</office:master-styles>
</office:document-styles>
)";

// Recipient block, place and date, subject, salutation, an empty paragraph for the body, the
// closing and the president's signature. The placeholders are escaped, so the document shows them
// as <Destinataire> and so on.
const char *const Content = R"(<office:document-content%1>
<office:body><office:text>
<text:p text:style-name="Destinataire">&lt;Destinataire&gt;</text:p>
<text:p text:style-name="Destinataire">&lt;DestAdresse1&gt;</text:p>
<text:p text:style-name="Destinataire">&lt;DestAdresse2&gt;</text:p>
<text:p text:style-name="Destinataire">&lt;DestCodepostal&gt; &lt;DestVille&gt;</text:p>
<text:p text:style-name="Lieu">&lt;ville&gt;, le &lt;date&gt;</text:p>
<text:p text:style-name="Objet">Objet : &lt;objet&gt;</text:p>
<text:p text:style-name="Corps">Madame, Monsieur,</text:p>
<text:p text:style-name="Corps"/>
<text:p text:style-name="Corps">Nous vous prions d'agréer, Madame, Monsieur, l'expression de nos salutations distinguées.</text:p>
<text:p text:style-name="Signature">Le Président,</text:p>
<text:p text:style-name="Signature">&lt;prenompresident&gt; &lt;nompresident&gt;</text:p>
</office:text></office:body>
</office:document-content>
)";

// Prefixes the XML declaration and fills %1 with the namespaces. Content, for example, begins
// <office:document-content xmlns:office=... office:version="1.3">.
QByteArray part(const char *text)
{
    return QByteArrayLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n") +
           QString::fromUtf8(text).arg(QString::fromLatin1(Namespaces)).toUtf8();
}

// The target is removed first because QFile::copy does not overwrite an existing file. `reason`
// must point somewhere, since it is written on failure.
bool copyAsIs(const QString &from, const QString &to, QString *reason)
{
    QFile::remove(to);
    if (QFile::copy(from, to))
        return true;
    *reason = QStringLiteral("Impossible de copier le modèle %1 vers %2.").arg(from, to);
    return false;
}

} // namespace

// Creates the target folder first. The mimetype entry is listed first, as OpenDocument readers
// expect that entry at the head of the package.
bool writeBlankTemplate(const QString &path, QString *error)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    return writePackage({{QStringLiteral("mimetype"), OdtTextMimeType},
                         {QStringLiteral("META-INF/manifest.xml"), QByteArray(Manifest)},
                         {QStringLiteral("meta.xml"), part(Meta)},
                         {StylesPart, part(Styles)},
                         {ContentPart, part(Content)}},
                        path, error);
}

// Decides by the template's MIME type. A non-text is copied as OtherFormat, and a text with
// `replace` false is copied as Copied. Otherwise the template is filled; if filling fails, it is
// copied as NotReplaced. Failed remains only when even the copy fails.
FillResult writeLetter(const QString &templatePath, const QString &target, const Placeholders &values,
                       bool replace)
{
    FillResult r;
    const QByteArray mime = packageMimeType(templatePath);
    // A text and a text template are both filled.
    const bool text = mime == OdtTextMimeType || mime == OdtTemplateMimeType;
    if (!text || !replace) {
        if (copyAsIs(templatePath, target, &r.reason))
            r.outcome = text ? FillResult::Outcome::Copied : FillResult::Outcome::OtherFormat;
        return r;
    }
    // If the package cannot be read, `reason` is set and `sound` is false, which leads to the copy
    // fallback below.
    std::optional<std::vector<OdtPart>> parts = readPackage(templatePath, &r.reason);
    bool sound = parts.has_value();
    bool hasContent = false;
    if (sound) {
        for (OdtPart &p : *parts) {
            // The letter is always a text, even when made from a template.
            if (p.name == QStringLiteral("mimetype")) {
                p.data = OdtTextMimeType; // a letter made from a word processor's template is a text
            } else if (p.name == ContentPart || p.name == StylesPart) {
                hasContent = hasContent || p.name == ContentPart;
                int n = 0;
                // Counts are summed over both parts: 3 placeholders in content.xml and 5 in
                // styles.xml give replaced = 8.
                p.data = replacePlaceholders(QString::fromUtf8(p.data), values, &n).toUtf8();
                r.replaced += n;
            } else if (p.name == QStringLiteral("META-INF/manifest.xml")) {
                // The manifest's root media type follows the mimetype change.
                p.data.replace(OdtTemplateMimeType, OdtTextMimeType);
            }
        }
        // A package without content.xml is not written, and its copy is returned instead.
        if (!hasContent) {
            sound = false;
            r.reason = QStringLiteral("Le modèle %1 n'a pas de texte.").arg(templatePath);
        }
    }
    if (sound && writePackage(*parts, target, &r.reason)) {
        r.outcome = FillResult::Outcome::Filled;
        return r;
    }
    // The officer still gets his letter, as the template's copy, and is told.
    QString copyReason;
    // NotReplaced keeps the reason of the failed fill. If the copy fails too, its reason replaces
    // it and the outcome stays Failed.
    if (copyAsIs(templatePath, target, &copyReason))
        r.outcome = FillResult::Outcome::NotReplaced;
    else
        r.reason = copyReason;
    return r;
}

// Blank input gives an empty result.
QString completeFileName(const QString &typed, const QString &lettersFolder)
{
    QString name = typed.trimmed();
    if (name.isEmpty())
        return name;
    // Only the last path component is checked for a dot. "v1.2/relance" therefore still becomes
    // "v1.2/relance.odt".
    if (!QFileInfo(name).fileName().contains(QLatin1Char('.')))
        name += LetterExtension;
    // With a folder of /data/courriers, " relance " becomes /data/courriers/relance.odt. An
    // absolute path keeps its own folder.
    if (QDir::isRelativePath(name))
        name = QDir(lettersFolder).filePath(name);
    // Normalises separators and removes "." and ".." segments, so the result can be compared with
    // the stored name.
    return QDir::cleanPath(name);
}

} // namespace corvane::letters
