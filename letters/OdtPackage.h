#pragma once

#include <QByteArray>
#include <QString>

#include <optional>
#include <vector>

namespace corvane::letters {

// A part of an OpenDocument package (a zip): its name and its bytes.
struct OdtPart {
    QString name;
    QByteArray data;
};

inline const QByteArray OdtTextMimeType = "application/vnd.oasis.opendocument.text";
inline const QByteArray OdtTemplateMimeType = "application/vnd.oasis.opendocument.text-template";

// Reads every part of a package in its stored order; nothing when the file
// is no zip package, with the reason in `error`.
std::optional<std::vector<OdtPart>> readPackage(const QString &path, QString *error = nullptr);

// Writes the parts as a package: "mimetype" first and stored uncompressed,
// as OpenDocument requires. The file is written beside the target and
// renamed over it only when complete.
bool writePackage(const std::vector<OdtPart> &parts, const QString &path, QString *error = nullptr);

// The package's "mimetype" part; empty when none or no package.
QByteArray packageMimeType(const QString &path);

} // namespace corvane::letters
