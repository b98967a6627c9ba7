// The federation's licence file: 1 500 licensees read and imported as
// members (category, fee, every default), beside its floor: the same file read
// and its rows inserted into `Joueurs` by one prepared SQLite statement in one
// transaction. Each iteration starts from an empty member table.
//
// Run: bench_federation [--benchmark_filter=...]; the ratio is printed at the end.

#include "bench/RatioReporter.h"
#include "data/DataFolder.h"
#include "data/ModuleData.h"
#include "data/Parametres.h"
#include "data/Session.h"
#include "data/Statement.h"
#include "members/federation/LicenceFile.h"
#include "members/federation/LicenceImport.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

using namespace corvane;

namespace {

constexpr int Licensees = 1500;

const char *const Header =
    "licence;nom;prenom;sexe;dateNaissance;adresseCourrier-distribution;"
    "adresseCourrier-adresse;adresseCourrier-localisation;adresseCourrier-codePostal;"
    "adresseCourrier-ville;nationalite;telPersonnel;telPortable;emailPerso;classSimple;"
    "classDouble;classMixte;typeSurclass";

// Made-up people: a surname and first name from short lists with a number,
// accents included, written in Windows-1252 with CRLF as the federation does.
QByteArray licenceFile()
{
    const char *const noms[] = {"LEFÈVRE", "GARÇON", "DUPRÉ", "MARTIN", "NOËL", "ROUX", "BÉRANGER", "PETIT"};
    const char *const prenoms[] = {"Hélène", "Jérôme",   "Zoé",   "Maximilien",
                                   "Léa",    "François", "Anaïs", "Noé"};
    QString text = QString::fromLatin1(Header) + QStringLiteral("\r\n");
    for (int k = 0; k < Licensees; ++k) {
        text += QStringLiteral("%1;%2%3;%4;%5;%6-%7-%8;Bât %9;%10 rue des Écoles;;%11;Ville %12;France;"
                               "0123456789;06 12 34 56 78;joueur%1@exemple.fr;NC;D9;P10;\r\n")
                    .arg(1000000 + k)
                    .arg(QString::fromUtf8(noms[k % 8]))
                    .arg(k)
                    .arg(QString::fromUtf8(prenoms[(k / 8) % 8]))
                    .arg(k % 2 ? QStringLiteral("H") : QStringLiteral("F"))
                    .arg(1 + k % 28, 2, 10, QLatin1Char('0'))
                    .arg(1 + k % 12, 2, 10, QLatin1Char('0'))
                    .arg(1950 + k % 60)
                    .arg(k % 5)
                    .arg(k % 90)
                    .arg(10000 + (k * 37) % 85000)
                    .arg(k % 40);
    }
    return text.toLatin1(); // every character used is in Latin-1, the same bytes as Windows-1252 here
}

struct Fixture {
    QTemporaryDir dir;
    QString file;
    std::unique_ptr<data::Session> session;
    std::unique_ptr<data::ModuleData> md;
    data::Parametres p;

    Fixture()
    {
        session = data::openDataFolder(dir.filePath(QStringLiteral("club"))).session;
        md = std::make_unique<data::ModuleData>(*session);
        data::chargeParametres(*md, p);
        data::chargeCategories(*md, p);
        file = dir.filePath(QStringLiteral("licencies.csv"));
        QFile f(file);
        if (!f.open(QIODevice::WriteOnly) || f.write(licenceFile()) < 0)
            qFatal("cannot write the licence file");
    }

    void emptyMembers()
    {
        session->emptyTable(QStringLiteral("Joueurs"));
        session->bumpVersion(QStringLiteral("Joueurs"));
    }
};

Fixture &fixture()
{
    static Fixture f;
    return f;
}

void BM_Import_import(benchmark::State &state)
{
    Fixture &f = fixture();
    for (auto _ : state) {
        state.PauseTiming();
        f.emptyMembers();
        state.ResumeTiming();
        const members::federation::LicenceFile read = members::federation::readLicenceFile(f.file);
        const auto result =
            members::federation::importLicencies(*f.md, read.licencies, false, f.p, QDate(2025, 10, 1));
        if (result.counts.ajouts != Licensees)
            state.SkipWithError("not every licensee was imported");
    }
}

// The floor: the file read and split by hand, each line's values bound to one
// prepared INSERT of the fields the import fills, in one transaction.
void BM_Import_floor(benchmark::State &state)
{
    Fixture &f = fixture();
    const QString sql = QStringLiteral(
        "INSERT INTO \"Joueurs\"(\"Num license\",\"Nom\",\"Prenom\",\"Sexe\",\"Date de "
        "naissance\",\"Adresse\","
        "\"Adresse1\",\"Code postal\",\"Ville\",\"Nationalite\",\"Tel\",\"Port\",\"Mail\",\"Classement S\","
        "\"Classement D\",\"Classement DM\",\"Surclassement\",\"Situation\",\"Categorie\",\"Cotisation\","
        "\"Restant du\",\"Date entree\",\"Date modification\",\"Type activite\",\"Equipe\",\"Commentaires\","
        "\"Paye\",\"Dette\",\"Avoir\",\"Jeune\",\"Certificat\",\"Autorisation parentale\",\"_ordre\") "
        "VALUES(?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,'ACTIF','Seniors',100,100,'2025-10-01','2025-10-01',"
        "'COMPETITION','xxxxxxxx','Récupéré depuis fichier Poona',0,0,0,0,0,0,?)");
    for (auto _ : state) {
        state.PauseTiming();
        f.emptyMembers();
        state.ResumeTiming();
        QFile file(f.file);
        if (!file.open(QIODevice::ReadOnly))
            state.SkipWithError("cannot read the file");
        const QStringList lines = QString::fromLatin1(file.readAll()).split(QStringLiteral("\r\n"));
        data::Session::Transaction tx(*f.session);
        data::Statement insert(*f.session, sql);
        for (int n = 1; n < lines.size(); ++n) {
            const QStringList v = lines.at(n).split(QLatin1Char(';'));
            if (v.size() < 18)
                continue;
            const int columns[] = {0, 1, 2, 3, 4, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17};
            int bound = 1;
            for (int c : columns)
                insert.bindText(bound++, v.at(c).trimmed());
            insert.bindDouble(bound, n);
            insert.exec();
        }
        tx.commit();
    }
}

} // namespace

BENCHMARK(BM_Import_import)->Name("BM_Import/import")->Unit(benchmark::kMillisecond)->MinTime(3.0);
BENCHMARK(BM_Import_floor)->Name("BM_Import/floor")->Unit(benchmark::kMillisecond)->MinTime(3.0);

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    bench::RatioReporter reporter({{"BM_Import", 3.0}});
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
