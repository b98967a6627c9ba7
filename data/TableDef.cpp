/*
 * Looks up fields and indexes in a table description, and builds such descriptions fluently.
 * TableBuilder fills one private TableDef. Each type method appends a field through add, and each
 * field modifier changes the field appended last through last(). key, index, notUserData and
 * entryOrder set table-wide settings. build, also reached by converting the builder to TableDef,
 * checks every key and index field name with fieldIndex and returns a copy.
 */
#include "data/TableDef.h"

#include <stdexcept>

namespace corvane::data {

int TableDef::fieldIndex(const QString &fieldName) const
{
    // Names are nearly always written as stored: the exact comparison first
    // is far cheaper than folding the case of every field on the way.
    for (int i = 0; i < fields.size(); ++i) {
        if (fields[i].name == fieldName)
            return i;
    }
    // The second pass runs only when nothing matched exactly, and the first field equal ignoring
    // case wins: with fields "Nom" and "Ville", a request for "nom" gives 0.
    for (int i = 0; i < fields.size(); ++i) {
        if (fields[i].name.compare(fieldName, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

const FieldDef &TableDef::field(const QString &fieldName) const
{
    const int i = fieldIndex(fieldName);
    // Unlike fieldIndex, a missing name is an error here: out_of_range carries a French message
    // naming both the field and the table.
    if (i < 0)
        throw std::out_of_range(
            QStringLiteral("Champ inconnu « %1 » dans la table « %2 »").arg(fieldName, name).toStdString());
    return fields[i];
}

const IndexDef *TableDef::index(const QString &indexName) const
{
    // Index names get only the case-insensitive comparison, with no exact pass first; the first
    // match is returned as a pointer into this definition's list.
    for (const IndexDef &ix : indexes) {
        if (ix.name.compare(indexName, Qt::CaseInsensitive) == 0)
            return &ix;
    }
    return nullptr;
}

TableBuilder::TableBuilder(const QString &name, const QString &component)
{
    def_.name = name;
    // An empty component falls back to the table name, so TableBuilder("Divisions") gets the
    // component "Divisions".
    def_.component = component.isEmpty() ? name : component;
}

TableBuilder &TableBuilder::add(const QString &name, FieldType type, int size)
{
    FieldDef f;
    f.name = name;
    f.type = type;
    f.size = size;
    // Appended as is: a repeated name is not refused, and fieldIndex would then find only the
    // first copy.
    def_.fields.append(f);
    return *this;
}

FieldDef &TableBuilder::last()
{
    // A modifier needs a field to act on, so calling required() or label() before any field throws
    // instead of touching an empty list.
    if (def_.fields.isEmpty())
        throw std::logic_error("TableBuilder: modifier before any field");
    return def_.fields.last();
}

TableBuilder &TableBuilder::text(const QString &name, int size)
{
    return add(name, FieldType::Text, size);
}
TableBuilder &TableBuilder::memo(const QString &name, int size)
{
    return add(name, FieldType::Memo, size);
}
TableBuilder &TableBuilder::int16(const QString &name)
{
    return add(name, FieldType::Int16, 0);
}
TableBuilder &TableBuilder::int32(const QString &name)
{
    return add(name, FieldType::Int32, 0);
}
TableBuilder &TableBuilder::real(const QString &name)
{
    return add(name, FieldType::Real, 0);
}
TableBuilder &TableBuilder::money(const QString &name)
{
    return add(name, FieldType::Money, 0);
}
TableBuilder &TableBuilder::boolean(const QString &name)
{
    return add(name, FieldType::Bool, 0);
}
TableBuilder &TableBuilder::date(const QString &name)
{
    return add(name, FieldType::Date, 0);
}
TableBuilder &TableBuilder::time(const QString &name)
{
    return add(name, FieldType::Time, 0);
}
TableBuilder &TableBuilder::picture(const QString &name)
{
    return add(name, FieldType::Picture, 0);
}
TableBuilder &TableBuilder::binary(const QString &name)
{
    return add(name, FieldType::Binary, 0);
}

TableBuilder &TableBuilder::required()
{
    last().required = true;
    return *this;
}

TableBuilder &TableBuilder::noSemicolon()
{
    last().noSemicolon = true;
    return *this;
}

TableBuilder &TableBuilder::lookup()
{
    last().lookup = true;
    return *this;
}

TableBuilder &TableBuilder::label(const QString &text)
{
    last().label = text;
    return *this;
}

TableBuilder &TableBuilder::mask(const QString &text)
{
    last().mask = text;
    return *this;
}

TableBuilder &TableBuilder::defaultValue(const QVariant &value)
{
    last().defaultValue = value;
    return *this;
}

TableBuilder &TableBuilder::key(const QStringList &fields)
{
    // Replaces any earlier key. The names are checked only in build, so a key may name a field
    // added afterwards.
    def_.key = fields;
    return *this;
}

TableBuilder &TableBuilder::index(const QString &name, const QStringList &fields, bool descending)
{
    def_.indexes.append(IndexDef{name, fields, descending});
    return *this;
}

TableBuilder &TableBuilder::notUserData()
{
    def_.userData = false;
    return *this;
}

TableBuilder &TableBuilder::entryOrder()
{
    def_.orderByKey = false;
    return *this;
}

TableDef TableBuilder::build() const
{
    // The checks run on every build, so each conversion of a builder to TableDef validates again.
    // Names match as in fieldIndex, with case ignored when no exact match exists.
    for (const QString &k : def_.key) {
        if (def_.fieldIndex(k) < 0)
            throw std::logic_error(("Key field missing: " + def_.name + "." + k).toStdString());
    }
    for (const IndexDef &ix : def_.indexes) {
        for (const QString &f : ix.fields) {
            if (def_.fieldIndex(f) < 0)
                throw std::logic_error(("Index field missing: " + def_.name + "." + f).toStdString());
        }
    }
    return def_;
}

} // namespace corvane::data
