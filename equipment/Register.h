#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

namespace corvane::data {
class Table;
}

namespace corvane::equipment {

inline const QString Materiels = QStringLiteral("Materiels");
inline const QString Fournisseurs = QStringLiteral("Fournisseurs");

// The six fields that name one item of the register: a loan copies them
// from its item and the loan recount finds the item again by them. They are
// the register's key, so that a loan names one item only.
QStringList itemFields();

// A new item: every count, price and rate at zero, no size, not on loan,
// in the inventory, counted today.
void setNewItemDefaults(data::Table &materiels, const QDate &today = QDate::currentDate());

// The photo of an item in the equipment photo folder: "<designation>.JPG"
// wins over "<designation>.BMP", whatever the case of the extension. Empty
// when there is none (or the designation cannot name a file).
QString photoPath(const QString &folder, const QString &designation);
// The file name the window suggests for an item without a photo.
QString suggestedPhotoName(const QString &designation);

} // namespace corvane::equipment
