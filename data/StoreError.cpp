/*
 * Builds the store's exceptions and its ready-made failures, each with a French message meant to
 * be shown as it is. StoreError keeps its kind, a numeric code and the message as a QString beside
 * the std::runtime_error text, so a handler can branch on kind() or code() and show message().
 * KeyViolation and RequiredFieldMissing add the table, and the field, that the handler needs to
 * point at. The free functions return a StoreError by value, and the caller throws it.
 */
#include "data/StoreError.h"

#include <QDir>

namespace corvane::data {

ProgrammingError::ProgrammingError(const QString &what)
    : std::logic_error(what.toStdString())
{}

// The message is kept twice: converted for what(), and as the QString that message() hands back
// unchanged.
StoreError::StoreError(Kind kind, const QString &message, int code)
    : std::runtime_error(message.toStdString())
    , kind_(kind)
    , code_(code)
    , message_(message)
{}

// The code is always KeyViolation::Code, whatever the table, so a handler can tell this failure by
// code() alone.
KeyViolation::KeyViolation(const QString &table)
    : StoreError(Kind::KeyViolation,
                 QStringLiteral("Violation de clé : cet enregistrement existe déjà dans la table « %1 ».")
                     .arg(table),
                 Code)
    , table_(table)
{}

StoreError damagedFileError(const QString &path, int code)
{
    // The path is shown with the platform's separators. The `\r` parts the diagnosis from what the
    // officer should do.
    return StoreError(
        StoreError::Kind::Damaged,
        QStringLiteral("Le fichier de données « %1 » est endommagé ou n'est pas un fichier de "
                       "données de Corvane : le programme ne peut pas s'en servir.\rRemplacez-le "
                       "par la dernière sauvegarde de vos données, puis relancez Corvane.")
            .arg(QDir::toNativeSeparators(path)),
        code);
}

StoreError readOnlyDataError(const QString &file, const QString &folder)
{
    // A non-empty file wins over the folder. For example, file "" and folder "C:/x" give the
    // folder wording with "C:\x" on Windows.
    const QString why =
        !file.isEmpty()
            ? QStringLiteral("le fichier « %1 » est en lecture seule.").arg(QDir::toNativeSeparators(file))
            : QStringLiteral("le dossier « %1 » est en lecture seule (Corvane doit pouvoir y écrire à côté "
                             "de ses données).")
                  .arg(QDir::toNativeSeparators(folder));
    return StoreError(
        StoreError::Kind::ReadOnly,
        QStringLiteral("Les données ne peuvent pas être enregistrées : %1\rDonnez-vous le droit "
                       "d'y écrire, ou copiez le dossier des données à un endroit où vous le "
                       "pouvez, puis relancez Corvane. Rien n'a été modifié.")
            .arg(why));
}

StoreError recordGone(const QString &table)
{
    // Kind::General with the default code 0, so no handler mistakes it for a key violation.
    return StoreError(StoreError::Kind::General,
                      QStringLiteral("Cet enregistrement de la table « %1 » a été supprimé entre-temps : "
                                     "la modification n'a pas pu être enregistrée.")
                          .arg(table));
}

RequiredFieldMissing::RequiredFieldMissing(const QString &table, const QString &field, const QString &label)
    : StoreError(Kind::RequiredField, QStringLiteral("Le champ « %1 » doit être renseigné.").arg(label))
    , table_(table)
    , field_(field)
{}

} // namespace corvane::data
