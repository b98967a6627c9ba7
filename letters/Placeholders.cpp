/*
 * Fills the placeholders in the XML text of an OpenDocument document. textRuns decodes the XML
 * into runs of visible characters, each keeping its source range; a run continues across text
 * spans and is cut at any other tag. replacePlaceholders looks for the placeholder names in each
 * run, ignoring case, turns each find into edits of XML ranges, and applies the edits from the
 * end. placeholderValues builds the name and value list from the parameters, the officers found by
 * findOfficers and the recipient read by recipientOf.
 */
#include "letters/Placeholders.h"

#include "data/Parametres.h"
#include "data/Table.h"

#include <algorithm>

namespace corvane::letters {

namespace {

// One character of the document's text and where it lies in the XML.
struct Char {
    // c is the decoded character, so the entity "&lt;" counts as a single '<' when a placeholder
    // is matched.
    QChar c;
    int from, to; // [from, to) in the XML: one character or one entity
};

// Example: "lt" gives '<', "#65" and "#x41" both give 'A'. An unknown name, a bad number or a code
// above 0xFFFF gives a null QChar, which textRuns treats as a plain '&'.
QChar entity(const QStringView name)
{
    if (name == u"lt")
        return QLatin1Char('<');
    if (name == u"gt")
        return QLatin1Char('>');
    if (name == u"amp")
        return QLatin1Char('&');
    if (name == u"quot")
        return QLatin1Char('"');
    if (name == u"apos")
        return QLatin1Char('\'');
    bool ok = false;
    uint code = 0;
    if (name.startsWith(u"#x") || name.startsWith(u"#X"))
        code = name.mid(2).toUInt(&ok, 16);
    else if (name.startsWith(u'#'))
        code = name.mid(1).toUInt(&ok, 10);
    return ok && code < 0x10000 ? QChar(char16_t(code)) : QChar();
}

// A text span opens or closes without cutting the text: a placeholder may
// run across it. Any other element ends a run (a paragraph, a tab, a note).
bool isSpanTag(QStringView tag)
{
    return tag.startsWith(u"<text:span") || tag.startsWith(u"</text:span");
}

// The document's text as runs of characters that a placeholder may span.
std::vector<std::vector<Char>> textRuns(const QString &xml)
{
    // The first run exists before any tag, so text before the first tag has a run to go into.
    std::vector<std::vector<Char>> runs(1);
    for (int i = 0; i < xml.size();) {
        const QChar c = xml.at(i);
        if (c == QLatin1Char('<')) {
            // A '<' with no '>' after it ends the scan, and the rest of the XML adds no
            // characters.
            const int end = xml.indexOf(QLatin1Char('>'), i);
            if (end < 0)
                break;
            // A new run opens only when the current one has characters, so back-to-back tags leave
            // no empty runs.
            if (!isSpanTag(QStringView(xml).mid(i, end - i + 1)) && !runs.back().empty())
                runs.emplace_back();
            i = end + 1;
        } else if (c == QLatin1Char('&')) {
            // With no ';' after it, end is -1 and the '&' is kept as an ordinary one-character
            // entry.
            const int end = xml.indexOf(QLatin1Char(';'), i);
            const QChar decoded = end > i ? entity(QStringView(xml).mid(i + 1, end - i - 1)) : QChar();
            if (decoded.isNull()) {
                runs.back().push_back({c, i, i + 1});
                ++i;
            } else {
                runs.back().push_back({decoded, i, end + 1});
                i = end + 1;
            }
        } else {
            runs.back().push_back({c, i, i + 1});
            ++i;
        }
    }
    return runs;
}

QString escaped(const QString &value)
{
    // toHtmlEscaped covers '&', '<', '>' and '"'; the apostrophe is added so the value is escaped
    // the same way in text or in an attribute.
    return value.toHtmlEscaped().replace(QLatin1Char('\''), QStringLiteral("&apos;"));
}

// Whether `placeholder` is written at `at` in the run, whatever its capitals.
bool matchesAt(const std::vector<Char> &run, std::size_t at, const QString &placeholder)
{
    // A placeholder longer than the rest of the run cannot match. Because case is folded, "<DATE>"
    // matches "<date>".
    if (at + std::size_t(placeholder.size()) > run.size())
        return false;
    for (int k = 0; k < placeholder.size(); ++k)
        if (run[at + std::size_t(k)].c.toCaseFolded() != placeholder.at(k).toCaseFolded())
            return false;
    return true;
}

struct Edit {
    int from, to;
    QString text;
};

} // namespace

// Titles are compared exactly. For each office the last matching player found wins, and an office
// nobody holds leaves its two names empty. The table is returned to its record afterwards.
Officers findOfficers(data::Table &joueurs)
{
    Officers o;
    const auto bookmark = joueurs.bookmark();
    for (joueurs.first(); !joueurs.eof(); joueurs.next()) {
        const QString titre = joueurs.asString(QStringLiteral("Titre"));
        const QString nom = joueurs.asString(QStringLiteral("Nom"));
        const QString prenom = joueurs.asString(QStringLiteral("Prenom"));
        if (titre == QStringLiteral("Président"))
            o.nomPresident = nom, o.prenomPresident = prenom;
        else if (titre == QStringLiteral("Trésorier"))
            o.nomTresorier = nom, o.prenomTresorier = prenom;
        else if (titre == QStringLiteral("Secrétaire"))
            o.nomSecretaire = nom, o.prenomSecretaire = prenom;
    }
    joueurs.gotoBookmark(bookmark);
    return o;
}

Recipient recipientOf(const data::Table &t)
{
    auto s = [&t](const char *field) { return t.asString(QString::fromUtf8(field)); };
    // Brace initialisation fills Recipient's members in their declared order, so these values must
    // follow that order.
    return {s("Destinataire"), s("Adresse 1"), s("Adresse 2"), s("Code postal"), s("Ville"),
            s("Tel"),          s("Port"),      s("Fax"),       s("Mail"),        s("Description")};
}

Placeholders placeholderValues(const data::Parametres &p, const Officers &o, const Recipient &r,
                               const QDate &today)
{
    // Names are tried in list order and the first match wins. Matching ignores case, so
    // "<NumAffil>" also matches "<numaffil>".
    Placeholders v = {
        {QStringLiteral("<nompresident>"), o.nomPresident},
        {QStringLiteral("<prenompresident>"), o.prenomPresident},
        {QStringLiteral("<nomtresorier>"), o.nomTresorier},
        {QStringLiteral("<prenomtresorier>"), o.prenomTresorier},
        {QStringLiteral("<nomsecretaire>"), o.nomSecretaire},
        {QStringLiteral("<prenomsecretaire>"), o.prenomSecretaire},
        {QStringLiteral("<date>"), today.toString(QStringLiteral("dd/MM/yyyy"))},
        {QStringLiteral("<adresse1>"), p.adresse1},
        {QStringLiteral("<adresse2>"), p.adresse2},
        {QStringLiteral("<codepostal>"), p.codePostal},
        {QStringLiteral("<ville>"), p.ville},
        {QStringLiteral("<stade>"), p.stade},
        {QStringLiteral("<telephone>"), p.tel},
        {QStringLiteral("<portable>"), p.port},
        {QStringLiteral("<fax>"), p.fax},
        {QStringLiteral("<mail>"), p.mail},
        {QStringLiteral("<saison>"), p.saison},
        {QStringLiteral("<nomclub>"), p.proprietaire},
        {QStringLiteral("<sigleclub>"), p.sigleClub},
        {QStringLiteral("<ligue>"), p.ligue},
        {QStringLiteral("<NumagrementDDJS>"), p.numAgrementDDJS},
        {QStringLiteral("<NumAffil>"), p.numAffiliationDDJS},
    };
    // Indexes 1 to 5 of each array are used; for example, "<NomCompte1>" takes p.compte[1].
    for (int k = 1; k <= 5; ++k)
        v.emplace_back(QStringLiteral("<NomCompte%1>").arg(k), p.compte[std::size_t(k)]);
    for (int k = 1; k <= 5; ++k)
        v.emplace_back(QStringLiteral("<BanqueCompte%1>").arg(k), p.banqueCompte[std::size_t(k)]);
    for (int k = 1; k <= 5; ++k)
        v.emplace_back(QStringLiteral("<NdeCompte%1>").arg(k), p.numeroCompte[std::size_t(k)]);
    const Placeholders letter = {
        {QStringLiteral("<Destinataire>"), r.destinataire},
        {QStringLiteral("<DestAdresse1>"), r.adresse1},
        {QStringLiteral("<DestAdresse2>"), r.adresse2},
        {QStringLiteral("<DestCodepostal>"), r.codePostal},
        {QStringLiteral("<DestVille>"), r.ville},
        {QStringLiteral("<DestTelephone>"), r.tel},
        {QStringLiteral("<DestPortable>"), r.port},
        {QStringLiteral("<DestFax>"), r.fax},
        {QStringLiteral("<DestMail>"), r.mail},
        {QStringLiteral("<objet>"), r.objet},
    };
    // The letter's own placeholders follow the club's values in the list.
    v.insert(v.end(), letter.begin(), letter.end());
    return v;
}

QString replacePlaceholders(const QString &xml, const Placeholders &values, int *count)
{
    std::vector<Edit> edits;
    int replaced = 0;
    for (const std::vector<Char> &run : textRuns(xml)) {
        for (std::size_t i = 0; i < run.size(); ++i) {
            // Only a '<' can begin a placeholder; in the XML this is usually the entity "&lt;",
            // decoded by textRuns.
            if (run[i].c != QLatin1Char('<'))
                continue;
            // Every name ends with '>', so a name can never match as the start of a longer one.
            const auto found = std::find_if(values.begin(), values.end(),
                                            [&](const auto &v) { return matchesAt(run, i, v.first); });
            if (found == values.end())
                continue;
            // The value takes the place of the first character; the others
            // go, and the spans around them stay as they were.
            const std::size_t last = i + std::size_t(found->first.size());
            ++replaced;
            // Example: "&lt;ville&gt;" decodes to seven characters. The XML range of "&lt;"
            // becomes the escaped value, such as "Lyon", and the ranges of the other six become
            // empty. i then moves to the '>' so the scan continues after the placeholder.
            edits.push_back({run[i].from, run[i].to, escaped(found->second)});
            for (std::size_t k = i + 1; k < last; ++k)
                edits.push_back({run[k].from, run[k].to, {}});
            i = last - 1;
        }
    }
    // The count is set even when it is zero.
    if (count)
        *count = replaced;
    QString out = xml;
    // Edits are collected in increasing position, because runs and characters are visited in XML
    // order. Applying them from the last one keeps the earlier offsets valid.
    for (auto e = edits.rbegin(); e != edits.rend(); ++e)
        out.replace(e->from, e->to - e->from, e->text);
    return out;
}

} // namespace corvane::letters
