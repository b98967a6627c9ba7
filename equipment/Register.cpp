/*
 * Helpers for the items of the register: the six fields that name an item, the defaults of a new
 * item, and the lookup of an item's photo file by its designation.
 */
#include "equipment/Register.h"

#include "data/Table.h"

#include <QDir>

namespace corvane::equipment {

QStringList itemFields()
{
    return {QStringLiteral("Categorie"), QStringLiteral("Nom"),         QStringLiteral("Type"),
            QStringLiteral("Marque"),    QStringLiteral("Fournisseur"), QStringLiteral("Taille")};
}

void setNewItemDefaults(data::Table &materiels, const QDate &today)
{
    // The size is cleared to null rather than set, while the counts get the integer 0 and the
    // amounts 0.0.
    materiels.clear(QStringLiteral("Taille"));
    for (const char *count : {"Quantite", "Stock theorique", "Stock depart", "Stock actuel", "Nb commandes",
                              "Nd livres", "Nb pretes"})
        materiels.setValue(QString::fromLatin1(count), 0);
    for (const char *amount :
         {"Prix achat HT", "Prix achat TTC", "Prix vente HT", "Prix vente TTC", "Taux TVA", "Montant TVA"})
        materiels.setValue(QString::fromLatin1(amount), 0.0);
    materiels.setValue(QStringLiteral("Date inventaire"), today);
    materiels.setValue(QStringLiteral("En pret"), false);
    materiels.setValue(QStringLiteral("Hors inventaire"), false);
}

QString photoPath(const QString &folder, const QString &designation)
{
    // An empty designation, or one with a slash or a leading dot, returns empty before the folder
    // is even listed.
    if (designation.isEmpty() || designation.contains(QLatin1Char('/')) ||
        designation.startsWith(QLatin1Char('.')))
        return {};
    const QDir dir(folder);
    QString bmp, jpg;
    for (const QString &file : dir.entryList(QDir::Files)) {
        const int dot = int(file.lastIndexOf(QLatin1Char('.')));
        // The part before the last dot must equal the designation exactly: "Ballon.JPG" matches
        // "Ballon", but "Ballon.v2.jpg" does not.
        if (dot < 0 || file.left(dot) != designation)
            continue;
        const QString suffix = file.mid(dot + 1).toLower();
        if (suffix == QLatin1String("jpg"))
            jpg = dir.filePath(file);
        else if (suffix == QLatin1String("bmp"))
            bmp = dir.filePath(file);
    }
    // A jpg found anywhere in the listing wins; otherwise the bmp is returned, or empty when there
    // is neither.
    return jpg.isEmpty() ? bmp : jpg;
}

QString suggestedPhotoName(const QString &designation)
{
    return designation + QStringLiteral(".jpg");
}

} // namespace corvane::equipment
