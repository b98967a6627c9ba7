/*
 * Checks `readLicenceFile`, which reads a semicolon-separated licence export by its header names
 * into `Licencie` records. Each record keeps its source line number, and a flawed line still
 * yields a record whose `defaut` holds the reason. A header without the required columns gives the
 * `ChampsObligatoiresManquants` error and no records. The tests cover two sample encodings,
 * missing columns, reordered, short, blank and quoted lines, input that is not a licence file, the
 * helpers that turn file values into the program's forms, and a seeded run over mutated copies.
 */
#include "members/federation/LicenceFile.h"
#include "members/federation/LicenceImport.h"

#include <QFile>

#include <gtest/gtest.h>

#include <random>

using namespace corvane::members::federation;

namespace {

QString sample(const char *name)
{
    // `CORVANE_SOURCE_DIR` must expand to a string literal, since it is joined to the next literal
    // at compile time.
    return QStringLiteral(CORVANE_SOURCE_DIR "/tests/members/federation/data/") + QString::fromLatin1(name);
}

// The two encodings the federation's files come in read the same.
class SampleFiles : public ::testing::TestWithParam<const char *> {};

TEST_P(SampleFiles, ReadWithAccentsIntactWhateverTheEncoding)
{
    const LicenceFile f = readLicenceFile(sample(GetParam()));
    ASSERT_TRUE(f.ok()) << f.error.toStdString();
    ASSERT_EQ(f.licencies.size(), 3);
    const Licencie &h = f.licencies.at(0);
    EXPECT_EQ(h.line, 2);
    EXPECT_EQ(h.nom, QStringLiteral("LEFÈVRE"));
    EXPECT_EQ(h.prenom, QStringLiteral("Hélène"));
    EXPECT_EQ(h.adresse, QStringLiteral("Bât. B 12 rue des Écoles"));
    EXPECT_EQ(h.adresse1, QStringLiteral("Résidence « Les Érables »"));
    EXPECT_EQ(h.codePostal, QStringLiteral("75005"));
    EXPECT_EQ(h.dateNaissance, QStringLiteral("14-03-1987"));
    EXPECT_EQ(h.classMixte, QStringLiteral("P10"));
    EXPECT_TRUE(h.defaut.isEmpty());
    // `listText` joins the surname and first name with two spaces.
    EXPECT_EQ(f.licencies.at(1).listText(), QStringLiteral("GARÇON  Jérôme"));
    EXPECT_EQ(f.licencies.at(1).adresse, QStringLiteral("3 allée du Château")); // no distribution
    EXPECT_EQ(f.licencies.at(2).nom, QStringLiteral("NGUYÊN"));
}

INSTANTIATE_TEST_SUITE_P(Encodings, SampleFiles,
                         ::testing::Values("licencies-cp1252.csv", "licencies-utf8bom.csv"));

TEST(LicenceFile, HeaderLackingARequiredColumnIsRefusedWithTheMessage)
{
    // Each required column is removed in turn while the data line keeps all seven values; any one
    // missing refuses the whole file.
    for (const char *missing : {"sexe", "nom", "prenom", "dateNaissance", "adresseCourrier-adresse",
                                "adresseCourrier-codePostal", "adresseCourrier-ville"}) {
        QStringList header{"sexe",
                           "nom",
                           "prenom",
                           "dateNaissance",
                           "adresseCourrier-adresse",
                           "adresseCourrier-codePostal",
                           "adresseCourrier-ville"};
        header.removeOne(QString::fromLatin1(missing));
        const LicenceFile f =
            readLicenceFile((header.join(';') + "\nH;A;B;01/01/2000;x;75001;Paris\n").toUtf8());
        EXPECT_EQ(f.error, ChampsObligatoiresManquants) << missing;
        EXPECT_TRUE(f.licencies.isEmpty());
    }
}

TEST(LicenceFile, LinesReadByColumnNameWithShortBlankQuotedAndShiftedLines)
{
    // Another order, unknown columns, LF and CR line ends mixed.
    const QByteArray text = "x;adresseCourrier-ville;nom;y;prenom;sexe;adresseCourrier-codePostal;"
                            "adresseCourrier-adresse;dateNaissance\r\n"
                            "1;Lyon;DURAND;2;Léa;F;69001;1 rue A;01/02/2003\n"
                            "\n"
                            "   \r\n"
                            "1;Nice;MARTIN;2;Paul\r" // short: the rest reads empty
                            "1;Caen;\"ROUX\";2;Ana;F;14000;2 rue B;01/02/2003\n"
                            "1;Metz;PETIT;2;Luc;H;57000;3 rue; C;01/02/2003\n"  // ";" inside the address
                            "1;Pau;BLANC;2;Eva;F;64000;4 rue D;01/02/2003;;\n"; // trailing empty values
    const LicenceFile f = readLicenceFile(text);
    ASSERT_TRUE(f.ok());
    // The quoted and the shifted lines are still read, each with its reason in `defaut`, so five
    // of the eight lines give records.
    ASSERT_EQ(f.licencies.size(), 5);
    EXPECT_EQ(f.licencies.at(0).ville, QStringLiteral("Lyon"));
    EXPECT_EQ(f.licencies.at(0).prenom, QStringLiteral("Léa"));
    EXPECT_EQ(f.licencies.at(1).line, 5);
    EXPECT_EQ(f.licencies.at(1).nom, QStringLiteral("MARTIN"));
    EXPECT_TRUE(f.licencies.at(1).codePostal.isEmpty());
    EXPECT_TRUE(f.licencies.at(1).defaut.isEmpty());
    EXPECT_EQ(f.licencies.at(2).defaut, QStringLiteral("guillemet dans une valeur"));
    EXPECT_TRUE(f.licencies.at(3).defaut.contains(QStringLiteral("« ; »")));
    EXPECT_TRUE(f.licencies.at(4).defaut.isEmpty());
}

TEST(LicenceFile, NotALicenceFileGivesTheMessage)
{
    EXPECT_EQ(readLicenceFile(QByteArray()).error, ChampsObligatoiresManquants);
    // The length of 20 keeps the NUL bytes in the array instead of stopping at the first one.
    EXPECT_EQ(readLicenceFile(QByteArray("%PDF-1.4\n\x00\x01\x02 binary", 20)).error,
              ChampsObligatoiresManquants);
    EXPECT_FALSE(readLicenceFile(QStringLiteral("/nonexistent/licencies.csv")).ok());
}

struct Normalised {
    const char *given;
    const char *expected;
};

TEST(LicenceValues, PostalCodesTelephonesDatesAndCodes)
{
    // Five digits become 2 + 3, and four digits get a leading zero; any other form is returned
    // unchanged.
    for (const Normalised &c : {Normalised{"75001", "75 001"},
                                {"1000", "01 000"},
                                {"", ""},
                                {"123", "123"},
                                {"B-1000", "B-1000"},
                                {"750011", "750011"}})
        EXPECT_EQ(codePostalDuFichier(QString::fromUtf8(c.given)), QString::fromUtf8(c.expected)) << c.given;
    // Separators and `+33` are dropped and a leading 0 is supplied. Nine digits get that 0, more
    // than ten are cut to ten, and too few give an empty string.
    for (const Normalised &c : {Normalised{"123456789", "01-23-45-67-89"},
                                {"0123456789", "01-23-45-67-89"},
                                {"012345678912", "01-23-45-67-89"},
                                {"12345", ""},
                                {"", ""},
                                {"01 23 45 67 89", "01-23-45-67-89"},
                                {"01.23.45.67.89", "01-23-45-67-89"},
                                {"06-12-34-56-78", "06-12-34-56-78"},
                                {"+33 6 12 34 56 78", "06-12-34-56-78"}})
        EXPECT_EQ(telephoneDuFichier(QString::fromUtf8(c.given)), QString::fromUtf8(c.expected)) << c.given;
    EXPECT_EQ(dateDuFichier(QStringLiteral("14-03-1987")), QDate(1987, 3, 14));
    EXPECT_EQ(dateDuFichier(QStringLiteral("2/1/2010")), QDate(2010, 1, 2));
    // A date needs day first, one separator used twice and a four-digit year, and it must exist:
    // 31 February gives no date.
    for (const char *bad : {"31-02-2000", "14-03/1987", "1987-03-14", "14/03/87", "demain", ""})
        EXPECT_FALSE(dateDuFichier(QString::fromUtf8(bad))) << bad;
    EXPECT_EQ(sexeDuFichier(QStringLiteral("H")), QStringLiteral("Homme"));
    EXPECT_EQ(sexeDuFichier(QStringLiteral("F")), QStringLiteral("Femme"));
    // An empty sex reads as `Femme`, and an empty nationality as `Française`.
    EXPECT_EQ(sexeDuFichier(QString()), QStringLiteral("Femme"));
    EXPECT_EQ(nationaliteDuFichier(QString()), QStringLiteral("Française"));
    EXPECT_EQ(nationaliteDuFichier(QStringLiteral("France")), QStringLiteral("Française"));
    EXPECT_EQ(nationaliteDuFichier(QStringLiteral("Belgique")), QStringLiteral("Etrangère"));
    EXPECT_EQ(surclassementDuFichier(QString()), QStringLiteral("Aucun"));
    EXPECT_EQ(surclassementDuFichier(QStringLiteral("1S")), QStringLiteral("Simple"));
    EXPECT_EQ(surclassementDuFichier(QStringLiteral("2S")), QStringLiteral("Double"));
}

// Mutated copies of the sample (bytes flipped, inserted, removed, the file
// cut short) never crash the reader; whatever it reads is a list or the
// message. Run under the sanitizers by the test build.
TEST(LicenceFile, MutatedCopiesAreReadWithoutFault)
{
    QFile f(sample("licencies-cp1252.csv"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray original = f.readAll();
    // A fixed seed makes every run build the same 500 copies.
    std::mt19937 random(20261213);
    // The bytes inserted by the second kind of edit: the separator, quote and line-end characters
    // the reader splits on, NUL, and some non-ASCII bytes.
    const char specials[] = {';', '"', '\r', '\n', '\0', '\xEF', '\xBB', '\xBF', '\xC3', '\x80'};
    for (int round = 0; round < 500; ++round) {
        QByteArray bytes = original;
        const int edits = 1 + int(random() % 8);
        // Stops early once the copy is empty, since the positions below need a non-empty array.
        for (int e = 0; e < edits && !bytes.isEmpty(); ++e) {
            const qsizetype at = qsizetype(random() % bytes.size());
            switch (random() % 5) {
            case 0:
                bytes[at] = char(random() % 256);
                break;
            case 1:
                bytes.insert(at, specials[random() % sizeof specials]);
                break;
            case 2:
                bytes.remove(at, 1 + qsizetype(random() % 6));
                break;
            case 3:
                bytes.truncate(at);
                break;
            default:
                // Duplicates a slice of up to 12 bytes from elsewhere in the copy; `mid` stops at
                // the end of the array.
                bytes.insert(at, bytes.mid(qsizetype(random() % bytes.size()), 12));
                break;
            }
        }
        const LicenceFile read = readLicenceFile(bytes);
        // Any failure must be the one missing-columns error, with no records.
        if (!read.ok()) {
            EXPECT_EQ(read.error, ChampsObligatoiresManquants);
            EXPECT_TRUE(read.licencies.isEmpty());
        }
        for (const Licencie &l : read.licencies) {
            // No record can come from the header line.
            EXPECT_GE(l.line, 2);
            if (l.defaut.isEmpty()) {
                // A sound line's values hold no control character.
                for (const QString &v : {l.nom, l.prenom, l.adresse, l.ville})
                    EXPECT_FALSE(std::any_of(v.begin(), v.end(), [](QChar c) { return c.unicode() < 0x20; }));
            }
        }
    }
}

} // namespace
