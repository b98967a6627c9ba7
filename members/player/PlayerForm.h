#pragma once

#include "ui/Form.h"

namespace corvane::members {

// One field of a member's record as the record window and the player sheet
// both show it: its caption and, for a choice list, its entries or the
// reference list that feeds it with its leading entries; marked read-only
// when the officer never types it. A field not described here gets its
// label from the table.
ui::FormItem playerItem(const QString &field);

// The groups of a member's record as the player sheet shows them; the
// record window lays the identity group in its header and the equipment
// group on its own tab.
ui::FormGroup playerIdentityGroup();
ui::FormGroup playerAddressGroup();
ui::FormGroup playerFeeGroup();
ui::FormGroup playerEquipmentGroup();
ui::FormGroup playerRefereeGroup();
ui::FormGroup playerMoreGroup();

} // namespace corvane::members
