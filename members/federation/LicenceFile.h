#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

namespace corvane::members::federation {

// The federation's licence export: a text file, one licensee per line,
// values separated by ";" without quoting, the first line naming the
// columns (in any order; columns of no use here are ignored). The files come
// in Windows-1252, sometimes in UTF-8 with a byte-order mark, with CRLF line
// ends. No widget here.

// One licensee as the file gives him, values trimmed.
struct Licencie {
    int line = 0; // line number in the file, the header being line 1
    QString sexe, nom, prenom, dateNaissance;
    QString adresse;  // distribution + " " + adresse, trimmed
    QString adresse1; // localisation
    QString codePostal, ville, nationalite, telPersonnel, telPortable, email;
    QString classSimple, classDouble, classMixte, licence, typeSurclass;
    // Why the line cannot be taken as it stands (a ";" or a quote inside a
    // value); empty for a sound line.
    QString defaut;

    QString listText() const { return nom + QStringLiteral("  ") + prenom; }
};

struct LicenceFile {
    QList<Licencie> licencies;
    QString error; // the French reason when the file cannot be read; nothing read then
    bool ok() const { return error.isEmpty(); }
};

inline const QString ChampsObligatoiresManquants = QStringLiteral(
    "Ce fichier ne contient pas les champs obligatoires\rnécessaires à l'importation de joueur dans le "
    "logiciel\r\rImportation impossible, consultez le manuel utilisateur.");

// The text of the file's bytes: UTF-8 after a byte-order mark or when the
// bytes are valid UTF-8, Windows-1252 otherwise.
QString decodeLicenceText(const QByteArray &bytes);

// Reads the licensees of a file's bytes. Blank lines are skipped; a line
// with fewer values than the header reads the missing ones as empty.
LicenceFile readLicenceFile(const QByteArray &bytes);
// The same from a file on disk; a file that cannot be opened gives an error.
LicenceFile readLicenceFile(const QString &path);

} // namespace corvane::members::federation
