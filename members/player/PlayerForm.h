#pragma once

#include "ui/Form.h"

namespace corvane::members {

// The groups of a member's record as the player sheet shows them: one
// description, captions as the record window has them.
ui::FormGroup playerIdentityGroup();
ui::FormGroup playerAddressGroup();
ui::FormGroup playerFeeGroup();
ui::FormGroup playerEquipmentGroup();
ui::FormGroup playerRefereeGroup();
ui::FormGroup playerMoreGroup();

} // namespace corvane::members
