/*
 * Turns a table definition into compact JSON and back. Field types travel as lowercase names taken
 * from one shared table, in both directions. Optional field attributes are written only when set,
 * and reading treats a missing key as false, zero or empty. Any malformed document, unknown type
 * name, missing table name or empty field list ends in a StoreError of kind Damaged.
 */
#include "data/DefinitionJson.h"

#include "data/StoreError.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <array>
#include <utility>

namespace corvane::data {

namespace {

// typeName uses this table for writing and typeFromName for reading; a FieldType with no row here
// is written as "text".
constexpr std::array<std::pair<FieldType, const char *>, 11> TypeNames{{
    {FieldType::Text, "text"},
    {FieldType::Memo, "memo"},
    {FieldType::Int16, "int16"},
    {FieldType::Int32, "int32"},
    {FieldType::Real, "real"},
    {FieldType::Money, "money"},
    {FieldType::Bool, "bool"},
    {FieldType::Date, "date"},
    {FieldType::Time, "time"},
    {FieldType::Picture, "picture"},
    {FieldType::Binary, "binary"},
}};

QString typeName(FieldType type)
{
    for (const auto &[t, n] : TypeNames) {
        if (t == type)
            return QString::fromLatin1(n);
    }
    return QStringLiteral("text");
}

// Matching is exact and case-sensitive, so "Text" throws rather than reading as text.
FieldType typeFromName(const QString &name)
{
    for (const auto &[t, n] : TypeNames) {
        if (name == QLatin1String(n))
            return t;
    }
    throw StoreError(StoreError::Kind::Damaged, QStringLiteral("Type de champ inconnu « %1 ».").arg(name));
}

QJsonArray toArray(const QStringList &list)
{
    return QJsonArray::fromStringList(list);
}

// A value that is not an array yields an empty list, and elements that are not strings become
// empty strings.
QStringList toList(const QJsonValue &value)
{
    QStringList out;
    for (const QJsonValue &v : value.toArray())
        out.append(v.toString());
    return out;
}

} // namespace

QByteArray definitionToJson(const TableDef &def)
{
    QJsonObject o;
    o[QStringLiteral("name")] = def.name;
    o[QStringLiteral("component")] = def.component;
    o[QStringLiteral("userData")] = def.userData;
    o[QStringLiteral("orderByKey")] = def.orderByKey;
    o[QStringLiteral("key")] = toArray(def.key);
    QJsonArray fields;
    for (const FieldDef &f : def.fields) {
        QJsonObject jf;
        jf[QStringLiteral("name")] = f.name;
        jf[QStringLiteral("type")] = typeName(f.type);
        // A size of 0, a false flag, an empty label or mask, and an invalid default are all left
        // out; definitionFromJson reads each missing key back as that same empty value.
        if (f.size)
            jf[QStringLiteral("size")] = f.size;
        if (f.required)
            jf[QStringLiteral("required")] = true;
        if (!f.label.isEmpty())
            jf[QStringLiteral("label")] = f.label;
        if (!f.mask.isEmpty())
            jf[QStringLiteral("mask")] = f.mask;
        if (f.defaultValue.isValid())
            jf[QStringLiteral("default")] = QJsonValue::fromVariant(f.defaultValue);
        if (f.lookup)
            jf[QStringLiteral("lookup")] = true;
        fields.append(jf);
    }
    o[QStringLiteral("fields")] = fields;
    QJsonArray indexes;
    for (const IndexDef &ix : def.indexes) {
        QJsonObject ji;
        ji[QStringLiteral("name")] = ix.name;
        ji[QStringLiteral("fields")] = toArray(ix.fields);
        if (ix.descending)
            ji[QStringLiteral("descending")] = true;
        indexes.append(ji);
    }
    o[QStringLiteral("indexes")] = indexes;
    return QJsonDocument(o).toJson(QJsonDocument::Compact);
}

TableDef definitionFromJson(const QByteArray &json)
{
    QJsonParseError err{};
    const QJsonDocument doc = QJsonDocument::fromJson(json, &err);
    // A syntax error and a valid document whose root is not an object both raise the same Damaged
    // error.
    if (err.error != QJsonParseError::NoError || !doc.isObject())
        throw StoreError(StoreError::Kind::Damaged,
                         QStringLiteral("La description d'une table est endommagée."));
    const QJsonObject o = doc.object();
    TableDef def;
    def.name = o.value(QStringLiteral("name")).toString();
    // Missing keys take defaults here: component falls back to the table name, and userData and
    // orderByKey fall back to true.
    def.component = o.value(QStringLiteral("component")).toString(def.name);
    def.userData = o.value(QStringLiteral("userData")).toBool(true);
    def.orderByKey = o.value(QStringLiteral("orderByKey")).toBool(true);
    def.key = toList(o.value(QStringLiteral("key")));
    for (const QJsonValue &v : o.value(QStringLiteral("fields")).toArray()) {
        const QJsonObject jf = v.toObject();
        FieldDef f;
        f.name = jf.value(QStringLiteral("name")).toString();
        // A missing or non-string type gives an empty name, which typeFromName rejects, so every
        // field must carry a known type.
        f.type = typeFromName(jf.value(QStringLiteral("type")).toString());
        f.size = jf.value(QStringLiteral("size")).toInt();
        f.required = jf.value(QStringLiteral("required")).toBool();
        f.label = jf.value(QStringLiteral("label")).toString();
        f.mask = jf.value(QStringLiteral("mask")).toString();
        // Only a present key sets the default, so an absent one leaves defaultValue invalid, which
        // matches what definitionToJson skips when writing.
        if (jf.contains(QStringLiteral("default")))
            f.defaultValue = jf.value(QStringLiteral("default")).toVariant();
        f.lookup = jf.value(QStringLiteral("lookup")).toBool();
        def.fields.append(f);
    }
    for (const QJsonValue &v : o.value(QStringLiteral("indexes")).toArray()) {
        const QJsonObject ji = v.toObject();
        // Built positionally in IndexDef's member order: name, fields, then descending.
        def.indexes.append(IndexDef{ji.value(QStringLiteral("name")).toString(),
                                    toList(ji.value(QStringLiteral("fields"))),
                                    ji.value(QStringLiteral("descending")).toBool()});
    }
    // Checked only after every field was parsed, so a bad type in a field is reported before an
    // empty name or field list.
    if (def.name.isEmpty() || def.fields.isEmpty())
        throw StoreError(StoreError::Kind::Damaged,
                         QStringLiteral("La description d'une table est endommagée."));
    return def;
}

} // namespace corvane::data
