/*
 * Works out how a list column is shown: its title, its width in characters and its alignment. A
 * value set on the column itself always wins. Otherwise the value comes from the field of the same
 * name in the table definition. When that field is absent from the definition, the field name
 * becomes the title, the width is 12 and the alignment is left.
 */
#include "data/ColumnSet.h"

#include <algorithm>

namespace corvane::data {

QString columnTitle(const ListColumn &column, const TableDef &def)
{
    if (!column.title.isEmpty())
        return column.title;
    const int at = def.fieldIndex(column.field);
    // A negative index means the field is not in the definition, so the raw field name is shown
    // instead of a label.
    return at < 0 ? column.field : def.fields.at(at).displayLabel();
}

int columnChars(const ListColumn &column, const TableDef &def)
{
    // Only a positive width counts as set; zero and negative values fall through to the derived
    // width.
    if (column.chars > 0)
        return column.chars;
    const int at = def.fieldIndex(column.field);
    if (at < 0)
        return 12;
    const FieldDef &f = def.fields.at(at);
    switch (f.type) {
    case FieldType::Date:
        return 10;
    case FieldType::Bool:
        return 5;
    case FieldType::Money:
    case FieldType::Real:
        return 12;
    case FieldType::Int16:
    case FieldType::Int32:
        return 7;
    default:
        // Text and other sized types are kept between 6 and 30: a size of 40 gives 30, a size of 3
        // gives 6, and a size of 0 gives 6.
        return std::clamp(f.size, 6, 30);
    }
}

Qt::Alignment alignmentFor(FieldType type)
{
    switch (type) {
    case FieldType::Money:
    case FieldType::Real:
    case FieldType::Int16:
    case FieldType::Int32:
        return Qt::AlignRight;
    case FieldType::Date:
    case FieldType::Bool:
    case FieldType::Time:
        return Qt::AlignHCenter;
    default:
        return Qt::AlignLeft;
    }
}

Qt::Alignment columnAlignment(const ListColumn &column, const TableDef &def)
{
    if (column.alignment)
        return column.alignment;
    const int at = def.fieldIndex(column.field);
    return at < 0 ? Qt::AlignLeft : alignmentFor(def.fields.at(at).type);
}

} // namespace corvane::data
