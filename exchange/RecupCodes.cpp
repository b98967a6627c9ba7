#include "exchange/RecupCodes.h"

#include "data/ModuleData.h"
#include "data/OpenedTable.h"
#include "data/Query.h"
#include "data/Session.h"
#include "data/StoreError.h"
#include "data/Table.h"

#include <QSettings>

namespace corvane::exchange {

namespace {

const QString CodePostal = QStringLiteral("Code postal");
const QString Ville = QStringLiteral("Ville");
const QString Departement = QStringLiteral("Departement");
const QString Pays = QStringLiteral("Pays");

const QString KeyDepartement = QStringLiteral("RecupCode");
const QString KeyTri = QStringLiteral("RecupCodeTri");

} // namespace

RecupCodes::RecupCodes(data::ModuleData &md)
    : md_(md)
    , session_(md.session())
{
    // Codepostal's layout already carries the "Par ville" order. A table of
    // the connection only: a département change then waits for no disk
    // write, and a crash leaves no scratch rows in the data file.
    session_.createTemporaryTable(session_.definition(md.table(QStringLiteral("Codepostaux"))->tableName()),
                                  TempoName);
    tempo_ = std::make_unique<data::Table>(&session_, TempoName, TempoName);
    tempo_->open();
}

RecupCodes::~RecupCodes()
{
    try {
        tempo_->close();
        tempo_.reset();
        session_.dropTable(TempoName);
    } catch (const data::StoreError &) {
        // A scratch table left behind is replaced at the next copying.
    }
}

void RecupCodes::charger(const QString &departement)
{
    // Copied inside the store rather than walked through a cursor over the
    // 35 000 towns of the national list: this keeps the département change quick.
    const QString national = md_.table(QStringLiteral("CodePostot"))->tableName();
    {
        data::Session::Transaction tx(session_);
        session_.emptyTable(TempoName);
        data::Query(session_, national).where(Departement, departement).copyInto(TempoName);
        tx.commit();
    }
    tempo_->refresh();
    tempo_->first();
}

void RecupCodes::trier(bool parVille)
{
    parVille_ = parVille;
    tempo_->setIndexName(parVille ? ParVille : QString());
}

QList<Town> RecupCodes::lignes() const
{
    const data::Table &t = *tempo_;
    const int code = t.fieldIndex(CodePostal), ville = t.fieldIndex(Ville), dep = t.fieldIndex(Departement),
              pays = t.fieldIndex(Pays);
    const int count = t.recordCount();
    QList<Town> lines;
    lines.reserve(count);
    for (int row = 0; row < count; ++row) {
        lines.append(Town{t.valueAt(row, code).toString(), t.valueAt(row, ville).toString(),
                          t.valueAt(row, dep).toString(), t.valueAt(row, pays).toString()});
    }
    return lines;
}

int RecupCodes::ajouter(data::ModuleData &md, const QList<Town> &towns)
{
    data::Table *club = md.table(QStringLiteral("Codepostaux"));
    data::OpenedTable opened(club);
    data::ControlsDisabled quiet(*club);
    data::Session::Transaction tx(md.session());
    int count = 0;
    for (const Town &town : towns) {
        const Town t{town.codePostal.trimmed(), town.ville.trimmed(), town.departement.trimmed(),
                     town.pays.trimmed()};
        club->append();
        club->setValue(CodePostal, t.codePostal);
        club->setValue(Ville, t.ville);
        club->setValue(Departement, t.departement);
        club->setValue(Pays, t.pays);
        try {
            club->post();
        } catch (const data::KeyViolation &) {
            // Already in the club's list: rewritten with the town in capitals.
            club->cancel();
            if (club->locate(CodePostal + QLatin1Char(';') + Ville, {t.codePostal, t.ville})) {
                club->edit();
                club->setValue(CodePostal, t.codePostal);
                club->setValue(Ville, t.ville.toUpper());
                club->setValue(Departement, t.departement);
                club->setValue(Pays, t.pays);
                try {
                    club->post();
                } catch (const data::KeyViolation &) {
                    // The town in capitals is there too: nothing left to do.
                    club->cancel();
                }
            }
        }
        ++count;
    }
    tx.commit();
    return count;
}

QString RecupCodes::rechercheText(const QString &departement)
{
    return QStringLiteral("Recherche des code postaux pour ") + departement + QStringLiteral(" en cours...");
}

QString RecupCodes::ajoutText(int count)
{
    if (count == 1)
        return QStringLiteral("1 code postal a été ajouté dans le logiciel");
    return QString::number(count) + QStringLiteral(" codes postaux ont été ajouté dans le logiciel");
}

QString RecupCodes::departementMemorise()
{
    return QSettings().value(KeyDepartement).toString();
}

bool RecupCodes::triMemorise()
{
    return QSettings().value(KeyTri).toString() == QLatin1String("OUI");
}

void RecupCodes::memoriseDepartement(const QString &departement)
{
    QSettings().setValue(KeyDepartement, departement);
}

void RecupCodes::memoriseTri(bool parVille)
{
    QSettings().setValue(KeyTri, parVille ? QStringLiteral("OUI") : QString());
}

} // namespace corvane::exchange
