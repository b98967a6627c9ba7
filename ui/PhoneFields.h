#pragma once

#include "ui/Form.h"

namespace corvane::ui {

class RecordWindow;

// The telephones of an address window ("Tel", "Port", "Fax"): each typed
// through the telephone mask (PhoneEdit) with an erase button beside it
// ("EffaceTel", "EffacePort", "EffaceFax") that empties the field, putting the
// record in editing. Fields the group lacks are skipped.
//
//   QList<ui::FormGroup> groups = ...;
//   ui::addPhoneFields(groups[0], *this);
void addPhoneFields(FormGroup &group, RecordWindow &window);

} // namespace corvane::ui
