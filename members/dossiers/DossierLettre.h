#pragma once

#include "members/dossiers/Dossier.h"
#include "members/followup/Reminder.h"

#include <QDate>

namespace corvane::data {
class Table;
struct Parametres;
} // namespace corvane::data

namespace corvane::members::dossiers {

// The reminder letter of an incomplete file: the unpaid list's letter
// (addressee, category, place and date, payments, signatory) with its own
// title and a body listing exactly the missing pieces, one per line. No
// widget here.
followup::LettreRelance lettreDossier(const data::Table &membre, const QList<Piece> &manquantes,
                                      const data::Parametres &p, const QDate &today);

} // namespace corvane::members::dossiers
