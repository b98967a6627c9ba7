/*
 * Replaces each of seven characters with "_"; sheet names are then cut to their first 31
 * characters.
 */
#include "finances/FileNames.h"

namespace corvane::finances {

QString safeFileName(const QString &name)
{
    QString out = name;
    for (QChar bad : {u'/', u'\\', u':', u'?', u'*', u'[', u']'})
        out.replace(bad, QLatin1Char('_'));
    return out;
}

QString safeSheetName(const QString &name)
{
    return safeFileName(name).left(31);
}

} // namespace corvane::finances
