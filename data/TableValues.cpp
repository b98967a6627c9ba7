/*
 * Converts field values between the form they arrive in, the in-memory form and the text the
 * windows show. normaliseValue dispatches on the field's type and turns null, invalid and blank
 * non-text input into a null QVariant. It throws StoreError through badValue when the input cannot
 * be that type. displayValue turns the normalised form back into text, parseStoredDate is
 * normaliseValue's fallback date parser, and plainNumber formats numbers without grouping.
 */
#include "data/TableValues.h"

#include "data/Money.h"
#include "data/StoreError.h"

#include <QDate>
#include <QDateTime>
#include <QLocale>
#include <QTime>

#include <cmath>
#include <limits>

namespace corvane::data {

namespace {

// Never returns, so a switch case that calls it needs no return after the call. The message names
// the field by its display label.
[[noreturn]] void badValue(const FieldDef &field, const QString &text, const QString &expected)
{
    throw StoreError(StoreError::Kind::General,
                     QStringLiteral("« %1 » n'est pas %2 valide pour le champ « %3 ».")
                         .arg(text, expected, field.displayLabel()));
}

// Only trailing whitespace is removed and leading blanks stay: " ab  " gives " ab".
QString stripTrailing(QString s)
{
    int n = int(s.size());
    while (n > 0 && s.at(n - 1).isSpace())
        --n;
    s.truncate(n);
    return s;
}

} // namespace

QDate parseStoredDate(const QString &text)
{
    // The fast path runs only for length 10 with dashes at positions 4 and 7: "2024-03-09" gives
    // year 2024, month 3, day 9. Any other text goes to Qt's ISO parser.
    if (text.size() == 10 && text.at(4) == QLatin1Char('-') && text.at(7) == QLatin1Char('-')) {
        auto digits = [&](int from, int count) {
            int v = 0;
            for (int i = from; i < from + count; ++i)
                v = v * 10 + text.at(i).digitValue();
            return v;
        };
        return QDate(digits(0, 4), digits(5, 2), digits(8, 2));
    }
    return QDate::fromString(text, Qt::ISODate);
}

QVariant normaliseValue(const FieldDef &field, const QVariant &value)
{
    if (!value.isValid() || value.isNull())
        return {};
    const bool isString = value.typeId() == QMetaType::QString;
    const QString text = isString ? value.toString().trimmed() : QString();
    // Blank strings become null only for non-text fields. Text fields reach their case untrimmed,
    // so leading blanks are kept.
    if (isString && text.isEmpty() && !isTextual(field.type))
        return {};

    switch (field.type) {
    case FieldType::Text:
    case FieldType::Memo: {
        QString s = stripTrailing(value.toString());
        // The cut can end on blanks, so they are stripped again: size 5 and "abc  de" give "abc
        // ", then "abc".
        if (field.size > 0 && s.size() > field.size)
            s = stripTrailing(s.left(field.size));
        if (s.isEmpty())
            return {};
        return s;
    }
    case FieldType::Int16:
    case FieldType::Int32: {
        bool ok = true;
        qint64 v = 0;
        // Doubles are rounded half away from zero by llround (2.5 gives 3), then range-checked
        // like any other integer.
        if (isString)
            v = text.toLongLong(&ok);
        else if (value.typeId() == QMetaType::Double)
            v = qint64(std::llround(value.toDouble()));
        else
            v = value.toLongLong(&ok);
        // These are the bounds of the stored width: an Int16 field refuses 40000, which an Int32
        // field accepts.
        const qint64 lo = field.type == FieldType::Int16 ? std::numeric_limits<qint16>::min()
                                                         : std::numeric_limits<qint32>::min();
        const qint64 hi = field.type == FieldType::Int16 ? std::numeric_limits<qint16>::max()
                                                         : std::numeric_limits<qint32>::max();
        if (!ok || v < lo || v > hi)
            badValue(field, value.toString(), QStringLiteral("un nombre entier"));
        return int(v);
    }
    case FieldType::Bool: {
        if (isString) {
            const QString t = text.toLower();
            // Words are compared after trimming and lowering, so " OUI " gives true. Any other
            // string is refused rather than read by toBool.
            if (t == QLatin1String("oui") || t == QLatin1String("true") || t == QLatin1String("vrai") ||
                t == QLatin1String("1"))
                return true;
            if (t == QLatin1String("non") || t == QLatin1String("false") || t == QLatin1String("faux") ||
                t == QLatin1String("0"))
                return false;
            badValue(field, text, QStringLiteral("une valeur Oui/Non"));
        }
        return value.toBool();
    }
    case FieldType::Real:
    case FieldType::Money: {
        if (isString) {
            // Every typed amount must pass Money::parse, even for a Real field. A Real field then
            // prefers a plain double read with the comma made a dot ("12,5" gives 12.5) and uses
            // Money's value only when that read fails.
            const auto m = Money::parse(text);
            if (!m)
                badValue(field, text, QStringLiteral("un montant"));
            // Parsing through Money keeps typed amounts exact to the ten-thousandth.
            if (field.type == FieldType::Money)
                return m->toDouble();
            bool ok = false;
            QString t = text;
            t.replace(QLatin1Char(','), QLatin1Char('.'));
            const double d = t.toDouble(&ok);
            return ok ? d : m->toDouble();
        }
        bool ok = false;
        const double d = value.toDouble(&ok);
        if (!ok || !std::isfinite(d))
            badValue(field, value.toString(), QStringLiteral("un nombre"));
        return d;
    }
    case FieldType::Date: {
        QDate d;
        if (value.typeId() == QMetaType::QDate)
            d = value.toDate();
        else if (value.typeId() == QMetaType::QDateTime)
            d = value.toDateTime().date();
        else {
            // Text is tried as dd/MM/yyyy first, then in the stored form. A value that is neither
            // a date nor a string arrives here with empty text and is refused.
            d = QDate::fromString(text, QStringLiteral("dd/MM/yyyy"));
            if (!d.isValid())
                d = parseStoredDate(text);
        }
        if (!d.isValid())
            badValue(field, value.toString(), QStringLiteral("une date"));
        return d;
    }
    case FieldType::Time: {
        QTime t;
        if (value.typeId() == QMetaType::QTime)
            t = value.toTime();
        else if (value.typeId() == QMetaType::QDateTime)
            t = value.toDateTime().time();
        else {
            t = QTime::fromString(text, QStringLiteral("HH:mm:ss"));
            if (!t.isValid())
                t = QTime::fromString(text, QStringLiteral("HH:mm"));
        }
        if (!t.isValid())
            badValue(field, value.toString(), QStringLiteral("une heure"));
        // Rebuilding from hours, minutes and seconds drops the milliseconds: 10:15:30.250 becomes
        // 10:15:30.
        return QTime(t.hour(), t.minute(), t.second());
    }
    case FieldType::Picture:
    case FieldType::Binary: {
        const QByteArray bytes = value.toByteArray();
        if (bytes.isEmpty())
            return {};
        return bytes;
    }
    }
    // Reached only for a type that no case handles; the value is then kept unchanged.
    return value;
}

QString plainNumber(double value)
{
    QLocale plain(QLocale::French, QLocale::France);
    plain.setNumberOptions(QLocale::OmitGroupSeparator);
    // 'g' with 15 significant digits drops trailing zeros, so 3.0 gives "3"; the French locale
    // supplies the decimal comma.
    return plain.toString(value, 'g', 15);
}

QString displayValue(const FieldDef &field, const QVariant &value)
{
    if (value.isNull() || !value.isValid())
        return {};
    switch (field.type) {
    case FieldType::Bool:
        return value.toBool() ? QStringLiteral("Oui") : QStringLiteral("Non");
    case FieldType::Date:
        return value.toDate().toString(QStringLiteral("dd/MM/yyyy"));
    case FieldType::Time:
        return value.toTime().toString(QStringLiteral("HH:mm:ss"));
    case FieldType::Money:
        return Money::fromDouble(value.toDouble()).format();
    case FieldType::Real:
        // Real values keep the locale's default options, so unlike plainNumber they show group
        // separators.
        return QLocale(QLocale::French, QLocale::France).toString(value.toDouble(), 'g', 15);
    case FieldType::Picture:
        return QStringLiteral("(image)");
    case FieldType::Binary:
        return QStringLiteral("(données)");
    default:
        return value.toString();
    }
}

} // namespace corvane::data
