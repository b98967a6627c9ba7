#include "ui/Posting.h"

#include "data/ModuleData.h"
#include "data/StoreError.h"
#include "data/Table.h"
#include "ui/Attempt.h"

namespace corvane::ui {

QString duplicateKeyMessage(const data::Table &table)
{
    QString text = data::ModuleData::postErrorMessage(table.componentName());
    // A cursor of its own over a module table answers like the module's.
    if (text.isEmpty() && !table.tableName().isEmpty())
        text = data::ModuleData::postErrorMessage(table.definition().component);
    if (text.isEmpty())
        text = QStringLiteral("Impossible de valider cet enregistrement,\rcar il existe déjà.");
    return text;
}

bool postRecord(data::Table &table, QWidget *parent)
{
    if (!table.isEditing())
        return true;
    // The store's refusals of this record are the officer's to mend: warnings.
    return attempt(parent, [&] {
        try {
            table.post();
        } catch (const data::KeyViolation &) {
            throw Refused(duplicateKeyMessage(table));
        } catch (const data::RequiredFieldMissing &e) {
            throw Refused(e.message());
        }
    });
}

} // namespace corvane::ui
