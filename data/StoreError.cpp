#include "data/StoreError.h"

namespace corvane::data {

ProgrammingError::ProgrammingError(const QString &what)
    : std::logic_error(what.toStdString())
{}

StoreError::StoreError(Kind kind, const QString &message, int code)
    : std::runtime_error(message.toStdString())
    , kind_(kind)
    , code_(code)
    , message_(message)
{}

KeyViolation::KeyViolation(const QString &table)
    : StoreError(Kind::KeyViolation,
                 QStringLiteral("Violation de clé : cet enregistrement existe déjà dans la table « %1 ».")
                     .arg(table),
                 Code)
    , table_(table)
{}

StoreError recordGone(const QString &table)
{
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
