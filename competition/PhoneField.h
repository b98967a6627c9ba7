#pragma once

#include <QString>

class QWidget;

namespace corvane::data {
class Table;
}

namespace corvane::competition {

// A telephone typed through the mask "00-00-00-00-00", for a form item's `make`.
QWidget *phoneField(data::Table *table, const QString &field, QWidget *parent);

// A small "X" button beside a field that puts the record into editing and
// clears the field ("Effacer N° téléphone").
QWidget *clearButton(QWidget *window, data::Table *table, const QString &field, const QString &hint,
                     QWidget *parent);

// A button beside a mail field that hands "mailto:" + the address to the
// desktop when the field is not empty.
QWidget *mailButton(data::Table *table, const QString &field, const QString &hint, QWidget *parent);

} // namespace corvane::competition
