/*
 * Fixed-point amounts held as whole ten-thousandths. fromDouble and fromVariant convert stored
 * doubles, parse reads typed text, and format and formatPlain print the amount rounded to cents,
 * with a comma decimal mark and non-breaking-space grouping. parse drops the characters format
 * adds, so a formatted amount parses back to its cent-rounded value.
 */
#include "data/Money.h"

#include <cmath>

namespace corvane::data {

Money Money::fromDouble(double amount)
{
    // A non-finite amount becomes zero. Any other amount is scaled to ten-thousandths and rounded
    // half away from zero by llround.
    if (!std::isfinite(amount))
        return {};
    return fromUnits(std::llround(amount * 10000.0));
}

Money Money::fromVariant(const QVariant &value)
{
    if (value.isNull() || !value.isValid())
        return {};
    return fromDouble(value.toDouble());
}

std::optional<Money> Money::parse(const QString &text)
{
    QString s;
    s.reserve(text.size());
    for (QChar c : text) {
        // Whitespace and the characters format() inserts and appends are dropped, and a comma
        // becomes the decimal point, so "1 234,50" reads as 1234.50.
        if (c.isSpace() || c == QChar(0x20AC) || c == QChar(0x202F) || c == QChar(0x00A0))
            continue;
        s.append(c == QLatin1Char(',') ? QLatin1Char('.') : c);
    }
    // Text with nothing left after stripping, blank text included, parses as zero, not as a
    // failure.
    if (s.isEmpty())
        return Money();
    bool ok = false;
    const double v = s.toDouble(&ok);
    // Stored as a double, an amount keeps its ten-thousandths exactly only
    // below 2^53 of them: a larger one is refused, not rounded.
    constexpr double largestExact = 900'000'000'000.0;
    if (!ok || !std::isfinite(v) || std::fabs(v) >= largestExact)
        return std::nullopt;
    return fromDouble(v);
}

Money Money::roundedToCents() const
{
    // Half away from zero, as the French currency format shows it.
    const std::int64_t q = units_ / 100;
    // C++ division truncates toward zero, so r has the sign of units_. 12350 gives q 123 and r 50,
    // rounded up to 124 cents; -12350 gives -124.
    const std::int64_t r = units_ % 100;
    std::int64_t cents = q;
    if (r >= 50)
        ++cents;
    else if (r <= -50)
        --cents;
    return fromUnits(cents * 100);
}

QString Money::formatPlain() const
{
    const std::int64_t cents = roundedToCents().units() / 100;
    const bool negative = cents < 0;
    const std::uint64_t a = negative ? static_cast<std::uint64_t>(-cents) : static_cast<std::uint64_t>(cents);
    QString whole = QString::number(a / 100);
    // A non-breaking space goes before every third digit from the right, so 1234567 becomes 1 234
    // 567. Inserting at ever lower positions leaves the later positions still valid.
    for (int i = whole.size() - 3; i > 0; i -= 3)
        whole.insert(i, QChar(0x00A0));
    QString out = whole + QLatin1Char(',') + QStringLiteral("%1").arg(a % 100, 2, 10, QLatin1Char('0'));
    return negative ? QLatin1Char('-') + out : out;
}

QString Money::format() const
{
    return formatPlain() + QChar(0x00A0) + QChar(0x20AC);
}

} // namespace corvane::data
