#pragma once

// An officer's hand on a kit form: a choice made in a list, a text typed
// over a field's content.

#include "ui/Fields.h"
#include "ui/Form.h"

#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

namespace corvane::test {

inline void choose(ui::Form &form, const QString &field, const QString &text)
{
    auto *box = form.get<ui::FieldComboBox>(field);
    ASSERT_TRUE(box) << field.toStdString();
    const int at = box->findText(text);
    ASSERT_GE(at, 0) << text.toStdString();
    box->setCurrentIndex(at);
    emit box->activated(at);
}

inline void type(ui::Form &form, const QString &field, const QString &text)
{
    auto *edit = form.get<QLineEdit>(field);
    ASSERT_TRUE(edit) << field.toStdString();
    edit->selectAll();
    QTest::keyClicks(edit, text);
}

} // namespace corvane::test
