/*
 * Reads and writes OpenDocument packages as zip archives through QuaZip. readPackage loads each
 * entry into memory as an OdtPart; writePackage writes parts into a new zip beside the target and
 * then moves it into place; packageMimeType opens only the "mimetype" entry. Failures set the
 * optional error text only when a pointer is given.
 */
#include "letters/OdtPackage.h"

#include <quazip/quazip.h>
#include <quazip/quazipfile.h>
#include <quazip/quazipnewinfo.h>

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace corvane::letters {

namespace {

const QString MimeTypePart = QStringLiteral("mimetype");

void setError(QString *error, const QString &text)
{
    if (error)
        *error = text;
}

} // namespace

std::optional<std::vector<OdtPart>> readPackage(const QString &path, QString *error)
{
    QuaZip zip(path);
    if (!zip.open(QuaZip::mdUnzip)) {
        setError(error, QStringLiteral("Le fichier %1 n'est pas un document OpenDocument.").arg(path));
        return std::nullopt;
    }
    std::vector<OdtPart> parts;
    // One entry that cannot be opened, or a zip error reported when it is closed, fails the whole
    // read; no partial list is returned.
    for (bool more = zip.goToFirstFile(); more; more = zip.goToNextFile()) {
        QuaZipFile f(&zip);
        if (!f.open(QIODevice::ReadOnly)) {
            setError(error, QStringLiteral("Le document %1 est endommagé.").arg(path));
            return std::nullopt;
        }
        parts.push_back({zip.getCurrentFileName(), f.readAll()});
        f.close();
        if (f.getZipError() != 0) {
            setError(error, QStringLiteral("Le document %1 est endommagé.").arg(path));
            return std::nullopt;
        }
    }
    return parts;
}

bool writePackage(const std::vector<OdtPart> &parts, const QString &path, QString *error)
{
    // The archive is built under the target's name plus ".partiel". A leftover from an earlier
    // attempt is removed first.
    const QString partial = path + QStringLiteral(".partiel");
    QFile::remove(partial);
    bool ok = true;
    {
        QuaZip zip(partial);
        if (!zip.open(QuaZip::mdCreate)) {
            setError(error, QStringLiteral("Impossible d'écrire le fichier %1.").arg(path));
            return false;
        }
        auto write = [&](const OdtPart &part) {
            QuaZipNewInfo info(part.name);
            info.dateTime = QDateTime::currentDateTime();
            QuaZipFile f(&zip);
            // The "mimetype" entry is stored with method 0 and level 0; every other entry is
            // deflated at the default level.
            const bool stored = part.name == MimeTypePart;
            if (!f.open(QIODevice::WriteOnly, info, nullptr, 0, stored ? 0 : Z_DEFLATED,
                        stored ? 0 : Z_DEFAULT_COMPRESSION))
                return false;
            const bool written = f.write(part.data) == part.data.size();
            f.close();
            return written && f.getZipError() == 0;
        };
        // Two passes write "mimetype" first and then the others in their given order. The ok &&
        // write chain skips every write after the first failure.
        for (const OdtPart &p : parts)
            if (p.name == MimeTypePart)
                ok = ok && write(p);
        for (const OdtPart &p : parts)
            if (p.name != MimeTypePart)
                ok = ok && write(p);
        // The zip is closed inside the block, so the archive is finished before the rename below.
        zip.close();
        ok = ok && zip.getZipError() == 0;
    }
    if (ok) {
        // QFile::rename does not replace an existing file, so the old target is removed just
        // before the rename.
        QFile::remove(path);
        ok = QFile::rename(partial, path);
    }
    if (!ok) {
        QFile::remove(partial);
        setError(error, QStringLiteral("Impossible d'écrire le fichier %1.").arg(path));
    }
    return ok;
}

QByteArray packageMimeType(const QString &path)
{
    QuaZip zip(path);
    // The result is empty when the file is not a zip or has no "mimetype" entry. trimmed drops
    // surrounding whitespace such as a trailing newline.
    if (!zip.open(QuaZip::mdUnzip) || !zip.setCurrentFile(MimeTypePart))
        return {};
    QuaZipFile f(&zip);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll().trimmed();
}

} // namespace corvane::letters
