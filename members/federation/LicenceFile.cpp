/*
 * Turns the bytes of the federation's licence export into a list of Licencie. decodeLicenceText
 * picks UTF-8 or the Windows-1252 table below. readLicenceFile(bytes) then normalises line ends,
 * maps the header's names to column positions, refuses the whole file when a required column is
 * absent, and reads each non-blank line into a Licencie whose defaut says why the line is unsound.
 * readLicenceFile(path) only adds the open and size checks before handing the bytes on.
 */
#include "members/federation/LicenceFile.h"

#include <QFile>
#include <QHash>
#include <QStringDecoder>

#include <array>

namespace corvane::members::federation {

namespace {

// Windows-1252 differs from Latin-1 only between 0x80 and 0x9F; the five
// bytes it leaves undefined keep their Latin-1 code.
constexpr std::array<char16_t, 32> kCp1252High = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// Builds the text one QChar per byte, so its length equals the byte count and every slot of the
// uninitialised string is written; bytes 0x80 to 0x9F go through the table at b - 0x80 (0x85 reads
// index 5), all others keep their own code.
QString fromWindows1252(QByteArrayView bytes)
{
    QString text(bytes.size(), Qt::Uninitialized);
    QChar *out = text.data();
    for (char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        *out++ = (b >= 0x80 && b <= 0x9F) ? QChar(kCp1252High[b - 0x80]) : QChar(b);
    }
    return text;
}

// A file of licensees is a few hundred kilobytes; anything far larger is
// not one, and is refused before it fills the memory.
constexpr qint64 kTailleMax = 32 * 1024 * 1024;

const QString Sexe = QStringLiteral("sexe"), Nom = QStringLiteral("nom"), Prenom = QStringLiteral("prenom"),
              DateNaissance = QStringLiteral("dateNaissance"),
              Distribution = QStringLiteral("adresseCourrier-distribution"),
              Adresse = QStringLiteral("adresseCourrier-adresse"),
              Localisation = QStringLiteral("adresseCourrier-localisation"),
              CodePostal = QStringLiteral("adresseCourrier-codePostal"),
              Ville = QStringLiteral("adresseCourrier-ville");

// Distribution and Localisation are not among them, so a file without those columns still imports
// with those parts of the address empty.
const QStringList &requiredColumns()
{
    static const QStringList columns{Sexe, Nom, Prenom, DateNaissance, Adresse, CodePostal, Ville};
    return columns;
}

bool hasControlCharacters(const QString &line)
{
    for (QChar c : line) {
        if (c.unicode() < 0x20 && c != QLatin1Char('\t'))
            return true;
    }
    return false;
}

// Why a line cannot be read as it stands; empty when it can. The format has
// no quoting, so a ";" inside a value shifts every later column and a quote
// means the file was saved by another program with quoting.
QString lineDefect(const QString &line, const QStringList &values, qsizetype columns)
{
    if (hasControlCharacters(line))
        return QStringLiteral("caractères illisibles dans la ligne");
    if (line.contains(QLatin1Char('"')))
        return QStringLiteral("guillemet dans une valeur");
    // Values beyond the header's count are tolerated only when blank, so a trailing ";" passes;
    // with a three-column header, "a;b;c;d" gives four values, the fourth is not blank and the
    // line is marked "4 valeurs pour 3 colonnes".
    for (qsizetype k = columns; k < values.size(); ++k) {
        if (!values.at(k).trimmed().isEmpty())
            return QStringLiteral(
                       "un « ; » dans une valeur décale les colonnes (%1 valeurs pour %2 colonnes)")
                .arg(values.size())
                .arg(columns);
    }
    return {};
}

} // namespace

QString decodeLicenceText(const QByteArray &bytes)
{
    // A UTF-8 byte-order mark settles the encoding at once, and the three mark bytes are left out
    // of the text.
    if (bytes.startsWith("\xEF\xBB\xBF"))
        return QString::fromUtf8(bytes.constData() + 3, bytes.size() - 3);
    // The whole buffer is decoded in one pass, so a single invalid sequence sets hasError and the
    // whole file is read again as Windows-1252, never a mix of the two.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringConverter::Flag::Stateless);
    QString text = utf8.decode(bytes);
    if (!utf8.hasError())
        return text;
    return fromWindows1252(bytes);
}

LicenceFile readLicenceFile(const QByteArray &bytes)
{
    LicenceFile file;
    QString text = decodeLicenceText(bytes);
    // CRLF must become a line feed before lone carriage returns are replaced, or each CRLF would
    // give two breaks and a blank line.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    const QStringList lines = text.split(QLatin1Char('\n'));

    QHash<QString, qsizetype> position;
    const QStringList names = lines.isEmpty() ? QStringList() : lines.first().split(QLatin1Char(';'));
    for (qsizetype k = 0; k < names.size(); ++k) {
        const QString name = names.at(k).trimmed();
        // A name repeated in the header keeps its first position; names are trimmed, so " nom "
        // still matches.
        if (!position.contains(name))
            position.insert(name, k);
    }
    for (const QString &column : requiredColumns()) {
        if (!position.contains(column)) {
            // One missing required column refuses the whole file, with no licensee read.
            file.error = ChampsObligatoiresManquants;
            return file;
        }
    }

    for (qsizetype n = 1; n < lines.size(); ++n) {
        const QString &line = lines.at(n);
        // Blank lines, including the empty piece after a final line break, are skipped but still
        // counted, so l.line keeps matching the file.
        if (line.trimmed().isEmpty())
            continue;
        const QStringList values = line.split(QLatin1Char(';'));
        // An optional column absent from the header, such as nationalite, reads as empty on every
        // line.
        auto value = [&](const QString &column) {
            const qsizetype k = position.value(column, -1);
            return k >= 0 && k < values.size() ? values.at(k).trimmed() : QString();
        };
        Licencie l;
        l.line = int(n + 1);
        l.sexe = value(Sexe);
        l.nom = value(Nom);
        l.prenom = value(Prenom);
        l.dateNaissance = value(DateNaissance);
        l.adresse = (value(Distribution) + QLatin1Char(' ') + value(Adresse)).trimmed();
        l.adresse1 = value(Localisation);
        l.codePostal = value(CodePostal);
        l.ville = value(Ville);
        l.nationalite = value(QStringLiteral("nationalite"));
        l.telPersonnel = value(QStringLiteral("telPersonnel"));
        l.telPortable = value(QStringLiteral("telPortable"));
        l.email = value(QStringLiteral("emailPerso"));
        l.classSimple = value(QStringLiteral("classSimple"));
        l.classDouble = value(QStringLiteral("classDouble"));
        l.classMixte = value(QStringLiteral("classMixte"));
        l.licence = value(QStringLiteral("licence"));
        l.typeSurclass = value(QStringLiteral("typeSurclass"));
        // The defect is recorded instead of stopping the read, so one bad line leaves the rest of
        // the file usable; decide() later refuses the line with this text as its reason.
        l.defaut = lineDefect(line, values, names.size());
        file.licencies.append(l);
    }
    return file;
}

LicenceFile readLicenceFile(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        LicenceFile file;
        file.error = QStringLiteral("Impossible de lire le fichier « %1 » :\r%2").arg(path, f.errorString());
        return file;
    }
    // Checked before readAll, so an oversized file is never loaded into memory.
    if (f.size() > kTailleMax) {
        LicenceFile file;
        file.error =
            QStringLiteral("Le fichier « %1 » est bien trop gros pour être un fichier de licenciés.\r\r"
                           "Importation impossible.")
                .arg(path);
        return file;
    }
    return readLicenceFile(f.readAll());
}

} // namespace corvane::members::federation
